// Which pointers steer: a pen's stroke swipes as a finger's does (test_touch.mjs), so it starts
// the game and turns the line; a mouse dragged across the page steers nothing, as on the desktop.
// In every engine, the pen where the driver has one.
import { test } from 'node:test';
import assert from 'node:assert/strict';
import { kEngine, penAvailable } from './browser.mjs';
import { GamePage, cellIs, kDown, kGreen, kRight, kStartCell } from './gamepage.mjs';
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
