// The game's page in a tab of the tests' browser, in any engine: opened at a size and a device
// scale, in Chromium optionally in DevTools' virtual time, and read back as a player sees it: the
// controls, the pixels, the field's colours.
import assert from 'node:assert/strict';

// The numbers the tests share with the game, each written once: the keys' codes as the game reads
// them, the bits of the modifiers held, the stage's size at 1:1 and the field's rectangle on it,
// how far a finger goes on the stage at 1:1 to swipe (four cells' pitch), the cell the line starts
// from, and the page's ground and message look. The page is told its own by the C++ side; open()
// holds them to these.
export const kTab = 9;
export const kEnter = 13;
export const kShift = 16;
export const kSpace = 32;
export const kLeft = 37;
export const kUp = 38;
export const kRight = 39;
export const kDown = 40;
export const kA = 65;
export const kModifierBits = { shift: 1, control: 2, alt: 4 };
export const kStage = { width: 801, height: 537 };
export const kField = { left: 0, top: 88, width: 801, height: 401 };
export const kCmd1 = { left: 296, top: 504, width: 193, height: 17 };
export const kSwipeReach = 32;
export const kStartCell = 2415;
// The game's ground, and the message line's colour and size, which the page's stylesheet takes from
// the C++ side as properties of the whole page.
export const kLook = { ground: 'rgb(0, 0, 0)', messageColour: 'rgb(255, 128, 0)',
  messageSize: '19px' };

// The DOM key values of the keys the tests press, by the game's key codes.
const kKeyNames = { [kTab]: 'Tab', [kEnter]: 'Enter', [kSpace]: ' ', [kLeft]: 'ArrowLeft',
  [kUp]: 'ArrowUp', [kRight]: 'ArrowRight', [kDown]: 'ArrowDown', [kA]: 'a', [kShift]: 'Shift' };

// Each arrow's direction on the screen, as x and y.
const kArrowDirections = { [kLeft]: [-1, 0], [kUp]: [0, -1], [kRight]: [1, 0], [kDown]: [0, 1] };

// A generous deadline for what the page shows, for a loaded machine with two cores.
const kDeadline = 60_000;

function keyName(keyCode) {
  const name = kKeyNames[keyCode];
  if (!name) throw new Error(`no key name for code ${keyCode}`);
  return name;
}

export const kLabels = ['Lblscore1', 'Lblscore2', 'Lbllevel1', 'Lbllevel2', 'Lblohje'];

// In the page: whether the cell has the colour `hex` (six hex digits, "00ff00" green).
export function cellIs(cell, hex) {
  const c = Module.cellColours().slice(3 * cell, 3 * cell + 3);
  return c.map((v) => v.toString(16).padStart(2, '0')).join('') === hex;
}

export const kGreen = '00ff00';

// Each direction's arrow key and step of the cell index, clockwise from right.
const kSteps = [[kRight, 1], [kDown, 100], [kLeft, -1], [kUp, -100]];

// in: the field's colours as bytes. out: the free cells reachable from `from`, up to `limit`.
function room(cells, from, limit) {
  const free = (cell) => cells[3 * cell + 1] !== 255 && cells[3 * cell] !== 255;
  if (!free(from)) return -1;
  const seen = new Set([from]);
  const queue = [from];
  while (queue.length > 0 && seen.size < limit) {
    const cell = queue.shift();
    for (const [, step] of kSteps) {
      const next = cell + step;
      if (!seen.has(next) && free(next)) {
        seen.add(next);
        queue.push(next);
      }
    }
  }
  return seen.size;
}

