// WebKit for the web tests: WebKitGTK's MiniBrowser, driven by Debian's WebKitWebDriver over the
// plain W3C WebDriver protocol (JSON over HTTP, which node's fetch speaks, so no client library),
// on an Xvfb display of its own, since WebKitGTK has no headless mode. Each tab is a display, a
// driver and a browser of its own: the device scale is the process's GDK_SCALE, the window has
// the display's keyboard focus to itself, and every tab starts with an empty profile.
import { execFile, spawn } from 'node:child_process';
import { mkdtemp, rm } from 'node:fs/promises';
import { createServer } from 'node:net';
import { tmpdir } from 'node:os';
import path from 'node:path';
import { fileURLToPath } from 'node:url';
import { decodePng } from './browser.mjs';

const kMiniBrowser = process.env.GREVO_MINIBROWSER
  ?? '/usr/lib/x86_64-linux-gnu/webkit2gtk-4.1/MiniBrowser';
const kClaimedXvfb = fileURLToPath(new URL('../e2e/claimed-xvfb', import.meta.url));
// A loaded machine may take a while to start a browser or run a script; none of these is a
// measurement.
const kDeadline = 120_000;
const kStartDeadline = 60_000;

// The WebDriver key values of the keys the tests press, by their DOM key values; a printable
// key is its own.
const kKeys = {
  ArrowLeft: '\uE012', ArrowUp: '\uE013', ArrowRight: '\uE014', ArrowDown: '\uE015',
  Tab: '\uE004', Enter: '\uE007', Shift: '\uE008', Control: '\uE009', Alt: '\uE00A',
  Meta: '\uE03D',
};
const keyValue = (key) => kKeys[key] ?? key;

// out: the number of an Xvfb display started for us, large enough for a tab at scale 2, and a
// way to stop it. The end-to-end tests' wrapper claims a number no parallel test's server holds
// and writes it to the descriptor we give once the server takes connections.
async function startXvfb() {
  const server = spawn(kClaimedXvfb,
    ['3', '-screen', '0', '3200x2400x24', '-nolisten', 'tcp'],
    { stdio: ['ignore', 'ignore', 'pipe', 'pipe'] });
  let log = '';
  server.stderr.on('data', (chunk) => { log += chunk; });
  const display = await new Promise((resolve, reject) => {
    let text = '';
    server.stdio[3].on('data', (chunk) => {
      text += chunk;
      if (text.includes('\n')) resolve(`:${text.trim()}`);
    });
    server.on('exit', (code) => reject(new Error(`Xvfb exited with ${code}: ${log}`)));
    server.on('error', reject);
  });
  return {
    display,
    close: () => stop(server),
  };
}

// out: once the process has ended, however it ended; a process that has is not signalled again.
// `group`: the process leads a group of its own, which ends with it.
function stop(child, { group = false } = {}) {
  return new Promise((resolve) => {
    if (child.exitCode !== null || child.signalCode !== null) {
      resolve();
      return;
    }
    child.once('exit', resolve);
    if (group) process.kill(-child.pid, 'SIGTERM');
    else child.kill();
  });
}

function freePort() {
  return new Promise((resolve, reject) => {
    const probe = createServer();
    probe.on('error', reject);
    probe.listen(0, '127.0.0.1', () => {
      const { port } = probe.address();
      probe.close(() => resolve(port));
    });
  });
}

// One WebDriver session: a WebKitWebDriver process and the MiniBrowser it starts.
class Session {
  // in: `base`, the environment the browser runs in, beside what its display and profile need.
  static async start(display, scale, base) {
    if (!Number.isInteger(scale)) {
      throw new Error(`WebKitGTK scales by whole numbers only, not ${scale}`);
    }
    // The free port we found may be taken by another program before the driver listens there,
    // and a browser that cannot start leaves the driver waiting: a few fresh tries, each told.
    for (let attempt = 1; ; ++attempt) {
      const session = await Session.spawn(display, scale, base, await freePort());
      try {
        await session.connect();
        return session;
      } catch (error) {
        await session.close();
        const failure = `${error.message}\n${session.log.join('')}`;
        if (attempt === 3) throw new Error(failure);
        console.error(`WebKit did not start, trying again: ${failure}`);
      }
    }
  }

