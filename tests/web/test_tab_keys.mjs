// Wherever the focus goes, the arrows reach the game while its key surface is enabled: after Tab
// or Shift+Tab moves the focus on, and after a click on the ground, an arrow starts the line and
// the next one steers it, in every engine.
import { test, before, after } from 'node:test';
import assert from 'node:assert/strict';
import { openSite } from './browser.mjs';
import { GamePage } from './gamepage.mjs';

const kTab = 9;
const kShift = 16;
const kRight = 39;
const kDown = 40;
const kStartCell = 2415;

let site;

before(async () => {
  site = await openSite(process.env.GREVO_SITE);
});

after(async () => {
  await site?.close();
});

// Each moves the focus away from the key surface as a player might.
const kCases = [
  ['Tab', (game) => game.press(kTab)],
  ['Shift+Tab', async (game) => {
    await game.hold(kShift);
    await game.press(kTab);
    await game.release(kShift);
  }],
  ['a click on the ground beside the stage', (game) => game.tab.click(30, 30)],
  ['Tab and then a click on the stage\'s ground', async (game) => {
    await game.press(kTab);
    await game.tab.click(game.stage.left + 5, game.stage.top + 5);
  }],
];

for (const [what, moveFocus] of kCases) {
  test(`after ${what} the arrows start the line and steer it`, async () => {
    const game = await GamePage.open(site.browser, site.server.url);
    try {
      await moveFocus(game);
      await game.press(kRight);
      await game.waitFor(() => document.getElementById('Lblohje').hidden);
      await game.waitFor((cell) => Module.cellColours()[3 * cell + 1] === 255, kStartCell + 1);
      await game.press(kDown);
      // The head goes on right until the turn: a cell of the row below fills, right of the start
      // and left of the ring.
      await game.waitFor((start) => {
        const cells = Module.cellColours();
        for (let cell = start + 101; cell < start + 184; ++cell) {
          if (cells[3 * cell + 1] === 255) return true;
        }
        return false;
      }, kStartCell);
      assert.deepEqual(await game.errors(), []);
    } finally {
      await game.close();
    }
  });
}