export class GamePage {
  // in: an engine-neutral browser (browser.mjs); `virtualTime` true to run the page's clock only
  // when told to (advance()), in Chromium; `touch` true for a phone's screen: touch input, and the
  // page laid out as a mobile browser lays it out.
  static async open(browser, url,
    { scale = 1, virtualTime = false, width = 1000, height = 700, touch = false } = {}) {
    const tab = await browser.newTab({ width, height, scale, touch });
    const devtools = virtualTime ? await tab.devtools() : null;
    const game = new GamePage(tab, devtools);
    if (virtualTime) {
      await devtools.send('Emulation.setVirtualTimePolicy', { policy: 'pause' });
      // The page loads in short budgets of virtual time until the game has started.
      const loaded = tab.goto(url);
      for (let tries = 0; !(await game.captionsShown().catch(() => false)); ++tries) {
        if (tries === 3000) throw new Error('the game did not start in 30 s of virtual time');
        await game.advance(10);
      }
      await loaded;
    } else {
      await tab.goto(url);
      await game.waitFor(() => performance.getEntriesByName('grevo captions shown').length > 0);
    }
    await game.measureStage();
    await game.assertNumbersShared();
    return game;
  }

  // The page's numbers, as the C++ side gave them, and the look its stylesheet has from there, are
// the tests' own.
  async assertNumbersShared() {
    const numbers = await this.tab.evaluate(() => Module.stageNumbers());
    const want = { size: [kStage.width, kStage.height],
      keys: { arrows: { left: kLeft, up: kUp, right: kRight, down: kDown },
        modifierBits: kModifierBits, swipeReach: kSwipeReach } };
    assert.deepEqual(numbers, want, 'the page\'s numbers are the tests\'');
    const look = await this.tab.evaluate(() => {
      const style = getComputedStyle(document.documentElement);
      const value = (name) => style.getPropertyValue(name).trim();
      return { ground: value('--ground'), messageColour: value('--message-colour'),
        messageSize: value('--message-size') };
    });
    assert.deepEqual(look, kLook, 'the page\'s look is the tests\'');
  }

  // Reads where the stage lies and how much it is scaled (1 at 1:1), in CSS pixels; again after
  // the window changed.
  async measureStage() {
    this.stage = await this.tab.evaluate((width) => {
      const box = document.getElementById('stage').getBoundingClientRect();
      return { left: box.left, top: box.top, width: box.width, height: box.height,
        scale: box.width / width };
    }, kStage.width);
  }

  // out: the point of the page, in CSS pixels, at (x, y) of the stage at 1:1.
  at(x, y) {
    return { x: this.stage.left + x * this.stage.scale, y: this.stage.top + y * this.stage.scale };
  }

  constructor(tab, devtools) {
    this.tab = tab;
    // The puppeteer page where puppeteer drives the engine.
    this.page = tab.page;
    this.devtools = devtools;
    this.virtualTime = devtools !== null;
  }

  evaluate(fn, ...args) {
    return this.tab.evaluate(fn, ...args);
  }

  // out: the head of a line that has run straight right from the cell `start`: the last green
  // cell of the run.
  headRightOf(start) {
    return this.evaluate((from) => {
      const cells = Module.cellColours();
      let column = 1;
      while (cells[3 * (from + column) + 1] === 255) ++column;
      return from + column - 1;
    }, start);
  }

  // out: the uncaught errors and console errors the page has had.
  errors() {
    return this.tab.errors();
  }

  // out: what the page wrote to its console, as "type: text".
  messages() {
    return this.tab.messages();
  }

  close() {
    return this.tab.close();
  }

  started() {
    return this.tab.evaluate(() => performance.getEntriesByName('grevo started').length > 0);
  }

  // The captions wait for the labels' face, after the game has started and drawn its field.
  captionsShown() {
    return this.tab.evaluate(
      () => performance.getEntriesByName('grevo captions shown').length > 0);
  }

  // out: the page's clock when the game's controls were made and Tmr1 started counting.
  startTime() {
    return this.tab.evaluate(() => performance.getEntriesByName('grevo started')[0].startTime);
  }

  now() {
    return this.tab.evaluate(() => performance.now());
  }

