// A game's script that arrives but cannot start the game never locks the player out. Cut short
// (served with a Content-Length that matches what is sent, as a deploy caught half way or a proxy
// that cuts gives it) or with its WebAssembly damaged, grevo.js gets one line that names it and
// offers a reload; the reload fetches the file anew, past the browser's HTTP cache, which the
// server let keep the bad copy, and the game plays. A copy the worker kept and that was damaged
// later is never handed out: the next visit plays, and the kept build is whole again. A build
// kept whole that cannot start, as a deploy of a broken build gives it, is forgotten by the page
// it fails in, worker and all, so that the next visit fetches what the server has by then, and
// nothing the worker was keeping for a page as it forgot brings a build back.
import { test, before, after } from 'node:test';
import assert from 'node:assert/strict';
import { createHash } from 'node:crypto';
import { cp, mkdtemp, readFile, rm, writeFile } from 'node:fs/promises';
import { tmpdir } from 'node:os';
import path from 'node:path';
import { kEngine, launchEngine, serve } from './browser.mjs';
import { GamePage, kRight } from './gamepage.mjs';
import { buildName, keep, newerWaiting, workerActive } from './keptsite.mjs';
import { assertSign, signShown } from './sign.mjs';

const kDeadline = 60_000;
const kCutShort = 'Grevo cannot start: its script grevo.js arrived cut short or damaged.';
const kWasmDamaged =
  'Grevo cannot start: the WebAssembly inside its script grevo.js arrived damaged.';

const site = path.resolve(process.env.GREVO_SITE);
let browser;
let script;

before(async () => {
  browser = await launchEngine(kEngine);
  script = await readFile(path.join(site, 'grevo.js'));
});

after(async () => {
  await browser?.close();
});

// in: grevo.js. out: where the base64 of its WebAssembly begins and ends in it.
function wasmSpan(body) {
  const text = body.toString('latin1');
  const begin = text.indexOf('base64,', text.indexOf('wasmBinaryFile="')) + 'base64,'.length;
  return [begin, text.indexOf('"', begin)];
}

// out: `body` with `length` bytes from `at` on overwritten by the character `by`.
function overwritten(body, at, length, by) {
  const copy = Buffer.from(body);
  copy.fill(by, at, at + length);
  return copy;
}

// [what grevo.js arrives as, the damage done to it, the line the page shows]
const kDamages = [
  ['cut to 50 %', (body) => body.subarray(0, Math.floor(body.length * 0.5)), kCutShort],
  ['cut to 90 %', (body) => body.subarray(0, Math.floor(body.length * 0.9)), kCutShort],
  ['cut to 99.9 %', (body) => body.subarray(0, Math.floor(body.length * 0.999)), kCutShort],
  // Cut between two statements near its end, the runtime still instantiates the WebAssembly and
  // reaches its postRun, but never runs the game's main.
  ['cut just before it decides to run main', (body) => {
    const at = body.lastIndexOf('var shouldRunNow');
    assert.ok(at > 0, 'the runtime decides whether to run main at its end');
    return body.subarray(0, at);
  }, kCutShort],
  ['its WebAssembly\'s header overwritten',
    (body) => overwritten(body, wasmSpan(body)[0], 12, 'A'), kWasmDamaged],
  ['a run in the middle of its WebAssembly overwritten', (body) => {
    const [begin, end] = wasmSpan(body);
    return overwritten(body, Math.floor((begin + end) / 2), 400, '/');
  }, kWasmDamaged],
  ['a character of its WebAssembly that is no base64',
    (body) => overwritten(body, Math.floor(wasmSpan(body).reduce((a, b) => a + b) / 2), 1, '!'),
    kWasmDamaged],
];

