// What a screen reader finds on the page, read from Chromium's accessibility tree: a polite live
// region that tells the start message, a crash with "Continue", the level's end and its pause and
// each change of the message, the level only where it shows anew; the key surface as an
// application with a name, the field's canvas as a picture with a label, and "Continue" by its
// caption. None of it is seen: the page looks the same to the pixel without it. The game is played
// in DevTools' virtual time.
import { test } from 'node:test';
import assert from 'node:assert/strict';
import { sharedSite } from './sharedsite.mjs';
import { GamePage, cellIs, kGreen, kLeft, kRight, kStartCell } from './gamepage.mjs';

const kStartMessage = 'Push any arrow key to start the game!';
const kResumeMessage = 'Push any arrow key to continue game!';

const site = sharedSite({ engine: 'chromium' });

// out: the page's accessibility tree as Chromium gives it to a screen reader: its live regions
// with their politeness and text, and the nodes that have a name, by role.
async function accessible(game) {
  const devtools = await game.tab.devtools();
  try {
    const { nodes } = await devtools.send('Accessibility.getFullAXTree');
    const byId = new Map(nodes.map((node) => [node.nodeId, node]));
    const text = (node) => (node.role?.value === 'StaticText' ? node.name.value : '') +
      (node.childIds ?? []).map((id) => text(byId.get(id))).join('');
    const property = (node, name) => node.properties?.find((p) => p.name === name)?.value.value;
    const live = nodes.filter((node) => property(node, 'live') !== undefined).map((node) =>
      ({ role: node.role.value, live: property(node, 'live'), text: text(node) }));
    const named = nodes.filter((node) => !node.ignored && node.name?.value &&
      node.role?.value !== 'StaticText' && node.role?.value !== 'InlineTextBox')
      .map((node) => [node.role.value, node.name.value]);
    return { live, named };
  } finally {
    await devtools.detach();
  }
}

// out: what the live regions say.
async function news(game) {
  return (await accessible(game)).live.map(({ text }) => text);
}

test('the key surface, the field and "Continue" have roles and names; the region tells the start', async () => {
  const game = await GamePage.open(site.browser, site.server.url, { virtualTime: true });
  try {
    const tree = await accessible(game);
    assert.deepEqual(tree.live, [{ role: 'status', live: 'polite', text: kStartMessage }]);
    assert.ok(tree.named.some(([role, name]) => role === 'application' && /arrow keys/.test(name)),
      `the key surface: ${JSON.stringify(tree.named)}`);
    assert.ok(tree.named.some(([role, name]) => role === 'image' && /field/i.test(name)),
      `the field: ${JSON.stringify(tree.named)}`);
    const focused = await game.evaluate(() => document.activeElement.getAttribute('role'));
    assert.equal(focused, 'application', 'the key surface has the focus');
  } finally {
    await game.close();
  }
});

test('after a crash the region tells the score and "Continue", which is named; then the start', async () => {
  const game = await GamePage.open(site.browser, site.server.url, { virtualTime: true });
  try {
    await game.press(kRight);
    await game.advance(50 * 3 + 25);
    await game.press(kLeft);
    await game.advance(50);
    assert.equal((await game.controls()).button, true, 'crashed');
    const score = (await game.controls()).labels.Lblscore2.text.trim();
    const tree = await accessible(game);
    assert.deepEqual(tree.live.map(({ text }) => text),
      [`Crash! Score : ${score}. "Continue" starts a new game.`]);
    assert.ok(tree.named.some(([role, name]) => role === 'button' && name === 'Continue'),
      `"Continue": ${JSON.stringify(tree.named)}`);

    await game.clickContinue();
    assert.deepEqual(await news(game), [kStartMessage]);
  } finally {
    await game.close();
  }
});

test('at the end of a level the region tells the new level and the pause, then the message', async () => {
  const game = await GamePage.open(site.browser, site.server.url, { virtualTime: true });
  try {
    const start = await game.playLevel();
    assert.deepEqual(await news(game), ['Level : 2. Wait for a moment!']);
    await game.advanceTo(start + 50 * 1000 + 2010);
    assert.deepEqual(await news(game), [kResumeMessage]);
    await game.press(kRight);
    await game.advance(75);
    assert.deepEqual(await news(game), [''], 'silent while the line runs');
  } finally {
    await game.close();
  }
});

// The news follows what the game shows, not the words on the page: the level is told where it
// shows anew, as with a hold before the line's first tick, though its caption has not changed
// since the game began, and not where it has shown all along, as with a hold of a running line,
// though it shows there beside the message as at a level's end.
test('a hold tells the message to go on, with the level only where it shows anew', async () => {
  const cases = [
    ['before the first tick', 0, [`Level : 1. ${kResumeMessage}`]],
    ['after three advances', 50 * 3 + 25, [kResumeMessage]],
  ];
  for (const [when, running, heard] of cases) {
    const game = await GamePage.open(site.browser, site.server.url, { virtualTime: true });
    try {
      await game.press(kRight);
      if (running > 0) await game.advance(running);
      // The window losing the keys: the page's own watch holds the line.
      await game.evaluate(() => window.dispatchEvent(new Event('blur')));
      const controls = await game.controls();
      assert.equal(controls.labels.Lbllevel2.shown, true, `${when}: the level shows`);
      assert.equal(controls.labels.Lblohje.text, kResumeMessage, `${when}: held`);
      assert.deepEqual(await news(game), heard, when);
    } finally {
      await game.close();
    }
  }
});

// On a phone, where "Continue" has a target for the thumb, after a crash, when the region speaks.
test('nothing a screen reader hears is seen: the page looks the same without it', async () => {
  const game = await GamePage.open(site.browser, site.server.url,
    { width: 390, height: 844, scale: 3, touch: true });
  try {
    await game.press(kRight);
    await game.waitFor(cellIs, kStartCell + 2, kGreen);
    await game.press(kLeft);
    await game.waitFor(() => document.getElementById('news').textContent.startsWith('Crash!'));
    const heard = await game.wholeScreen();
    await game.evaluate(() => {
      const unheard = document.createElement('style');
      unheard.textContent = '#news, #Cmd1::before { display: none !important; }';
      document.head.appendChild(unheard);
      for (const element of document.querySelectorAll('[role], [aria-label]')) {
        element.removeAttribute('role');
        element.removeAttribute('aria-label');
      }
    });
    const unheard = await game.wholeScreen();
    assert.deepEqual([heard.width, heard.height], [unheard.width, unheard.height]);
    let differ = 0;
    for (let y = 0; y < heard.height; ++y) {
      for (let x = 0; x < heard.width; ++x) {
        if (heard.rgb(x, y).join() !== unheard.rgb(x, y).join()) ++differ;
      }
    }
    assert.equal(differ, 0, 'pixels that differ without what is heard');
  } finally {
    await game.close();
  }
});
