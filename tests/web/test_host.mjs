// The site on hosts that hold it to strict rules: under the content security policy it needs,
// which allows no inline style, no data: fetch and no script but its own, it plays with not one
// console message, also from a sub-path; and where the browser will not run the game, the page
// says so in one line in place of its loading sign, instead of staying black; and where the game
// stops once its stage is up, that line shows over the stage.
import { test, after } from 'node:test';
import assert from 'node:assert/strict';
import { kStrictPolicy, openSite } from './browser.mjs';
import { GamePage, kRight } from './gamepage.mjs';
import { assertSign, signShown } from './sign.mjs';

let site;

after(async () => {
  await site?.close();
});

// A fresh server and browser for each case: the headers are the server's.
async function serveSite(options) {
  await site?.close();
  site = await openSite(process.env.GREVO_SITE, options);
  return site;
}

test('under the strict policy the page plays with no console message, at the root and below', async () => {
  for (const under of ['/', '/games/grevo/']) {
    await serveSite({ under, headers: () => ({ 'Content-Security-Policy': kStrictPolicy }) });
    const game = await GamePage.open(site.browser, site.server.url);
    const page = await game.page.evaluate(() => ({
      path: location.pathname,
      stage: getComputedStyle(document.getElementById('stage')).position,
      family: getComputedStyle(document.getElementById('Lblohje')).fontFamily,
      face: [...document.fonts].map((face) => face.status),
    }));
    assert.equal(page.path, under);
    assert.equal(page.stage, 'fixed', `${under}: the stylesheet applies`);
    assert.equal(page.family, '"Grevo Labels", sans-serif', `${under}: the labels' face`);
    assert.deepEqual(page.face, ['loaded'], `${under}: the face loaded`);
    await game.press(kRight);
    // At least: on a busy machine the score may pass 2 between two looks.
    await game.waitFor(() => Number(document.getElementById('Lblscore2').textContent) >= 2);
    assert.deepEqual(await game.messages(), [], `${under}: console messages`);
    assert.deepEqual(await game.errors(), [], `${under}: page errors`);
  }
});

// Where the game cannot start: the server's headers by file name, or the browser's flags, and
// what the sign says.
const kRefusals = [
  ['the game\'s script served as text/plain with nosniff',
    (name) => (name === '/grevo.js'
      ? { 'Content-Type': 'text/plain', 'X-Content-Type-Options': 'nosniff' } : {}),
    'Grevo cannot start: this browser refused to run its script grevo.js.'],
  ['the game\'s script missing',
    (name) => (name === '/grevo.js' ? null : {}),
    'Grevo cannot start: this browser refused to run its script grevo.js.'],
  ['a policy without WebAssembly',
    () => ({ 'Content-Security-Policy': "default-src 'self'" }),
    'Grevo cannot start: this browser does not run its WebAssembly here.'],
  // A JavaScript engine without its compilers has no WebAssembly, as in a browser's lockdown mode.
  ['a browser without WebAssembly',
    { flags: ['--js-flags=--jitless'] },
    'Grevo cannot start: this browser does not run its WebAssembly here.'],
  ['a policy that refuses every script',
    () => ({ 'Content-Security-Policy': "default-src 'self'; script-src 'none'" }),
    'Grevo cannot start: this browser runs none of its scripts.'],
];

test('where the game cannot start, the page says why in one visible line', async () => {
  for (const [what, how, message] of kRefusals) {
    await serveSite(typeof how === 'function' ? { headers: how } : how);
    const page = await site.browser.puppeteer.newPage();
    await page.setViewport({ width: 1000, height: 700 });
    await page.goto(site.server.url);
    // The sign says that no script runs only after a while, in case one is still on its way.
    const shown = await page.waitForFunction(signShown, { timeout: 60_000, polling: 100 });
    assertSign(await shown.jsonValue(), message, what);
    const stage = await page.evaluate(() => document.getElementById('stage').children.length);
    assert.equal(stage, 0, `${what}: no game`);
    await page.close();
  }
});

test('a failure after the stage is up shows its one line over the stage', async () => {
  await serveSite({});
  const game = await GamePage.open(site.browser, site.server.url);
  await game.press(39);
  await game.waitFor(() => Number(document.getElementById('Lblscore2').textContent) >= 2);
  // The runtime gives up as it does on a fault of the WebAssembly.
  await game.evaluate(() => {
    setTimeout(() => abort('a forced failure'));
  });
  await game.waitFor(() => document.getElementById('sign').classList.contains('failed'));
  const sign = await game.evaluate(() => {
    const element = document.getElementById('sign');
    const box = element.getBoundingClientRect();
    const seen = document.elementFromPoint(box.left + box.width / 2, box.top + box.height / 2);
    return { text: element.textContent, shown: !element.hidden && element.contains(seen),
      height: box.height, lineHeight: parseFloat(getComputedStyle(element).fontSize) * 1.5 };
  });
  assert.equal(sign.text, 'Grevo stopped: a forced failure');
  assert.ok(sign.shown, 'the line is on top where it lies, not under the stage');
  assert.ok(sign.height > 0 && sign.height <= sign.lineHeight, `one line (${sign.height} px)`);
  await game.close();
});