  static async spawn(display, scale, base, port) {
    const profile = await mkdtemp(path.join(tmpdir(), 'grevo-webkit-'));
    // The browser's caches, data and settings go into the fresh profile, as root or not.
    const env = {
      ...base,
      DISPLAY: display,
      GDK_SCALE: String(scale),
      HOME: profile,
      XDG_CACHE_HOME: path.join(profile, 'cache'),
      XDG_CONFIG_HOME: path.join(profile, 'config'),
      XDG_DATA_HOME: path.join(profile, 'data'),
      // Mesa's shader cache would go on writing into the profile while it is being removed.
      MESA_SHADER_CACHE_DISABLE: 'true',
    };
    // On our Xvfb, whatever desktop the tests were started from.
    env.GDK_BACKEND = 'x11';
    delete env.WAYLAND_DISPLAY;
    // In a process group of its own, so that the browser and its helpers can be ended with the
    // driver where the session cannot be closed.
    const driver = spawn('WebKitWebDriver', [`--port=${port}`],
      { env, stdio: ['ignore', 'pipe', 'pipe'], detached: true });
    const session = new Session(`http://127.0.0.1:${port}`, driver, profile);
    driver.stdout.on('data', (chunk) => session.log.push(String(chunk)));
    driver.stderr.on('data', (chunk) => session.log.push(String(chunk)));
    return session;
  }

  // Waits for the driver to listen, then opens the session and its browser; each takes a second
  // or two.
  async connect() {
    for (const deadline = Date.now() + kStartDeadline; ;) {
      if (this.driver.exitCode !== null || this.driver.signalCode !== null) {
        throw new Error('WebKitWebDriver exited');
      }
      const ready = await fetch(`${this.base}/status`, { signal: AbortSignal.timeout(5000) })
        .then((r) => r.json()).catch(() => null);
      if (ready?.value?.ready) break;
      if (Date.now() > deadline) throw new Error('WebKitWebDriver did not start');
      await new Promise((resolve) => setTimeout(resolve, 50));
    }
    const created = await this.send('POST', '/session', {
      capabilities: {
        alwaysMatch: {
          'webkitgtk:browserOptions': { binary: kMiniBrowser, args: ['--automation'] },
          timeouts: { script: kDeadline, pageLoad: kDeadline, implicit: 0 },
        },
      },
    }, kStartDeadline);
    this.path = `/session/${created.sessionId}`;
  }

  constructor(base, driver, profile) {
    this.base = base;
    this.driver = driver;
    this.profile = profile;
    // What the driver and the browser write, for the message when they fail.
    this.log = [];
    this.path = '';
  }

  // out: the command's value; a WebDriver error is thrown with its message. No command may hang
  // the test: the browser's own deadlines are shorter than `timeout`.
  async send(method, command, body, timeout = kDeadline + 10_000) {
    const response = await fetch(`${this.base}${command}`, {
      method,
      signal: AbortSignal.timeout(timeout),
      headers: { 'Content-Type': 'application/json; charset=utf-8' },
      body: body === undefined ? undefined : JSON.stringify(body),
    }).catch((error) => {
      throw new Error(`WebDriver ${method} ${command}: no answer (${error.message})`);
    });
    const { value } = await response.json();
    if (!response.ok) {
      throw new Error(`WebDriver ${method} ${command}: ${value?.error}: ${value?.message}`);
    }
    return value;
  }

  command(method, command, body) {
    return this.send(method, `${this.path}${command}`, body);
  }

  // The driver closes the browser with the session; where it cannot, the browser ends with the
  // driver's process group.
  async close() {
    const closed = this.path !== ''
      && await this.send('DELETE', this.path, undefined, 10_000).then(() => true, () => false);
    await stop(this.driver, { group: !closed });
    await rm(this.profile, { recursive: true, force: true, maxRetries: 20 });
  }
}

