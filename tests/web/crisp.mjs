// Whether the page shows the stage as it should at any size and pixel ratio, in any engine: the
// stage at the largest scale up to 1:1 that fits the visible window, centred, and a crisp field.
// The field is crisp when every device pixel of it shows the colour of a cell that the scaled
// layout puts on top somewhere within that pixel: a blend of two colours (blur), the ground
// between two cells (a seam) or a cell edge a pixel or more away from the layout's shows as a
// pixel of the wrong colour. Only the page's DOM and a screenshot are needed, so any driver can
// run it.

import assert from 'node:assert/strict';
import { kField, kStage } from './gamepage.mjs';

// Runs in the page: what the checks need to know of it.
export function pageGeometry() {
  const box = (id) => {
    const b = document.getElementById(id).getBoundingClientRect();
    return [b.left, b.top, b.width, b.height];
  };
  const canvas = document.getElementById('lbl1');
  const view = window.visualViewport;
  return {
    ratio: window.devicePixelRatio,
    view: view ? [view.width, view.height] : [window.innerWidth, window.innerHeight],
    scroll: [document.documentElement.scrollWidth - window.innerWidth,
      document.documentElement.scrollHeight - window.innerHeight],
    stage: box('stage'),
    canvas: box('lbl1'),
    store: [canvas.width, canvas.height],
    cells: Module.cellColours(),
  };
}

const kFieldTop = kField.top;
const kFieldBottom = kField.top + kField.height;

// Layout units are finer than a device pixel but not exact: a length read back may be off by
// 1/64 CSS px.
const kTolerance = 0.05;

function offPixel(cssLength, ratio) {
  const device = cssLength * ratio;
  return Math.abs(device - Math.round(device)) > kTolerance;
}

// out: the largest scale up to 1:1 at which the stage fits the whole device pixels of the view.
function fittingScale(g) {
  const room = (side) => Math.floor(side * g.ratio) / g.ratio;
  return Math.min(1, room(g.view[0]) / kStage.width, room(g.view[1]) / kStage.height);
}

// out: what is wrong with the stage's size and place, as sentences; none when it fits.
export function fitProblems(g) {
  const problems = [];
  const [viewWidth, viewHeight] = g.view;
  const scale = fittingScale(g);
  const [left, top, width, height] = g.stage;
  for (const [side, got, want] of [['width', width, kStage.width * scale],
    ['height', height, kStage.height * scale]]) {
    if (Math.abs(got - want) * g.ratio > 1 + kTolerance) {
      problems.push(`the stage is ${got} px ${side}, not the ${want} px that fit`);
    }
  }
  if (left < 0 || top < 0 || left + width > viewWidth + kTolerance ||
      top + height > viewHeight + kTolerance) {
    problems.push(`the stage at ${g.stage} is cut off by the view of ${g.view}`);
  }
  if (Math.abs(left - (viewWidth - width) / 2) * g.ratio > 1 + kTolerance ||
      Math.abs(top - (viewHeight - height) / 2) * g.ratio > 1 + kTolerance) {
    problems.push(`the stage at ${g.stage} is not centred in the view of ${g.view}`);
  }
  if (g.scroll[0] > 0 || g.scroll[1] > 0) problems.push(`the page can scroll by ${g.scroll}`);
  return problems;
}

// in: the page's geometry, and the whole visible page as screen.rgb(x, y) in device pixels.
// out: the device pixels of the field that show a colour no cell has there: `wrong`, and the
// first of them in words; and the sentences for anything else that makes the field unsharp.
export function crispness(g, screen) {
  const problems = [];
  for (const [what, [left, top]] of [['stage', g.stage], ['canvas', g.canvas]]) {
    if (offPixel(left, g.ratio) || offPixel(top, g.ratio)) {
      problems.push(`the ${what}'s corner (${left}, ${top}) is off the device pixels`);
    }
  }
  const box = [g.canvas[2] * g.ratio, g.canvas[3] * g.ratio];
  if (Math.abs(box[0] - g.store[0]) > kTolerance || Math.abs(box[1] - g.store[1]) > kTolerance) {
    problems.push(`the backing store of ${g.store} is not the canvas's ${box} device pixels`);
  }

  // Device pixels per pixel of the layout, and the stage's corner in device pixels.
  const k = g.ratio * fittingScale(g);
  const stageX = Math.round(g.stage[0] * g.ratio);
  const stageY = Math.round(g.stage[1] * g.ratio);
  const column = (x) => Math.min(99, Math.floor(x / 8));
  const row = (y) => Math.min(49, Math.floor((y - kFieldTop) / 8));
  const colourOf = (cell) => g.cells.slice(3 * cell, 3 * cell + 3);
  const epsilon = 1e-6;
  let wrong = 0;
  let first = '';
  // The pixels wholly inside the field: those at its edges show some of the ground too.
  for (let y = Math.ceil(kFieldTop * k); y + 1 <= kFieldBottom * k; ++y) {
    const rows = [row(y / k + epsilon), row((y + 1) / k - epsilon)];
    for (let x = 0; x + 1 <= kStage.width * k; ++x) {
      const columns = [column(x / k + epsilon), column((x + 1) / k - epsilon)];
      const got = screen.rgb(stageX + x, stageY + y);
      let matches = false;
      for (const r of rows) {
        for (const c of columns) {
          const want = colourOf(100 * r + c);
          if (got[0] === want[0] && got[1] === want[1] && got[2] === want[2]) matches = true;
        }
      }
      if (!matches && ++wrong === 1) {
        first = `(${x}, ${y}) of the stage shows ${got}, ` +
          `cell ${100 * rows[0] + columns[0]} is ${colourOf(100 * rows[0] + columns[0])}`;
      }
    }
  }
  return { wrong, first, problems };
}

// Asserts that the stage of `game` (a GamePage) fits and its field is crisp; the field must show
// no message over it.
export async function assertFitsCrisp(game) {
  const geometry = await game.evaluate(pageGeometry);
  assert.deepEqual(fitProblems(geometry), []);
  const { wrong, first, problems } = crispness(geometry, await game.wholeScreen());
  assert.deepEqual(problems, []);
  assert.equal(wrong, 0, `device pixels off their cell's colour, first ${first}`);
}
