// Under a host that requires Trusted Types for scripts, the page plays with not one console
// message and has its worker: it hands the browser the worker's address through a policy of its
// own, "grevo-worker", which the host may also name as the one it allows.
import { test, after } from 'node:test';
import assert from 'node:assert/strict';
import { kStrictPolicy, openSite } from './browser.mjs';
import { GamePage, kRight } from './gamepage.mjs';
import { workerActive } from './keptsite.mjs';

let site;

after(async () => {
  await site?.close();
});

// A host that requires Trusted Types for scripts: the page's own policy for its worker's address,
// alone and with the host naming the policies it allows.
const kTrustedTypes = [
  ['Trusted Types required', `${kStrictPolicy}; require-trusted-types-for 'script'`],
  ['Trusted Types required, the page\'s policy allowed by name',
    `${kStrictPolicy}; require-trusted-types-for 'script'; trusted-types grevo-worker`],
];

test('under a host that requires Trusted Types the page plays and registers its worker', async () => {
  for (const [what, policy] of kTrustedTypes) {
    // A fresh server and browser for each case: the headers are the server's.
    await site?.close();
    site = await openSite(process.env.GREVO_SITE,
      { headers: () => ({ 'Content-Security-Policy': policy }) });
    const game = await GamePage.open(site.browser, site.server.url);
    await game.waitFor(workerActive);
    assert.equal(await game.evaluate(async () =>
      (await navigator.serviceWorker.getRegistration()).active.scriptURL),
    `${site.server.url}sw.js`, what);
    await game.press(kRight);
    await game.waitFor(() => Number(document.getElementById('Lblscore2').textContent) >= 2);
    assert.deepEqual(await game.messages(), [], `${what}: console messages`);
    assert.deepEqual(await game.errors(), [], `${what}: page errors`);
    await game.close();
  }
});
