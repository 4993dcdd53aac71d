// What the worker records and checks, so that a page always opens one build whole: the newest
// build kept whole is the one a new page opens, however many were found while the old one was in
// play; each open page keeps the build it opened with, also once the browser has stopped the worker
// and started it again; a file the browser's HTTP cache still holds of the build before is fetched
// again past it, and the new build is kept; and a newer build missing its record or one of its
// files is not opened, the build before it is, whole. Each test has a copy of the site of its own,
// at a sub-path of a server of its own.
import { test, after } from 'node:test';
import assert from 'node:assert/strict';
import { cp, mkdtemp, rm } from 'node:fs/promises';
import { tmpdir } from 'node:os';
import path from 'node:path';
import { kEngine, launchEngine, serve } from './browser.mjs';
import { GamePage, kRight } from './gamepage.mjs';
import {
  buildMarks, buildName, kRecord, newerWaiting, rebuild, workerActive,
} from './keptsite.mjs';

let browser;
const opened = [];

after(async () => {
  await browser?.close();
  for (const site of opened) await site.close();
});

// out: a copy of the site served at a sub-path, opened in a tab once its worker has taken over:
// `dir`, `url`, `game`, `server` and `setServer(options)`, which serves the copy anew with those
// options, or stops the server with null.
// in: the options for serve().
async function keptSite(options = {}) {
  browser ??= await launchEngine(kEngine);
  const scratch = await mkdtemp(path.join(tmpdir(), 'grevo-kept-'));
  const dir = path.join(scratch, 'games/grevo');
  await cp(process.env.GREVO_SITE, dir, { recursive: true });
  const site = { dir, server: await serve(scratch, options) };
  const port = Number(new URL(site.server.url).port);
  site.url = `${site.server.url}games/grevo/`;
  site.setServer = async (again) => {
    await site.server?.close();
    site.server = again === null ? null : await serve(scratch, { ...again, port });
  };
  site.close = async () => {
    await site.server?.close();
    await rm(scratch, { recursive: true, force: true });
  };
  opened.push(site);
  site.game = await GamePage.open(browser, site.url);
  await site.game.waitFor(workerActive);
  return site;
}

// A visit to the site in the tab of `game`, up to its captions shown.
async function visit(game, url) {
  await game.tab.goto(url);
  await game.waitFor(() => performance.getEntriesByName('grevo captions shown').length > 0);
}

// The build marks of every one of a page's four files, as buildMarks() gives them.
const marks = (number) => ({ page: number, script: number, start: number, stylesheet: number });
const kFirst = marks(null);

// The line starts and the score counts: the game plays.
async function play(game) {
  await game.press(kRight);
  await game.waitFor(() => Number(document.getElementById('Lblscore2').textContent) >= 2);
}

test('a new page opens the newest build kept whole, however many were found', async () => {
  const { dir, url, game } = await keptSite();
  for (const number of [2, 3]) {
    await rebuild(dir, number);
    const name = await buildName(dir);
    // This visit opens the build found by the visit before, and finds this one.
    await visit(game, url);
    assert.deepEqual(await game.evaluate(buildMarks), number === 2 ? kFirst : marks(2),
      `the visit that finds build ${number}`);
    await game.waitFor(newerWaiting, name);
  }
  await visit(game, url);
  assert.deepEqual(await game.evaluate(buildMarks), marks(3), 'the visit after');
  await play(game);
  assert.deepEqual(await game.errors(), []);
});

const kStopsWorkers = kEngine !== 'chromium' && 'DevTools stops the worker';

test('each open page keeps its build, also once the worker is stopped and started again', { skip: kStopsWorkers }, async () => {
  const { dir, url, game } = await keptSite();
  await rebuild(dir, 2);
  await visit(game, url);
  await game.waitFor(newerWaiting);
  // Two more pages, which open the new build while the old one's page is open.
  const others = [];
  for (let page = 0; page < 2; ++page) others.push(await GamePage.open(browser, url));
  const pages = [[game, null], ...others.map((other) => [other, 2])];
  for (const [page, number] of pages) {
    assert.deepEqual(await page.evaluate(buildMarks), marks(number), 'opened with');
  }
  const devtools = await game.tab.devtools();
  await devtools.send('ServiceWorker.enable');
  await devtools.send('ServiceWorker.stopAllWorkers');
  for (const [index, [page, number]] of pages.entries()) {
    const start = await page.evaluate(async () => (await fetch('start.js')).text());
    assert.equal(/grevoStartBuild = (\d+);/.exec(start)?.[1] ?? null, number && String(number),
      `page ${index}: the build of a file asked for after the worker started again`);
  }
  await devtools.detach();
  for (const other of others) await other.close();
});

// in: the headers the host sends. out: the visit after build 2 is put on the server, once its
// worker waits, opens build 2 whole and plays.
async function visitAfterRebuildGetsIt(cached) {
  const { dir, url, game } = await keptSite(cached);
  await rebuild(dir, 2);
  await visit(game, url);
  await game.waitFor(newerWaiting);
  await visit(game, url);
  assert.deepEqual(await game.evaluate(buildMarks), marks(2), 'the visit after');
  await play(game);
}

test('a file the HTTP cache holds of the build before is fetched again past it', async () => {
  // The host lets the browser's HTTP cache keep what the workers fetch for an hour. The page's
  // own loads are kept by no cache, so that no cache of the engine's own hands the visit after
  // the files of the build before, as Firefox's of stylesheets would.
  const cached = {
    headers: (name, request) => (request.headers['sec-fetch-dest'] === 'empty'
      ? { 'Cache-Control': 'max-age=3600' } : {}),
  };
  await visitAfterRebuildGetsIt(cached);
});

const kAsksWorker = kEngine !== 'chromium' &&
  'Firefox hands a page a stylesheet it holds without asking the worker';

test('where the host lets the browser keep every file, the visit after still gets one build', { skip: kAsksWorker }, async () => {
  // Every file but the worker's own, the page's loads too: the engine's memory of the files of
  // the page before must not stand in for what the worker hands out.
  const cached = {
    headers: (name) => (name.endsWith('/sw.js') ? {} : { 'Cache-Control': 'max-age=3600' }),
  };
  await visitAfterRebuildGetsIt(cached);
});

// [what of the newer build is gone, the address in the site of the entry that goes]
const kMissing = [
  ['its record', kRecord],
  ['one of its files', 'start.js'],
];

test('a newer build that is not kept whole is not opened: the one before is, whole', async () => {
  const site = await keptSite();
  const { dir, url, game } = site;
  await rebuild(dir, 2);
  const name = await buildName(dir);
  await visit(game, url);
  await game.waitFor(newerWaiting);
  await site.setServer(null);
  for (const [what, entry] of kMissing) {
    const taken = await game.evaluate(async (build, address) => {
      const cache = await caches.open(build);
      const at = new URL(address, location).href;
      const kept = await cache.match(at);
      await cache.delete(at);
      return { body: await kept.text(), type: kept.headers.get('Content-Type') };
    }, name, entry);
    await visit(game, url);
    assert.deepEqual(await game.evaluate(buildMarks), kFirst, `without ${what}`);
    await play(game);
    await game.evaluate(async (build, address, { body, type }) => {
      await (await caches.open(build)).put(new URL(address, location).href,
        new Response(body, { headers: type ? { 'Content-Type': type } : {} }));
    }, name, entry, taken);
  }
  await visit(game, url);
  assert.deepEqual(await game.evaluate(buildMarks), marks(2), 'whole again');
  assert.deepEqual(await game.errors(), []);
});
