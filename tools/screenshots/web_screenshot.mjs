// Takes the README's pictures of the game in a browser with the browser tests' own Chromium: the
// page in a tab in play, after a scripted way round the field with its trail, obstacles and
// score, in a desktop browser's tab and on a phone in landscape, where the stage is shrunk to
// fit, run in DevTools' virtual time from its first moment so that every run draws the same
// pictures; and the game's start screen in an app window, Chromium's app mode, which has no
// browser bars and the display mode of an installed app (headless Chromium installs no app).
//
// Usage: node tools/screenshots/web_screenshot.mjs SITE_DIR OUT_DIR
// writes OUT_DIR/screenshot-web.png, OUT_DIR/screenshot-phone.png and OUT_DIR/screenshot-app.png,
// with the browser driver that GREVO_NODE_MODULES names, as a native build installs it
// (build/default/tests/web/driver/node_modules).
import { mkdir, writeFile } from 'node:fs/promises';
import path from 'node:path';
import { launch, openSite, serve } from '../../tests/web/browser.mjs';
import { GamePage, kDown, kLeft, kRight, kStage, kStartCell, kUp }
  from '../../tests/web/gamepage.mjs';

// Key code and index step of each direction, clockwise from right.
const kToRight = [kRight, 1];
const kToDown = [kDown, 100];
const kToLeft = [kLeft, -1];
const kToUp = [kUp, -100];
const kClockwise = [kToRight, kToDown, kToLeft, kToUp];

// A way round the field from the start cell that leaves the middle open: [direction, advances].
const kWay = [[kToRight, 60], [kToUp, 14], [kToLeft, 65], [kToDown, 32],
  [kToRight, 75], [kToUp, 28], [kToLeft, 6], [kToDown, 14]];

const [site, out] = process.argv.slice(2);
if (!site || !out) {
  console.error('usage: node tools/screenshots/web_screenshot.mjs SITE_DIR OUT_DIR');
  process.exit(2);
}

// out: the page in `browser`, opened with `screen`, after the scripted way.
async function play(browser, url, screen) {
  const game = await GamePage.open(browser, url, { ...screen, virtualTime: true });
  const isGreen = (cells, cell) => cells[3 * cell] === 0 && cells[3 * cell + 1] === 255;
  let head = kStartCell;
  let facing = null;
  let advances = 0;
  let start = 0;
  // One advance: the key if it turns the line (the first one starts it), then the tick.
  const advance = async (direction) => {
    if (direction !== facing) await game.press(direction[0]);
    if (advances === 0) start = await game.now();
    facing = direction;
    head += direction[1];
    advances += 1;
    await game.advanceTo(start + 50 * advances + 25);
  };
  for (const [direction, count] of kWay) {
    for (let i = 0; i < count; ++i) {
      const cells = await game.evaluate(() => Module.cellColours());
      if (isGreen(cells, head + direction[1])) {
        // An obstacle right ahead: one step aside, the clockwise side when it is free.
        const turn = kClockwise.indexOf(direction);
        const clockwise = kClockwise[(turn + 1) % 4];
        const anticlockwise = kClockwise[(turn + 3) % 4];
        await advance(isGreen(cells, head + clockwise[1]) ? anticlockwise : clockwise);
      }
      await advance(direction);
    }
  }
  if (!(await game.controls()).labels.Lblscore1.shown ||
      !(await game.evaluate(() => document.getElementById('Cmd1').hidden))) {
    throw new Error('the scripted game crashed; change its way');
  }
  return game;
}

// out: a screenshot of the page in `game`, as `options` ask, once the page has shown the screen
// it has drawn. With its clock paused, a page was seen on a busy machine never to show its last
// drawing, and the screenshot to wait for it for good; so the clock runs on by a millisecond at a
// time, up to 20 ms, short of the next tick 25 ms on, until the screenshot comes.
async function screenshot(game, options) {
  let taken = false;
  const shot = game.page.screenshot({ ...options, captureBeyondViewport: false })
    .finally(() => { taken = true; });
  const until = (await game.now()) + 20;
  while (!taken && (await game.now()) + 1 <= until) await game.advance(1);
  return shot;
}

const served = await openSite(site, { engine: 'chromium' });
try {
  await mkdir(out, { recursive: true });
  const tab = await play(served.browser, served.server.url, {});
  await writeFile(path.join(out, 'screenshot-web.png'), await screenshot(tab, {
    clip: { x: tab.stage.left, y: tab.stage.top, width: kStage.width, height: kStage.height },
  }));
  const phone = await play(served.browser, served.server.url,
    { width: 844, height: 390, scale: 2, touch: true });
  await writeFile(path.join(out, 'screenshot-phone.png'), await screenshot(phone, {}));
} finally {
  await served.close();
}

const server = await serve(path.resolve(site));
const app = await launch({ flags: [`--app=${server.url}`] });
try {
  const page = await (await app.waitForTarget((target) => target.url() === server.url)).page();
  await page.setViewport({ width: 960, height: 600 });
  await page.waitForFunction(
    () => performance.getEntriesByName('grevo field drawn').length > 0, { timeout: 60_000 });
  if (!(await page.evaluate(() => matchMedia('(display-mode: standalone)').matches))) {
    throw new Error('the app window is not in the display mode of an app');
  }
  await writeFile(path.join(out, 'screenshot-app.png'), await page.screenshot());
} finally {
  await app.close();
  await server.close();
}
