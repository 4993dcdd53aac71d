// Play on the page as on the desktop, with real keys and a real mouse through DevTools' input,
// each step awaited on what the page shows: keys that do not steer change nothing, an arrow
// starts the line and steers it, a crash turns every green cell red, "Continue" takes a mouse
// click only when shown, keys pressed while the key surface is disabled are lost, and after the
// click the keys reach the game without another one. In windows smaller than the stage, the
// stage shrinks to fit and the same holds.
import { test, before, after } from 'node:test';
import assert from 'node:assert/strict';
import { openSite } from './browser.mjs';
import { GamePage, cellIs, kA, kDown, kGreen, kLeft, kRight, kShift, kSpace, kStartCell, kUp }
  from './gamepage.mjs';
import { fitProblems, pageGeometry } from './crisp.mjs';

let site;
let game;

before(async () => {
  site = await openSite(process.env.GREVO_SITE);
  game = await GamePage.open(site.browser, site.server.url);
});

after(async () => {
  await site?.close();
});

function countOf(cells, hex) {
  let n = 0;
  for (let i = 0; i < cells.length; i += 6) if (cells.slice(i, i + 6) === hex) ++n;
  return n;
}

// A key event is handled by the time DevTools acknowledges it, so whatever a key changes shows
// at once after press().
test('one session: keys that do not steer, start, steering, crash, "Continue", next game', async () => {
  const atLoad = { controls: await game.controls(), cells: await game.cells() };

  // Hidden, "Continue" takes no click.
  await game.clickContinue();
  for (const key of [kA, kSpace, kShift]) {
    await game.press(key);
  }
  assert.deepEqual(await game.controls(), atLoad.controls, 'nothing changed on screen');
  assert.equal(await game.cells(), atLoad.cells);

  // The arrow acts as it goes down, before it is let go.
  await game.hold(kRight);
  let controls = await game.controls();
  assert.equal(controls.labels.Lblohje.shown, false, 'the first arrow hides the message');
  await game.release(kRight);
  await game.waitFor(cellIs, kStartCell + 3, kGreen);
  controls = await game.controls();
  for (const id of ['Lblscore1', 'Lblscore2', 'Lbllevel1', 'Lbllevel2']) {
    assert.equal(controls.labels[id].shown, true, `${id} shows in play`);
  }
  assert.equal(controls.labels.Lbllevel2.text, ' 1');

  await game.press(kDown);
  // Down turns the line: the cell below the head at the key fills.
  const head = await game.headRightOf(kStartCell);
  await game.waitFor(cellIs, head + 200, kGreen);

  // Up runs back into the trail: the crash.
  await game.press(kUp);
  await game.waitFor(() => !document.getElementById('Cmd1').hidden);
  const wreck = await game.cells();
  assert.equal(countOf(wreck, kGreen), 0, 'no green cell is left');
  assert.ok(countOf(wreck, 'ff0000') >= 296 + 5, 'the ring and the trail are red');
  controls = await game.controls();
  assert.equal(controls.labels.Lblscore1.shown, true, 'the score stays in view');

  // Crashed: the arrows are lost, also after "Continue".
  await game.press(kRight);
  await game.press(kLeft);
  assert.equal(await game.cells(), wreck);

  await game.clickContinue();
  controls = await game.controls();
  assert.equal(controls.button, false, 'the click hid "Continue"');
  assert.equal(controls.labels.Lblohje.text, 'Push any arrow key to start the game!');
  assert.equal(controls.labels.Lblohje.shown, true);
  assert.equal(controls.labels.Lblscore2.text, ' 0');
  assert.equal(controls.labels.Lblscore1.shown, false);
  assert.equal(controls.focus, 'Pic1', 'the key surface has the focus back');
  const cleared = await game.cells();
  assert.equal(countOf(cleared, kGreen), 296, 'the field is back to its ring');
  assert.equal(countOf(cleared, 'ff0000'), 0);

  // No click since "Continue": an arrow starts the next game.
  await game.press(kDown);
  await game.waitFor(cellIs, kStartCell + 200, kGreen);
  assert.equal((await game.controls()).labels.Lblohje.shown, false);
  assert.deepEqual(await game.errors(), []);
});

// The windows: a small one, one a pixel narrower than the stage, and a browser on a 1024 × 600
// screen, where "Continue" lies below the window's edge unless the stage shrinks.
for (const [width, height] of [[600, 400], [800, 600], [1024, 487]]) {
  test(`in a browser window of ${width} × ${height} the stage shrinks to fit, the arrows steer ` +
      'and never scroll the page, and "Continue" can be clicked', async () => {
    const small = await GamePage.open(site.browser, site.server.url, { width, height });
    try {
      assert.deepEqual(fitProblems(await small.evaluate(pageGeometry)), []);
      assert.deepEqual(await small.evaluate(() => [
        document.documentElement.scrollWidth - innerWidth,
        document.documentElement.scrollHeight - innerHeight,
      ]), [0, 0], 'nothing lies beyond the window');
      // Each of them would scroll a page that let it; the last one runs the line into the wall.
      for (const key of [kDown, kRight, kUp, kLeft]) {
        await small.press(key);
      }
      await small.waitFor(() => !document.getElementById('Cmd1').hidden);
      assert.deepEqual(await small.evaluate(() => [scrollX, scrollY]), [0, 0]);
      const button = await small.evaluate(() => {
        const box = document.getElementById('Cmd1').getBoundingClientRect();
        return [box.left, box.top, box.right, box.bottom];
      });
      assert.ok(button[0] >= 0 && button[1] >= 0 && button[2] <= width && button[3] <= height,
        `"Continue" at ${button} lies inside the window`);
      await small.clickContinue();
      assert.equal((await small.controls()).labels.Lblohje.shown, true, 'the click started anew');
      assert.deepEqual(await small.errors(), []);
    } finally {
      await small.close();
    }
  });
}
