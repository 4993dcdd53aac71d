// A phone plays the whole game by touch: the page is laid out for the phone's own width, the
// stage fits its screen in either orientation and stays crisp, a swipe on the stage is an arrow
// key (it starts the game and steers, counted while the finger is still moving), a tap on the
// field steers nothing, swipes after a crash are lost, a tap on "Continue" clicks it, and the
// swipes after it start the next game. No gesture scrolls, zooms or selects the page. The labels
// scale with the stage in their own face, and beside the stage a hint says how to steer. A swipe's
// reach is four cells' pitch of the stage as it is drawn, at any scale and pixel ratio; of two
// fingers down at once, each is measured from where it came down. In every engine whose driver
// can touch the page.
import { test } from 'node:test';
import assert from 'node:assert/strict';
import { kEngine, touchAvailable, touchScreenShown } from './browser.mjs';
import { missingCharacters, readFace } from './face.mjs';
import { GamePage, cellIs, kA, kDown, kGreen, kLeft, kRight, kStage, kStartCell, kSwipeReach,
  kUp } from './gamepage.mjs';
import { assertFitsCrisp, fitProblems, pageGeometry } from './crisp.mjs';
import { sharedSite } from './sharedsite.mjs';

const site = sharedSite({ open: touchAvailable(kEngine) });
const skip = !touchAvailable(kEngine) && `${kEngine}'s driver cannot touch the page`;
const kShowsTouchScreen = touchScreenShown(kEngine);

// out: how far the page has been scrolled or zoomed, and what is selected on it.
function untouched() {
  return { scroll: [scrollX, scrollY], zoom: visualViewport.scale,
    selected: getSelection().toString() };
}

const kPhones = [
  { name: 'a phone in landscape', width: 844, height: 390, scale: 3 },
  { name: 'a phone in portrait', width: 390, height: 844, scale: 3 },
  { name: 'a small phone in portrait', width: 375, height: 667, scale: 2 },
];

for (const { name, ...screen } of kPhones) {
  test(`on ${name} (${screen.width} × ${screen.height} at ratio ${screen.scale}) a whole ` +
      'session plays by swipes and a tap', { skip }, async () => {
    const phone = await GamePage.open(site.browser, site.server.url, { ...screen, touch: true });
    try {
      const geometry = await phone.evaluate(pageGeometry);
      assert.deepEqual(geometry.view, [screen.width, screen.height],
        'the page is laid out for the phone\'s width');
      assert.deepEqual(fitProblems(geometry), []);
      const looks = await phone.evaluate((stageWidth) => {
        const stage = document.getElementById('stage').getBoundingClientRect();
        const hint = document.getElementById('hint');
        const box = hint?.getBoundingClientRect();
        const label = getComputedStyle(document.getElementById('Lblohje'));
        return {
          scale: stage.width / stageWidth,
          message: [parseFloat(label.fontSize), label.fontFamily, label.fontStyle],
          hint: hint && { text: hint.textContent, shown: !hint.hidden,
            overStage: box.left < stage.right && box.right > stage.left &&
              box.top < stage.bottom && box.bottom > stage.top,
            inView: box.left >= 0 && box.top >= 0 && box.right <= innerWidth &&
              box.bottom <= innerHeight },
        };
      }, kStage.width);
      assert.ok(Math.abs(looks.message[0] - 19 * looks.scale) < 0.01,
        `the message's ${looks.message[0]} px scale with the stage (${looks.scale})`);
      assert.deepEqual(looks.message.slice(1), ['"Grevo Labels", sans-serif', 'italic'],
        'the message keeps its face');
      // Headless Firefox takes the driver's touches but shows the page no touch screen (no coarse
      // pointer, no touch points), so there the page has no cause to show the hint.
      if (kShowsTouchScreen) {
        assert.deepEqual(looks.hint,
          { text: 'Swipe to steer', shown: true, overStage: false, inView: true });
        assert.equal(missingCharacters(readFace(process.env.GREVO_SITE), [looks.hint.text]), '',
          'the hint\'s characters are in the labels\' face');
      }
      const atLoad = await phone.cells();

      // A finger put down and lifted almost where it was is no swipe.
      await phone.swipe(kRight, { length: 5 });
      assert.equal((await phone.controls()).labels.Lblohje.shown, true, 'a tap starts nothing');
      assert.equal(await phone.cells(), atLoad);

      // The swipe counts before the finger lifts.
      await phone.swipe(kRight, { lift: false });
      await phone.waitFor(() => document.getElementById('Lblohje').hidden);
      await phone.tab.touchEnd();
      await phone.waitFor(cellIs, kStartCell + 3, kGreen);

      // Down, then up into the trail: the crash.
      await phone.swipe(kDown, { x: 600, y: 150 });
      const head = await phone.headRightOf(kStartCell);
      await phone.waitFor(cellIs, head + 200, kGreen);
      await phone.swipe(kUp, { x: 100, y: 450 });
      await phone.waitFor(() => !document.getElementById('Cmd1').hidden);
      await assertFitsCrisp(phone);

      // Crashed: swipes are lost, and one along "Continue" is no tap of it.
      const wreck = await phone.cells();
      await phone.swipe(kLeft);
      await phone.swipe(kRight);
      await phone.swipe(kRight, { x: 300, y: 512, length: 40 });
      assert.equal(await phone.cells(), wreck);
      assert.equal((await phone.controls()).button, true, '"Continue" is still shown');

      await phone.tapContinue();
      const controls = await phone.controls();
      assert.equal(controls.button, false, 'the tap clicked "Continue"');
      assert.equal(controls.labels.Lblohje.text, 'Push any arrow key to start the game!');
      assert.equal(controls.labels.Lblohje.shown, true);

      await phone.swipe(kLeft);
      await phone.waitFor(cellIs, kStartCell - 1, kGreen);
      assert.deepEqual(await phone.evaluate(untouched),
        { scroll: [0, 0], zoom: 1, selected: '' });
      assert.deepEqual(await phone.errors(), []);
    } finally {
      await phone.close();
    }
  });
}

