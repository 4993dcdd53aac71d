// The page opens as the window does: the stage of 801 × 537 px on black in the middle of the
// browser window, every control at its rectangle with its caption, colour and visibility, the
// field with its green ring and higher cells over lower ones, the message over the field, the
// labels in Lato Black Italic loaded before anything was drawn, the key surface holding the
// focus, the title "Grevo" and the game's icon; and all of it from the folder opened as a file,
// with no server.
import { test, before, after } from 'node:test';
import assert from 'node:assert/strict';
import { readFile } from 'node:fs/promises';
import path from 'node:path';
import { pathToFileURL } from 'node:url';
import { openSite } from './browser.mjs';
import { GamePage } from './gamepage.mjs';

const kRepository = new URL('../../', import.meta.url);
const green = [0, 255, 0];
const black = [0, 0, 0];
const orange = [255, 128, 0];

let site;
let game;

before(async () => {
  site = await openSite(process.env.GREVO_SITE);
  game = await GamePage.open(site.browser, site.server.url, { width: 1001, height: 705 });
});

after(async () => {
  await site?.close();
});

test('the stage is centred, black, and holds every control at its rectangle', async () => {
  const layout = await game.page.evaluate(() => {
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
  assert.deepEqual(layout.stage, [100, 84, 801, 537]);
  assert.equal(layout.background, 'rgb(0, 0, 0)');
  const expected = {
    lbl1: [[0, 88, 801, 401], true],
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
  const hiddenRects = await game.page.evaluate(() => {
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
  const labels = await game.page.evaluate(() =>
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
  assert.equal(await game.page.evaluate(() => document.getElementById('Cmd1').textContent),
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
  let orangePixels = 0;
  for (let y = 272; y < 313; ++y) {
    for (let x = 168; x < 633; ++x) {
      const [r, g, b] = screen.rgb(x, y);
      if (r === orange[0] && g === orange[1] && b === orange[2]) ++orangePixels;
    }
  }
  assert.ok(orangePixels > 500, `the message shows in orange (${orangePixels} px)`);
});

test('the labels use Lato Black Italic, loaded before the game drew anything', async () => {
  const face = await game.page.evaluate(() => {
    const started = performance.getEntriesByName('grevo started')[0].startTime;
    const font = performance.getEntriesByType('resource')
      .find((entry) => entry.name.endsWith('/fonts/Lato-BlackItalic.ttf'));
    const style = getComputedStyle(document.getElementById('Lblohje'));
    return {
      loaded: document.fonts.check('italic 900 19px Lato'),
      fontArrived: font ? font.responseEnd : null,
      started,
      family: style.fontFamily,
      weight: style.fontWeight,
      italic: style.fontStyle,
    };
  });
  assert.equal(face.loaded, true);
  assert.equal(face.family, 'Lato');
  assert.equal(face.weight, '900');
  assert.equal(face.italic, 'italic');
  assert.notEqual(face.fontArrived, null, 'the font came from the site');
  assert.ok(face.fontArrived <= face.started,
    `the font arrived (${face.fontArrived} ms) before the game started (${face.started} ms)`);
  const licence = await (await fetch(`${site.server.url}fonts/LICENSE-Lato.txt`)).text();
  assert.match(licence, /Open Font License/);
});

test('the page is called "Grevo", shows the game\'s icon and gives the focus to the key surface', async () => {
  assert.equal(await game.page.title(), 'Grevo');
  const iconPath = await game.page.evaluate(() =>
    new URL(document.querySelector('link[rel="icon"]').href).pathname);
  const served = Buffer.from(await (await fetch(new URL(iconPath, site.server.url))).arrayBuffer());
  assert.ok(served.equals(await readFile(new URL('window/icons/grevo.ico', kRepository))),
    'the favicon is the window\'s icon');
  assert.equal((await game.controls()).focus, 'Pic1');
  assert.equal(await game.page.evaluate(() => document.getElementById('hint')), null,
    'no hint of swipes without a touch screen');
  assert.deepEqual(game.errors, []);
});

test('opened as a file, with no server, the page draws the field in its face and plays', async () => {
  const index = pathToFileURL(path.resolve(process.env.GREVO_SITE, 'index.html')).href;
  const local = await GamePage.open(site.browser, index);
  try {
    assert.equal(await local.page.evaluate(() =>
      [...document.fonts].find((face) => face.family === 'Lato').status),
    'loaded', 'the labels\' face came from the folder');
    const cells = Buffer.from(await local.cells(), 'hex');
    assert.deepEqual([...cells.subarray(0, 3)], green, 'the ring is drawn');
    await local.press(39);
    await local.waitFor(() => !document.getElementById('Lblscore1').hidden);
    assert.deepEqual(local.errors, []);
  } finally {
    await local.page.close();
  }
});
