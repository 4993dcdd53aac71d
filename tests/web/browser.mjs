// The browsers of the web tests and benchmarks: the site served on 127.0.0.1 by a server of our
// own, and an engine-neutral driver of a tab in Debian's Chromium (headless, over DevTools) or
// Firefox ESR (headless, over WebDriver BiDi), both driven by puppeteer-core, or in WebKitGTK
// (webkit.mjs). Each starts in a fresh profile. A test is written once against the tab below and
// runs in the engine that GREVO_ENGINE names (chromium when unset).
//
// A tab: goto(url); evaluate(fn, ...args) in the page; waitFor(predicate, { timeout }, ...args);
// press(key), down(key), up(key) with keys named by their DOM key values ("ArrowLeft", " ", "a");
// click(x, y) in CSS pixels of the viewport; where the engine's driver sends touches (a tab opened
// with `touch`, in Chromium and Firefox) tap(x, y), touchStart(x, y), touchMove(x, y) and
// touchEnd(); stroke(pointerType, points), a mouse ('mouse') or, in Chromium alone, a pen ('pen')
// put down at the first point, drawn through the others and lifted; screenshot({ x, y, width, height }) as the screen shows that rectangle, or the
// whole viewport without one, in device pixels ({ width, height, rgb(x, y) }); errors(), the
// uncaught errors and console errors the page has had; messages(), all it wrote to its console,
// as "type: text"; title(); lookAway(), the player turned to something else: another tab in front
// where puppeteer drives the engine, another window taking the keys in WebKit; lookBack(), the
// tab in front and taking the keys again; close(). Where puppeteer drives it, `page` is its puppeteer page, setViewport({ width, height,
// scale, touch }) changes the window in place, bringToFront() puts it in front of the browser's
// other tabs, and in Chromium devtools() opens a DevTools session on it.
import { createServer } from 'node:http';
import { readFile, mkdtemp, rm } from 'node:fs/promises';
import { tmpdir } from 'node:os';
import path from 'node:path';
import { createRequire } from 'node:module';
import { gzipSync, inflateSync } from 'node:zlib';

// The content security policy the site plays under, and needs no more than, as a strict host
// sends it (docs/browser.md).
export const kStrictPolicy = "default-src 'self'; script-src 'self' 'wasm-unsafe-eval'";

const kTypes = {
  '.html': 'text/html; charset=utf-8',
  '.css': 'text/css',
  '.js': 'text/javascript',
  '.wasm': 'application/wasm',
  '.ttf': 'font/ttf',
  '.woff2': 'font/woff2',
  '.ico': 'image/x-icon',
  '.png': 'image/png',
  '.webmanifest': 'application/manifest+json',
  '.txt': 'text/plain; charset=utf-8',
};

// out: a static server of `root` on a free port of the loopback address, or on `port`, such as
// that of one stopped before; `url` is its address.
// in: `under`, the sub-path the site lies under ('/' for none); `headers(name, request)`, the
// headers to send with the file of that name (such as '/grevo.js'), asked for by that request
// (node's IncomingMessage), beside and over the usual ones, or null
// to answer that there is no such file; it may return a promise, which holds the file back until
// it settles; `compress` true to send every file but the fonts gzip-compressed to a browser that
// takes it, as most hosts do; `requests`, if given, gets the path of each request; `rewrite(name,
// body)`, if given, returns the body to send in place of the file's.
export async function serve(root, {
  under = '/', headers = () => ({}), compress = false, port = 0, requests = null, rewrite = null,
} = {}) {
  const server = createServer(async (request, response) => {
    const pathname = decodeURIComponent(new URL(request.url, 'http://x').pathname);
    requests?.push(pathname);
    if (!pathname.startsWith(under)) {
      response.writeHead(404).end();
      return;
    }
    const name = '/' + pathname.slice(under.length);
    const file = path.join(root, name.endsWith('/') ? name + 'index.html' : name);
    if (!file.startsWith(root)) {
      response.writeHead(403).end();
      return;
    }
    try {
      let body = await readFile(file);
      if (rewrite) body = rewrite(name, body);
      const extra = await headers(name, request);
      if (extra === null) throw new Error(`${name} is held to be missing`);
      const type = kTypes[path.extname(file)] ?? 'application/octet-stream';
      const gzip = compress && !type.startsWith('font/') &&
        /\bgzip\b/.test(request.headers['accept-encoding'] ?? '');
      if (gzip) body = gzipSync(body, { level: 9 });
      // The length of what is sent, as a static server says it: a body cut short by `rewrite` is
      // then whole as far as the browser can tell.
      response.writeHead(200, {
        'Content-Type': type,
        'Content-Length': body.length,
        'Cache-Control': 'no-store',
        ...(gzip ? { 'Content-Encoding': 'gzip' } : {}),
        ...extra,
      });
      response.end(body);
    } catch {
      response.writeHead(404).end();
    }
  });
  await new Promise((resolve) => server.listen(port, '127.0.0.1', resolve));
  return {
    url: `http://127.0.0.1:${server.address().port}${under}`,
    // Stopped at once, as a network that goes: the browser's idle connections are not waited for.
    close: () => new Promise((resolve) => {
      server.close(resolve);
      server.closeAllConnections();
    }),
  };
}

