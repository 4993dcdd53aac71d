// The page opens as the window does: the stage at its size at 1:1 on black in the middle of the
// browser window, every control at its rectangle with its caption, colour and visibility, the
// field with its green ring and higher cells over lower ones, the message over the field, the
// key surface holding the focus, the title "Grevo" and the game's icon; the labels' face, the
// installed Lato where there is one, else the site's cut of it, for which the field does not
// wait and the captions do, and another where that cannot be had; the loading sign until the
// game starts; and all of it from the folder opened as a file, with no server.
import { test, before, after } from 'node:test';
import assert from 'node:assert/strict';
import { readFile } from 'node:fs/promises';
import path from 'node:path';
import { pathToFileURL } from 'node:url';
import { decodePng, kEngine, openSite } from './browser.mjs';
import { kFacePath, missingCharacters, noInstalledFace, readFace } from './face.mjs';
import { GamePage, kField, kRight, kStage } from './gamepage.mjs';

const kRepository = new URL('../../', import.meta.url);
// WebKitWebDriver returns from a navigation only once the page has loaded: a page whose files
// the server holds back cannot be looked at while it waits.
const kWhileLoading = kEngine === 'webkit' && 'WebKit\'s driver waits for the whole load';
const green = [0, 255, 0];
const black = [0, 0, 0];
const orange = [255, 128, 0];

let site;
let game;

// in: the stage's pixels as rgb(x, y). out: how many of the message label's are orange.
function messagePixels(rgb) {
  let count = 0;
  for (let y = 272; y < 313; ++y) {
    for (let x = 168; x < 633; ++x) {
      const [r, g, b] = rgb(x, y);
      if (r === orange[0] && g === orange[1] && b === orange[2]) ++count;
    }
  }
  return count;
}

before(async () => {
  site = await openSite(process.env.GREVO_SITE);
  game = await GamePage.open(site.browser, site.server.url, { width: 1001, height: 705 });
});

after(async () => {
  await site?.close();
});

test('the stage is centred, black, and holds every control at its rectangle', async () => {
  const layout = await game.evaluate(() => {
    const stage = document.getElementById('stage').getBoundingClientRect();
    const controls = {};
    for (const element of document.getElementById('stage').children) {
      const box = element.getBoundingClientRect();
      controls[element.id] = {
        rect: [box.left - stage.left, box.top - stage.top, box.width, box.height],
        shown: !element.hidden,
      };
    }
    return {
      stage: [stage.left, stage.top, stage.width, stage.height],
      background: getComputedStyle(document.body).backgroundColor,
      controls,
    };
  });
  assert.deepEqual(layout.stage, [100, 84, kStage.width, kStage.height]);
  assert.equal(layout.background, 'rgb(0, 0, 0)');
  const expected = {
    lbl1: [[kField.left, kField.top, kField.width, kField.height], true],
    Lblotsikko: [[272, 0, 241, 73], true],
    Lblcopy: [[16, 504, 153, 25], true],
    Lblwritten: [[536, 504, 257, 25], true],
    Lblscore1: [[48, 48, 73, 25], false],
    Lblscore2: [[128, 48, 65, 25], false],
    Lbllevel1: [[656, 48, 65, 25], false],
    Lbllevel2: [[728, 48, 57, 25], false],
    Lblohje: [[168, 272, 465, 41], true],
    Pic1: [[216, 48, 33, 25], true],
    Cmd1: [[296, 504, 193, 17], false],
  };
  assert.deepEqual(Object.keys(layout.controls), Object.keys(expected),
    'the controls, from the bottom of the stack up');
  for (const [id, [rect, shown]] of Object.entries(expected)) {
    assert.equal(layout.controls[id].shown, shown, `${id} shown`);
    // A hidden control has no box; its rectangle is read with it shown.
    if (shown) assert.deepEqual(layout.controls[id].rect, rect, `${id} rectangle`);
  }
  const hiddenRects = await game.evaluate(() => {
    const stage = document.getElementById('stage').getBoundingClientRect();
    const rects = {};
    for (const id of ['Lblscore1', 'Lblscore2', 'Lbllevel1', 'Lbllevel2', 'Cmd1']) {
      const element = document.getElementById(id);
      element.hidden = false;
      const box = element.getBoundingClientRect();
      rects[id] = [box.left - stage.left, box.top - stage.top, box.width, box.height];
      element.hidden = true;
    }
    return rects;
  });
  for (const [id, rect] of Object.entries(hiddenRects)) {
    assert.deepEqual(rect, expected[id][0], `${id} rectangle`);
  }
});

