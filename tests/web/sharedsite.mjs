// The site under test, opened once for all the tests of the file that asks for it.
import { before, after } from 'node:test';
import { openSite } from './browser.mjs';

// out: the site (its `browser` and `server`) from the file's first test to its last: opened
// before the first, closed after the last. in: `open` false where every test of the file skips;
// the other options go to openSite().
export function sharedSite({ open = true, ...options } = {}) {
  const site = {};
  before(async () => {
    if (open) Object.assign(site, await openSite(process.env.GREVO_SITE, options));
  });
  after(async () => {
    await site.close?.();
  });
  return site;
}
