// Gamepads steer the page as the arrow keys do, in every engine. With navigator.getGamepads()
// stood in for before the page loads and the page's clock held and run by hand: nothing samples
// a pad until one is connected; a standard pad's d-pad and a pad of no standard layout's stick,
// connected after load, steer a whole level between them; its south button presses "Continue"
// after a crash and Start does nothing while playing; while the key surface takes no keys (the
// level's pause, a crash) a pad steers nothing; a page in sight whose window has lost the focus
// samples none and a pad never ends its hold; a pad pulled out with a direction held and plugged
// in again with it held presses it anew; a hidden page samples none; both pulled out mid-game,
// the sampling stops and the keyboard steers on.
import { test, before, after } from 'node:test';
import assert from 'node:assert/strict';
import { openSite } from './browser.mjs';
import { GamePage, cellIs, kDown, kGreen, kLeft, kRight, kStartCell } from './gamepage.mjs';
import { kPadDown, kPadLeft, kPadRight, kSouth, kStart, withStandIn } from './padstandin.mjs';

// In the page: the d-pad of pad 0 and the stick of pad 1 pushed every way in turn, each let go
// before the next, as a player trying to steer would.
function pushEveryWay(down, left, right) {
  const pads = window.padStandIn;
  for (const button of [down, left, right]) {
    pads.set(0, { pressed: [button] });
    pads.advance(16);
    pads.set(0, {});
    pads.advance(16);
  }
  for (const axes of [[0, 1], [-1, 0], [0, -1]]) {
    pads.set(1, { axes });
    pads.advance(16);
    pads.set(1, { axes: [0, 0] });
    pads.advance(16);
  }
}

// In the page: whether the line lies where it lay: every cell and every label as given.
function unchangedSince(cells, labels) {
  const now = Module.cellColours();
  return now.every((value, i) => value === cells[i]) && Object.entries(labels).every(([id, text]) =>
    (document.getElementById(id).hidden ? null : document.getElementById(id).textContent) === text);
}

// In the page: the cells and the labels shown, with their texts, to compare with later.
function snapshot() {
  const labels = {};
  for (const id of ['Lblohje', 'Lblscore2', 'Lbllevel2', 'Cmd1']) {
    const element = document.getElementById(id);
    labels[id] = element.hidden ? null : element.textContent;
  }
  return { cells: Module.cellColours(), labels };
}

let site;
let game;

before(async () => {
  site = await openSite(process.env.GREVO_SITE, {
    rewrite: (name, body) => (name === '/' ? withStandIn(body) : body),
  });
  game = await GamePage.open(site.browser, site.server.url);
  await game.evaluate(() => window.padStandIn.hold());
});

after(async () => {
  await site?.close();
});

function shown(id) {
  return game.evaluate((id) => !document.getElementById(id).hidden, id);
}

// In the page: plays the 1000 advances of a level, pad 0's d-pad turning left and right and pad
// 1's stick up and down. Each move is chosen just after a tick: the one with the most free cells
// behind it, and of those the one that keeps closest to the green. out: the advance the line
// was lost at, or 0.
function playLevel(pressRight, pressLeft) {
  const pads = window.padStandIn;
  const steps = [1, 100, -1, -100];  // right, down, left, up
  const score = () => Number(document.getElementById('Lblscore2').textContent);
  const free = (cells, cell) => cells[3 * cell + 1] !== 255 && cells[3 * cell] !== 255;
  const room = (cells, from) => {
    if (!free(cells, from)) return -1;
    const seen = new Uint8Array(5000);
    seen[from] = 1;
    const queue = [from];
    for (let next = 0; next < queue.length; ++next) {
      for (const step of steps) {
        const cell = queue[next] + step;
        if (!seen[cell] && free(cells, cell)) {
          seen[cell] = 1;
          queue.push(cell);
        }
      }
    }
    return queue.length;
  };
  // A press for one frame, let go for the next: both before the coming tick.
  const turn = (d) => {
    if (d % 2 === 0) pads.set(0, { pressed: [d === 0 ? pressRight : pressLeft] });
    else pads.set(1, { axes: [0.1, d === 1 ? 0.8 : -0.8] });
    pads.advance(16);
    pads.set(0, {});
    pads.set(1, { axes: [0, 0] });
    pads.advance(16);
  };
  let head = 2415;
  let direction = -1;
  for (let advance = 1; advance <= 1000; ++advance) {
    const cells = Module.cellColours();
    let best = null;
    for (let d = 0; d < 4; ++d) {
      if (direction >= 0 && (d + 2) % 4 === direction) continue;
      const next = head + steps[d];
      const space = room(cells, next);
      const hug = steps.filter((step) => cells[3 * (next + step) + 1] === 255).length;
      if (best === null || space > best.space ||
          (space === best.space && (hug > best.hug || (hug === best.hug && d === direction)))) {
        best = { d, space, hug };
      }
    }
    if (best.space <= 0) return advance;
    if (best.d !== direction) turn(best.d);
    direction = best.d;
    head += steps[direction];
    for (let waited = 0; score() < advance; ++waited) {
      if (waited > 100 || !document.getElementById('Cmd1').hidden) return advance;
      pads.advance(1);
    }
  }
  return 0;
}

