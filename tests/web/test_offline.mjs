// One visit keeps the site for play with no network, and every page gets the files of one build,
// never a mix of two: with the network gone a reload plays a whole session from the kept files; a
// rebuild is found by the next visit, which opens the kept build whole and has the new one kept
// whole beside it; the visit after opens the new one whole, network or none; once no page of the
// old build is open, the new one alone is kept. The site lies at a sub-path of its server, as it
// may anywhere.
import { test, before, after } from 'node:test';
import assert from 'node:assert/strict';
import { createHash } from 'node:crypto';
import { cp, mkdtemp, rm } from 'node:fs/promises';
import { tmpdir } from 'node:os';
import path from 'node:path';
import { launchEngine, serve } from './browser.mjs';
import { GamePage, kStartCell } from './gamepage.mjs';
import { buildMarks, buildOf, kRecord, rebuild } from './keptsite.mjs';

let scratch;
let site;
let server;
let browser;
let devtools;
let url;
let game;
// The paths the server was asked for.
const requests = [];

// The game, with a DevTools session of its own through which the network goes and comes back.
async function openGame() {
  game = await GamePage.open(browser, url);
  devtools = await game.tab.devtools();
}

async function setOnline(online) {
  if (online) {
    server = await serve(scratch, { port: Number(new URL(server.url).port), requests });
  } else {
    await server.close();
  }
  await devtools.send('Network.emulateNetworkConditions',
    { offline: !online, latency: 0, downloadThroughput: -1, uploadThroughput: -1 });
}

// out: once the field is drawn after `navigate`, each file the page got, by its name relative to
// the site, as SHA-256.
async function filesOfVisit(navigate) {
  const bodies = [];
  const record = (response) => {
    // The WebAssembly comes out of the script itself, from a data: address.
    if (response.status() === 200 && !response.url().startsWith('data:')) {
      // A body the browser no longer holds, such as that of a request the reload cut short, is
      // left out; the page's own files are still held once its field is drawn.
      bodies.push(response.buffer().then((body) => [response.url(), body], () => null));
    }
  };
  game.page.on('response', record);
  try {
    await navigate();
    await game.waitFor(() => performance.getEntriesByName('grevo field drawn').length > 0);
  } finally {
    game.page.off('response', record);
  }
  const got = new Map();
  for (const [address, body] of (await Promise.all(bodies)).filter((read) => read !== null)) {
    assert.ok(address.startsWith(url), `${address} lies in the site`);
    const name = new URL(address).pathname.slice(new URL(url).pathname.length) || 'index.html';
    got.set(name, createHash('sha256').update(body).digest('hex'));
  }
  return got;
}

// Every file the page got is that file of `build`, and the page has what it plays with.
function assertWhole(got, build, what) {
  for (const name of ['index.html', 'grevo.js']) assert.ok(got.has(name), `${what}: got ${name}`);
  for (const [name, hash] of got) {
    assert.equal(hash, build.get(name), `${what}: ${name} is the file of that build`);
  }
}

// out: what the worker keeps of `build`: every file, and beside them the build's record.
function keptNames(build) {
  return [...build.keys(), kRecord].sort();
}

function keptBuilds() {
  return game.page.evaluate(async () => {
    const kept = {};
    for (const name of (await caches.keys()).filter((key) => key.startsWith('grevo-'))) {
      const scope = new URL('./', location).href;
      kept[name] = (await (await caches.open(name)).keys())
        .map((request) => request.url.slice(scope.length)).sort();
    }
    return kept;
  });
}

function whenWorkerActive() {
  return game.page.evaluate(async () => {
    const registration = await navigator.serviceWorker.ready;
    const worker = registration.active;
    if (worker.state !== 'activated') {
      await new Promise((resolve) => worker.addEventListener('statechange', resolve));
    }
  });
}

function cellIs(cell, hex) {
  const c = Module.cellColours().slice(3 * cell, 3 * cell + 3);
  return c.map((v) => v.toString(16).padStart(2, '0')).join('') === hex;
}

// out: the line has turned down from row `row` somewhere from column `from` on and gone two
// cells down: on a busy machine it may run on a few cells before the key turns it. Three green
// cells one above another are the line's own, not an obstacle's.
function turnedDown(row, from) {
  const cells = Module.cellColours();
  const green = (r, c) => cells[3 * (100 * r + c) + 1] === 255 && cells[3 * (100 * r + c)] === 0;
  for (let column = from; column < 99; ++column) {
    if (green(row, column) && green(row + 1, column) && green(row + 2, column)) return true;
  }
  return false;
}