test('a grevo.js cut short or damaged gets a line naming it, and the reload it offers plays', async () => {
  for (const [what, damage, line] of kDamages) {
    let damaged = true;
    const requests = [];
    // A server of its own for each case: another port is another origin, with nothing kept.
    const server = await serve(site, {
      requests,
      rewrite: (name, body) => (name === '/grevo.js' && damaged ? damage(body) : body),
      // The host lets browsers keep the script for an hour, the bad copy too.
      headers: (name) => (name === '/grevo.js' ? { 'Cache-Control': 'max-age=3600' } : {}),
    });
    const tab = await browser.newTab({ width: 1000, height: 700 });
    try {
      // What is sent is all the server says there is.
      const sent = await fetch(`${server.url}grevo.js`);
      const body = Buffer.from(await sent.arrayBuffer());
      assert.deepEqual([Number(sent.headers.get('Content-Length')), body.length],
        [damage(script).length, damage(script).length], `${what}: the length sent`);
      await tab.goto(server.url);
      await tab.waitFor(signShown, { timeout: kDeadline });
      assertSign(await tab.evaluate(signShown), `${line} Reload`, what);
      assert.equal(await tab.evaluate(() => document.getElementById('stage').children.length), 0,
        `${what}: no game`);
      damaged = false;
      const asked = requests.filter((name) => name === '/grevo.js').length;
      const button = await tab.evaluate(() => {
        const box = document.querySelector('#sign button').getBoundingClientRect();
        return { x: box.left + box.width / 2, y: box.top + box.height / 2 };
      });
      await Promise.all([tab.page.waitForNavigation({ timeout: kDeadline }),
        tab.click(button.x, button.y)]);
      await tab.waitFor(() => performance.getEntriesByName('grevo captions shown').length > 0,
        { timeout: kDeadline });
      await tab.press('ArrowRight');
      // At least: on a busy machine the score may pass 2 between two looks.
      await tab.waitFor(() => Number(document.getElementById('Lblscore2').textContent) >= 2,
        { timeout: kDeadline });
      assert.ok(requests.filter((name) => name === '/grevo.js').length > asked,
        `${what}: the reload asked the server for grevo.js again`);
    } finally {
      await tab.close();
      await server.close();
    }
  }
});

// In the page: the SHA-256 of the kept grevo.js, and the builds kept.
async function keptScript() {
  const names = (await caches.keys()).filter((name) => name.startsWith('grevo-'));
  const kept = await caches.match(new URL('grevo.js', location).href, { cacheName: names[0] });
  const body = kept ? await kept.arrayBuffer() : new ArrayBuffer(0);
  const digest = await crypto.subtle.digest('SHA-256', body);
  return { builds: names.length,
    hash: Array.from(new Uint8Array(digest), (b) => b.toString(16).padStart(2, '0')).join('') };
}

test('a kept grevo.js damaged later is never handed out: the next visit plays and the build is kept whole again', async () => {
  let server = await serve(site);
  const { url } = server;
  const game = await GamePage.open(browser, url);
  try {
    await game.waitFor(async () =>
      (await navigator.serviceWorker.getRegistration())?.active?.state === 'activated');
    const whole = createHash('sha256').update(script).digest('hex');
    assert.deepEqual(await game.evaluate(keptScript), { builds: 1, hash: whole }, 'kept whole');
    // The kept copy replaced by its first half.
    await game.evaluate(async () => {
      const name = (await caches.keys()).find((key) => key.startsWith('grevo-'));
      const cache = await caches.open(name);
      const address = new URL('grevo.js', location).href;
      const body = await (await cache.match(address)).arrayBuffer();
      await cache.put(address, new Response(body.slice(0, body.byteLength / 2),
        { headers: { 'Content-Type': 'text/javascript' } }));
    });
    assert.notEqual((await game.evaluate(keptScript)).hash, whole, 'the kept copy is damaged');

    await game.tab.goto(url);
    await game.waitFor(() => performance.getEntriesByName('grevo captions shown').length > 0);
    assert.equal(await game.evaluate(() => navigator.serviceWorker.controller !== null), true,
      'the worker answered the visit');
    await game.press(kRight);
    await game.waitFor(() => Number(document.getElementById('Lblscore2').textContent) >= 2);
    assert.deepEqual(await game.evaluate(keptScript), { builds: 1, hash: whole },
      'the build is kept whole again');

    // Whole again, it plays with the server gone.
    await server.close();
    server = null;
    await game.tab.goto(url);
    await game.waitFor(() => performance.getEntriesByName('grevo captions shown').length > 0);
    await game.press(kRight);
    await game.waitFor(() => Number(document.getElementById('Lblscore2').textContent) >= 2);
    assert.deepEqual(await game.errors(), []);
  } finally {
    await game.close();
    await server?.close();
  }
});