test('the captions and colours are those of the window', async () => {
  const labels = await game.evaluate(() =>
    [...document.querySelectorAll('.label')].map((label) => {
      const style = getComputedStyle(label);
      return [label.id, label.textContent, style.color, style.fontSize, style.textAlign,
        style.backgroundColor];
    }));
  const yellow = 'rgb(255, 255, 0)';
  const red = 'rgb(255, 0, 0)';
  const ground = 'rgb(0, 0, 0)';
  assert.deepEqual(labels, [
    ['Lblotsikko', 'GREVO', yellow, '48px', 'center', ground],
    ['Lblcopy', '\u00a9 Grevo team', red, '19px', 'left', ground],
    ['Lblwritten', 'Made by the Grevo team', red, '19px', 'left', ground],
    ['Lblscore1', 'Score :', yellow, '16px', 'left', ground],
    ['Lblscore2', ' 0', yellow, '16px', 'left', ground],
    ['Lbllevel1', 'Level :', yellow, '16px', 'left', ground],
    ['Lbllevel2', ' 1', yellow, '16px', 'left', ground],
    ['Lblohje', 'Push any arrow key to start the game!', 'rgb(255, 128, 0)', '19px', 'center',
      ground],
  ]);
  assert.equal(await game.evaluate(() => document.getElementById('Cmd1').textContent),
    'Continue');
});

test('the screen shows the ring, the overlap of the cells and the message over the field', async () => {
  const screen = await game.screen();
  const cases = [
    ['the black ground', 5, 5, black],
    ['the far corner', 800, 536, black],
    ['cell 0', 0, 88, green],
    ['cell 100, under cell 101 at its right edge', 7, 96, green],
    ['(8, 96) shows cell 101, not 100', 8, 96, black],
    ['cell 98', 791, 100, black],
    ['cell 199: column 99 is 9 px wide', 792, 100, green],
    ['the right edge of column 99', 800, 100, green],
    ['row 49 is 9 px high', 100, 488, green],
    ['row 48 above it', 100, 479, black],
    ['below the field', 100, 489, black],
    ['the start cell, left of the message', 124, 284, black],
  ];
  for (const [what, x, y, colour] of cases) {
    assert.deepEqual(screen.rgb(x, y), colour, `${what} at (${x}, ${y})`);
  }
  const orangePixels = messagePixels(screen.rgb);
  assert.ok(orangePixels > 500, `the message shows in orange (${orangePixels} px)`);
});

test('the labels take the installed Lato Black Italic in place of the site\'s cut of it', async () => {
  const face = await game.evaluate((facePath) => {
    const style = getComputedStyle(document.getElementById('Lblohje'));
    return {
      // Firefox gives the family as the stylesheet quotes it.
      faces: [...document.fonts].map((f) => [f.family.replaceAll('"', ''), f.style, f.weight,
        f.status]),
      fetched: performance.getEntriesByType('resource').some((e) => e.name.endsWith(facePath)),
      family: style.fontFamily,
      weight: style.fontWeight,
      italic: style.fontStyle,
    };
  }, kFacePath);
  assert.deepEqual(face.faces, [['Grevo Labels', 'italic', '900', 'loaded']]);
  assert.equal(face.family, '"Grevo Labels", sans-serif');
  assert.equal(face.weight, '900');
  assert.equal(face.italic, 'italic');
  // WebKitGTK does not find the installed face by the names local() gives (fontconfig names its
  // families Lato and Lato Black) and downloads the site's cut, which is drawn the same.
  if (kEngine !== 'webkit') {
    assert.equal(face.fetched, false, 'Debian\'s fonts-lato is installed: nothing to download');
  }
});