// out: puppeteer-core as the build installed it, in its own tree and never in the sources:
// GREVO_NODE_MODULES names that node_modules folder.
function driver() {
  const modules = process.env.GREVO_NODE_MODULES;
  if (!modules) {
    throw new Error('GREVO_NODE_MODULES must name the browser driver that a native build ' +
      'installs, such as build/default/tests/web/driver/node_modules');
  }
  return createRequire(path.join(path.resolve(modules), 'package.json'))('puppeteer-core');
}

// out: `browser`, whose close() also removes the fresh profile it ran in.
function removingProfile(browser, profile) {
  const close = browser.close.bind(browser);
  browser.close = async () => {
    await close();
    await rm(profile, { recursive: true, force: true });
  };
  return browser;
}

// out: Debian's Chromium, headless, with nothing of its own on the network.
// in: `env`, the environment it runs in, if not this process's; `flags`, more command-line flags.
export async function launch({ env, flags = [] } = {}) {
  const profile = await mkdtemp(path.join(tmpdir(), 'grevo-chromium-'));
  const args = [
    '--headless',
    '--disable-gpu',
    '--disable-quic',
    '--no-first-run',
    '--disable-background-networking',
    '--disable-component-update',
    '--disable-sync',
    `--user-data-dir=${profile}`,
    ...flags,
  ];
  // Chromium's sandbox refuses to run as root; as anybody else it stays on.
  if (process.getuid() === 0) args.push('--no-sandbox');
  const browser = await driver().launch({
    executablePath: process.env.GREVO_CHROMIUM ?? '/usr/bin/chromium',
    headless: true,
    args,
    ignoreDefaultArgs: ['--headless=new'],
    protocolTimeout: 120_000,
    ...(env ? { env } : {}),
  });
  return removingProfile(browser, profile);
}

// out: Debian's Firefox ESR, headless, over WebDriver BiDi. Firefox runs as root too, in a fresh
// profile that puppeteer fills with its prefs for automation.
// in: `env`, the environment it runs in, if not this process's; `flags`, more command-line flags.
export async function launchFirefox({ env, flags = [] } = {}) {
  const profile = await mkdtemp(path.join(tmpdir(), 'grevo-firefox-'));
  const browser = await driver().launch({
    browser: 'firefox',
    executablePath: process.env.GREVO_FIREFOX ?? '/usr/bin/firefox-esr',
    headless: true,
    userDataDir: profile,
    args: flags,
    protocolTimeout: 120_000,
    ...(env ? { env } : {}),
  });
  return removingProfile(browser, profile);
}

// out: puppeteer's viewport for a window of that size and ratio; one with `touch` is a phone's,
// which a mobile browser lays out at the width the page asks for.
function viewport({ width, height, scale, touch }) {
  return { width, height, deviceScaleFactor: scale, hasTouch: touch, isMobile: touch };
}