test('with no pad nothing samples, however long the page waits', async () => {
  await game.evaluate(() => window.padStandIn.advance(2000));
  assert.deepEqual(await game.evaluate(() => window.padStandIn.counts),
    { getGamepads: 0, frames: 0 });
});

test('two pads connected after load steer a whole level', async () => {
  await game.evaluate(() => {
    window.padStandIn.connect(0);
    window.padStandIn.connect(1, { mapping: '', buttons: 10, axes: 2 });
    window.padStandIn.advance(100);
  });
  const counts = await game.evaluate(() => window.padStandIn.counts);
  assert.ok(counts.getGamepads >= 5 && counts.frames >= 5, 'connected pads are sampled');
  assert.equal(await shown('Lblohje'), true, 'a pad at rest presses nothing');

  assert.equal(await game.evaluate(playLevel, kPadRight, kPadLeft), 0, 'the line lived');
  const controls = await game.controls();
  assert.equal(controls.labels.Lblscore2.text, ' 1000');
  assert.equal(controls.labels.Lbllevel2.text, ' 2', 'the level ended');
});

// The key surface takes no keys in the level's pause: a pad's arrow then is lost, as a key is.
test('in the level\'s pause a pad steers nothing', async () => {
  const before = await game.evaluate(snapshot);
  assert.equal(before.labels.Lblohje, 'Wait for a moment!');
  await game.evaluate(pushEveryWay, kPadDown, kPadLeft, kPadRight);
  assert.ok(await game.evaluate(unchangedSince, before.cells, before.labels),
    'the pause went on as it was');
});

test('Start does nothing while playing; south presses "Continue" after a crash', async () => {
  // The pause after the level, then the stick up into the ring.
  await game.evaluate(() => {
    const pads = window.padStandIn;
    pads.advance(2100);
    pads.set(1, { axes: [0, -1] });
    pads.advance(16);
    pads.set(1, { axes: [0, 0] });
    pads.advance(200);
  });
  assert.equal(await shown('Lblohje'), false, 'the stick started the level');
  await game.evaluate((start) => {
    window.padStandIn.set(0, { pressed: [start] });
    window.padStandIn.advance(16);
    window.padStandIn.set(0, {});
    window.padStandIn.advance(16);
  }, kStart);
  assert.equal(await shown('Cmd1'), false);
  assert.equal(await shown('Lblohje'), false, 'Start while playing');

  await game.evaluate(() => window.padStandIn.advance(3000));
  assert.equal(await shown('Cmd1'), true, 'the line crashed into the ring');
  // Crashed, the key surface takes no keys: the d-pad and the stick steer nothing.
  const wreck = await game.evaluate(snapshot);
  await game.evaluate(pushEveryWay, kPadDown, kPadLeft, kPadRight);
  assert.ok(await game.evaluate(unchangedSince, wreck.cells, wreck.labels),
    'the wreck lies as it was');
  await game.evaluate((south) => {
    window.padStandIn.set(0, { pressed: [south] });
    window.padStandIn.advance(16);
    window.padStandIn.set(0, {});
  }, kSouth);
  const controls = await game.controls();
  assert.equal(controls.button, false, 'south clicked "Continue"');
  assert.equal(controls.labels.Lblohje.text, 'Push any arrow key to start the game!');
  assert.equal(controls.labels.Lblohje.shown, true);
});

// A player who turns to another window may play something else there with the same pad: the
// page, still in sight, hands no pad's press to the game until its window has the focus again,
// and a direction pushed while away presses nothing as the player comes back, as after the page
// was hidden. [how the player leaves, the stand-in's call that makes it so, its value while away]
const kAways = [
  ['another window takes the focus', 'setFocused', false],
  ['the page is hidden', 'setHidden', true],
];

// In the page: the player away, or back.
function setAway(call, awayValue, away) {
  window.padStandIn[call](away ? awayValue : !awayValue);
}