  // Lets `ms` of virtual time pass, the page's timers firing on the way; network fetches hold
  // the clock.
  async advance(ms) {
    if (!this.virtualTime) throw new Error('advance() needs virtual time');
    const expired = new Promise((resolve) =>
      this.devtools.once('Emulation.virtualTimeBudgetExpired', resolve));
    await this.devtools.send('Emulation.setVirtualTimePolicy',
      { policy: 'pauseIfNetworkFetchesPending', budget: ms });
    await expired;
  }

  // Lets virtual time run up to `time` on the page's clock.
  async advanceTo(time) {
    const now = await this.now();
    if (time < now) throw new Error(`the page's clock is already at ${now}, past ${time}`);
    if (time > now) await this.advance(time - now);
  }

  // Plays a whole level of 1000 advances from the start, in virtual time, the same way every run.
  // out: the page's clock at the first advance's key; the level ends 50 ms × 1000 later.
  async playLevel() {
    // Each move is chosen between two ticks: the one with the most free cells behind it, and of
    // those the one that keeps closest to the green, which fills the field without cutting it
    // up. The cell chosen is free, and the spawner never puts an obstacle right ahead, so the line
    // lives.
    let head = kStartCell;
    let direction = 0;
    // The same wait before the first key every run, so the same obstacles come.
    await this.advanceTo(await this.startTime() + 1002);
    await this.press(kRight);
    const start = await this.now();
    for (let advance = 1; advance <= 1000; ++advance) {
      const cells = await this.evaluate(() => Module.cellColours());
      let best = null;
      for (let d = 0; d < 4; ++d) {
        if (advance > 1 && (d + 2) % 4 === direction) continue;
        const next = head + kSteps[d][1];
        const space = room(cells, next, 5000);
        const hug = kSteps.filter(([, step]) => cells[3 * (next + step) + 1] === 255).length;
        const better = best === null || space > best.space ||
          (space === best.space && (hug > best.hug || (hug === best.hug && d === direction)));
        if (better) best = { d, space, hug };
      }
      assert.ok(best.space > 0, `the line is shut in at advance ${advance}`);
      if (advance === 1 || best.d !== direction) await this.press(kSteps[best.d][0]);
      direction = best.d;
      head += kSteps[direction][1];
      await this.advanceTo(start + 50 * advance + 25);
      if (advance < 1000) {
        const score = Number((await this.controls()).labels.Lblscore2.text);
        assert.equal(score, advance, `alive after advance ${advance}`);
      }
    }
    return start;
  }

  // A key pressed on whatever has the focus. In real time it comes through the engine's input
  // (DevTools, WebDriver), as a player's would. In virtual time Chromium holds the page's timers
  // back for a while after such input, so there the key is the same keydown event raised on the
  // focused element; `repeat` marks an auto-repeat.
  async press(keyCode, { repeat = false } = {}) {
    const name = keyName(keyCode);
    if (!this.virtualTime) {
      await this.tab.press(name);
      return;
    }
    await this.tab.evaluate((keyCode, key, repeat) => {
      const code = key === ' ' ? 'Space' : key.length === 1 ? `Key${key.toUpperCase()}` : key;
      const init = { key, code, keyCode, which: keyCode, repeat, bubbles: true, cancelable: true };
      (document.activeElement ?? document.body).dispatchEvent(new KeyboardEvent('keydown', init));
      (document.activeElement ?? document.body).dispatchEvent(new KeyboardEvent('keyup', init));
    }, keyCode, name, repeat);
  }

  // A key held down, and let go, through the engine's input; held, it does not repeat.
  hold(keyCode) {
    return this.tab.down(keyName(keyCode));
  }

  release(keyCode) {
    return this.tab.up(keyName(keyCode));
  }

  // in: a function of the page's state, run in the page. out: once it holds, with a generous
  // deadline for a loaded machine.
  waitFor(predicate, ...args) {
    return this.tab.waitFor(predicate, { timeout: kDeadline }, ...args);
  }

