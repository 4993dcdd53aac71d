// The site's worker: it keeps every file of one build, so that the game opens and plays with no
// network, and it hands each page the files of one build only, never a mix of two. A visit opens
// from what is kept at once, with no request to wait for, whatever the network; the page then has
// the browser look for a newer build in the background, which is kept whole beside this one and
// opens from the next visit on. The build's name and the size and SHA-256 of each kept file are
// written in when the site is built (web/keep.cmake).
//
// What is kept may be damaged later (a disk, a browser's eviction, a hand in the site's data), so
// no kept file is handed out before it is checked against its build's record: one that fails is
// fetched again, and a build that cannot be made whole again is dropped, never served.
'use strict';

const kBuild = '@GREVO_BUILD@';
// "name size hash name size hash …", the names relative to this script, so the site may lie at
// any path.
const kListing = '@GREVO_LISTING@';
// The SHA-256 of this worker's template, which the build's name covers beside the listing.
const kCode = '@GREVO_CODE@';
const kCache = 'grevo-' + kBuild;
// Beside the builds, what every worker of the site reads and writes: the newest build kept whole,
// and the build each open page was opened from, which a worker started again has forgotten.
const kLedger = 'grevo';
const kNewest = new URL('grevo-newest-build', self.location).href;
const pageEntry = (clientId) => new URL(`grevo-page-${clientId}`, self.location).href;
// Each build keeps its record, the listing and the code its name was made from, beside its files,
// put there last: a build without it was never kept whole, and any worker, also one of an older
// build, can check a newer build's files by it.
const kRecord = new URL('grevo-build-record', self.location).href;

const kPage = new URL('index.html', self.location).href;
const kScope = new URL('./', self.location).href;

// The cache of the build each page was opened from, by its client id.
const builds = new Map();

// out: whether the cache `name` is one of the site's: a build, or the ledger beside them.
function ofTheSite(name) {
  return name === kLedger || name.startsWith('grevo-');
}

// A page that cannot start has the worker that answers it forget every build it kept (the word
// below, from web/start.js), as it forgets them itself. A write this worker has under way as the
// page drops a cache would open that cache again (a kept file fetched anew for a favicon asked
// for as the page fails, a page's entry in the ledger), and the next visit would find it kept; so
// every write made while answering pages is tracked: the worker forgets once those are written,
// and starts none after.
const kForget = 'grevo-forget';
let forgetting = false;
const writing = new Set();

// out: what `write()` comes to, where the site is not being forgotten; else nothing is written.
function unlessForgotten(write) {
  if (forgetting) return Promise.resolve();
  const done = write();
  writing.add(done);
  const settled = () => writing.delete(done);
  done.then(settled, settled);
  return done;
}

async function forget() {
  forgetting = true;
  await Promise.allSettled(writing);
  const names = (await caches.keys()).filter(ofTheSite);
  await Promise.all(names.map((name) => caches.delete(name)));
  await self.registration.unregister();
}

function hex(buffer) {
  return Array.from(new Uint8Array(buffer), (byte) => byte.toString(16).padStart(2, '0')).join('');
}

async function sha256(body) {
  return hex(await crypto.subtle.digest('SHA-256', body));
}

// out: the files a listing names, by address, each as { size, hash }.
function filesOf(listing) {
  const files = new Map();
  const words = listing.split(' ');
  for (let i = 0; i + 2 < words.length; i += 3) {
    const address = new URL(words[i], self.location).href;
    files.set(address, { size: Number(words[i + 1]), hash: words[i + 2] });
  }
  return files;
}

const kFiles = filesOf(kListing);

// out: the body of `response` where it is exactly `file`'s bytes, else null.
async function bodyIf(response, file) {
  const body = await response.arrayBuffer();
  return body.byteLength === file.size && (await sha256(body)) === file.hash ? body : null;
}

// out: `body` with the status and headers of `response`, marked for no cache of the browser's
// own: an engine's memory of the files the page before had (Chromium's, for as long as the server
// allowed) must not hand them to another page without asking this worker, as that page may be of
// another build.
function handedOut(body, response) {
  const headers = new Headers(response.headers);
  headers.set('Cache-Control', 'no-cache');
  return new Response(body, { status: response.status, statusText: response.statusText, headers });
}

