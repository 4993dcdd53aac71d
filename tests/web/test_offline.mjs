// One visit keeps the site for play with no network, and every page gets the files of one build,
// never a mix of two: with the network gone a reload plays a whole session from the kept files; a
// rebuild reaches the next visit with the network on, whole; with the network gone before the new
// build takes over, the old one plays whole; once no page of the old build is open, the new one is
// kept and the old one dropped. The site lies at a sub-path of its server, as it may anywhere.
import { test, before, after } from 'node:test';
import assert from 'node:assert/strict';
import { execFile } from 'node:child_process';
import { createHash } from 'node:crypto';
import { cp, mkdtemp, readdir, readFile, rm, writeFile } from 'node:fs/promises';
import { tmpdir } from 'node:os';
import path from 'node:path';
import { fileURLToPath } from 'node:url';
import { promisify } from 'node:util';
import { launchEngine, serve } from './browser.mjs';
import { GamePage, kStartCell } from './gamepage.mjs';

const kRepository = fileURLToPath(new URL('../../', import.meta.url));

let scratch;
let site;
let server;
let browser;
let devtools;
let url;
let game;
// The paths the server was asked for.
const requests = [];

// out: every file of the site but its worker, by its name relative to the site, as SHA-256.
async function buildOf(dir) {
  const names = (await readdir(dir, { recursive: true, withFileTypes: true }))
    .filter((entry) => entry.isFile())
    .map((entry) => path.relative(dir, path.join(entry.parentPath ?? entry.path, entry.name)))
    .filter((name) => name !== 'sw.js')
    .sort();
  const hashes = new Map();
  for (const name of names) {
    const body = await readFile(path.join(dir, name));
    hashes.set(name, createHash('sha256').update(body).digest('hex'));
  }
  return hashes;
}

// A build with two changed files, the page and its script, whose worker the build's own step
// writes anew: so does a rebuild after a change to the game.
async function rebuild(dir) {
  const page = path.join(dir, 'index.html');
  await writeFile(page, (await readFile(page, 'utf8'))
    .replace('<head>', '<head>\n<meta name="grevo-build" content="2">'));
  await writeFile(path.join(dir, 'grevo.js'),
    (await readFile(path.join(dir, 'grevo.js'), 'utf8')) + '\nglobalThis.grevoBuild = 2;\n');
  const names = [...(await buildOf(dir)).keys()].join(',');
  await promisify(execFile)(process.env.GREVO_CMAKE ?? 'cmake', [
    `-DGREVO_SITE=${dir}`, `-DGREVO_KEPT=${names}`,
    `-DGREVO_WORKER=${path.join(kRepository, 'web/sw.js')}`,
    '-P', path.join(kRepository, 'web/keep.cmake')]);
}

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
  assert.deepEqual(kept[0], [...first.keys()].sort(), 'every file of the site is kept');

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

test('a rebuild reaches the next visit with the network on, whole', async () => {
  await rebuild(site);
  second = await buildOf(site);
  await setOnline(true);
  const got = await filesOfVisit(() => game.page.reload());
  assertWhole(got, second, 'the visit after the rebuild');
  assert.equal(got.get('index.html'), second.get('index.html'));
  assert.deepEqual(await game.page.evaluate(() =>
    [document.querySelector('meta[name="grevo-build"]')?.content, globalThis.grevoBuild]),
  ['2', 2], 'the changed page and script');
  assert.deepEqual(await game.errors(), []);
  // The page had the browser install the new build beside the old one, for the visits to come.
  await game.waitFor(async () =>
    (await navigator.serviceWorker.getRegistration()).waiting !== null);
});

test('with the network gone before the new build takes over, the old one plays whole', async () => {
  await setOnline(false);
  const got = await filesOfVisit(() => game.page.reload());
  assertWhole(got, first, 'offline while the old build is kept');
  assert.equal(await game.page.evaluate(() => globalThis.grevoBuild), undefined);
  await game.press(39);
  await game.waitFor(cellIs, kStartCell + 2, '00ff00');
  await setOnline(true);
});

test('once no page of the old build is open, the new one is kept whole and the old one dropped', async () => {
  await game.close();
  requests.length = 0;
  await openGame();
  await whenWorkerActive();
  assert.deepEqual(Object.values(await keptBuilds()), [[...second.keys()].sort()],
    'the new build alone is kept');
  assert.deepEqual([...new Set(requests)], [new URL(`${url}sw.js`).pathname],
    'with the network on, the kept build opened; the server was asked only for the worker');

  await setOnline(false);
  const got = await filesOfVisit(() => game.page.reload());
  assertWhole(got, second, 'offline with the new build kept');
  assert.equal(await game.page.evaluate(() => globalThis.grevoBuild), 2);
  assert.deepEqual(await game.errors(), []);
});