// A tab of the driver above in a browser that puppeteer drives.
class PuppeteerTab {
  constructor(engine, page) {
    this.engine = engine;
    this.page = page;
    this.pageErrors = [];
    this.consoleMessages = [];
    page.on('pageerror', (error) => this.pageErrors.push(error.message));
    page.on('console', (message) => {
      if (message.type() === 'error') this.pageErrors.push(message.text());
      this.consoleMessages.push(`${message.type()}: ${message.text()}`);
    });
  }

  async goto(url) {
    await this.page.goto(url);
  }

  evaluate(fn, ...args) {
    return this.page.evaluate(fn, ...args);
  }

  async waitFor(predicate, { timeout }, ...args) {
    await this.page.waitForFunction(predicate, { timeout, polling: 10 }, ...args);
  }

  press(key) {
    return this.page.keyboard.press(key);
  }

  down(key) {
    return this.page.keyboard.down(key);
  }

  up(key) {
    return this.page.keyboard.up(key);
  }

  click(x, y) {
    return this.page.mouse.click(x, y);
  }

  tap(x, y) {
    return this.page.touchscreen.tap(x, y);
  }

  touchStart(x, y) {
    return this.page.touchscreen.touchStart(x, y);
  }

  touchMove(x, y) {
    return this.page.touchscreen.touchMove(x, y);
  }

  touchEnd() {
    return this.page.touchscreen.touchEnd();
  }

  async stroke(pointerType, points) {
    const [first, ...rest] = points;
    if (pointerType === 'mouse') {
      await this.page.mouse.move(first.x, first.y);
      await this.page.mouse.down();
      for (const { x, y } of rest) await this.page.mouse.move(x, y);
      await this.page.mouse.up();
      return;
    }
    if (pointerType !== 'pen' || this.engine !== 'chromium') {
      throw new Error(`no ${pointerType} in ${this.engine}`);
    }
    // DevTools' input takes a pen as a mouse event of the pen's pointer type.
    const devtools = await this.devtools();
    const send = (type, { x, y }, buttons) => devtools.send('Input.dispatchMouseEvent',
      { type, x, y, button: 'left', buttons, clickCount: 1, pointerType: 'pen', force: 0.5 });
    try {
      await send('mousePressed', first, 1);
      for (const point of rest) await send('mouseMoved', point, 1);
      await send('mouseReleased', rest.at(-1) ?? first, 0);
    } finally {
      await devtools.detach();
    }
  }

  // The window changed as a phone turned over or moved to another screen: its size, its ratio.
  setViewport({ width, height, scale, touch = false }) {
    return this.page.setViewport(viewport({ width, height, scale, touch }));
  }

  bringToFront() {
    return this.page.bringToFront();
  }

  // Another tab of the same browser comes to the front: this one is hidden and loses the focus.
  async lookAway() {
    this.other = await this.page.browser().newPage();
    await this.other.bringToFront();
  }

  async lookBack() {
    await this.page.bringToFront();
    await this.other?.close();
    this.other = null;
  }

  // in: a rectangle of the viewport in CSS pixels, or none for the whole of it.
  async screenshot(clip) {
    const png = await this.page.screenshot({ clip, captureBeyondViewport: false });
    return decodePng(Buffer.from(png));
  }

  async errors() {
    return [...this.pageErrors];
  }

  async messages() {
    return [...this.consoleMessages];
  }

  title() {
    return this.page.title();
  }

  devtools() {
    if (this.engine !== 'chromium') throw new Error(`no DevTools session in ${this.engine}`);
    return this.page.createCDPSession();
  }

  close() {
    return this.page.close();
  }
}

// out: the engine-neutral browser over a browser that puppeteer drives.
function neutral(engine, browser) {
  return {
    engine,
    puppeteer: browser,
    async newTab(size) {
      const tab = new PuppeteerTab(engine, await browser.newPage());
      await tab.setViewport(size);
      return tab;
    },
    close: () => browser.close(),
  };
}

