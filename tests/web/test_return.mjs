// A returning visit to a kept site opens from what the worker keeps, with no request waited for,
// whatever the network: a server that holds every answer back, one that answers after 10 s, and
// one that is gone; also at the page's address with a query or a fragment. The server is asked
// for nothing before the field is drawn. A rebuild on the server is found in the background by a
// visit that opens the kept build, and reaches the visit after it, whole. The site lies at a
// sub-path of its server, as it may anywhere.
import { test, before, after } from 'node:test';
import assert from 'node:assert/strict';
import { cp, mkdtemp, rm } from 'node:fs/promises';
import { tmpdir } from 'node:os';
import path from 'node:path';
import { kEngine, launchEngine, serve } from './browser.mjs';
import { GamePage } from './gamepage.mjs';
import { buildMarks, rebuild } from './keptsite.mjs';

// A generous deadline for what the page shows, for a loaded machine.
const kDeadline = 60_000;

let scratch;
let server;
let port;
let browser;
let game;
let url;
// How long the server holds each answer back, in ms.
let holdBack = 0;
// When each request reached the server, by the server's clock, with its path.
const arrivals = [];

async function startServer() {
  server = await serve(scratch, {
    port,
    headers: async (name) => {
      arrivals.push({ name, at: Date.now() });
      if (holdBack > 0) await new Promise((resolve) => setTimeout(resolve, holdBack));
      return {};
    },
  });
  port = Number(new URL(server.url).port);
}

// out: once `check` of the page's state, run in the page and possibly async, holds.
async function until(check, ...args) {
  for (const deadline = Date.now() + kDeadline; !(await game.evaluate(check, ...args));) {
    if (Date.now() > deadline) throw new Error(`waited in vain for ${check}`);
  }
}

// A visit to `address` in the tab the game is open in. out: when the field was drawn, by the
// server's clock, and whether the worker answered the visit.
async function visit(address) {
  arrivals.length = 0;
  await game.tab.goto(address);
  await game.waitFor(() => performance.getEntriesByName('grevo field drawn').length > 0);
  return game.evaluate(() => ({
    drawnAt: performance.timeOrigin +
      performance.getEntriesByName('grevo field drawn')[0].startTime,
    kept: navigator.serviceWorker.controller !== null,
  }));
}

// The line starts and the score counts: the game plays.
async function play() {
  await game.press(39);
  await game.waitFor(() => Number(document.getElementById('Lblscore2').textContent) >= 2);
}

before(async () => {
  scratch = await mkdtemp(path.join(tmpdir(), 'grevo-return-'));
  await cp(process.env.GREVO_SITE, path.join(scratch, 'games/grevo'), { recursive: true });
  port = 0;
  await startServer();
  url = `${server.url}games/grevo/`;
  browser = await launchEngine(kEngine);
  game = await GamePage.open(browser, url);
  await until(async () =>
    (await navigator.serviceWorker.getRegistration())?.active?.state === 'activated');
});

after(async () => {
  await browser?.close();
  await server?.close();
  if (scratch) await rm(scratch, { recursive: true, force: true });
});

// [the network, how long each answer is held back (null: the server gone), the address's end]
const kVisits = [
  ['every answer 600 ms late', 600, ''],
  ['a server that answers after 10 s', 10_000, ''],
  ['the server gone', null, ''],
  ['the server gone, a home screen\'s query', null, '?source=homescreen'],
  ['the server gone, a fragment', null, '#play'],
];

test('a returning visit opens from what is kept, asking the server for nothing before the field', async () => {
  for (const [what, hold, end] of kVisits) {
    if (hold === null) await server.close();
    holdBack = hold ?? 0;
    const { drawnAt, kept } = await visit(url + end);
    assert.ok(kept, `${what}: the worker answered the visit`);
    const before = arrivals.filter((arrival) => arrival.at <= drawnAt).map((a) => a.name);
    assert.deepEqual(before, [], `${what}: asked of the server before the field was drawn`);
    await play();
    assert.deepEqual(await game.errors(), [], what);
    // The visit's look for a newer build settles, answered or failed, before the next visit, so
    // that no request of this one reaches the server in the next.
    await game.evaluate(async () => {
      await (await navigator.serviceWorker.getRegistration()).update().catch(() => {});
    });
    if (hold === null) {
      holdBack = 0;
      await startServer();
    }
  }
  holdBack = 0;
});

test('a rebuild reaches the visit after the one that found it, whole, with the server gone', async () => {
  await rebuild(path.join(scratch, 'games/grevo'), 2);
  await visit(url);
  assert.deepEqual(await game.evaluate(buildMarks),
    { page: null, script: null, start: null, stylesheet: null }, 'the visit that finds it');
  await until(async () => (await navigator.serviceWorker.getRegistration()).waiting !== null);

  await server.close();
  const { kept } = await visit(url);
  assert.ok(kept, 'the worker answered the visit after');
  assert.deepEqual(await game.evaluate(buildMarks),
    { page: 2, script: 2, start: 2, stylesheet: 2 }, 'the visit after');
  await play();
  assert.deepEqual(await game.errors(), []);
});