// out: the server's copy of `url`, which must be `file`. The HTTP cache may still hold the file
// of another build, or a copy cut short on its way; such a copy is fetched once more past it,
// and a server that has another build by now fails the whole install, so that no mix is ever kept.
async function fetchChecked(url, file) {
  for (const cache of ['default', 'reload']) {
    const response = await fetch(url, { cache });
    if (!response.ok) throw new Error(`${url}: HTTP ${response.status}`);
    if ((await bodyIf(response.clone(), file)) !== null) return response;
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

// out: the files of the kept build `build` by address, from its record; null where it has none,
// or one that is not the record its name was made from.
async function recordOf(build) {
  if (!(await caches.has(build))) return null;
  const entry = await caches.match(kRecord, { cacheName: build });
  if (!entry) return null;
  const record = await entry.text();
  if (`grevo-${(await sha256(new TextEncoder().encode(record))).slice(0, 16)}` !== build) {
    return null;
  }
  return filesOf(record.slice(0, record.lastIndexOf(' ')));
}

// out: whether the build `build` is kept whole: its record, and every file it names. It only
// reads: opening the build's cache would make it anew where a page has just dropped it.
async function whole(build) {
  const files = await recordOf(build);
  if (files === null) return false;
  const kept = await Promise.all(
    Array.from(files.keys(), (url) => caches.match(url, { cacheName: build })));
  return kept.every((response) => response !== undefined);
}

// Every file is fetched and checked before the first is kept, and the build counts as kept only
// once its record is, after the last: an install that fails leaves nothing that a page could open.
async function keepBuild() {
  const fetched = await Promise.all(
    Array.from(kFiles, async ([url, file]) => [url, await fetchChecked(url, file)]));
  // What a cut-short install of this same build left, or a worker of it unregistered, goes first.
  await caches.delete(kCache);
  const cache = await caches.open(kCache);
  await Promise.all(fetched.map(([url, response]) => cache.put(url, response)));
  await cache.put(kRecord, new Response(`${kListing} ${kCode}`));
  await writeLedger(kNewest, kCache);
}

// A build that cannot be vouched for any more goes whole; where it is this worker's own, the
// worker goes too, so that the next visit registers one that keeps the build afresh.
async function dropBuild(build) {
  await caches.delete(build);
  if ((await readLedger(kNewest)) === build) await (await caches.open(kLedger)).delete(kNewest);
  if (build === kCache) await self.registration.unregister();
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
    if (newest && newest !== kCache && (await whole(newest))) return newest;
  }
  return kCache;
}

// The page's build in the ledger, for a worker started again; this one has it in `builds`.
async function rememberPage(clientId, build) {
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

// out: the answer to `request` for the file at `url` of the build `build`: its kept copy, once
// checked against the build's record; a kept copy gone or damaged is fetched again and kept in
// its place if the server still has that file, else the build is dropped. A file of no kept build
// comes from the server.
async function answer(build, url, request) {
  const file = (await recordOf(build))?.get(url);
  if (!file) return fetch(request);
  const keptCopy = await caches.match(url, { cacheName: build });
  const body = keptCopy ? await bodyIf(keptCopy.clone(), file) : null;
  if (body !== null) return handedOut(body, keptCopy);
  const fresh = await fetchChecked(url, file).catch(() => null);
  if (fresh) {
    await unlessForgotten(async () => (await caches.open(build)).put(url, fresh.clone()));
    return handedOut(await fresh.arrayBuffer(), fresh);
  }
  await unlessForgotten(() => dropBuild(build));
  return fetch(request);
}

self.addEventListener('install', (event) => {
  event.waitUntil(keepBuild());
});

self.addEventListener('activate', (event) => {
  event.waitUntil(dropOtherBuilds());
});

self.addEventListener('message', (event) => {
  if (event.data === kForget) event.waitUntil(forget());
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
        if (id) {
          builds.set(id, build);
          event.waitUntil(unlessForgotten(() => rememberPage(id, build)));
        }
        return answer(build, kPage, request);
      })());
      return;
    }
  }
  // Every other file of the site comes from the build its page was opened from, which may be a
  // newer one than this worker's, with files of its own.
  if (url.href.startsWith(kScope)) {
    event.respondWith((async () => answer(await buildOfPage(event.clientId), url.href, request))());
  }
});
