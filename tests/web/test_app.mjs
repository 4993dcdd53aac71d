// A browser offers to install the page as an app: Chromium reports no installability error, and
// the manifest it parses names the game, opens it full screen on black at the site's own path,
// and has the launcher's icons, each the game's icon art with every cell on whole pixels, one of
// them maskable with the art inside the circle every mask keeps. The first visit asks for the
// worker only once the field is drawn; opened as a file the page asks for none and logs no error.
import { test, before, after } from 'node:test';
import assert from 'node:assert/strict';
import { readFile } from 'node:fs/promises';
import path from 'node:path';
import { pathToFileURL } from 'node:url';
import { decodePng, launch, serve } from './browser.mjs';

const kArt = new URL('../../data/icons/scalable.svg', import.meta.url);

let server;
let browser;
let url;
let page;
let devtools;
let manifest;

// out: a new page at `address` once its field is drawn, with its errors, those logged on its
// console too, and a mark of when it asked for its worker.
async function open(address) {
  const opened = await browser.newPage();
  const errors = [];
  opened.on('pageerror', (error) => errors.push(error.message));
  opened.on('console', (message) => {
    if (message.type() === 'error') errors.push(message.text());
  });
  await opened.evaluateOnNewDocument(() => {
    const container = navigator.serviceWorker;
    if (!container) return;
    const register = container.register.bind(container);
    container.register = (...args) => {
      performance.mark('grevo worker asked');
      return register(...args);
    };
  });
  await opened.goto(address);
  await opened.waitForFunction(
    () => performance.getEntriesByName('grevo field drawn').length > 0, { timeout: 60_000 });
  return { page: opened, errors };
}

let errors;

before(async () => {
  // The site at a sub-path of its server: the manifest's addresses must follow it there.
  const site = path.resolve(process.env.GREVO_SITE);
  server = await serve(path.dirname(site));
  url = `${server.url}${path.basename(site)}/`;
  browser = await launch();
  ({ page, errors } = await open(url));
  devtools = await page.createCDPSession();
  manifest = await devtools.send('Page.getAppManifest');
});

after(async () => {
  await browser?.close();
  await server?.close();
});

test('Chromium finds the page installable from the manifest it links', async () => {
  const { installabilityErrors } = await devtools.send('Page.getInstallabilityErrors');
  assert.deepEqual(installabilityErrors, []);
  assert.deepEqual(manifest.errors, []);
  assert.equal(manifest.url, `${url}manifest.webmanifest`);
  const parsed = manifest.manifest;
  assert.equal(parsed.name, 'Grevo');
  assert.equal(parsed.display, 'kFullscreen');
  for (const field of ['id', 'startUrl', 'scope']) assert.equal(parsed[field], url, field);
  assert.equal(
    await page.evaluate(() => document.querySelectorAll('link[rel="manifest"]').length), 1);
  assert.equal(parsed.backgroundColor, 'rgba(0,0,0,1)');
  assert.equal(parsed.themeColor, 'rgba(0,0,0,1)');
  const inSite = (address) => address.slice(url.length);
  assert.deepEqual(parsed.icons.map((icon) => [inSite(icon.url), icon.sizes, icon.type]), [
    ['icons/grevo-192.png', '192x192', 'image/png'],
    ['icons/grevo-512.png', '512x512', 'image/png'],
    ['icons/grevo-maskable-512.png', '512x512', 'image/png'],
  ]);
  // Chromium's parsed form leaves out each icon's purpose.
  assert.deepEqual(JSON.parse(manifest.data).icons.map((icon) => icon.purpose),
    ['any', 'any', 'maskable']);
});

// out: the colour of the icon art at (x, y) in its 128 units, as [r, g, b]: the last of its
// rectangles there, as the art paints them in order.
async function artColours() {
  const rects = [...(await readFile(kArt, 'utf8')).matchAll(
    /<rect (?:x="(\d+)" y="(\d+)" )?width="(\d+)" height="(\d+)" fill="#([0-9a-f]{6})"\/>/g)]
    .map(([, x = 0, y = 0, width, height, fill]) => ({
      x: +x, y: +y, width: +width, height: +height,
      rgb: [0, 2, 4].map((i) => parseInt(fill.slice(i, i + 2), 16)),
    }));
  assert.ok(rects.length > 40, 'the art\'s rectangles are read');
  return (x, y) => rects.findLast(
    (r) => x >= r.x && x < r.x + r.width && y >= r.y && y < r.y + r.height).rgb;
}

test('each icon is the game\'s art, every pixel the colour of its cell; the maskable one keeps it inside the safe circle', async () => {
  const art = await artColours();
  const cases = [
    // [file, size, the art's side in pixels, its offset]
    ['icons/grevo-192.png', 192, 192, 0],
    ['icons/grevo-512.png', 512, 512, 0],
    ['icons/grevo-maskable-512.png', 512, 288, 112],
  ];
  for (const [name, size, side, offset] of cases) {
    const png = decodePng(Buffer.from(await (await fetch(`${url}${name}`)).arrayBuffer()));
    assert.deepEqual([png.width, png.height], [size, size], name);
    let wrong = 0;
    let outsideCircle = 0;
    for (let y = 0; y < size; ++y) {
      for (let x = 0; x < size; ++x) {
        const inArt = x >= offset && x < offset + side && y >= offset && y < offset + side;
        const expected = inArt
          ? art(((x - offset + 0.5) * 128) / side, ((y - offset + 0.5) * 128) / side)
          : [0, 0, 0];
        const got = png.rgb(x, y);
        if (got.some((value, i) => value !== expected[i])) ++wrong;
        const lit = got.some((value) => value !== 0);
        if (lit && Math.hypot(x + 0.5 - size / 2, y + 0.5 - size / 2) > 0.4 * size) ++outsideCircle;
      }
    }
    assert.equal(wrong, 0, `${name}: pixels not of the art's cell`);
    if (name.includes('maskable')) {
      assert.equal(outsideCircle, 0, `${name}: art outside the safe circle`);
    }
  }
});

test('the first visit asks for its worker only once the field is drawn, and the worker keeps the site', async () => {
  const marks = await page.evaluate(() => ['grevo field drawn', 'grevo worker asked']
    .map((name) => performance.getEntriesByName(name)[0]?.startTime ?? null));
  assert.ok(marks[1] !== null, 'the page asked for its worker');
  assert.ok(marks[0] <= marks[1], `drawn at ${marks[0]} ms, the worker asked at ${marks[1]} ms`);
  const scope = await page.evaluate(async () => (await navigator.serviceWorker.ready).scope);
  assert.equal(scope, url);
  assert.deepEqual(errors, []);
});

test('opened as a file, the page has no worker, plays, and logs no error', async () => {
  const local = await open(pathToFileURL(path.join(process.env.GREVO_SITE, 'index.html')).href);
  try {
    await local.page.keyboard.press('ArrowRight');
    await local.page.waitForFunction(() => !document.getElementById('Lblscore1').hidden,
      { timeout: 60_000 });
    assert.deepEqual(await local.page.evaluate(() => [
      performance.getEntriesByName('grevo worker asked').length,
      navigator.serviceWorker?.controller ?? null,
      document.querySelectorAll('link[rel="manifest"]').length,
    ]), [0, null, 0]);
    assert.deepEqual(local.errors, []);
  } finally {
    await local.page.close();
  }
});
