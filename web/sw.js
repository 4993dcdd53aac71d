// The site's worker: it keeps every file of one build, so that the game opens and plays with no
// network, and it hands each page the files of one build only, never a mix of two. The build's
// name and the SHA-256 of each kept file are written in when the site is built (web/keep.cmake).
'use strict';

const kBuild = '@GREVO_BUILD@';
// "name hash name hash …", the names relative to this script, so the site may lie at any path.
const kListing = '@GREVO_LISTING@';
const kCache = 'grevo-' + kBuild;
// How long a visit waits to learn whether the server has a newer build before it opens what is
// kept; a network that answers no faster than this counts as none.
const kUpdateWait = 2000;

const kHashes = new Map();
const kPage = new URL('index.html', self.location).href;
const kScope = new URL('./', self.location).href;
{
  const words = kListing.split(' ');
  for (let i = 0; i + 1 < words.length; i += 2) {
    kHashes.set(new URL(words[i], self.location).href, words[i + 1]);
  }
}

// Where each page's files come from, by its client id: 'network' for a page that opened a newer
// build than this worker keeps, so that all its files come from there too, else 'kept'.
const sources = new Map();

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

async function keepBuild() {
  const fetched = await Promise.all(
    Array.from(kHashes, async ([url, hash]) => [url, await fetchChecked(url, hash)]));
  const cache = await caches.open(kCache);
  await Promise.all(fetched.map(([url, response]) => cache.put(url, response)));
}

// The kept files of the other builds go once no page uses them, which is when this worker
// takes over.
async function dropOtherBuilds() {
  const names = await caches.keys();
  await Promise.all(names.filter((name) => name.startsWith('grevo-') && name !== kCache)
    .map((name) => caches.delete(name)));
}

async function kept(url, request) {
  const cache = await caches.open(kCache);
  return (await cache.match(url)) ?? fetch(request);
}

// out: whether the server has a build other than this one, by its copy of this script: another
// build's names another build. Offline, or with no answer in time, the kept build is the one to
// play. (The page then asks the browser to install the newer build beside this one.)
async function newerBuildServed() {
  try {
    const response = await fetch(self.location.href,
      { cache: 'no-store', signal: AbortSignal.timeout(kUpdateWait) });
    if (!response.ok || (await response.text()).includes(`const kBuild = '${kBuild}';`)) {
      return false;
    }
  } catch {
    return false;
  }
  return true;
}

async function openPage(event) {
  if (await newerBuildServed()) {
    try {
      const response = await fetch(event.request);
      sources.set(event.resultingClientId, 'network');
      return response;
    } catch {
      // The network went between the question and the page: the kept build plays.
    }
  }
  sources.set(event.resultingClientId, 'kept');
  return kept(kPage, event.request);
}

// A worker started again has forgotten its pages: it asks the registration, whose newer build is
// what made a page go to the network.
function fileFor(event, url) {
  const source = sources.get(event.clientId) ??
    (self.registration.waiting || self.registration.installing ? 'network' : 'kept');
  return source === 'network' ? fetch(event.request) : kept(url, event.request);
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
  if (request.mode === 'navigate') {
    url.search = '';
    if (url.href === kScope || url.href === kPage) {
      event.respondWith(openPage(event));
      return;
    }
  }
  if (kHashes.has(url.href)) event.respondWith(fileFor(event, url.href));
});
