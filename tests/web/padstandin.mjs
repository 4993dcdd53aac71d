// What the pads' tests put into the page before its own scripts: gamepads that the test connects,
// moves and disconnects in place of navigator.getGamepads(), and the page's clock, which the test
// holds once the page has loaded and then runs by hand (timeouts and animation frames alike), so
// that a level plays the same way in every engine and on a loaded machine; and whether the page
// is hidden, or in sight with another window in the focus.

// Runs in the page, as the first script of its head. `window.padStandIn` is the test's handle.
function standIn() {
  const real = {
    now: performance.now.bind(performance),
    setTimeout: window.setTimeout.bind(window),
    clearTimeout: window.clearTimeout.bind(window),
    requestAnimationFrame: window.requestAnimationFrame.bind(window),
    cancelAnimationFrame: window.cancelAnimationFrame.bind(window),
  };
  const kFrame = 16;
  let held = null;  // the clock once held, in ms of the page
  let nextFrame = 0;
  let nextId = 1;
  const timeouts = new Map();
  const frames = new Map();
  const counts = { getGamepads: 0, frames: 0 };
  const pads = [];

  performance.now = () => (held === null ? real.now() : held);
  window.setTimeout = (fn, ms = 0, ...args) => {
    if (held === null) return real.setTimeout(fn, ms, ...args);
    const id = 1e9 + nextId++;
    timeouts.set(id, { due: held + Math.max(0, Number(ms) || 0), run: () => fn(...args) });
    return id;
  };
  window.clearTimeout = (id) => {
    if (!timeouts.delete(id)) real.clearTimeout(id);
  };
  window.requestAnimationFrame = (fn) => {
    ++counts.frames;
    if (held === null) return real.requestAnimationFrame(fn);
    const id = 1e9 + nextId++;
    frames.set(id, fn);
    return id;
  };
  window.cancelAnimationFrame = (id) => {
    if (!frames.delete(id)) real.cancelAnimationFrame(id);
  };
  Object.defineProperty(navigator, 'getGamepads', {
    configurable: true,
    value: () => {
      ++counts.getGamepads;
      return pads.slice();
    },
  });

  const tell = (type, pad) => {
    const event = new Event(type);
    Object.defineProperty(event, 'gamepad', { value: pad });
    window.dispatchEvent(event);
  };

  // The next timeout due by `end`, or the next frame, whichever comes first; timeouts before a
  // frame at the same time.
  const step = (end) => {
    let first = null;
    for (const [id, timeout] of timeouts) {
      if (timeout.due <= end && (first === null || timeout.due < first[1].due)) first = [id, timeout];
    }
    if (first !== null && first[1].due <= nextFrame) {
      timeouts.delete(first[0]);
      held = Math.max(held, first[1].due);
      first[1].run();
      return true;
    }
    if (nextFrame > end) return false;
    held = nextFrame;
    nextFrame += kFrame;
    const due = [...frames.values()];
    frames.clear();
    for (const fn of due) fn(held);
    return true;
  };

  window.padStandIn = {
    counts,
    hold() {
      held = real.now();
      nextFrame = held + kFrame;
    },
    // Runs the held clock on by `ms`, each timeout and frame at its time.
    advance(ms) {
      const end = held + ms;
      while (step(end));
      held = end;
    },
    // in: the pad's index, its mapping ('standard' or ''), how many buttons and axes it has.
    connect(index, { mapping = 'standard', buttons = 17, axes = 4 } = {}) {
      const pad = {
        id: `stand-in ${index}`, index, mapping, connected: true, timestamp: held ?? 0,
        buttons: Array.from({ length: buttons }, () => ({ pressed: false, touched: false, value: 0 })),
        axes: new Array(axes).fill(0),
      };
      pads[index] = pad;
      tell('gamepadconnected', pad);
    },
    // in: the buttons pressed by index, the values of the axes from 0 on.
    set(index, { pressed = [], axes = [] } = {}) {
      const pad = pads[index];
      pad.buttons.forEach((button, i) => {
        button.pressed = pressed.includes(i);
        button.value = button.pressed ? 1 : 0;
      });
      axes.forEach((value, i) => {
        if (i < pad.axes.length) pad.axes[i] = value;
      });
    },
    // The page hidden, as behind another tab, or shown again.
    setHidden(hidden) {
      Object.defineProperty(document, 'hidden', { configurable: true, get: () => hidden });
      document.dispatchEvent(new Event('visibilitychange'));
    },
    // The page's window losing the focus to another window while it stays in sight, or taking
    // it back, as the engine tells it: the window's blur or focus, and document.hasFocus().
    setFocused(focused) {
      Object.defineProperty(document, 'hasFocus', { configurable: true, value: () => focused });
      window.dispatchEvent(new FocusEvent(focused ? 'focus' : 'blur'));
    },
    disconnect(index) {
      const pad = pads[index];
      pad.connected = false;
      pads[index] = null;
      tell('gamepaddisconnected', pad);
    },
  };
}

// The browser's standard layout's buttons, as the tests press them.
export const kSouth = 0;
export const kStart = 9;
export const kPadDown = 13;
export const kPadLeft = 14;
export const kPadRight = 15;

// out: the page's HTML with the stand-in as the first script of its head.
export function withStandIn(html) {
  const text = html.toString();
  return Buffer.from(text.replace('<head>', `<head>\n<script>(${standIn})();</script>`));
}
