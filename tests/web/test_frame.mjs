// The site in another site's frame, as a game portal shows it: a host page on a second port holds
// it in a cross-origin <iframe> allowed the gamepad and full screen, sandboxed with its origin,
// and sandboxed without it. In each, the stage fits the frame, the host's page never scrolls, the
// game takes the keys at once when the host focuses the frame and after one click into it, a
// swipe steers it into its own trail and a tap on "Continue" plays on, and nothing is logged as
// an error where the frame can have no worker, storage or manifest. The keys that would scroll a
// page (Space, Page Up and Down, Home and End), pressed in the game before the start, in play and
// on "Continue", scroll no host either. A pad steers the framed game only while the frame has
// the focus: with the host's own field in the focus, the held game stays held.
import { test, before, after } from 'node:test';
import assert from 'node:assert/strict';
import { mkdtemp, rm, writeFile } from 'node:fs/promises';
import { tmpdir } from 'node:os';
import path from 'node:path';
import { kEngine, launchEngine, serve } from './browser.mjs';
import { kDown, kRight, kStartCell, kUp } from './gamepage.mjs';
import { kPadDown, kPadRight, withStandIn } from './padstandin.mjs';

const kDeadline = 60_000;
// The frame, smaller than the stage and than the host's window, so that the stage fitted to the
// window would overflow it; it lies low in the host's page, its last 8 px below the window's edge
// (below the stage's "Continue"), where anything that brings the game's controls into view would
// scroll the host.
const kFrame = { width: 720, height: 450, top: 258 };
const kWindow = { width: 1000, height: 700 };

// [the way the frame is held, its attributes]
const kWays = [
  ['allowed the gamepad and full screen', 'allow="gamepad; fullscreen"'],
  ['sandboxed with its origin', 'sandbox="allow-scripts allow-same-origin"'],
  ['sandboxed without its origin', 'sandbox="allow-scripts"'],
];

let site;
// The site with a stand-in for the pads (padstandin.mjs), whose clock runs on as the real one.
let padSite;
let host;
let hostDir;
let browser;

// The host's page for the way the frame is held, written as a portal writes its own.
function hostPage(address, attributes) {
  return `<!DOCTYPE html><html><head><meta charset="utf-8"><title>A portal</title>
<link rel="icon" href="data:,"></head>
<body style="margin:0"><h1 style="height:${kFrame.top}px;margin:0">A portal</h1>
<input id="search" style="position:absolute;left:0;top:0"><iframe src="${address}" ${attributes}
 style="display:block;border:0;width:${kFrame.width}px;height:${kFrame.height}px"></iframe>
<div style="height:2000px"></div></body></html>`;
}

before(async () => {
  site = await serve(process.env.GREVO_SITE);
  padSite = await serve(process.env.GREVO_SITE, {
    rewrite: (name, body) => (name === '/' ? withStandIn(body) : body),
  });
  hostDir = await mkdtemp(path.join(tmpdir(), 'grevo-portal-'));
  for (const [index, [, attributes]] of kWays.entries()) {
    await writeFile(path.join(hostDir, `portal-${index}.html`), hostPage(site.url, attributes));
  }
  await writeFile(path.join(hostDir, 'portal-pads.html'), hostPage(padSite.url, kWays[0][1]));
  host = await serve(hostDir);
  browser = await launchEngine(kEngine);
});

after(async () => {
  await browser?.close();
  await host?.close();
  await padSite?.close();
  await site?.close();
  if (hostDir) await rm(hostDir, { recursive: true, force: true });
});

// out: the game's frame in the host's page of the way `index` (or 'pads', the site with the pads'
// stand-in), once the game's captions show.
async function openHost(tab, index) {
  const framedSite = index === 'pads' ? padSite : site;
  const framed = tab.page.waitForFrame((f) => f.url().startsWith(framedSite.url),
    { timeout: kDeadline });
  await tab.page.goto(`${host.url}portal-${index}.html`);
  const frame = await framed;
  await frame.waitForFunction(
    () => performance.getEntriesByName('grevo captions shown').length > 0,
    { timeout: kDeadline, polling: 10 });
  return frame;
}

const hostScroll = (tab) => tab.page.evaluate(() => [scrollX, scrollY]);

// out: where the frame's point (x, y) of the stage at 1:1 lies in the host's window.
async function inHost(tab, frame, x, y) {
  const box = await tab.page.evaluate(() => {
    const r = document.querySelector('iframe').getBoundingClientRect();
    return { left: r.left, top: r.top };
  });
  const stage = await frame.evaluate(() => {
    const r = document.getElementById('stage').getBoundingClientRect();
    return { left: r.left, top: r.top, scale: r.width / 801 };
  });
  return { x: box.left + stage.left + x * stage.scale, y: box.top + stage.top + y * stage.scale };
}

function cellIs(cell, hex) {
  const c = Module.cellColours().slice(3 * cell, 3 * cell + 3);
  return c.map((v) => v.toString(16).padStart(2, '0')).join('') === hex;
}

