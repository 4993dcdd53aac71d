// What the game costs in a browser tab, measured in Debian's headless Chromium on the site as
// built: the bytes a player downloads (each file as served and gzip-compressed, the face as
// stored), the time from navigation to the first drawn field, unthrottled and under DevTools'
// "Fast 3G", and on a returning visit that the worker opens from what it keeps, from a server
// that holds every answer back 600 ms, one that answers after 10 s and one that is gone; and,
// from a DevTools trace, the timer callbacks the page runs while the game waits and while it is
// played, and while it waits with a gamepad connected and once the pad went. The browser finds no
// installed Lato or Arial Black, so the page fetches its own face as most players' browsers do.
// Prints each figure with its target and exits 1 when a target is missed.
//
// Usage: node bench/web_costs.mjs SITE_DIR   (bench/measure-web builds and installs what it needs)
import { readFile } from 'node:fs/promises';
import path from 'node:path';
import { gzipSync } from 'node:zlib';
import { openSite, serve } from '../tests/web/browser.mjs';
import { noInstalledFace } from '../tests/web/face.mjs';

const kLoads = Number(process.env.GREVO_MEASURE_LOADS ?? 10);  // page loads timed
const kWaitMs = Number(process.env.GREVO_MEASURE_WAIT ?? 5000);  // the traced wait at the start
const kBudgetBytes = 40 * 1024;  // the whole download with the face, compressed
const kFast3gMs = 1500;  // navigation to the first drawn field under "Fast 3G"
const kReturnMs = 100;  // navigation to the first drawn field on a returning visit, any network
const kTickMs = 50;
// DevTools' "Fast 3G": about 1.6 Mbit/s down, 0.75 Mbit/s up, 562.5 ms from request to response.
const kFast3g = { download: (1.6e6 / 8) * 0.9, upload: (750e3 / 8) * 0.9, latency: 150 * 3.75 };

const site = path.resolve(process.argv[2] ?? 'build/web/site');
const missed = [];

function check(name, ok) {
  if (!ok) missed.push(name);
  return ok ? 'ok' : 'MISSED';
}

function median(values) {
  const sorted = [...values].sort((a, b) => a - b);
  const middle = Math.floor(sorted.length / 2);
  return sorted.length % 2 ? sorted[middle] : (sorted[middle - 1] + sorted[middle]) / 2;
}

const kib = (bytes) => `${(bytes / 1024).toFixed(1)} KiB`;

// A fresh page, as a player's first visit: a browser context of its own, so that no worker an
// earlier load registered answers it, no cache, and the server sends nothing cacheable. Closing
// the page closes its context.
async function newPage(browser) {
  const context = await browser.createBrowserContext();
  const page = await context.newPage();
  const close = page.close.bind(page);
  page.close = async () => {
    await close();
    await context.close();
  };
  await page.setCacheEnabled(false);
  await page.setViewport({ width: 1000, height: 700 });
  return page;
}

async function openGame(page, url) {
  await page.goto(url);
  await page.waitForFunction(
    () => performance.getEntriesByName('grevo field drawn').length > 0, { timeout: 60_000 });
}

// out: every file the page fetched on its way to the first drawn field, with its size on disk
// and gzip-compressed at the highest level, as a static server would send it.
async function downloads(browser, url) {
  const page = await newPage(browser);
  const names = new Set();
  page.on('response', (response) => {
    if (response.url().startsWith(url)) names.add(new URL(response.url()).pathname);
  });
  await openGame(page, url);
  // Let the favicon's fetch, which the browser makes on its own, come in.
  await page.evaluate(() => new Promise((resolve) => setTimeout(resolve, 500)));
  await page.close();
  const files = [];
  for (const name of [...names].sort()) {
    const file = name.endsWith('/') ? `${name}index.html` : name;
    const body = await readFile(path.join(site, file));
    // WOFF2 is compressed already; a server sends it as it is.
    const sent = file.endsWith('.woff2') ? body.length : gzipSync(body, { level: 9 }).length;
    files.push({ file: file.slice(1), raw: body.length, gzip: sent });
  }
  return files;
}

