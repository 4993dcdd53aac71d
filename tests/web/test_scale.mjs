// The field stays crisp at every device pixel ratio: the stage sits on whole device pixels, the
// canvas's backing store has the device pixels of its box one to one, and every device pixel of
// the field shows exactly the colour of the cell on top there (no seam, no blur), at ratios 1,
// 1.25, 1.5 and 2. The field shows a wreck, so red and black cells meet in both directions.
import { test } from 'node:test';
import assert from 'node:assert/strict';
import { kEngine, openSite, scaleAvailable } from './browser.mjs';
import { GamePage } from './gamepage.mjs';

// A browser window whose middle falls between two pixels: the stage must still sit on whole
// device pixels.
const kViewport = { width: 1000, height: 701 };

for (const scale of [1, 1.25, 1.5, 2]) {
  const skip = !scaleAvailable(kEngine, scale) && `${kEngine} cannot show ratio ${scale}`;
  const name = `every device pixel of the field shows the cell on top there at ratio ${scale}`;
  test(name, { skip }, async () => {
    const site = await openSite(process.env.GREVO_SITE);
    try {
      const game = await GamePage.open(site.browser, site.server.url,
        { ...kViewport, scale });
      for (const corner of [game.stage.left, game.stage.top]) {
        assert.ok(Number.isInteger(corner * scale), `the stage's corner ${corner} on a device pixel`);
      }
      // Three cells to the right, then back into the trail: a red wreck inside the field.
      await game.press(39);
      await game.waitFor(() => Module.cellColours()[3 * 2418 + 1] === 255);
      await game.press(37);
      await game.waitFor(() => !document.getElementById('Cmd1').hidden);

      const canvas = await game.evaluate(() => {
        const canvas = document.getElementById('lbl1');
        const box = canvas.getBoundingClientRect();
        return { store: [canvas.width, canvas.height], box: [box.width, box.height] };
      });
      assert.deepEqual(canvas.store, canvas.box.map((side) => side * scale),
        'the backing store has the device pixels of the box, one to one');
      assert.ok(canvas.box[0] >= 801 && canvas.box[1] >= 401, 'the box covers the field');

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
      assert.deepEqual(await game.errors(), []);
    } finally {
      await site.close();
    }
  });
}
