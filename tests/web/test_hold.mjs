// A player who looks away holds the line: the tab hidden, or the window losing the keys, stops it
// at once with the message to continue; looking back resumes nothing until an arrow key, and the
// line then runs on from where it stood, the score from what it was. The focus moving inside the
// page, off the key surface, is no player leaving: the line runs on.
import { test } from 'node:test';
import assert from 'node:assert/strict';
import { kEngine, openSite } from './browser.mjs';
import { GamePage, cellIs, kGreen, kRight, kStartCell, kUp } from './gamepage.mjs';

const kResumeMessage = 'Push any arrow key to continue game!';
const kTick = 50;

test('looking away holds the line; an arrow key, not the return, runs it on', async () => {
  const site = await openSite(process.env.GREVO_SITE);
  try {
    const game = await GamePage.open(site.browser, site.server.url);
    // The score as the page leaves the player, read after the game's own listeners of the same
    // events have run.
    await game.evaluate(() => {
      const note = () => {
        window.grevoScoreLeft ??= document.getElementById('Lblscore2').textContent;
      };
      document.addEventListener('visibilitychange', note);
      window.addEventListener('blur', (event) => event.target === window && note());
    });
    await game.press(kRight);
    await game.waitFor(cellIs, kStartCell + 3, kGreen);

    await game.tab.lookAway();
    await game.waitFor(() => window.grevoScoreLeft !== undefined);
    await game.tab.lookBack();
    await game.waitFor(() => document.visibilityState === 'visible' && document.hasFocus());
    // Three ticks' time on the page's clock, for a line that the return set going to move in.
    const back = await game.now();
    await game.waitFor((until) => performance.now() >= until, back + 3 * kTick);

    const left = await game.evaluate(() => window.grevoScoreLeft);
    const held = await game.controls();
    assert.equal(held.labels.Lblohje.text, kResumeMessage);
    assert.equal(held.labels.Lblohje.shown, true, 'the message asks for an arrow key');
    assert.equal(held.labels.Lblscore2.text, left, 'the line stopped as the player left');
    const head = await game.headRightOf(kStartCell);
    assert.equal(head, kStartCell + Number(left), 'the head is where the score says');

    await game.press(kUp);
    await game.waitFor(cellIs, head - 100, kGreen);
    const running = await game.controls();
    assert.equal(running.labels.Lblohje.shown, false);
    assert.ok(Number(running.labels.Lblscore2.text) > Number(left), 'the score runs on');
    const errors = await game.errors();
    assert.equal(errors.length, 0, errors.join('\n'));
  } finally {
    await site.close();
  }
});

test('a control losing the focus inside the page holds nothing', async () => {
  const site = await openSite(process.env.GREVO_SITE);
  try {
    const game = await GamePage.open(site.browser, site.server.url);
    await game.press(kRight);
    await game.waitFor(cellIs, kStartCell + 3, kGreen);
    // The key surface's blur, the focus going to the page's body, as a script or a screen reader
    // may move it.
    const inside = await game.evaluate(() => {
      document.getElementById('Pic1').blur();
      return { focus: document.activeElement.tagName, page: document.hasFocus(),
        held: !document.getElementById('Lblohje').hidden };
    });
    assert.deepEqual(inside, { focus: 'BODY', page: true, held: false },
      'the focus is still the page\'s, and the line not held');
    const score = Number((await game.controls()).labels.Lblscore2.text);
    await game.waitFor((from) =>
      Number(document.getElementById('Lblscore2').textContent) >= from + 3, score);
    assert.equal((await game.controls()).labels.Lblohje.shown, false, 'the line never held');
    // The line turned up wherever it was when the key came: from a cell of its run right, two
    // cells straight up, which no obstacle makes.
    await game.press(kUp);
    await game.waitFor((start) => {
      const cells = Module.cellColours();
      const green = (cell) => cells[3 * cell + 1] === 255;
      for (let cell = start + 1; green(cell); ++cell) {
        if (green(cell - 100) && green(cell - 200)) return true;
      }
      return false;
    }, kStartCell);
    assert.deepEqual(await game.errors(), []);
  } finally {
    await site.close();
  }
});

// A portal shows the game in a frame of its own page: the player turning to that page (its
// search box here) takes the focus from the frame, and the line holds. Where puppeteer drives
// the engine, the frame is reached through it; WebKitWebDriver's tab has no frames to reach.
test('the frame that holds the game losing the focus to its page holds the line',
  { skip: kEngine === 'webkit' && 'the WebKit tab reaches no frames' }, async () => {
    const site = await openSite(process.env.GREVO_SITE);
    try {
      const tab = await site.browser.newTab({ width: 1000, height: 800, scale: 1 });
      await tab.page.setContent('<input id="search"><br><iframe src="' + site.server.url +
        '" width="820" height="560"></iframe>');
      const frame = await (await tab.page.$('iframe')).contentFrame();
      await frame.waitForFunction(
        () => performance.getEntriesByName('grevo captions shown').length > 0,
        { timeout: 60_000 });
      const box = await (await tab.page.$('iframe')).boundingBox();
      await tab.click(box.x + 400, box.y + 300);
      await tab.press('ArrowRight');
      await frame.waitForFunction((cell) => Module.cellColours()[3 * cell + 1] === 255,
        { timeout: 60_000 }, kStartCell + 3);

      await tab.page.focus('#search');
      await frame.waitForFunction((text) =>
        document.getElementById('Lblohje').textContent === text &&
        !document.getElementById('Lblohje').hidden, { timeout: 60_000 }, kResumeMessage);
      const errors = await tab.errors();
      assert.equal(errors.length, 0, errors.join('\n'));
    } finally {
      await site.close();
    }
  });