for (const [away, call, awayValue] of kAways) {
  test(`when ${away}, a pad never ends the hold, nor as the player comes back`, async () => {
    await game.evaluate((right) => {
      const pads = window.padStandIn;
      pads.set(0, { pressed: [right] });
      pads.advance(16);
      pads.set(0, {});
      pads.advance(200);
    }, kPadRight);
    assert.equal(await shown('Lblohje'), false, 'the d-pad started the game');

    await game.evaluate(setAway, call, awayValue, true);
    const held = await game.evaluate(snapshot);
    assert.equal(held.labels.Lblohje, 'Push any arrow key to continue game!', 'the line holds');
    await game.evaluate(pushEveryWay, kPadDown, kPadLeft, kPadRight);
    // The d-pad held down as the player comes back was pushed while away.
    await game.evaluate((down) => {
      window.padStandIn.set(0, { pressed: [down] });
      window.padStandIn.advance(500);
    }, kPadDown);
    assert.ok(await game.evaluate(unchangedSince, held.cells, held.labels),
      'the line holds where it stood');
    await game.evaluate(setAway, call, awayValue, false);
    await game.evaluate(() => window.padStandIn.advance(100));
    assert.ok(await game.evaluate(unchangedSince, held.cells, held.labels),
      'coming back with the d-pad held starts nothing');

    await game.evaluate((down) => {
      const pads = window.padStandIn;
      pads.set(0, {});
      pads.advance(16);
      pads.set(0, { pressed: [down] });
      pads.advance(16);
      pads.set(0, {});
      pads.advance(200);
    }, kPadDown);
    assert.equal(await shown('Lblohje'), false, 'a push once back runs the line on');
    await game.evaluate(() => window.padStandIn.advance(3000));
    assert.equal(await shown('Cmd1'), true, 'the line ran down into the ring');
    await game.clickContinue();
    assert.equal(await shown('Cmd1'), false, 'the click took "Continue"');
  });
}

// A pad pulled out is forgotten: plugged in again, its first state is pushed from released, as
// the browser tells of a pad only once a button of it is pressed.
test('a pad pulled out with a direction held presses it anew when plugged in with it held', async () => {
  // Crashed, where the direction held presses nothing, the pad is pulled out.
  await game.press(kRight);
  await game.evaluate(() => window.padStandIn.advance(120));
  await game.press(kLeft);
  await game.evaluate((down) => {
    const pads = window.padStandIn;
    pads.advance(120);
    pads.set(0, { pressed: [down] });
    pads.advance(16);
    pads.disconnect(0);
  }, kPadDown);
  assert.equal(await shown('Cmd1'), true, 'the line crashed into its trail');
  await game.clickContinue();
  assert.equal(await shown('Lblohje'), true, 'a new game waits');

  await game.evaluate((down) => {
    const pads = window.padStandIn;
    pads.connect(0);
    pads.set(0, { pressed: [down] });
    pads.advance(16);
    pads.set(0, {});
    pads.advance(120);
  }, kPadDown);
  assert.equal(await shown('Lblohje'), false, 'the d-pad held as it came started the game');
  assert.equal(await game.evaluate(cellIs, kStartCell + 100, kGreen), true, 'down');
  await game.evaluate(() => window.padStandIn.advance(3000));
  assert.equal(await shown('Cmd1'), true, 'the line ran down into the ring');
  await game.clickContinue();
  assert.equal(await shown('Cmd1'), false, 'the click took "Continue"');
});

test('a hidden page samples no pad until it is shown again', async () => {
  const frames = () => game.evaluate(() => window.padStandIn.counts.frames);
  await game.evaluate(() => window.padStandIn.setHidden(true));
  const hidden = await frames();
  await game.evaluate(() => {
    window.padStandIn.advance(250);
    window.padStandIn.connect(2);
    window.padStandIn.advance(250);
  });
  assert.equal(await frames(), hidden, 'no frame is asked for while hidden, a pad connected or not');
  await game.evaluate(() => {
    window.padStandIn.setHidden(false);
    window.padStandIn.advance(100);
    window.padStandIn.disconnect(2);
  });
  assert.ok(await frames() >= hidden + 5, 'shown again, the pads are sampled');
});

test('pads pulled out mid-game: the sampling stops and the keyboard steers on', async () => {
  await game.evaluate((right) => {
    const pads = window.padStandIn;
    pads.advance(16);
    pads.set(0, { pressed: [right] });
    pads.advance(16);
    pads.advance(200);
    pads.disconnect(0);
    pads.disconnect(1);
    pads.advance(100);
  }, kPadRight);
  assert.equal(await shown('Lblohje'), false, 'the d-pad started the game');
  const sampled = await game.evaluate(() => ({ ...window.padStandIn.counts }));
  await game.evaluate(() => window.padStandIn.advance(500));
  assert.deepEqual(await game.evaluate(() => window.padStandIn.counts), sampled,
    'no frame is asked for once the last pad went');

  const head = await game.headRightOf(kStartCell);
  await game.press(kDown);
  await game.evaluate(() => window.padStandIn.advance(120));
  assert.equal(await game.evaluate(cellIs, head + 100, kGreen), true, 'the key turned the line');
  assert.equal(await shown('Cmd1'), false);
  assert.deepEqual(await game.errors(), []);
});