// out: milliseconds from the start of navigation to the field drawn and to the captions shown,
// for each of `loads` loads, on a network as `conditions` say, if given.
async function firstDraws(browser, url, loads, conditions = null) {
  const times = { field: [], captions: [] };
  for (let i = 0; i < loads; ++i) {
    const page = await newPage(browser);
    if (conditions) await page.emulateNetworkConditions(conditions);
    await openGame(page, url);
    await page.waitForFunction(
      () => performance.getEntriesByName('grevo captions shown').length > 0, { timeout: 60_000 });
    const [field, captions] = await page.evaluate(() => ['grevo field drawn', 'grevo captions shown']
      .map((name) => performance.getEntriesByName(name)[0].startTime));
    times.field.push(field);
    times.captions.push(captions);
    await page.close();
  }
  return times;
}

// out: milliseconds from the start of navigation to the field drawn on each of `loads` returning
// visits, once one visit has had the worker keep the site, in each network case: every answer
// held back 600 ms, answers after 10 s, the server gone. The visits share a browser context of
// their own, where the worker registered; the server is one of its own, on one port throughout.
async function returningVisits(browser, loads) {
  let holdBack = 0;
  const options = {
    headers: async () => {
      if (holdBack > 0) await new Promise((resolve) => setTimeout(resolve, holdBack));
      return {};
    },
  };
  let server = await serve(site, options);
  const port = Number(new URL(server.url).port);
  const context = await browser.createBrowserContext();
  const page = await context.newPage();
  await page.setViewport({ width: 1000, height: 700 });
  await openGame(page, server.url);
  await page.evaluate(async () => {
    const worker = (await navigator.serviceWorker.ready).active;
    if (worker.state !== 'activated') {
      await new Promise((resolve) => worker.addEventListener('statechange', resolve));
    }
  });
  const cases = [['every answer 600 ms late', 600], ['answers after 10 s', 10_000],
    ['the server gone', null]];
  const times = [];
  try {
    for (const [what, hold] of cases) {
      if (hold === null) await server.close();
      holdBack = hold ?? 0;
      const field = [];
      for (let i = 0; i < loads; ++i) {
        await openGame(page, server.url);
        field.push(await page.evaluate(() => ({
          at: performance.getEntriesByName('grevo field drawn')[0].startTime,
          kept: navigator.serviceWorker.controller !== null,
        })));
      }
      if (field.some((load) => !load.kept)) missed.push(`${what}: a visit the worker did not open`);
      times.push([what, field.map((load) => load.at)]);
      if (hold === null) server = await serve(site, { ...options, port });
    }
  } finally {
    holdBack = 0;
    await context.close();
    await server.close();
  }
  return times;
}

function describe({ field, captions }) {
  return `first field median ${median(field).toFixed(1)} ms, slowest ` +
    `${Math.max(...field).toFixed(1)} ms; captions shown median ${median(captions).toFixed(1)} ms`;
}

// out: the trace's events of the page's renderer between two marks the page set itself, and the
// seconds between the marks.
function between(trace, from, to) {
  const start = trace.find((e) => e.name === from);
  const end = trace.find((e) => e.name === to);
  if (!start || !end) throw new Error(`the trace lacks the marks ${from} and ${to}`);
  return {
    events: trace.filter((e) => e.pid === start.pid && e.ts >= start.ts && e.ts <= end.ts),
    seconds: (end.ts - start.ts) / 1e6,
  };
}

function count(events, name) {
  return events.filter((e) => e.name === name && e.ph !== 'E').length;
}