  // As waitFor(), for a change of the window made through the driver: headless Chromium tells the
  // page of a new size or pixel ratio once it draws the screen again, so a screenshot is taken
  // between the tries.
  async waitForRedrawn(predicate, ...args) {
    for (const deadline = Date.now() + kDeadline; !(await this.tab.evaluate(predicate, ...args));) {
      if (Date.now() > deadline) throw new Error('the page did not follow the window in 60 s');
      await this.tab.screenshot();
    }
  }

  // A real mouse click at the middle of the "Continue" button's rectangle.
  async clickContinue() {
    const { x, y } = this.at(kCmd1.left + kCmd1.width / 2, kCmd1.top + kCmd1.height / 2);
    await this.tab.click(x, y);
  }

  // A tap of a finger there.
  async tapContinue() {
    const { x, y } = this.at(kCmd1.left + kCmd1.width / 2, kCmd1.top + kCmd1.height / 2);
    await this.tab.tap(x, y);
  }

  // out: how many times the page has pressed "Continue".
  pressesOfContinue() {
    return this.tab.evaluate(
      () => performance.getEntriesByName('grevo continue pressed').length);
  }

  // A finger put down at (x, y) of the stage at 1:1 and drawn `length` CSS pixels towards the
  // arrow key's direction in small moves, as a finger moves; `lift` false keeps it down.
  async swipe(keyCode, { x = 400, y = 300, length = 60, lift = true } = {}) {
    const [dx, dy] = kArrowDirections[keyCode];
    const from = this.at(x, y);
    await this.tab.touchStart(from.x, from.y);
    for (let moved = 5; moved <= length; moved += 5) {
      await this.tab.touchMove(from.x + dx * moved, from.y + dy * moved);
    }
    if (lift) await this.tab.touchEnd();
  }

  // A mouse or a pen ('mouse', 'pen') put down at (x, y) of the stage at 1:1, drawn `length` CSS
  // pixels towards the arrow key's direction in small moves, and lifted.
  stroke(pointerType, keyCode, { x = 400, y = 300, length = 60 } = {}) {
    const [dx, dy] = kArrowDirections[keyCode];
    const from = this.at(x, y);
    const points = [from];
    for (let moved = 5; moved <= length; moved += 5) {
      points.push({ x: from.x + dx * moved, y: from.y + dy * moved });
    }
    return this.tab.stroke(pointerType, points);
  }

  // out: what the controls show: each label's text and whether it is shown, the button, the focus.
  controls() {
    return this.tab.evaluate((labels) => {
      const state = { labels: {} };
      for (const id of labels) {
        const label = document.getElementById(id);
        state.labels[id] = { text: label.textContent, shown: !label.hidden };
      }
      state.button = !document.getElementById('Cmd1').hidden;
      state.focus = document.activeElement ? document.activeElement.id : '';
      return state;
    }, kLabels);
  }

  // out: the field's 5000 colours as the game reads them back, six hex digits each.
  async cells() {
    const bytes = await this.tab.evaluate(() => Module.cellColours());
    return Buffer.from(bytes).toString('hex');
  }

  // out: the field canvas's backing store as RGB bytes, with its size.
  async fieldPixels() {
    const { width, height, data } = await this.tab.evaluate(() => {
      const canvas = document.getElementById('lbl1');
      const rgba = canvas.getContext('2d').getImageData(0, 0, canvas.width, canvas.height).data;
      let text = '';
      for (let i = 0; i < rgba.length; i += 4) {
        text += String.fromCharCode(rgba[i], rgba[i + 1], rgba[i + 2]);
      }
      return { width: canvas.width, height: canvas.height, data: btoa(text) };
    });
    return { width, height, rgb: Buffer.from(data, 'base64') };
  }

  // out: the stage as the screen shows it, in device pixels: rgb(x, y) with x, y in CSS pixels of
  // the stage times the device scale.
  screen() {
    return this.tab.screenshot({ x: this.stage.left, y: this.stage.top, width: this.stage.width,
      height: this.stage.height });
  }

  // out: the whole visible page as the screen shows it, one image pixel per device pixel.
  wholeScreen() {
    return this.tab.screenshot();
  }
}
