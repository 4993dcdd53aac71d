// Which pointers steer: a pen's stroke swipes as a finger's does (test_touch.mjs), so it starts
// the game and turns the line; a mouse dragged across the page steers nothing, as on the desktop.
// And what a tap presses, whatever the pointer: "Continue" once, and only on the button while it
// shows, never on the field, nor where the button lies while it is hidden. In every engine, the
// pen and the finger where the driver has them.
import { test } from 'node:test';
import assert from 'node:assert/strict';
import { kEngine, penAvailable, touchAvailable } from './browser.mjs';
import { GamePage, cellIs, kA, kCmd1, kDown, kGreen, kLeft, kRight, kStartCell }
  from './gamepage.mjs';
import { sharedSite } from './sharedsite.mjs';

const site = sharedSite();

test('a mouse dragged across the field steers nothing, before the game and while it runs', async () => {
  const game = await GamePage.open(site.browser, site.server.url);
  try {
    const atLoad = { controls: await game.controls(), cells: await game.cells() };
    await game.stroke('mouse', kRight, { length: 120 });
    assert.deepEqual(await game.controls(), atLoad.controls, 'the drag started nothing');
    assert.equal(await game.cells(), atLoad.cells);

    // Running right, the line goes on right under a drag down.
    await game.press(kRight);
    await game.waitFor(cellIs, kStartCell + 2, kGreen);
    await game.stroke('mouse', kDown, { x: 600, y: 150, length: 120 });
    const head = await game.headRightOf(kStartCell);
    const score = Number((await game.controls()).labels.Lblscore2.text);
    // Five more advances, whichever way they went.
    await game.waitFor((from) =>
      Number(document.getElementById('Lblscore2').textContent) >= from + 5, score);
    assert.ok(await game.evaluate(cellIs, head + 4, kGreen), 'the line ran on right');
    assert.deepEqual(await game.errors(), []);
  } finally {
    await game.close();
  }
});

test('a pen stroke starts the game and turns the line, as a swipe does',
  { skip: !penAvailable(kEngine) && `${kEngine}'s driver has no pen` }, async () => {
    const game = await GamePage.open(site.browser, site.server.url);
    try {
      await game.stroke('pen', kRight);
      await game.waitFor(() => document.getElementById('Lblohje').hidden);
      await game.waitFor(cellIs, kStartCell + 2, kGreen);
      await game.stroke('pen', kDown, { x: 600, y: 150 });
      const head = await game.headRightOf(kStartCell);
      await game.waitFor(cellIs, head + 100, kGreen);
      assert.deepEqual(await game.errors(), []);
    } finally {
      await game.close();
    }
  });

// [the pointer, whether the engine's driver has it, a tap of it at a point of the page]
const kTappers = [
  ['a mouse', () => true, (game, { x, y }) => game.tab.click(x, y)],
  ['a pen', penAvailable, (game, point) => game.tab.stroke('pen', [point])],
  ['a finger', touchAvailable, (game, { x, y }) => game.tab.tap(x, y)],
];

for (const [pointer, available, tap] of kTappers) {
  test(`a tap of ${pointer} presses "Continue" once, and only where it shows`,
    { skip: !available(kEngine) && `${kEngine}'s driver has no such pointer` }, async () => {
      const game = await GamePage.open(site.browser, site.server.url,
        { touch: pointer === 'a finger' });
      try {
        const onButton = game.at(kCmd1.left + kCmd1.width / 2, kCmd1.top + kCmd1.height / 2);
        // Anything the tap made, a click included, is handled before a key that comes after it.
        const tapAndSettle = async (point) => {
          await tap(game, point);
          await game.press(kA);
        };
        const score = async () => Number((await game.controls()).labels.Lblscore2.text);

        await game.press(kRight);
        await game.waitFor(cellIs, kStartCell + 2, kGreen);
        await tapAndSettle(onButton);
        assert.equal(await game.pressesOfContinue(), 0, 'where the hidden button lies');
        assert.equal((await game.controls()).labels.Lblohje.shown, false, 'the game goes on');
        const after = await score();
        await game.waitFor((from) =>
          Number(document.getElementById('Lblscore2').textContent) >= from + 2, after);

        await game.press(kLeft);
        await game.waitFor(() => !document.getElementById('Cmd1').hidden);
        await tapAndSettle(game.at(400, 300));
        assert.equal(await game.pressesOfContinue(), 0, 'on the field beside the button');
        assert.equal((await game.controls()).button, true, '"Continue" still shows');

        await tapAndSettle(onButton);
        assert.equal(await game.pressesOfContinue(), 1, 'on the button');
        const controls = await game.controls();
        assert.equal(controls.button, false);
        assert.equal(controls.labels.Lblohje.text, 'Push any arrow key to start the game!');
        assert.deepEqual(await game.errors(), []);
      } finally {
        await game.close();
      }
    });
}