// out: the page's timer and animation-frame callbacks over `waitMs` of waiting at the start
// screen, then over 4.5 s of play steered around a rectangle the line cannot run into.
async function callbacks(browser, url, waitMs) {
  const page = await newPage(browser);
  await openGame(page, url);
  const mark = (name) => page.evaluate((name) => performance.mark(name), name);
  // The waits are kept outside the page, so that they add no callback of its own to the count.
  const sleep = (ms) => new Promise((resolve) => setTimeout(resolve, ms));
  await page.tracing.start({
    categories: ['devtools.timeline', 'blink.user_timing', 'disabled-by-default-devtools.timeline'],
  });
  await mark('bench waiting');
  await sleep(waitMs);
  await mark('bench waited');
  // A rectangle that keeps clear of the walls and of its own trail: from the start cell (row 24,
  // column 15) 40 cells right, 20 up, 20 left and 10 down, 90 ticks in all.
  const route = [['ArrowRight', 40], ['ArrowUp', 20], ['ArrowLeft', 20], ['ArrowDown', 10]];
  await page.keyboard.press(route[0][0]);
  await mark('bench playing');
  for (const [index, [, cells]] of route.entries()) {
    await sleep(cells * kTickMs);
    if (index + 1 < route.length) await page.keyboard.press(route[index + 1][0]);
  }
  await mark('bench played');
  const score = await page.evaluate(() => Number(document.getElementById('Lblscore2').textContent));
  const crashed = await page.evaluate(() => !document.getElementById('Cmd1').hidden);
  const trace = JSON.parse(Buffer.from(await page.tracing.stop()).toString("utf8")).traceEvents;
  await page.close();
  const waiting = between(trace, 'bench waiting', 'bench waited');
  const playing = between(trace, 'bench playing', 'bench played');
  const callbacksOf = ({ events }) => ({
    timers: count(events, 'TimerFire'),
    frames: count(events, 'FireAnimationFrame'),
  });
  return {
    crashed,
    score,
    waitingSeconds: waiting.seconds,
    playingSeconds: playing.seconds,
    waiting: callbacksOf(waiting),
    playing: callbacksOf(playing),
  };
}

// out: the page's timer and animation-frame callbacks over `waitMs` of waiting at the start
// screen with a gamepad connected (navigator.getGamepads() stood in for before the page loads),
// then over `waitMs` after it went.
async function padCallbacks(browser, url, waitMs) {
  const page = await newPage(browser);
  await page.evaluateOnNewDocument(() => {
    const pad = { id: 'bench pad', index: 0, mapping: 'standard', connected: true, timestamp: 0,
      axes: [0, 0, 0, 0], buttons: Array.from({ length: 17 }, () => ({ pressed: false, value: 0 })) };
    let pads = [];
    Object.defineProperty(navigator, 'getGamepads', { configurable: true, value: () => pads });
    const tell = (type) => {
      const event = new Event(type);
      Object.defineProperty(event, 'gamepad', { value: pad });
      window.dispatchEvent(event);
    };
    window.benchPad = {
      connect: () => { pads = [pad]; tell('gamepadconnected'); },
      disconnect: () => { pads = []; pad.connected = false; tell('gamepaddisconnected'); },
    };
  });
  await openGame(page, url);
  const mark = (name) => page.evaluate((name) => performance.mark(name), name);
  const sleep = (ms) => new Promise((resolve) => setTimeout(resolve, ms));
  await page.tracing.start({
    categories: ['devtools.timeline', 'blink.user_timing', 'disabled-by-default-devtools.timeline'],
  });
  await page.evaluate(() => window.benchPad.connect());
  await mark('bench pad waiting');
  await sleep(waitMs);
  await mark('bench pad waited');
  await page.evaluate(() => window.benchPad.disconnect());
  // The frame asked for before the pad went may still come.
  await sleep(100);
  await mark('bench pad gone');
  await sleep(waitMs);
  await mark('bench pad gone waited');
  const trace = JSON.parse(Buffer.from(await page.tracing.stop()).toString('utf8')).traceEvents;
  await page.close();
  const callbacksOf = ({ events, seconds }) => ({
    timers: count(events, 'TimerFire'),
    frames: count(events, 'FireAnimationFrame'),
    seconds,
  });
  return {
    connected: callbacksOf(between(trace, 'bench pad waiting', 'bench pad waited')),
    gone: callbacksOf(between(trace, 'bench pad gone', 'bench pad gone waited')),
  };
}

const fonts = path.join(path.dirname(site), 'bench-fontconfig');
const served = await openSite(site,
  { engine: 'chromium', env: await noInstalledFace(fonts), compress: true });