before(async () => {
  scratch = await mkdtemp(path.join(tmpdir(), 'grevo-offline-'));
  site = path.join(scratch, 'games/grevo');
  await cp(process.env.GREVO_SITE, site, { recursive: true });
  server = await serve(scratch, { requests });
  url = `${server.url}games/grevo/`;
  browser = await launchEngine('chromium');
  await openGame();
});

after(async () => {
  await browser?.close();
  await server?.close();
  if (scratch) await rm(scratch, { recursive: true, force: true });
});

let first;

test('after one visit, with the network gone, a reload plays a whole session from the kept files', async () => {
  first = await buildOf(site);
  await whenWorkerActive();
  const kept = Object.values(await keptBuilds());
  assert.equal(kept.length, 1, 'one build kept');
  assert.deepEqual(kept[0], keptNames(first), 'every file of the site is kept');

  await setOnline(false);
  const got = await filesOfVisit(() => game.page.reload());
  assertWhole(got, first, 'offline');
  // Start, steer, crash into the trail, "Continue", the next game.
  await game.press(39);
  await game.waitFor(cellIs, kStartCell + 2, '00ff00');
  await game.press(40);
  await game.waitFor(turnedDown, Math.floor(kStartCell / 100), (kStartCell % 100) + 2);
  await game.press(38);
  await game.waitFor(() => !document.getElementById('Cmd1').hidden);
  assert.ok(!(await game.page.evaluate(() =>
    Module.cellColours().some((value, i) => i % 3 === 1 && value === 255))),
  'the crash turned the field red: no cell is green');
  await game.clickContinue();
  await game.waitFor(() => document.getElementById('Cmd1').hidden);
  await game.press(40);
  await game.waitFor(cellIs, kStartCell + 200, '00ff00');
  assert.deepEqual(await game.errors(), []);
});

let second;

test('a rebuild is found by a visit that opens the kept build whole, and is kept whole beside it', async () => {
  await rebuild(site, 2);
  second = await buildOf(site);
  await setOnline(true);
  const got = await filesOfVisit(() => game.page.reload());
  assertWhole(got, first, 'the visit that finds the rebuild');
  assert.deepEqual(await game.page.evaluate(buildMarks),
    { page: null, script: null, start: null, stylesheet: null }, 'the first build\'s files');
  await game.page.evaluate(() => { globalThis.grevoInPlay = true; });
  await game.press(39);
  await game.waitFor(cellIs, kStartCell + 2, '00ff00');
  // The page had the browser install the new build beside the old one, for the visits to come.
  await game.waitFor(async () =>
    (await navigator.serviceWorker.getRegistration()).waiting !== null);
  // The page in play went on as it was, neither reloaded nor changed.
  assert.equal(await game.page.evaluate(() => globalThis.grevoInPlay), true, 'not reloaded');
  assert.deepEqual(await game.page.evaluate(buildMarks),
    { page: null, script: null, start: null, stylesheet: null }, 'still the first build');
  assert.deepEqual(Object.values(await keptBuilds()).sort(),
    [keptNames(first), keptNames(second)].sort(), 'both builds kept whole');
  assert.deepEqual(await game.errors(), []);
});

test('the visit after the one that found it opens the new build whole, with the network gone', async () => {
  await setOnline(false);
  const got = await filesOfVisit(() => game.page.reload());
  assertWhole(got, second, 'the visit after');
  assert.deepEqual(await game.page.evaluate(buildMarks),
    { page: 2, script: 2, start: 2, stylesheet: 2 }, 'the changed files');
  await game.press(39);
  await game.waitFor(cellIs, kStartCell + 2, '00ff00');
  // A worker the browser stopped and started again still hands the page its own build's files.
  await devtools.send('ServiceWorker.enable');
  await devtools.send('ServiceWorker.stopAllWorkers');
  assert.match(await game.page.evaluate(async () => (await fetch('start.js')).text()),
    /grevoStartBuild = 2;/, 'a file asked for after the worker started again');
  assert.deepEqual(await game.errors(), []);
  await setOnline(true);
});

test('once no page of the old build is open, the new one is kept whole and the old one dropped', async () => {
  await game.close();
  requests.length = 0;
  await openGame();
  await whenWorkerActive();
  assert.deepEqual(Object.values(await keptBuilds()), [keptNames(second)],
    'the new build alone is kept');
  assert.deepEqual([...new Set(requests)], [new URL(`${url}sw.js`).pathname],
    'with the network on, the kept build opened; the server was asked only for the worker');

  await setOnline(false);
  const got = await filesOfVisit(() => game.page.reload());
  assertWhole(got, second, 'offline with the new build kept');
  assert.equal(await game.page.evaluate(() => globalThis.grevoBuild), 2);
  assert.deepEqual(await game.errors(), []);
});