// out: whether the line has gone down from the start cell's row: a green cell in a row below it.
function greenBelow(start) {
  const cells = Module.cellColours();
  const rowEnd = (Math.floor(start / 100) + 1) * 100;
  for (let cell = rowEnd; 3 * cell < cells.length; ++cell) {
    if (cells[3 * cell + 1] === 255 && cells[3 * cell] === 0) return true;
  }
  return false;
}

const kKeys = { [kRight]: 'ArrowRight', [kDown]: 'ArrowDown', [kUp]: 'ArrowUp' };

// A finger drawn 60 CSS pixels from the middle of the field towards the arrow's direction.
async function swipe(tab, frame, keyCode) {
  const [dx, dy] = { [kDown]: [0, 1], [kUp]: [0, -1], [kRight]: [1, 0] }[keyCode];
  const from = await inHost(tab, frame, 400, 300);
  await tab.page.touchscreen.touchStart(from.x, from.y);
  for (let moved = 5; moved <= 60; moved += 5) {
    await tab.page.touchscreen.touchMove(from.x + dx * moved, from.y + dy * moved);
  }
  await tab.page.touchscreen.touchEnd();
}

const waitIn = (frame, predicate, ...args) =>
  frame.waitForFunction(predicate, { timeout: kDeadline, polling: 10 }, ...args);

for (const [index, [way]] of kWays.entries()) {
  test(`in a frame ${way}: fits it, scrolls no host, takes keys, swipes and taps, logs no error`, async () => {
    // A desktop browser's window on a touch screen: the portal lays its page out as it would on
    // a desktop, and a finger and the mouse both reach the frame.
    const tab = await browser.newTab({ ...kWindow, scale: 1 });
    await tab.page.setViewport({ ...kWindow, hasTouch: true });
    try {
      const frame = await openHost(tab, index);
      const fit = await frame.evaluate(() => {
        const r = document.getElementById('stage').getBoundingClientRect();
        return { room: [innerWidth, innerHeight], left: r.left, top: r.top, right: r.right,
          bottom: r.bottom, width: r.width, height: r.height };
      });
      assert.deepEqual(fit.room, [kFrame.width, kFrame.height], `${way}: the frame's room`);
      const seen = JSON.stringify(fit);
      assert.ok(fit.left >= 0 && fit.top >= 0 && fit.right <= kFrame.width + 0.01 &&
        fit.bottom <= kFrame.height + 0.01, `${way}: the stage inside the frame: ${seen}`);
      assert.ok(Math.abs(fit.height - kFrame.height) <= 1 ||
        Math.abs(fit.width - kFrame.width) <= 1, `${way}: as large as the frame allows: ${seen}`);
      assert.deepEqual(await hostScroll(tab), [0, 0], `${way}: the host unscrolled on opening`);
      // A frame is no app: the page, which once its field is drawn links its manifest where it is
      // the top page, links none here.
      const manifests = await frame.evaluate(() =>
        document.querySelectorAll('link[rel="manifest"]').length);
      assert.equal(manifests, 0, `${way}: manifests linked in the frame`);

      // The host focuses the frame: the arrows reach the game at once.
      await tab.page.evaluate(() => document.querySelector('iframe').focus());
      await tab.page.keyboard.press(kKeys[kRight]);
      await waitIn(frame, cellIs, kStartCell + 2, '00ff00');
      // A swipe down, then one up into the line's own trail.
      await swipe(tab, frame, kDown);
      await waitIn(frame, greenBelow, kStartCell);
      await swipe(tab, frame, kUp);
      await waitIn(frame, () => !document.getElementById('Cmd1').hidden);
      const button = await inHost(tab, frame, 296 + 96, 504 + 8);
      // A tap that comes while the browser still carries the last swipe on (its fling) only stops
      // that, as on a real phone: the player taps again.
      for (let taps = 1; !(await frame.evaluate(() => document.getElementById('Cmd1').hidden));
        ++taps) {
        assert.ok(taps <= 50, `${way}: "Continue" took no tap`);
        await tab.page.touchscreen.tap(button.x, button.y);
      }
      assert.deepEqual(await hostScroll(tab), [0, 0], `${way}: the host unscrolled by the game`);

      // The host's own field takes the focus; one click into the frame brings the keys back.
      await tab.page.focus('#search');
      const ground = await inHost(tab, frame, 5, 5);
      await tab.page.mouse.click(ground.x, ground.y);
      await tab.page.keyboard.press(kKeys[kDown]);
      await waitIn(frame, cellIs, kStartCell + 200, '00ff00');
      assert.deepEqual(await hostScroll(tab), [0, 0], `${way}: the host unscrolled by the click`);
      assert.deepEqual(await tab.errors(), [], `${way}: errors`);
    } finally {
      await tab.close();
    }
  });
}

// The keys that scroll a page, as the driver names them: [name, the modifier held or none].
const kScrollingKeys = [[' ', null], [' ', 'Shift'], ['PageDown', null], ['End', null],
  ['PageUp', null], ['Home', null], ['End', 'Control'], ['Home', 'Control']];