// In the page: collects uncaught errors and console errors, and all the console is told, from now
// on, where the tab reads them.
function collectErrors() {
  if (window.grevoTestErrors) return;
  const errors = [];
  const messages = [];
  window.grevoTestErrors = errors;
  window.grevoTestMessages = messages;
  window.addEventListener('error', (event) => errors.push(event.message));
  window.addEventListener('unhandledrejection', (event) => errors.push(String(event.reason)));
  for (const type of ['log', 'info', 'warn', 'error', 'debug']) {
    const write = console[type].bind(console);
    console[type] = (...args) => {
      const text = args.map(String).join(' ');
      if (type === 'error') errors.push(text);
      messages.push(`${type === 'warn' ? 'warning' : type}: ${text}`);
      write(...args);
    };
  }
}

// A tab of the engine-neutral driver (see browser.mjs) in WebKit.
class WebKitTab {
  constructor(session, xvfb, scale) {
    this.engine = 'webkit';
    this.session = session;
    this.xvfb = xvfb;
    this.scale = scale;
  }

  // The browser's window takes the keyboard focus, as the window a player looks at has it: the
  // page then has the focus (document.hasFocus()) and Tab moves it as it would. There is no
  // window manager to give it, so xdotool sets it.
  async focus() {
    await new Promise((resolve, reject) => {
      execFile('xdotool', ['search', '--sync', '--onlyvisible', '--class', 'MiniBrowser',
        'windowfocus', '--sync'], { env: { ...process.env, DISPLAY: this.xvfb.display },
        timeout: kStartDeadline }, (error) => (error ? reject(error) : resolve()));
    });
    await this.waitFor(() => document.hasFocus(), { timeout: kStartDeadline });
  }

  // The display's keyboard focus goes to its root window, as it goes to another window: the
  // browser's window loses it; it stays in sight, with no window manager to cover it.
  async lookAway() {
    const env = { ...process.env, DISPLAY: this.xvfb.display };
    const root = await new Promise((resolve, reject) => {
      execFile('xwininfo', ['-root'], { env, timeout: kStartDeadline }, (error, stdout) =>
        (error ? reject(error) : resolve(/Window id: (0x[0-9a-f]+)/.exec(stdout)[1])));
    });
    await new Promise((resolve, reject) => {
      execFile('xdotool', ['windowfocus', root], { env, timeout: kStartDeadline },
        (error) => (error ? reject(error) : resolve()));
    });
    await this.waitFor(() => !document.hasFocus(), { timeout: kStartDeadline });
  }

  lookBack() {
    return this.focus();
  }

  // WebDriver sets the size of the browser's window: its inner part is what is left beside the
  // toolbar, measured once.
  async resize(width, height) {
    await this.session.command('POST', '/window/rect', { width, height });
    const inner = await this.evaluate(() => [innerWidth, innerHeight]);
    await this.session.command('POST', '/window/rect',
      { width: 2 * width - inner[0], height: 2 * height - inner[1] });
  }

  // Navigation returns once the page's load event has fired; errors count from there on.
  async goto(url) {
    await this.session.command('POST', '/url', { url });
    await this.evaluate(collectErrors);
  }

  // in: a function and its arguments, which must survive JSON. out: its result, awaited in the
  // page; typed arrays come back as arrays.
  evaluate(fn, ...args) {
    return this.run(String(fn), args);
  }

  // in: a predicate of the page's state and its arguments. out: once it holds, polled in the page
  // every 10 ms, within `timeout` ms.
  async waitFor(predicate, { timeout }, ...args) {
    const poll = `(...args) => new Promise((resolve) => {
      const end = performance.now() + ${Number(timeout)};
      (function poll() {
        if ((${predicate})(...args)) resolve(true);
        else if (performance.now() > end) resolve(false);
        else setTimeout(poll, 10);
      })();
    })`;
    if (!(await this.run(poll, args))) {
      throw new Error(`waited ${timeout} ms in vain for ${predicate}`);
    }
  }

