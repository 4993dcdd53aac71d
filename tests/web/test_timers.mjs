// The page's timers run as the desktop's: a key held down with auto-repeat never holds the tick
// back, a level of 1000 advances ends in the pause, which lasts 2000 ms, takes no key and fires
// once, after which nothing runs until an arrow key; and a page the browser held up runs slow
// afterwards instead of making up the missed ticks in a burst. The level is played in DevTools'
// virtual time, so 50 s of play take a moment.
import { test, afterEach } from 'node:test';
import assert from 'node:assert/strict';
import { openSite } from './browser.mjs';
import { readFace, missingCharacters } from './face.mjs';
import { GamePage, kDown, kLeft, kRight, kStartCell, kUp } from './gamepage.mjs';

let site;

afterEach(async () => {
  await site?.close();
});

async function open(options) {
  site = await openSite(process.env.GREVO_SITE, { engine: 'chromium' });
  return GamePage.open(site.browser, site.server.url, options);
}

async function score(game) {
  return Number((await game.controls()).labels.Lblscore2.text);
}

test('a key held down with auto-repeat every 16 ms never holds the tick back', async () => {
  const game = await open({ virtualTime: true });
  await game.press(kRight);
  const start = await game.now();
  await game.advanceTo(start + 125);
  const before = await score(game);
  await game.press(kDown);
  for (let repeat = 1; repeat <= 62; ++repeat) {
    await game.advance(16);
    await game.press(kDown, { repeat: true });
  }
  await game.advanceTo(start + 1125);
  assert.equal(await score(game) - before, 20, 'twenty ticks in the second the key was held');
});

test('a level ends after 1000 advances in a pause of 2000 ms that takes no key and fires once', async () => {
  const game = await open({ virtualTime: true });
  const start = await game.playLevel();
  const levelEnd = start + 50 * 1000;

  let controls = await game.controls();
  assert.equal(controls.labels.Lblscore2.text, ' 1000', 'the score runs on');
  assert.equal(controls.labels.Lbllevel2.text, ' 2', 'the level caption shows the new level');
  assert.equal(controls.labels.Lblohje.text, 'Wait for a moment!');
  assert.equal(controls.labels.Lblohje.shown, true);
  const paused = Object.values(controls.labels).map((label) => label.text);
  const cleared = Buffer.from(await game.cells(), 'hex');
  let green = 0;
  for (let cell = 0; cell < 5000; ++cell) if (cleared[3 * cell + 1] === 255) ++green;
  assert.equal(green, 296, 'the field is cleared to its ring');

  // Keys during the pause do nothing, also once it is over.
  for (const key of [kDown, kUp, kLeft]) await game.press(key);
  await game.advanceTo(levelEnd + 1990);
  controls = await game.controls();
  assert.equal(controls.labels.Lblohje.text, 'Wait for a moment!', 'still paused at 1990 ms');
  await game.advanceTo(levelEnd + 2010);
  controls = await game.controls();
  assert.equal(controls.labels.Lblohje.text, 'Push any arrow key to continue game!',
    'the pause is over at 2010 ms');
  const texts = [...paused, ...Object.values(controls.labels).map((label) => label.text)];
  assert.equal(missingCharacters(readFace(process.env.GREVO_SITE), texts), '',
    'the characters of the level\'s captions missing from the labels\' face');
  const waiting = { controls, cells: await game.cells() };

  // No timer runs now: ten seconds change nothing.
  await game.advance(10_000);
  assert.deepEqual(await game.controls(), waiting.controls);
  assert.equal(await game.cells(), waiting.cells);

  await game.press(kDown);
  const resumed = await game.now();
  await game.advanceTo(resumed + 75);
  const cells = Buffer.from(await game.cells(), 'hex');
  assert.equal(cells[3 * (kStartCell + 100) + 1], 255, 'the line goes on from the start cell');
  assert.equal(await score(game), 1001);
  assert.deepEqual(await game.errors(), []);
});

test('after the page was held up for two seconds, the missed ticks are not made up', async () => {
  const game = await open();
  await game.press(kRight);
  // At least: on a busy machine the score may pass 2 between two looks.
  await game.waitFor(() => Number(document.getElementById('Lblscore2').textContent) >= 2);
  // Two seconds owe forty ticks. The overdue tick comes first once the page is free again, then
  // the next a whole interval later, so two hops through the event loop see at most one.
  const [before, after] = await game.evaluate(async () => {
    const text = () => Number(document.getElementById('Lblscore2').textContent);
    const end = performance.now() + 2000;
    while (performance.now() < end) {
      // held up
    }
    const held = text();
    for (let hop = 0; hop < 2; ++hop) await new Promise((resolve) => setTimeout(resolve, 0));
    return [held, text()];
  });
  assert.ok(after - before <= 1, `${after - before} ticks came in a burst after the hold-up`);
  await game.waitFor((from) => Number(document.getElementById('Lblscore2').textContent) > from + 1,
    after);
});
