// The field stays crisp at every device pixel ratio and in every window: the stage sits on whole
// device pixels, at 1:1 where it fits and else scaled down to fit, the canvas's backing store has
// the device pixels of its box one to one, and every device pixel of the field shows exactly the
// colour of the cell on top there (no seam, no blur). The ratios are those of the browsers' zoom
// levels; the small windows shrink the stage. A change of the ratio alone, as when the window is
// moved to another screen, refits the field too. The field shows a wreck, so red and black cells
// meet in both directions. Every control is where the stage at 1:1 has it, scaled with the stage:
// its box to within a device pixel, its font exactly.
import { test } from 'node:test';
import assert from 'node:assert/strict';
import { kEngine, scaleAvailable } from './browser.mjs';
import { GamePage, kLeft, kRight, kStage } from './gamepage.mjs';
import { assertFitsCrisp } from './crisp.mjs';
import { sharedSite } from './sharedsite.mjs';

// A browser window whose middle falls between two pixels: the stage must still sit on whole
// device pixels.
const kViewport = { width: 1000, height: 701 };

const site = sharedSite();

// Three cells to the right, then back into the trail: a red wreck inside the field.
async function crash(game) {
  await game.press(kRight);
  await game.waitFor(() => Module.cellColours()[3 * 2418 + 1] === 255);
  await game.press(kLeft);
  await game.waitFor(() => !document.getElementById('Cmd1').hidden);
}

// 67 % is 2/3 in Chromium and 0.67 in Firefox.
const kWindows = [
  ...[2 / 3, 0.67, 0.8, 0.9, 1, 1.1, 1.25, 1.5, 1.75, 2, 3]
    .map((scale) => ({ ...kViewport, scale })),
  { width: 600, height: 400, scale: 1.5 },
  { width: 800, height: 600, scale: 1 },
  { width: 1024, height: 487, scale: 1.1 },
  { width: 500, height: 900, scale: 2 },
];

// In the page: each control shown on the stage but the field's canvas (whose box reaches past the
// field to whole pixels, crisp.mjs), by its id: its box from the stage's corner and a label's
// font size, in CSS pixels divided by the stage's scale, so in pixels of the stage at 1:1. (The
// button is drawn shrunk as a whole, its font with it, which its box shows.)
function controlsAtOne(stageWidth) {
  const stage = document.getElementById('stage').getBoundingClientRect();
  const scale = stage.width / stageWidth;
  const controls = {};
  for (const element of document.getElementById('stage').children) {
    if (element.hidden || element.id === 'lbl1') continue;
    const box = element.getBoundingClientRect();
    controls[element.id] = {
      box: [box.left - stage.left, box.top - stage.top, box.width, box.height]
        .map((length) => length / scale),
      font: element.classList.contains('label') ?
        parseFloat(getComputedStyle(element).fontSize) / scale : null,
    };
  }
  return { controls, ratio: devicePixelRatio, scale };
}

// The controls at 1:1, read once from a window the stage fits at ratio 1, after a crash.
let atOne = null;
async function controlsOfTheStageAtOne() {
  atOne ??= (async () => {
    const game = await GamePage.open(site.browser, site.server.url, { ...kViewport, scale: 1 });
    try {
      await crash(game);
      return (await game.evaluate(controlsAtOne, kStage.width)).controls;
    } finally {
      await game.close();
    }
  })();
  return atOne;
}

// out: what is wrong with the controls of `seen` (controlsAtOne()) against those at 1:1.
function controlProblems(seen, want) {
  const problems = [];
  // A device pixel, in pixels of the stage at 1:1, and a hair for the layout's own units. The
  // stage's width is a whole number of device pixels, so its scale is off by a device pixel in
  // its width at most, and so is a font's against its own.
  const pixel = 1 / (seen.ratio * seen.scale) + 0.02;
  const fontShare = 1 / (kStage.width * seen.ratio * seen.scale) + 0.0002;
  assert.deepEqual(Object.keys(seen.controls).sort(), Object.keys(want).sort(), 'controls shown');
  for (const [id, { box, font }] of Object.entries(seen.controls)) {
    if (box.some((length, i) => Math.abs(length - want[id].box[i]) > pixel)) {
      problems.push(`${id} lies at ${box} of the stage at 1:1, not at ${want[id].box}`);
    }
    if (font !== null && Math.abs(font / want[id].font - 1) > fontShare) {
      problems.push(`${id}'s font is ${font} px at 1:1, not ${want[id].font}`);
    }
  }
  return problems;
}

for (const size of kWindows) {
  const skip = !scaleAvailable(kEngine, size.scale) && `${kEngine} cannot show ratio ${size.scale}`;
  test(`every device pixel of the field shows the cell on top there in ${size.width} × ` +
      `${size.height} at ratio ${size.scale}, every control where the stage has it`, { skip },
  async () => {
    const want = await controlsOfTheStageAtOne();
    const game = await GamePage.open(site.browser, site.server.url, size);
    try {
      await crash(game);
      await assertFitsCrisp(game);
      assert.deepEqual(controlProblems(await game.evaluate(controlsAtOne, kStage.width), want), []);
      assert.deepEqual(await game.errors(), []);
    } finally {
      await game.close();
    }
  });
}

// A window moved to another screen: the ratio before and after, in a window that fits the stage
// at 1:1 and in one that shrinks it.
const kMoves = [
  [{ ...kViewport, scale: 1 }, 1.75],
  [{ width: 600, height: 400, scale: 3 }, 1.25],
];

// WebKitGTK takes its ratio from GTK once, as it starts.
const kRatioFixed = kEngine === 'webkit' && 'WebKitGTK keeps the ratio it started with';

for (const [from, to] of kMoves) {
  test(`a change of the ratio from ${from.scale} to ${to} in ${from.width} × ${from.height} ` +
      'without a resize refits the field crisp', { skip: kRatioFixed }, async () => {
    const game = await GamePage.open(site.browser, site.server.url, from);
    try {
      await crash(game);
      await game.evaluate(() => {
        window.grevoResized = false;
        window.addEventListener('resize', () => { window.grevoResized = true; });
      });
      await game.tab.setViewport({ width: from.width, height: from.height, scale: to });
      const refitted = (ratio) => {
        const canvas = document.getElementById('lbl1');
        return devicePixelRatio === ratio &&
          Math.abs(canvas.getBoundingClientRect().width * ratio - canvas.width) < 0.05;
      };
      await game.waitForRedrawn(refitted, to);
      assert.equal(await game.evaluate(() => window.grevoResized), false,
        'the window was not resized');
      await game.measureStage();
      await assertFitsCrisp(game);
      assert.deepEqual(await game.errors(), []);
    } finally {
      await game.close();
    }
  });
}