// out: the site served from a scratch folder (`serving` as serve() takes it), and a visit to it
// on which a broken build, its own grevo.js cut in half, is kept whole by its worker, waiting to
// open from the next visit.
async function brokenBuildWaiting(serving = {}) {
  const scratch = await mkdtemp(path.join(tmpdir(), 'grevo-broken-'));
  await cp(site, scratch, { recursive: true });
  const server = await serve(scratch, serving);
  const game = await GamePage.open(browser, server.url);
  try {
    await game.waitFor(workerActive);
    await writeFile(path.join(scratch, 'grevo.js'), script.subarray(0, script.length / 2));
    await keep(scratch);
    await game.tab.goto(server.url);
    await game.waitFor(newerWaiting);
  } catch (error) {
    await game.close();
    await server.close();
    await rm(scratch, { recursive: true, force: true });
    throw error;
  }
  return { scratch, server, game };
}

// out, run in the page: whether nothing of the site is kept any more, worker and builds.
async function forgotten() {
  return (await navigator.serviceWorker.getRegistration()) === undefined &&
    (await caches.keys()).length === 0;
}

test('a kept build that cannot start is forgotten, and the next visit plays what the server has', async () => {
  const { scratch, server, game } = await brokenBuildWaiting();
  try {
    await game.tab.goto(server.url);
    await game.waitFor(signShown);
    assertSign(await game.evaluate(signShown), `${kCutShort} Reload`, 'the broken build');
    await game.waitFor(forgotten);
    // The server has the good build again.
    await cp(site, scratch, { recursive: true });
    await game.tab.goto(server.url);
    await game.waitFor(() => performance.getEntriesByName('grevo captions shown').length > 0);
    await game.press(kRight);
    await game.waitFor(() => Number(document.getElementById('Lblscore2').textContent) >= 2);
    await game.waitFor(workerActive);
  } finally {
    await game.close();
    await server.close();
    await rm(scratch, { recursive: true, force: true });
  }
});

test('what the worker was keeping as a page that cannot start forgot the builds brings none back', async () => {
  const kLicence = '/fonts/LICENSE-grevo-labels.txt';
  let release;
  const held = new Promise((resolve) => {
    release = resolve;
  });
  let reached;
  const asked = new Promise((resolve) => {
    reached = resolve;
  });
  let holding = false;
  const { scratch, server, game } = await brokenBuildWaiting({
    headers: (name) => {
      if (!holding || name !== kLicence) return {};
      reached();
      return held.then(() => ({}));
    },
  });
  const broken = await browser.newTab({ width: 1000, height: 700 });
  try {
    // The page still open plays the build before. A file of that build, its kept copy damaged,
    // is asked for there, and the server is slow to send it: the worker is still fetching it to
    // keep it anew when a page of the broken build fails and forgets the builds.
    await game.evaluate(async (build, file) => {
      const cache = await caches.open(build);
      await cache.put(new URL(file.slice(1), location).href, new Response('damaged'));
    }, await buildName(site), kLicence);
    holding = true;
    await game.evaluate((file) => {
      fetch(file.slice(1), { cache: 'no-store' }).then((response) => response.text())
        .then((text) => {
          globalThis.licenceLength = text.length;
        });
    }, kLicence);
    await asked;
    await broken.goto(server.url);
    await broken.waitFor(signShown, { timeout: kDeadline });
    assertSign(await broken.evaluate(signShown), `${kCutShort} Reload`, 'the broken build');
    await broken.waitFor(forgotten, { timeout: kDeadline });
    release();
    // What the worker fetched has reached the page: whatever it keeps of it is kept by now.
    await game.waitFor(() => globalThis.licenceLength > 'damaged'.length);
    await broken.waitFor(forgotten, { timeout: kDeadline });
  } finally {
    release();
    await broken.close();
    await game.close();
    await server.close();
    await rm(scratch, { recursive: true, force: true });
  }
});