// out: the engine-neutral browser of `engine`: chromium, firefox or webkit.
// in: `env` and `flags` as launch() takes them; WebKit takes `env` only.
export async function launchEngine(engine, { env, flags = [] } = {}) {
  if (engine === 'chromium') return neutral(engine, await launch({ env, flags }));
  if (engine === 'firefox') return neutral(engine, await launchFirefox({ env, flags }));
  if (engine === 'webkit') return (await import('./webkit.mjs')).launchWebKit({ env });
  throw new Error(`no engine called ${engine}`);
}

export const kEngine = process.env.GREVO_ENGINE ?? 'chromium';

// out: whether `engine` can show a page at the device pixel ratio `scale`: WebKitGTK takes its
// scale from GTK, which has whole numbers only.
export function scaleAvailable(engine, scale) {
  return engine !== 'webkit' || Number.isInteger(scale);
}

// out: whether the driver of `engine` can touch the page: WebKitWebDriver sends a touch as the
// mouse.
export function touchAvailable(engine) {
  return engine !== 'webkit';
}

// out: whether a page in `engine` sees a touch screen where the driver can touch it: headless
// Firefox takes the driver's touches but shows the page no touch screen, so there the page keeps
// what it has for a mouse.
export function touchScreenShown(engine) {
  return engine === 'chromium';
}

// out: whether the driver of `engine` can draw with a pen on the page: DevTools' input alone.
export function penAvailable(engine) {
  return engine === 'chromium';
}

// The site under test, served, and a browser of `engine` to open it in; the other options go to
// serve() and launchEngine().
export async function openSite(site, { engine = kEngine, ...options } = {}) {
  const server = await serve(path.resolve(site), options);
  const browser = await launchEngine(engine, options);
  return {
    server,
    browser,
    async close() {
      await browser.close();
      await server.close();
    },
  };
}

// in: a PNG with 8 bits per channel, RGB or RGBA, not interlaced.
// out: { width, height, rgb(x, y) } with rgb as [r, g, b].
export function decodePng(png) {
  let offset = 8;
  let width = 0;
  let height = 0;
  let channels = 0;
  const data = [];
  while (offset < png.length) {
    const length = png.readUInt32BE(offset);
    const type = png.toString('latin1', offset + 4, offset + 8);
    const body = png.subarray(offset + 8, offset + 8 + length);
    if (type === 'IHDR') {
      width = body.readUInt32BE(0);
      height = body.readUInt32BE(4);
      if (body[8] !== 8 || (body[9] !== 2 && body[9] !== 6) || body[12] !== 0) {
        throw new Error('decodePng: only 8-bit RGB or RGBA, not interlaced');
      }
      channels = body[9] === 6 ? 4 : 3;
    } else if (type === 'IDAT') {
      data.push(body);
    }
    offset += 12 + length;
  }
  const raw = inflateSync(Buffer.concat(data));
  const stride = width * channels;
  const pixels = Buffer.alloc(height * stride);
  for (let y = 0; y < height; ++y) {
    const filter = raw[y * (stride + 1)];
    const line = raw.subarray(y * (stride + 1) + 1, (y + 1) * (stride + 1));
    for (let i = 0; i < stride; ++i) {
      const left = i >= channels ? pixels[y * stride + i - channels] : 0;
      const up = y > 0 ? pixels[(y - 1) * stride + i] : 0;
      const upLeft = y > 0 && i >= channels ? pixels[(y - 1) * stride + i - channels] : 0;
      let value = line[i];
      if (filter === 1) value += left;
      else if (filter === 2) value += up;
      else if (filter === 3) value += (left + up) >> 1;
      else if (filter === 4) {
        const p = left + up - upLeft;
        const pa = Math.abs(p - left);
        const pb = Math.abs(p - up);
        const pc = Math.abs(p - upLeft);
        value += pa <= pb && pa <= pc ? left : pb <= pc ? up : upLeft;
      }
      pixels[y * stride + i] = value & 255;
    }
  }
  return {
    width,
    height,
    rgb(x, y) {
      const at = y * stride + x * channels;
      return [pixels[at], pixels[at + 1], pixels[at + 2]];
    },
  };
}
