// The page's timers run as the desktop's: a key held down with auto-repeat never holds the tick
// back, a level of 1000 advances ends in the pause, which lasts 2000 ms, takes no key and fires
// once, after which nothing runs until an arrow key; and a page the browser held up runs slow
// afterwards instead of making up the missed ticks in a burst. The level is played in DevTools'
// virtual time, so 50 s of play take a moment.
import { test, afterEach } from 'node:test';
import assert from 'node:assert/strict';
import { openSite } from './browser.mjs';
import { readFace, missingCharacters } from './face.mjs';
import { GamePage, kStartCell } from './gamepage.mjs';

const kSteps = [[39, 1], [40, 100], [37, -1], [38, -100]];  // key code, index step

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

// in: the field's colours as bytes. out: the free cells reachable from `from`, up to `limit`.
function room(cells, from, limit) {
  const free = (cell) => cells[3 * cell + 1] !== 255 && cells[3 * cell] !== 255;
  if (!free(from)) return -1;
  const seen = new Set([from]);
  const queue = [from];
  while (queue.length > 0 && seen.size < limit) {
    const cell = queue.shift();
    for (const [, step] of kSteps) {
      const next = cell + step;
      if (!seen.has(next) && free(next)) {
        seen.add(next);
        queue.push(next);
      }
    }
  }
  return seen.size;
}

test('a key held down with auto-repeat every 16 ms never holds the tick back', async () => {
  const game = await open({ virtualTime: true });
  await game.press(39);
  const start = await game.now();
  await game.advanceTo(start + 125);
  const before = await score(game);
  await game.press(40);
  for (let repeat = 1; repeat <= 62; ++repeat) {
    await game.advance(16);
    await game.press(40, { repeat: true });
  }
  await game.advanceTo(start + 1125);
  assert.equal(await score(game) - before, 20, 'twenty ticks in the second the key was held');
});

test('a level ends after 1000 advances in a pause of 2000 ms that takes no key and fires once', async () => {
  const game = await open({ virtualTime: true });
  // Each move is chosen between two ticks: the one with the most free cells behind it, and of
  // those the one that keeps closest to the green, which fills the field without cutting it
  // up. The cell chosen is free, and the spawner never puts an obstacle right ahead, so the line
  // lives.
  let head = kStartCell;
  let direction = 0;
  // The same wait before the first key every run, so the same obstacles come.
  await game.advanceTo(await game.startTime() + 1002);
  await game.press(39);
  const start = await game.now();
  for (let advance = 1; advance <= 1000; ++advance) {
    const cells = await game.evaluate(() => Module.cellColours());
    let best = null;
    for (let d = 0; d < 4; ++d) {
      if (advance > 1 && (d + 2) % 4 === direction) continue;
      const next = head + kSteps[d][1];
      const space = room(cells, next, 5000);
      const hug = kSteps.filter(([, step]) => cells[3 * (next + step) + 1] === 255).length;
      const better = best === null || space > best.space ||
        (space === best.space && (hug > best.hug || (hug === best.hug && d === direction)));
      if (better) best = { d, space, hug };
    }
    assert.ok(best.space > 0, `the line is shut in at advance ${advance}`);
    if (advance === 1 || best.d !== direction) await game.press(kSteps[best.d][0]);
    direction = best.d;
    head += kSteps[direction][1];
    await game.advanceTo(start + 50 * advance + 25);
    if (advance < 1000) {
      assert.equal(await score(game), advance, `alive after advance ${advance}`);
    }
  }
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
  for (const key of [40, 38, 37]) await game.press(key);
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

  await game.press(40);
  const resumed = await game.now();
  await game.advanceTo(resumed + 75);
  const cells = Buffer.from(await game.cells(), 'hex');
  assert.equal(cells[3 * (kStartCell + 100) + 1], 255, 'the line goes on from the start cell');
  assert.equal(await score(game), 1001);
  assert.deepEqual(await game.errors(), []);
});

test('after the page was held up for two seconds, the missed ticks are not made up', async () => {
  const game = await open();
  await game.press(39);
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