// In the host's page: counts its scrolls from now on.
function countScrolls() {
  window.grevoScrolls = 0;
  addEventListener('scroll', () => ++window.grevoScrolls);
}

// out: the host's scroll and how often it scrolled, once it has drawn two more frames, by when a
// key's scroll, smooth or not, has begun.
function hostScrolled() {
  return new Promise((resolve) => requestAnimationFrame(() => requestAnimationFrame(() =>
    resolve({ at: [scrollX, scrollY], scrolls: window.grevoScrolls }))));
}

async function pressEach(tab, keys) {
  for (const [key, modifier] of keys) {
    if (modifier) await tab.page.keyboard.down(modifier);
    await tab.page.keyboard.press(key);
    if (modifier) await tab.page.keyboard.up(modifier);
  }
}

const kStill = { at: [0, 0], scrolls: 0 };

for (const [index, [way]] of kWays.entries()) {
  test(`in a frame ${way}: the keys that scroll a page scroll no host`, async () => {
    const tab = await browser.newTab({ ...kWindow, scale: 1 });
    try {
      const frame = await openHost(tab, index);
      await tab.page.evaluate(countScrolls);
      await tab.page.evaluate(() => document.querySelector('iframe').focus());

      await pressEach(tab, kScrollingKeys);
      assert.deepEqual(await tab.page.evaluate(hostScrolled), kStill, `${way}: before the start`);
      assert.equal(await frame.evaluate(() => document.getElementById('Lblohje').hidden), false,
        `${way}: none of them started the game`);

      await tab.page.keyboard.press(kKeys[kRight]);
      await waitIn(frame, cellIs, kStartCell + 2, '00ff00');
      await pressEach(tab, kScrollingKeys);
      assert.deepEqual(await tab.page.evaluate(hostScrolled), kStill, `${way}: in play`);

      // Up into the ring: "Continue" shows with the focus, and Space presses it.
      await tab.page.keyboard.press(kKeys[kUp]);
      await waitIn(frame, () => document.activeElement?.id === 'Cmd1');
      await pressEach(tab, kScrollingKeys.filter(([key]) => key !== ' '));
      assert.equal(await frame.evaluate(() => document.getElementById('Cmd1').hidden), false,
        `${way}: only Space and Enter press "Continue"`);
      await tab.page.keyboard.press(' ');
      await waitIn(frame, () => document.getElementById('Cmd1').hidden);
      assert.deepEqual(await tab.page.evaluate(hostScrolled), kStill, `${way}: on "Continue"`);
      assert.deepEqual(await tab.errors(), [], `${way}: errors`);
    } finally {
      await tab.close();
    }
  });
}

// In the frame: a standard pad's d-pad pressed for `samples` of the page's samples, and let go
// for as many. out: once it has been sampled so.
function pushPad(button, samples) {
  const pads = window.padStandIn;
  const sampledFor = (count) => new Promise((resolve) => {
    const end = pads.counts.getGamepads + count;
    (function wait() {
      if (pads.counts.getGamepads >= end) resolve();
      else requestAnimationFrame(wait);
    })();
  });
  pads.set(0, { pressed: [button] });
  return sampledFor(samples).then(() => {
    pads.set(0, {});
    return sampledFor(samples);
  });
}

// In the frame: the message shown, or ''.
function heldText() {
  const message = document.getElementById('Lblohje');
  return message.hidden ? '' : message.textContent;
}

test('in a frame, a pad steers the game only while the frame has the focus', async () => {
  const tab = await browser.newTab({ ...kWindow, scale: 1 });
  try {
    const frame = await openHost(tab, 'pads');
    await tab.page.evaluate(() => document.querySelector('iframe').focus());
    await frame.evaluate(() => window.padStandIn.connect(0));
    await frame.evaluate(pushPad, kPadRight, 3);
    await waitIn(frame, cellIs, kStartCell + 2, '00ff00');

    // The host's own field takes the focus: the line holds, and the pad, read on, leaves it so.
    await tab.page.focus('#search');
    await waitIn(frame, () => !document.hasFocus());
    await waitIn(frame, (text) => !document.getElementById('Lblohje').hidden &&
      document.getElementById('Lblohje').textContent === text, 'Push any arrow key to continue game!');
    const held = await frame.evaluate(() => Module.cellColours());
    await frame.evaluate(pushPad, kPadDown, 5);
    assert.equal(await frame.evaluate(heldText), 'Push any arrow key to continue game!',
      'the pad left the hold as it was');
    assert.deepEqual(await frame.evaluate(() => Module.cellColours()), held, 'nothing moved');

    // One click into the frame: the pad steers again.
    const ground = await inHost(tab, frame, 5, 5);
    await tab.page.mouse.click(ground.x, ground.y);
    await waitIn(frame, () => document.hasFocus());
    await frame.evaluate(pushPad, kPadDown, 3);
    await waitIn(frame, greenBelow, kStartCell);
    assert.deepEqual(await tab.errors(), []);
  } finally {
    await tab.close();
  }
});
