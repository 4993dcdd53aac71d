// What the page shows of a tick comes with that tick: on a straight run in real time, every
// screenshot shows the line where the score caption says it is, within the ticks that passed
// while the screenshot was taken and a tick or two more. A field drawn only every few ticks, or
// drawn late, shows as a line that falls behind the score.
import { test } from 'node:test';
import assert from 'node:assert/strict';
import { openSite } from './browser.mjs';
import { GamePage, kRight, kStartCell } from './gamepage.mjs';

const kMostApart = 2;

// in: a screenshot of the stage at device ratio 1. out: how many cells right of `from` in its
// row are green, read at their middles.
function greenRun(screen, from) {
  let n = 0;
  for (let cell = from; cell % 100 !== 0; ++cell) {
    const [r, g, b] = screen.rgb(8 * (cell % 100) + 4, 88 + 8 * Math.floor(cell / 100) + 4);
    if (r !== 0 || g !== 255 || b !== 0) break;
    ++n;
  }
  return n;
}

test('every screenshot of a straight run shows the line where the score says it is', async () => {
  const site = await openSite(process.env.GREVO_SITE);
  try {
    const game = await GamePage.open(site.browser, site.server.url);
    const score = async () => {
      const { labels, button } = await game.controls();
      return { value: labels.Lblscore2.shown ? Number(labels.Lblscore2.text) : 0, crashed: button };
    };
    await game.press(kRight);
    const seen = [];
    for (let shot = 0; shot < 1000; ++shot) {
      const before = await score();
      const screen = await game.screen();
      const after = await score();
      if (after.crashed) break;
      const line = greenRun(screen, kStartCell + 1);
      seen.push(`${before.value}-${after.value}:${line}`);
      assert.ok(line >= before.value - kMostApart && line <= after.value + kMostApart,
        `the score went from ${before.value} to ${after.value} while the screenshot showed a ` +
        `line of ${line}; score:line so far ${seen.join(' ')}`);
    }
    // An obstacle may end the run early, but not before it has been seen for a while.
    assert.ok(seen.length >= 10, `only ${seen.length} screenshots in play: ${seen.join(' ')}`);
    const errors = await game.errors();
    assert.equal(errors.length, 0, errors.join('\n'));
  } finally {
    await site.close();
  }
});