  // The function's source goes into the script itself: a page under a strict policy may not
  // compile strings. The result comes back as JSON text, since WebDriver's own copy of an object
  // loses the order of its keys.
  async run(source, args) {
    const script = `const done = arguments[arguments.length - 1];
      const plain = (key, value) => ArrayBuffer.isView(value) ? Array.from(value) : value;
      Promise.resolve().then(() => (${source}).apply(null, Array.from(arguments).slice(0, -1)))
        .then((value) => done({ json: JSON.stringify({ value }, plain) }),
              (error) => done({ error: String(error && error.stack || error) }));`;
    const result = await this.session.command('POST', '/execute/async', { script, args });
    if (result.error !== undefined) throw new Error(`in the page: ${result.error}`);
    return JSON.parse(result.json).value;
  }

  keys(actions) {
    return this.session.command('POST', '/actions',
      { actions: [{ type: 'key', id: 'keyboard', actions }] });
  }

  press(key) {
    const value = keyValue(key);
    return this.keys([{ type: 'keyDown', value }, { type: 'keyUp', value }]);
  }

  down(key) {
    return this.keys([{ type: 'keyDown', value: keyValue(key) }]);
  }

  up(key) {
    return this.keys([{ type: 'keyUp', value: keyValue(key) }]);
  }

  click(x, y) {
    return this.session.command('POST', '/actions', {
      actions: [{
        type: 'pointer', id: 'mouse', parameters: { pointerType: 'mouse' },
        actions: [
          { type: 'pointerMove', origin: 'viewport', x: Math.round(x), y: Math.round(y) },
          { type: 'pointerDown', button: 0 },
          { type: 'pointerUp', button: 0 },
        ],
      }],
    });
  }

  stroke(pointerType, points) {
    if (pointerType !== 'mouse') throw new Error(`no ${pointerType} in webkit`);
    const to = ({ x, y }) =>
      ({ type: 'pointerMove', origin: 'viewport', x: Math.round(x), y: Math.round(y) });
    const [first, ...rest] = points;
    return this.session.command('POST', '/actions', {
      actions: [{
        type: 'pointer', id: 'mouse', parameters: { pointerType: 'mouse' },
        actions: [to(first), { type: 'pointerDown', button: 0 }, ...rest.map(to),
          { type: 'pointerUp', button: 0 }],
      }],
    });
  }

  // out: the rectangle of CSS pixels as the screen shows it, or the whole viewport without one,
  // in device pixels.
  async screenshot(clip) {
    const png = Buffer.from(await this.session.command('GET', '/screenshot'), 'base64');
    const whole = decodePng(png);
    if (!clip) return whole;
    const { x, y, width, height } = clip;
    const left = Math.round(x * this.scale);
    const top = Math.round(y * this.scale);
    return {
      width: Math.min(Math.round(width * this.scale), whole.width - left),
      height: Math.min(Math.round(height * this.scale), whole.height - top),
      rgb: (px, py) => whole.rgb(left + px, top + py),
    };
  }

  errors() {
    return this.evaluate(() => [...(window.grevoTestErrors ?? [])]);
  }

  messages() {
    return this.evaluate(() => [...(window.grevoTestMessages ?? [])]);
  }

  title() {
    return this.session.command('GET', '/title');
  }

  async close() {
    await this.session.close();
    await this.xvfb.close();
  }
}

// out: the engine-neutral browser (see browser.mjs) for WebKit.
// in: `env`, the environment its browsers run in, if not this process's.
export async function launchWebKit({ env = process.env } = {}) {
  const tabs = new Set();
  return {
    engine: 'webkit',
    async newTab({ width, height, scale, touch = false }) {
      if (touch) throw new Error('WebKitWebDriver sends touches as the mouse');
      const xvfb = await startXvfb();
      const session = await Session.start(xvfb.display, scale, env).catch(async (error) => {
        await xvfb.close();
        throw error;
      });
      const tab = new WebKitTab(session, xvfb, scale);
      tabs.add(tab);
      const close = tab.close.bind(tab);
      tab.close = async () => {
        tabs.delete(tab);
        await close();
      };
      try {
        await tab.resize(width, height);
        await tab.focus();
      } catch (error) {
        await tab.close();
        throw error;
      }
      return tab;
    },
    async close() {
      for (const tab of [...tabs]) await tab.close();
    },
  };
}
