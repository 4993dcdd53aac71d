// The field stays crisp at every device pixel ratio: its canvas's backing store has the device
// pixels of its box, and every device pixel of the field shows exactly the colour of the cell on
// top there (no seam, no blur), at ratios 1, 1.25, 1.5 and 2. The field shows a wreck, so red,
// green-free black and the overlaps meet in both directions.
import { test } from 'node:test';
import assert from 'node:assert/strict';
import { openSite } from './browser.mjs';
import { GamePage } from './gamepage.mjs';

// The stage sits at (100, 84) CSS px in this viewport, on whole device pixels at every ratio.
const kViewport = { width: 1001, height: 705 };

for (const scale of [1, 1.25, 1.5, 2]) {
  test(`every device pixel of the field shows the cell on top there at ratio ${scale}`, async () => {
    const site = await openSite(process.env.GREVO_SITE);
    try {
      const game = await GamePage.open(site.browser, site.server.url,
        { ...kViewport, scale, virtualTime: true });
      // A few turns, then back into the trail: a red wreck with its corners. Keys fall midway
      // between two ticks.
      await game.press(39);
      await game.advance(25);
      for (const [key, ticks] of [[39, 6], [40, 4], [37, 3], [38, 1], [40, 2]]) {
        await game.press(key);
        await game.advance(50 * ticks);
      }
      const controls = await game.controls();
      assert.equal(controls.button, true, 'the line crashed');

      const backing = await game.page.evaluate(() => {
        const canvas = document.getElementById('lbl1');
        return [canvas.width, canvas.height];
      });
      assert.deepEqual(backing, [Math.round(801 * scale), Math.round(401 * scale)],
        'the backing store has the device pixels of the box');

      const cells = Buffer.from(await game.cells(), 'hex');
      const screen = await game.screen();
      const fieldTop = Math.round(88 * scale);
      let wrong = 0;
      let firstWrong = '';
      for (let y = fieldTop; y < Math.floor(489 * scale); ++y) {
        for (let x = 0; x < Math.floor(801 * scale); ++x) {
          // The cell on top at the pixel's centre: of two overlapping cells the higher index.
          const fieldX = (x + 0.5) / scale;
          const fieldY = (y + 0.5) / scale - 88;
          const cell = Math.min(49, Math.floor(fieldY / 8)) * 100 + Math.min(99, Math.floor(fieldX / 8));
          const want = [...cells.subarray(3 * cell, 3 * cell + 3)];
          const got = screen.rgb(x, y);
          if (got[0] !== want[0] || got[1] !== want[1] || got[2] !== want[2]) {
            if (++wrong === 1) firstWrong = `(${x}, ${y}) shows ${got}, cell ${cell} is ${want}`;
          }
        }
      }
      assert.equal(wrong, 0, `device pixels off their cell's colour, first ${firstWrong}`);
      assert.deepEqual(game.errors, []);
    } finally {
      await site.close();
    }
  });
}