// A finger drawn right and then down without lifting turns the line twice, at the corner.
test('a swipe round a corner steers twice without the finger lifting', { skip }, async () => {
  const phone = await GamePage.open(site.browser, site.server.url,
    { ...kPhones[0], touch: true });
  try {
    await phone.swipe(kRight, { lift: false });
    await phone.waitFor(cellIs, kStartCell + 2, kGreen);
    const at = phone.at(400, 300);
    for (let moved = 5; moved <= 60; moved += 5) {
      await phone.tab.touchMove(at.x + 60, at.y + moved);
    }
    const head = await phone.headRightOf(kStartCell);
    await phone.waitFor(cellIs, head + 100, kGreen);
    await phone.tab.touchEnd();
    assert.deepEqual(await phone.errors(), []);
  } finally {
    await phone.close();
  }
});

// Turned over, the phone's screen has another shape: the stage is fitted to it again, crisp.
test('turning a phone from landscape to portrait and back refits the stage', { skip }, async () => {
  const landscape = kPhones[0];
  const phone = await GamePage.open(site.browser, site.server.url, { ...landscape, touch: true });
  try {
    await phone.swipe(kRight);
    await phone.waitFor(cellIs, kStartCell + 3, kGreen);
    await phone.swipe(kLeft);
    await phone.waitFor(() => !document.getElementById('Cmd1').hidden);
    for (const [width, height] of [[landscape.height, landscape.width],
      [landscape.width, landscape.height]]) {
      await phone.tab.setViewport({ width, height, scale: landscape.scale, touch: true });
      await phone.waitForRedrawn((w, size) => {
        const stage = document.getElementById('stage').getBoundingClientRect();
        return innerWidth === w && stage.right <= innerWidth && stage.bottom <= innerHeight &&
          Math.abs(stage.width - Math.min(innerWidth, innerHeight * size.width / size.height)) < 1;
      }, width, kStage);
      await assertFitsCrisp(phone);
    }
    assert.deepEqual(await phone.errors(), []);
  } finally {
    await phone.close();
  }
});

// A touch screen as large as a desktop's, where the stage stays at 1:1: long, quick swipes across
// the field play a session, and a tap on "Continue" the next.
test('on a large touch screen long swipes play a session and a tap starts again', { skip }, async () => {
  const game = await GamePage.open(site.browser, site.server.url, { touch: true });
  try {
    assert.equal(game.stage.scale, 1);
    const swipe = (keyCode) => game.swipe(keyCode, { x: 400, y: 288, length: 120 });
    await swipe(kRight);
    await game.waitFor(cellIs, kStartCell + 1, kGreen);
    assert.equal((await game.controls()).labels.Lblohje.shown, false, 'the swipe hid the message');
    await swipe(kDown);
    const head = await game.headRightOf(kStartCell);
    await game.waitFor(cellIs, head + 100, kGreen);
    await swipe(kUp);
    await game.waitFor(() => !document.getElementById('Cmd1').hidden);
    await game.tapContinue();
    const controls = await game.controls();
    assert.equal(controls.button, false, 'the tap clicked "Continue"');
    assert.equal(controls.labels.Lblohje.text, 'Push any arrow key to start the game!');
    await swipe(kDown);
    await game.waitFor(cellIs, kStartCell + 100, kGreen);
    assert.deepEqual(await game.errors(), []);
  } finally {
    await game.close();
  }
});

// The hint shows only in a band of 48 CSS px or more, below the stage or to its right, whatever
// the pixel ratio: each window leaves a band 1 to 1.5 CSS px under or over that.
const kBands = [
  ['below, under its room', 400, 362, null],
  ['below, over its room', 400, 366, 'below'],
  ['to the right, under its room', 541, 300, null],
  ['to the right, over its room', 546, 300, 'right'],
];

