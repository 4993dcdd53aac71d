// The site's worker: it keeps every file of one build, so that the game opens and plays with no
// network, and it hands each page the files of one build only, never a mix of two. A visit opens
// from what is kept at once, with no request to wait for, whatever the network; the page then has
// the browser look for a newer build in the background, which is kept whole beside this one and
// opens from the next visit on. The build's name and the SHA-256 of each kept file are written in
// when the site is built (web/keep.cmake).
'use strict';

const kBuild = '@GREVO_BUILD@';
// "name hash name hash …", the names relative to this script, so the site may lie at any path.
const kListing = '@GREVO_LISTING@';
const kCache = 'grevo-' + kBuild;
// Beside the builds, what every worker of the site reads and writes: the newest build kept whole,
// and the build each open page was opened from, which a worker started again has forgotten.
const kLedger = 'grevo';
const kNewest = new URL('grevo-newest-build', self.location).href;
const pageEntry = (clientId) => new URL(`grevo-page-${clientId}`, self.location).href;

const kHashes = new Map();
const kPage = new URL('index.html', self.location).href;
const kScope = new URL('./', self.location).href;
{
  const words = kListing.split(' ');
  for (let i = 0; i + 1 < words.length; i += 2) {
    kHashes.set(new URL(words[i], self.location).href, words[i + 1]);
  }
}

// The cache of the build each page was opened from, by its client id.
const builds = new Map();

function hex(buffer) {
  return Array.from(new Uint8Array(buffer), (byte) => byte.toString(16).padStart(2, '0')).join('');
}

// out: the server's copy of `url` whose SHA-256 is `hash`. The HTTP cache may still hold the file
// of another build; such a copy is fetched once more past it, and a server that has another build
// by now fails the whole install, so that no mix is ever kept.
async function fetchChecked(url, hash) {
  for (const cache of ['default', 'reload']) {
    const response = await fetch(url, { cache });
    if (!response.ok) throw new Error(`${url}: HTTP ${response.status}`);
    const body = await response.clone().arrayBuffer();
    if (hex(await crypto.subtle.digest('SHA-256', body)) === hash) return response;
  }
  throw new Error(`${url} is not the file of build ${kBuild}`);
}

async function readLedger(url) {
  const entry = await caches.match(url, { cacheName: kLedger });
  return entry ? entry.text() : null;
}

async function writeLedger(url, text) {
  await (await caches.open(kLedger)).put(url, new Response(text));
}

// Every file is fetched and checked before the first is kept, and the build counts as kept only
// once the last is: an install that fails leaves nothing that a page could open.
async function keepBuild() {
  const fetched = await Promise.all(
    Array.from(kHashes, async ([url, hash]) => [url, await fetchChecked(url, hash)]));
  const cache = await caches.open(kCache);
  await Promise.all(fetched.map(([url, response]) => cache.put(url, response)));
  await writeLedger(kNewest, kCache);
}

// The kept files of the other builds go once no page uses them, which is when this worker
// takes over; so do the records of the pages, which were all of those builds.
async function dropOtherBuilds() {
  const names = await caches.keys();
  await Promise.all(names.filter((name) => name.startsWith('grevo-') && name !== kCache)
    .map((name) => caches.delete(name)));
  const ledger = await caches.open(kLedger);
  const pages = (await ledger.keys()).filter((request) => request.url !== kNewest);
  await Promise.all(pages.map((request) => ledger.delete(request)));
}

// out: the build a new page opens: a newer one than this worker's once it is kept whole (its
// worker installed and waiting to take over), else this one.
async function buildToOpen() {
  if (self.registration.waiting) {
    const newest = await readLedger(kNewest);
    if (newest && newest !== kCache && (await caches.has(newest))) return newest;
  }
  return kCache;
}

async function rememberPage(clientId, build) {
  builds.set(clientId, build);
  await writeLedger(pageEntry(clientId), build);
  // The records of pages closed since.
  const open = new Set((await self.clients.matchAll({ includeUncontrolled: true }))
    .map((client) => client.id));
  const ledger = await caches.open(kLedger);
  const gone = (await ledger.keys()).filter((request) => request.url !== kNewest &&
    request.url !== pageEntry(clientId) && !open.has(request.url.slice(pageEntry('').length)));
  await Promise.all(gone.map((request) => ledger.delete(request)));
}

async function buildOfPage(clientId) {
  if (!builds.has(clientId)) {
    builds.set(clientId, (await readLedger(pageEntry(clientId))) ?? kCache);
  }
  return builds.get(clientId);
}

async function kept(build, url, request) {
  return (await caches.match(url, { cacheName: build })) ?? fetch(request);
}

self.addEventListener('install', (event) => {
  event.waitUntil(keepBuild());
});

self.addEventListener('activate', (event) => {
  event.waitUntil(dropOtherBuilds());
});

self.addEventListener('fetch', (event) => {
  const request = event.request;
  if (request.method !== 'GET') return;
  const url = new URL(request.url);
  url.hash = '';
  // A page's address may carry a query, as a home screen's icon or a portal's link gives it: it
  // is the same page.
  if (request.mode === 'navigate') {
    url.search = '';
    if (url.href === kScope || url.href === kPage) {
      // A page whose client id the browser does not tell cannot be handed another build's files
      // later: it opens this worker's own.
      event.respondWith((async () => {
        const id = event.resultingClientId;
        const build = id ? await buildToOpen() : kCache;
        if (id) event.waitUntil(rememberPage(id, build));
        return kept(build, kPage, request);
      })());
      return;
    }
  }
  // Every other file of the site comes from the build its page was opened from, which may be a
  // newer one than this worker's, with files of its own.
  if (url.href.startsWith(kScope)) {
    event.respondWith((async () => kept(await buildOfPage(event.clientId), url.href, request))());
  }
});
