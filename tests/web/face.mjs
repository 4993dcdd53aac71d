// The labels' face as the site ships it, read with Debian's fonttools, which the build cuts it
// with; and a Chromium that finds none of the installed faces the page would take before it.
import { execFileSync } from 'node:child_process';
import { mkdir, mkdtemp, writeFile } from 'node:fs/promises';
import { tmpdir } from 'node:os';
import path from 'node:path';

export const kFacePath = 'fonts/grevo-labels.woff2';

// out: the characters the face has glyphs for, and its name table's entries by name id.
export function readFace(site) {
  const script = [
    'import json, sys',
    'from fontTools.ttLib import TTFont',
    'font = TTFont(sys.argv[1])',
    'names = {r.nameID: r.toUnicode() for r in font["name"].names if r.platformID == 3}',
    'print(json.dumps({"characters": sorted(font.getBestCmap()), "names": names}))',
  ].join('\n');
  const out = execFileSync('/usr/bin/python3', ['-c', script, path.join(site, kFacePath)]);
  const { characters, names } = JSON.parse(out);
  return { characters: new Set(characters.map((c) => String.fromCodePoint(c))), names };
}

// out: the characters of `texts` that the face lacks, as one string.
export function missingCharacters(face, texts) {
  return [...new Set(texts.join(''))].filter((c) => !face.characters.has(c)).sort().join('');
}

// out: an environment in which Chromium finds every installed face but Lato and Arial Black, so
// that none stands in for the site's own face.
// in: a folder for its configuration, by default a new one among the temporary files.
export async function noInstalledFace(folder) {
  if (folder) await mkdir(folder, { recursive: true });
  else folder = await mkdtemp(path.join(tmpdir(), 'grevo-fonts-'));
  const config = path.join(folder, 'fonts.conf');
  const reject = (family) =>
    `<pattern><patelt name="family"><string>${family}</string></patelt></pattern>`;
  await writeFile(config, `<?xml version="1.0"?>
<!DOCTYPE fontconfig SYSTEM "fonts.dtd">
<fontconfig>
  <include ignore_missing="yes">/etc/fonts/fonts.conf</include>
  <selectfont><rejectfont>${reject('Lato')}${reject('Arial Black')}</rejectfont></selectfont>
  <cachedir>${folder}/cache</cachedir>
</fontconfig>
`);
  return { ...process.env, FONTCONFIG_FILE: config };
}