test('the site\'s face is Lato cut to the captions\' characters, renamed, with its licence', async () => {
  const face = readFace(process.env.GREVO_SITE);
  // Every text the page can show from the start, hidden ones too, and any score or level.
  const texts = await game.evaluate(() =>
    [...document.getElementById('stage').children].map((control) => control.textContent));
  texts.push(' -0123456789');
  assert.equal(missingCharacters(face, texts), '', 'characters missing from the face');
  assert.ok(face.characters.size < 60, `only the captions' characters (${face.characters.size})`);
  // The licence reserves "Lato" for the unmodified font; its copyright and licence stay.
  for (const id of [1, 3, 4, 6, 16]) {
    assert.doesNotMatch(face.names[id], /Lato/, `name ${id}: ${face.names[id]}`);
  }
  assert.equal(face.names[16], 'Grevo Labels');
  assert.match(face.names[0], /Reserved Font Name "Lato"/);
  assert.match(face.names[14], /OFL/);
  const licence = await (await fetch(`${site.server.url}fonts/LICENSE-grevo-labels.txt`)).text();
  assert.match(licence, /^Grevo Labels is Lato Black Italic/);
  assert.match(licence, /Open Font License/);
});

test('without an installed face the labels take the site\'s, served or as a file; the field does not wait for it', { skip: kWhileLoading }, async () => {
  let release;
  const held = new Promise((resolve) => { release = resolve; });
  const bare = await openSite(process.env.GREVO_SITE, {
    env: await noInstalledFace(process.env.GREVO_WORK),
    headers: (name) => (name === `/${kFacePath}` ? held.then(() => ({})) : {}),
  });
  try {
    const page = await bare.browser.puppeteer.newPage();
    await page.setViewport({ width: 1001, height: 705 });
    page.goto(bare.server.url);
    await page.waitForFunction(() => performance.getEntriesByName('grevo field drawn').length > 0,
      { timeout: 60_000 });
    const orangeIn = async () => {
      const png = decodePng(Buffer.from(await page.screenshot()));
      // The stage lies at (100, 84) in this window.
      return {
        count: messagePixels((x, y) => png.rgb(100 + x, 84 + y)),
        ring: png.rgb(100, 84 + 88),
      };
    };
    const waiting = await orangeIn();
    assert.deepEqual(waiting.ring, green, 'the field is drawn while the face is on its way');
    assert.equal(waiting.count, 0, 'no caption drawn in another face');
    release();
    await page.waitForFunction(() => performance.getEntriesByName('grevo captions shown').length > 0,
      { timeout: 60_000 });
    const shown = await orangeIn();
    assert.ok(shown.count > 500, `the message shows in its face (${shown.count} px)`);
    const face = await page.evaluate((facePath) => ({
      status: [...document.fonts].map((f) => f.status),
      fetched: performance.getEntriesByType('resource').some((e) => e.name.endsWith(facePath)),
    }), kFacePath);
    assert.deepEqual(face, { status: ['loaded'], fetched: true });
    const index = pathToFileURL(path.resolve(process.env.GREVO_SITE, 'index.html')).href;
    const local = await GamePage.open(bare.browser, index);
    assert.deepEqual(await local.evaluate(() => [...document.fonts].map((f) => f.status)),
      ['loaded'], 'opened as a file, the face comes from the folder');
    assert.deepEqual(await local.messages(), []);
  } finally {
    release();
    await bare.close();
  }
});

