// The site as the worker keeps it, for the tests of returning visits: each file's SHA-256, and a
// rebuild that changes the page's files and has the build's own step write the worker anew, as a
// rebuild after a change to the game does. A page of the rebuilt site says so in each of its
// files: the page, its stylesheet, its start and the game's script (buildMarks()).
import { execFile } from 'node:child_process';
import { createHash } from 'node:crypto';
import { readdir, readFile, writeFile } from 'node:fs/promises';
import path from 'node:path';
import { fileURLToPath } from 'node:url';
import { promisify } from 'node:util';

const kRepository = fileURLToPath(new URL('../../', import.meta.url));

// The name, in the site, of the record a kept build holds beside its files: what the build says
// it holds.
export const kRecord = 'grevo-build-record';

// out: every file of the site but its worker, by its name relative to the site, as SHA-256.
export async function buildOf(dir) {
  const names = (await readdir(dir, { recursive: true, withFileTypes: true }))
    .filter((entry) => entry.isFile())
    .map((entry) => path.relative(dir, path.join(entry.parentPath ?? entry.path, entry.name)))
    .filter((name) => name !== 'sw.js')
    .sort();
  const hashes = new Map();
  for (const name of names) {
    const body = await readFile(path.join(dir, name));
    hashes.set(name, createHash('sha256').update(body).digest('hex'));
  }
  return hashes;
}

async function append(file, text) {
  await writeFile(file, (await readFile(file, 'utf8')) + text);
}

// The site in `dir` rebuilt as build number `number`.
export async function rebuild(dir, number) {
  const page = path.join(dir, 'index.html');
  await writeFile(page, (await readFile(page, 'utf8'))
    .replace('<head>', `<head>\n<meta name="grevo-build" content="${number}">`));
  await append(path.join(dir, 'grevo.js'), `\nglobalThis.grevoBuild = ${number};\n`);
  await append(path.join(dir, 'start.js'), `\nglobalThis.grevoStartBuild = ${number};\n`);
  await append(path.join(dir, 'page.css'), `\n:root { --grevo-build: ${number}; }\n`);
  await keep(dir);
}

// The site in `dir` made a build of the files it holds now, as the build's own step makes it:
// its worker written anew to keep them.
export async function keep(dir) {
  const names = [...(await buildOf(dir)).keys()].join(',');
  await promisify(execFile)(process.env.GREVO_CMAKE ?? 'cmake', [
    `-DGREVO_SITE=${dir}`, `-DGREVO_KEPT=${names}`,
    `-DGREVO_WORKER=${path.join(kRepository, 'web/sw.js')}`,
    '-P', path.join(kRepository, 'web/keep.cmake')]);
}

// out, run in the page: the build number each of its four files says it is of, null for the
// first build.
export function buildMarks() {
  const css = getComputedStyle(document.documentElement).getPropertyValue('--grevo-build').trim();
  return {
    page: Number(document.querySelector('meta[name="grevo-build"]')?.content ?? 0) || null,
    script: globalThis.grevoBuild ?? null,
    start: globalThis.grevoStartBuild ?? null,
    stylesheet: Number(css) || null,
  };
}

// out: the name of the build whose site lies in `dir`, as its worker keeps it.
export async function buildName(dir) {
  const worker = await readFile(path.join(dir, 'sw.js'), 'utf8');
  return `grevo-${/const kBuild = '([0-9a-f]+)'/.exec(worker)[1]}`;
}

// out, run in the page: whether the site's worker has taken over.
export async function workerActive() {
  return (await navigator.serviceWorker.getRegistration())?.active?.state === 'activated';
}

// out, run in the page: whether a newer build's worker is installed, waiting to take over, and,
// where `build` is named, whether that is the build the workers record as the newest kept whole.
export async function newerWaiting(build = null) {
  if ((await navigator.serviceWorker.getRegistration())?.waiting == null) return false;
  if (build === null) return true;
  const newest = await caches.match(new URL('grevo-newest-build', location).href,
    { cacheName: 'grevo' });
  return (await newest?.text()) === build;
}