test('the hint shows where its band has room for it, at pixel ratios 1, 2 and 3',
  { skip: skip || (!kShowsTouchScreen && `${kEngine} shows the page no touch screen`) },
  async () => {
    const phone = await GamePage.open(site.browser, site.server.url, { ...kPhones[0], touch: true });
    try {
      for (const scale of [1, 2, 3]) {
        for (const [band, width, height, shown] of kBands) {
          const what = `${width} × ${height} at ratio ${scale}: ${band}`;
          await phone.tab.setViewport({ width, height, scale, touch: true });
          // Fitted again: the stage at its new size, in the middle of the new window.
          await phone.waitForRedrawn((w, h, ratio, size) => {
            const stage = document.getElementById('stage').getBoundingClientRect();
            return innerWidth === w && innerHeight === h && devicePixelRatio === ratio &&
              Math.abs(stage.width - Math.min(w, h * size.width / size.height)) < 1 &&
              Math.abs(stage.left - (w - stage.width) / 2) < 1 &&
              Math.abs(stage.top - (h - stage.height) / 2) < 1;
          }, width, height, scale, kStage);
          const hint = await phone.evaluate(() => {
            const stage = document.getElementById('stage').getBoundingClientRect();
            const element = document.getElementById('hint');
            const box = element.getBoundingClientRect();
            const at = box.top >= stage.bottom - 0.01 && box.left >= stage.left - 0.01 ?
              'below' : box.left >= stage.right - 0.01 && box.top >= stage.top - 0.01 ?
                'right' : 'over the stage';
            return { shown: !element.hidden, at,
              inView: box.right <= innerWidth + 0.01 && box.bottom <= innerHeight + 0.01 };
          });
          if (shown) assert.deepEqual(hint, { shown: true, at: shown, inView: true }, what);
          else assert.equal(hint.shown, false, what);
        }
      }
    } finally {
      await phone.close();
    }
  });

// The stage drawn smaller than 1:1 (on phones), at 1:1 and at 1:1 with two device pixels to a
// CSS pixel: a finger that has gone four fifths of the reach the stage is drawn with has not
// swiped, and one that has gone a fifth past it has.
const kReaches = [
  { name: 'a phone in portrait', width: 390, height: 844, scale: 3 },
  { name: 'a phone in landscape', width: 844, height: 390, scale: 2 },
  { name: 'a touch screen at 1:1', width: 1000, height: 700, scale: 1 },
  { name: 'a touch screen at 1:1 and ratio 2', width: 1000, height: 700, scale: 2 },
];

for (const { name, ...screen } of kReaches) {
  test(`on ${name} a swipe reaches four cells of the stage as it is drawn`, { skip }, async () => {
    const phone = await GamePage.open(site.browser, site.server.url, { ...screen, touch: true });
    try {
      const reach = kSwipeReach * phone.stage.scale;
      const from = phone.at(400, 300);
      // The finger drawn down to `length` CSS px in moves of one, then a key, handled after them.
      let moved = 0;
      const drawTo = async (length) => {
        while (moved < length) {
          moved = Math.min(length, moved + 1);
          await phone.tab.touchMove(from.x, from.y + moved);
        }
        await phone.press(kA);
      };
      await phone.tab.touchStart(from.x, from.y);
      await drawTo(0.8 * reach);
      const short = (await phone.controls()).labels.Lblohje.shown;
      await drawTo(1.2 * reach);
      const past = (await phone.controls()).labels.Lblohje.shown;
      await phone.tab.touchEnd();
      assert.deepEqual({ short, past }, { short: true, past: false },
        `a reach of ${reach} CSS px at a stage's scale of ${phone.stage.scale}`);
      await phone.waitFor(cellIs, kStartCell + 100, kGreen);
    } finally {
      await phone.close();
    }
  });
}

// A second finger put down while one is down is no swipe of the first: each finger is measured
// from where it came down, and the one that came last swipes.
test('of two fingers down at once, neither swipes by the other\'s way, the last one swipes', { skip },
  async () => {
    const phone = await GamePage.open(site.browser, site.server.url,
      { ...kPhones[0], touch: true });
    try {
      const left = phone.at(150, 300);
      const right = phone.at(650, 300);
      const first = await phone.tab.touchStart(left.x, left.y);
      const second = await phone.tab.touchStart(right.x, right.y);
      await second.move(right.x + 2, right.y);
      await first.move(left.x + 2, left.y);
      await phone.press(kA);
      assert.equal((await phone.controls()).labels.Lblohje.shown, true,
        'nothing steered by the way from one finger to the other');
      for (let moved = 5; moved <= 60; moved += 5) await second.move(right.x, right.y + moved);
      await phone.waitFor(cellIs, kStartCell + 100, kGreen);
      await second.end();
      await first.end();
      assert.deepEqual(await phone.errors(), []);
    } finally {
      await phone.close();
    }
  });
