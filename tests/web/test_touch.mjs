// On a touch screen a whole session plays by fingers alone: a swipe on the stage is the arrow
// key of its direction, so it starts the line and steers it, a swipe back into the trail is the
// crash, a tap on "Continue" clicks it, and the next swipe starts the next game; in every engine
// whose driver can touch the page.
import { test, before, after } from 'node:test';
import assert from 'node:assert/strict';
import { kEngine, openSite, touchAvailable } from './browser.mjs';
import { GamePage } from './gamepage.mjs';

const kStartCell = 2415;

let site;

before(async () => {
  if (touchAvailable(kEngine)) site = await openSite(process.env.GREVO_SITE);
});

after(async () => {
  await site?.close();
});

// In the page: whether the cell is green.
function green(cell) {
  return Module.cellColours()[3 * cell + 1] === 255;
}

const skip = !touchAvailable(kEngine) && `${kEngine}'s driver cannot touch the page`;

test('swipes start, steer and crash the line, a tap on "Continue" starts again', { skip }, async () => {
  const game = await GamePage.open(site.browser, site.server.url, { touch: true });
  try {
    // Every swipe runs 120 CSS px from the middle of the field.
    const middle = [game.stage.left + 400, game.stage.top + 288];
    const swipe = (dx, dy) => game.tab.swipe(middle, [middle[0] + dx, middle[1] + dy]);

    await swipe(120, 0);
    await game.waitFor(green, kStartCell + 1);
    assert.equal((await game.controls()).labels.Lblohje.shown, false, 'the swipe hid the message');

    await swipe(0, 120);
    const head = await game.evaluate((start) => {
      const cells = Module.cellColours();
      let column = 1;
      while (cells[3 * (start + column) + 1] === 255) ++column;
      return start + column - 1;
    }, kStartCell);
    await game.waitFor(green, head + 100);

    await swipe(0, -120);
    await game.waitFor(() => !document.getElementById('Cmd1').hidden);

    await game.tab.tap(game.stage.left + 296 + 96, game.stage.top + 504 + 8);
    await game.waitFor(() => document.getElementById('Cmd1').hidden);
    const controls = await game.controls();
    assert.equal(controls.labels.Lblohje.text, 'Push any arrow key to start the game!');
    assert.equal(controls.labels.Lblohje.shown, true);

    await swipe(0, 120);
    await game.waitFor(green, kStartCell + 100);
    assert.deepEqual(await game.errors(), []);
  } finally {
    await game.close();
  }
});
