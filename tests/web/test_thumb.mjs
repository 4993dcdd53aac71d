// "Continue" within a thumb's reach on a phone, in either orientation: where the page sees a touch
// screen, the button takes a tap anywhere in 44 × 44 CSS px or more centred on it, however small
// the stage is drawn; a tap presses it once, also one that comes right after a quick swipe, when
// the browser makes no click of it; and a swipe that ends on the button presses nothing. In every
// engine whose driver can touch the page.
import { test } from 'node:test';
import assert from 'node:assert/strict';
import { kEngine, touchAvailable, touchScreenShown } from './browser.mjs';
import { GamePage, cellIs, kA, kCmd1, kDown, kGreen, kLeft, kRight, kStartCell }
  from './gamepage.mjs';
import { sharedSite } from './sharedsite.mjs';

const site = sharedSite({ open: touchAvailable(kEngine) });
const skip = !touchAvailable(kEngine) && `${kEngine}'s driver cannot touch the page`;
const kShowsTouchScreen = touchScreenShown(kEngine);

const kPhones = [
  { name: 'portrait', width: 390, height: 844, scale: 3 },
  { name: 'landscape', width: 844, height: 390, scale: 3 },
];

// In the page: the button's target, as far as a tap reaches it along the lines through the
// middle of the button as laid out, in CSS pixels from that middle.
function reachOfTarget() {
  const button = document.getElementById('Cmd1');
  const box = button.getBoundingClientRect();
  const x = box.left + box.width / 2;
  const y = box.top + box.height / 2;
  const reach = (dx, dy) => {
    let d = 0;
    while (d < 200 && document.elementFromPoint(x + dx * (d + 0.25), y + dy * (d + 0.25)) === button) {
      d += 0.25;
    }
    return d;
  };
  return { left: reach(-1, 0), right: reach(1, 0), up: reach(0, -1), down: reach(0, 1),
    middle: [x, y], drawn: [box.width, box.height], view: [innerWidth, innerHeight] };
}

// A crash by the keys, which leaves no gesture of the finger for the browser to carry on.
async function crashByKeys(phone) {
  await phone.press(kRight);
  await phone.waitFor(cellIs, kStartCell + 2, kGreen);
  await phone.press(kLeft);
  await phone.waitFor(() => !document.getElementById('Cmd1').hidden);
}

// A quick swipe: the finger drawn `length` CSS px in three long moves. Left into the trail, it
// crashes the line.
async function quickSwipe(phone, keyCode, { x = 400, y = 300 } = {}) {
  const step = keyCode === kLeft ? -30 : 30;
  const from = phone.at(x, y);
  await phone.tab.touchStart(from.x, from.y);
  for (let move = 1; move <= 3; ++move) await phone.tab.touchMove(from.x + step * move, from.y);
  await phone.tab.touchEnd();
}

// A key after the tap is handled only after everything the tap made, a click included.
async function settle(phone) {
  await phone.press(kA);
}

for (const { name, ...screen } of kPhones) {
  const size = `${screen.width} × ${screen.height} at ratio ${screen.scale}`;

  test(`${name} (${size}): the target is 44 × 44 CSS px or more, centred on "Continue"`,
    { skip: skip || (!kShowsTouchScreen && `${kEngine} shows the page no touch screen`) },
    async () => {
      const phone = await GamePage.open(site.browser, site.server.url, { ...screen, touch: true });
      try {
        await crashByKeys(phone);
        const reach = await phone.evaluate(reachOfTarget);
        assert.ok(reach.drawn[1] < 44, `the button is drawn ${reach.drawn[1]} px high`);
        const width = reach.left + reach.right;
        const height = reach.up + reach.down;
        assert.ok(width >= 44 && height >= 44, `the target is ${width} × ${height} CSS px`);
        // Centred, unless it would reach off the screen: then moved back onto it.
        const centred = (before, after, at, room) =>
          Math.abs(before - after) <= 1 || at - before <= 1 || at + after >= room - 1;
        assert.ok(centred(reach.left, reach.right, reach.middle[0], reach.view[0]) &&
          centred(reach.up, reach.down, reach.middle[1], reach.view[1]),
          `the target reaches ${JSON.stringify(reach)} from the button's middle`);
        // Hidden, the button has no target left: above and below it there is the stage again.
        await phone.tapContinue();
        await settle(phone);
        const [x, y] = reach.middle;
        const edge = (reach.drawn[1] + reach.up) / 2;
        assert.deepEqual(await phone.evaluate((x, y, edge) =>
          [y - edge, y + edge].map((at) => document.elementFromPoint(x, at)?.id ?? ''),
        x, y, edge), ['lbl1', '']);
      } finally {
        await phone.close();
      }
    });

  test(`${name} (${size}): a tap presses "Continue" once, also 300 ms after a quick swipe`,
    { skip }, async () => {
      const phone = await GamePage.open(site.browser, site.server.url, { ...screen, touch: true });
      try {
        const cases = [
          ['after a crash by the keys', () => crashByKeys(phone)],
          ['300 ms after a quick swipe crashed the line', async () => {
            await quickSwipe(phone, kRight);
            await phone.waitFor(cellIs, kStartCell + 2, kGreen);
            await quickSwipe(phone, kLeft);
            await phone.waitFor(() => !document.getElementById('Cmd1').hidden);
            // The tap's own timing, as a player's thumb comes down: no wait for the page.
            await new Promise((resolve) => setTimeout(resolve, 300));
          }],
        ];
        for (const [when, crash] of cases) {
          await crash();
          const before = await phone.pressesOfContinue();
          await phone.tapContinue();
          await settle(phone);
          assert.equal(await phone.pressesOfContinue() - before, 1, `${when}: presses of one tap`);
          assert.equal((await phone.controls()).labels.Lblohje.text,
            'Push any arrow key to start the game!', `${when}: a new game waits`);
        }
        assert.deepEqual(await phone.errors(), []);
      } finally {
        await phone.close();
      }
    });

  test(`${name} (${size}): a swipe that ends on "Continue" presses nothing`, { skip }, async () => {
    const phone = await GamePage.open(site.browser, site.server.url, { ...screen, touch: true });
    try {
      await crashByKeys(phone);
      const middle = { x: kCmd1.left + kCmd1.width / 2, y: kCmd1.top + kCmd1.height / 2 };
      const { scale } = phone.stage;
      // From the field above down onto its middle, and from its left end along it to its middle:
      // [what, direction, from, CSS px].
      const swipes = [
        ['down from the field', kDown, { x: middle.x, y: kCmd1.top - 80 }, 88 * scale],
        ['along it', kRight, { x: kCmd1.left + 4, y: middle.y }, (middle.x - kCmd1.left - 4) * scale],
      ];
      for (const [what, keyCode, from, length] of swipes) {
        await phone.swipe(keyCode, { ...from, length });
        await settle(phone);
        assert.equal(await phone.pressesOfContinue(), 0, `a swipe ${what}`);
        assert.equal((await phone.controls()).button, true, `a swipe ${what}: "Continue" stays`);
      }
    } finally {
      await phone.close();
    }
  });
}
