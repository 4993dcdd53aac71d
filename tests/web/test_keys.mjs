// Keys reach the game whatever has the focus, as long as the key surface takes keys: after Tab
// has moved the focus off it, after a click anywhere on the page, and after another window was in
// front. Shown after a crash, "Continue" has the focus, and Enter and Space click it as they
// would a focused button on the desktop. An arrow with Alt, Ctrl or Meta is the browser's (Back,
// Forward, a move by words): the page neither cancels it nor hands it to the game; with Shift it
// steers. Only the driver's keys, mouse and page scripts are used, so that every engine's driver
// runs these.
import { test } from 'node:test';
import assert from 'node:assert/strict';
import { kEngine } from './browser.mjs';
import { GamePage, cellIs, kDown, kEnter, kGreen, kLeft, kRight, kShift, kSpace, kStartCell,
  kTab } from './gamepage.mjs';
import { sharedSite } from './sharedsite.mjs';

const site = sharedSite();

// Right starts the line, Down turns it: the cells after the start cell and below the head fill.
async function assertArrowsSteer(game) {
  await game.press(kRight);
  assert.equal((await game.controls()).labels.Lblohje.shown, false, 'Right started the game');
  await game.waitFor(cellIs, kStartCell + 2, kGreen);
  await game.press(kDown);
  const head = await game.headRightOf(kStartCell);
  await game.waitFor(cellIs, head + 200, kGreen);
}

// Each takes the focus off the key surface, or the page off the screen, and gives it back.
const kFocusTakers = [
  ['Tab', (game) => game.press(kTab)],
  ['Tab twice', async (game) => {
    await game.press(kTab);
    await game.press(kTab);
  }],
  ['Shift+Tab', async (game) => {
    await game.hold(kShift);
    await game.press(kTab);
    await game.release(kShift);
  }],
  ['a click on the ground beside the stage', (game) => game.tab.click(5, 5)],
  ['a click on the field', async (game) => {
    const { x, y } = game.at(600, 150);
    await game.tab.click(x, y);
  }],
  ['a click on the key area', async (game) => {
    const { x, y } = game.at(232, 60);
    await game.tab.click(x, y);
  }],
  ['a click on the message', async (game) => {
    const { x, y } = game.at(400, 290);
    await game.tab.click(x, y);
  }],
  ['Tab and then a click on the stage\'s ground', async (game) => {
    await game.press(kTab);
    const { x, y } = game.at(5, 5);
    await game.tab.click(x, y);
  }],
  ['a click on the title after Tab', async (game) => {
    await game.press(kTab);
    const { x, y } = game.at(400, 30);
    await game.tab.click(x, y);
  }],
  // Each WebKit tab has a browser and a display of its own: none comes in front of another.
  ['another window in front and then the game\'s again', async (game) => {
    const other = await site.browser.newTab({ width: 1000, height: 700, scale: 1 });
    await other.bringToFront();
    await game.tab.bringToFront();
    await other.close();
  }, kEngine === 'webkit' && 'WebKit\'s tabs are each alone on their display'],
];

for (const [what, takeFocus, skip = false] of kFocusTakers) {
  test(`the arrows steer after ${what}`, { skip }, async () => {
    const game = await GamePage.open(site.browser, site.server.url);
    try {
      await takeFocus(game);
      await assertArrowsSteer(game);
      assert.deepEqual(await game.errors(), []);
    } finally {
      await game.close();
    }
  });
}

for (const [key, keyCode] of [['Enter', kEnter], ['Space', kSpace]]) {
  test(`after a crash "Continue" has the focus and ${key} clicks it`, async () => {
    const game = await GamePage.open(site.browser, site.server.url);
    try {
      await game.press(kLeft);
      await game.waitFor(() => !document.getElementById('Cmd1').hidden);
      assert.equal((await game.controls()).focus, 'Cmd1');
      await game.press(keyCode);
      await game.waitFor(() => document.getElementById('Cmd1').hidden);
      const controls = await game.controls();
      assert.equal(controls.labels.Lblohje.text, 'Push any arrow key to start the game!');
      assert.equal(controls.labels.Lblohje.shown, true);
      assert.equal(controls.focus, 'Pic1', 'the key surface has the focus back');
      await assertArrowsSteer(game);
      assert.deepEqual(await game.errors(), []);
    } finally {
      await game.close();
    }
  });
}

// [the modifier held, whether the arrows with it are the game's]
const kModifiers = [['Alt', false], ['Control', false], ['Meta', false], ['Shift', true]];

for (const [modifier, steers] of kModifiers) {
  test(`an arrow with ${modifier} is ${steers ? 'the game\'s' : 'the browser\'s'}`, async () => {
    const game = await GamePage.open(site.browser, site.server.url);
    try {
      // Whether the page cancelled each arrow, read after the page's own listener.
      await game.evaluate(() => {
        window.grevoCancelled = [];
        addEventListener('keydown', (event) => {
          if (event.key.startsWith('Arrow')) window.grevoCancelled.push(event.defaultPrevented);
        });
      });
      const atLoad = await game.cells();
      await game.tab.down(modifier);
      await game.tab.press(steers ? 'ArrowRight' : 'ArrowLeft');
      if (!steers) await game.tab.press('ArrowRight');
      await game.tab.up(modifier);
      const cancelled = await game.evaluate(() => window.grevoCancelled);
      const started = !(await game.controls()).labels.Lblohje.shown;
      if (steers) {
        assert.deepEqual(cancelled, [true], 'the page took the arrow');
        assert.equal(started, true, `${modifier}+Right started the game`);
        await game.waitFor(cellIs, kStartCell + 2, kGreen);
      } else {
        assert.deepEqual(cancelled, [false, false], 'the browser has both arrows');
        assert.equal(started, false, `${modifier}+Left and ${modifier}+Right started nothing`);
        assert.equal(await game.cells(), atLoad);
        await assertArrowsSteer(game);
      }
      assert.deepEqual(await game.errors(), []);
    } finally {
      await game.close();
    }
  });
}