const uncompressed = await serve(site);
try {
  const url = served.server.url;
  const browser = served.browser.puppeteer;
  console.log(`site: ${site}`);
  console.log(`browser: ${await browser.version()}`);

  const files = await downloads(browser, url);
  console.log('\nbytes a player downloads (gzip -9 as a server would send them):');
  for (const f of files) {
    console.log(`  ${f.file.padEnd(28)} ${String(f.raw).padStart(7)} B  ${kib(f.gzip).padStart(9)}`);
  }
  const font = files.filter((f) => f.file.endsWith('.woff2'));
  const bytes = files.reduce((sum, f) => sum + f.gzip, 0);
  console.log(`  the whole download: ${kib(bytes)} compressed, ` +
    `${kib(font.reduce((sum, f) => sum + f.gzip, 0))} of it the face  (target <= ` +
    `${kib(kBudgetBytes)}: ${check('download size', bytes <= kBudgetBytes)})`);
  check('the face is fetched', font.length === 1);

  const times = await firstDraws(browser, url, kLoads);
  console.log(`\nnavigation to the first drawn field, ${kLoads} loads:\n  unthrottled: ` +
    `${describe(times)}`);
  const fast3g = await firstDraws(browser, url, kLoads, kFast3g);
  console.log(`  "Fast 3G":   ${describe(fast3g)}  (target <= ${kFast3gMs} ms: ` +
    `${check('first field on Fast 3G', median(fast3g.field) <= kFast3gMs)})`);
  const plain = await firstDraws(browser, uncompressed.url, kLoads, kFast3g);
  console.log(`  "Fast 3G", a server that does not compress: ${describe(plain)}`);

  console.log(`\nreturning visits that the worker opens, navigation to the first drawn field, ` +
    `${kLoads} loads each:`);
  for (const [what, field] of await returningVisits(browser, kLoads)) {
    console.log(`  ${what.padEnd(26)} median ${median(field).toFixed(1)} ms, slowest ` +
      `${Math.max(...field).toFixed(1)} ms  (target <= ${kReturnMs} ms: ` +
      `${check(`returning visit, ${what}`, median(field) <= kReturnMs)})`);
  }

  const c = await callbacks(browser, url, kWaitMs);
  const perTick = (c.playing.timers / c.playingSeconds) * (kTickMs / 1000);
  console.log(`\ncallbacks from a DevTools trace (timers, animation frames):`);
  console.log(`  waiting: ${c.waiting.timers} timers, ${c.waiting.frames} frames in ` +
    `${c.waitingSeconds.toFixed(2)} s  (target none: ` +
    `${check('no callback while waiting', c.waiting.timers === 0 && c.waiting.frames === 0)})`);
  console.log(`  playing: ${c.playing.timers} timers, ${c.playing.frames} frames in ` +
    `${c.playingSeconds.toFixed(2)} s = ${(c.playing.timers / c.playingSeconds).toFixed(2)} /s, ` +
    `${perTick.toFixed(3)} per tick  (target 20 /s: ` +
    `${check('one timer per tick while playing', Math.abs(perTick - 1) <= 0.05 && c.playing.frames === 0)})`);
  console.log(`  the line ${c.crashed ? 'CRASHED' : 'lived'}, score ${c.score}`);
  check('the line lives through the sample', !c.crashed);

  const p = await padCallbacks(browser, url, kWaitMs);
  console.log(`\ncallbacks while waiting with a gamepad (timers, animation frames):`);
  console.log(`  a pad connected: ${p.connected.timers} timers, ${p.connected.frames} frames in ` +
    `${p.connected.seconds.toFixed(2)} s = ${(p.connected.frames / p.connected.seconds).toFixed(1)} ` +
    `frames/s, one sample each  (target no timer: ` +
    `${check('no timer with a pad', p.connected.timers === 0)})`);
  console.log(`  the pad gone: ${p.gone.timers} timers, ${p.gone.frames} frames in ` +
    `${p.gone.seconds.toFixed(2)} s  (target none: ` +
    `${check('no callback once the pad went', p.gone.timers === 0 && p.gone.frames === 0)})`);
} finally {
  await uncompressed.close();
  await served.close();
}

if (missed.length > 0) {
  console.log(`\nmissed: ${missed.join(', ')}`);
  process.exit(1);
}