test('where the site\'s face cannot be had, the captions show in another', async () => {
  const bare = await openSite(process.env.GREVO_SITE, {
    env: await noInstalledFace(process.env.GREVO_WORK),
    headers: (name) => (name === `/${kFacePath}` ? null : {}),
  });
  try {
    const game = await GamePage.open(bare.browser, bare.server.url, { width: 1001, height: 705 });
    assert.deepEqual(await game.evaluate(() => [...document.fonts].map((f) => f.status)),
      ['error']);
    const orangePixels = messagePixels((await game.screen()).rgb);
    assert.ok(orangePixels > 500, `the message shows (${orangePixels} px)`);
  } finally {
    await bare.close();
  }
});

test('the loading sign shows until the game has made its stage', { skip: kWhileLoading }, async () => {
  let release;
  const held = new Promise((resolve) => { release = resolve; });
  const slow = await openSite(process.env.GREVO_SITE, {
    headers: (name) => (name === '/grevo.js' ? held.then(() => ({})) : {}),
  });
  try {
    const page = await slow.browser.puppeteer.newPage();
    await page.setViewport({ width: 1000, height: 700 });
    page.goto(slow.server.url);
    const sign = () => page.evaluate(() => {
      const sign = document.getElementById('sign');
      const box = sign.getBoundingClientRect();
      return { shown: !sign.hidden && box.height > 0, text: sign.innerText,
        controls: document.getElementById('stage').children.length };
    });
    await page.waitForFunction(() => document.getElementById('sign')?.classList.contains('watched'),
      { timeout: 60_000 });
    assert.deepEqual(await sign(), { shown: true, text: 'Loading Grevo…', controls: 0 });
    const png = decodePng(Buffer.from(await page.screenshot()));
    let lit = 0;
    for (let x = 0; x < 1000; ++x) {
      for (let y = 300; y < 360; ++y) if (png.rgb(x, y)[0] > 128) ++lit;
    }
    assert.ok(lit > 100, `the sign is drawn (${lit} px)`);
    release();
    await page.waitForFunction(() => performance.getEntriesByName('grevo started').length > 0,
      { timeout: 60_000 });
    const after = await sign();
    assert.equal(after.shown, false, 'the sign is gone once the game has started');
    assert.ok(after.controls > 0);
  } finally {
    release();
    await slow.close();
  }
});

test('the page is called "Grevo", shows the game\'s icon and gives the focus to the key surface', async () => {
  assert.equal(await game.tab.title(), 'Grevo');
  const iconPath = await game.evaluate(() =>
    new URL(document.querySelector('link[rel="icon"]').href).pathname);
  const served = Buffer.from(await (await fetch(new URL(iconPath, site.server.url))).arrayBuffer());
  assert.ok(served.equals(await readFile(new URL('data/icons/grevo.ico', kRepository))),
    'the favicon is the window\'s icon');
  assert.equal((await game.controls()).focus, 'Pic1');
  assert.equal(await game.evaluate(() => document.getElementById('hint')), null,
    'no hint of swipes without a touch screen');
  assert.deepEqual(await game.errors(), []);
});

test('opened as a file, with no server, the page draws the field in its face and plays', async () => {
  const index = pathToFileURL(path.resolve(process.env.GREVO_SITE, 'index.html')).href;
  const local = await GamePage.open(site.browser, index);
  try {
    assert.deepEqual(await local.evaluate(() => [...document.fonts].map((f) => f.status)),
      ['loaded'], 'the labels\' face');
    const cells = Buffer.from(await local.cells(), 'hex');
    assert.deepEqual([...cells.subarray(0, 3)], green, 'the ring is drawn');
    await local.press(kRight);
    await local.waitFor(() => !document.getElementById('Lblscore1').hidden);
    assert.deepEqual(await local.errors(), []);
    assert.deepEqual(await local.messages(), []);
  } finally {
    await local.close();
  }
});
