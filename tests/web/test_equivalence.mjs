// One game, three front ends: the same scripted events (the same keys at the same moments, the
// same waits, the same clicks) played on the desktop window and on the page leave the same 5000
// cell colours, the same captions and the same field pixels at every checkpoint, and the terminal
// front end's replay leaves the window's cells and captions too.
import { test } from 'node:test';
import assert from 'node:assert/strict';
import { execFile } from 'node:child_process';
import { mkdir, readFile } from 'node:fs/promises';
import { promisify } from 'node:util';
import { openSite } from './browser.mjs';
import { GamePage, kField } from './gamepage.mjs';

const run = promisify(execFile);

function readScript(text) {
  return text.split('\n').map((line) => line.replace(/#.*/, '').trim()).filter(Boolean)
    .map((line) => line.split(/\s+/)).map(([step, value]) => ({ step, value: Number(value) }));
}

function firstDifference(a, b, width, size) {
  for (let i = 0; i < a.length; i += size) {
    if (a.subarray(i, i + size).compare(b.subarray(i, i + size)) !== 0) {
      const at = i / size;
      return `at ${width ? `(${at % width}, ${Math.floor(at / width)})` : `cell ${at}`}: ` +
        `window ${a.subarray(i, i + size).toString('hex')}, page ${b.subarray(i, i + size).toString('hex')}`;
    }
  }
  return 'none';
}

test('the scripted game looks the same on the desktop window and on the page', async () => {
  const work = process.env.GREVO_WORK;
  await mkdir(work, { recursive: true });
  await run(process.env.GREVO_QT_REPLAY, [process.env.GREVO_SCRIPT, work]);
  const expected = JSON.parse(await readFile(`${work}/checkpoints.json`, 'utf8'));
  await mkdir(`${work}/terminal`, { recursive: true });
  await run(process.env.GREVO_TERM_REPLAY, [process.env.GREVO_SCRIPT, `${work}/terminal`]);
  const terminal = JSON.parse(await readFile(`${work}/terminal/checkpoints.json`, 'utf8'));
  assert.deepEqual(terminal, expected, 'the terminal\'s checkpoints are the window\'s');
  const script = readScript(await readFile(process.env.GREVO_SCRIPT, 'utf8'));

  const site = await openSite(process.env.GREVO_SITE, { engine: 'chromium' });
  try {
    const game = await GamePage.open(site.browser, site.server.url, { virtualTime: true });
    // The script's clock starts where Tmr1 started counting on the page.
    const start = await game.startTime();
    let clock = 0;
    let checkpoint = 0;
    for (const { step, value } of script) {
      if (step === 'wait') {
        clock += value;
        await game.advanceTo(start + clock);
      } else if (step === 'key') {
        await game.press(value);
      } else if (step === 'click') {
        await game.clickContinue();
      } else if (step === 'check') {
        const want = expected[checkpoint];
        const what = `checkpoint ${checkpoint} at ${clock} ms`;
        const controls = await game.controls();
        assert.deepEqual(controls.labels, want.labels, `${what}: the captions`);
        assert.equal(controls.button, want.button, `${what}: "Continue" shown`);
        const cells = Buffer.from(await game.cells(), 'hex');
        const wantCells = Buffer.from(want.cells, 'hex');
        assert.ok(cells.equals(wantCells),
          `${what}: the cell colours differ, first ${firstDifference(wantCells, cells, 0, 3)}`);
        const field = await game.fieldPixels();
        const wantField = await readFile(`${work}/checkpoint-${checkpoint}.rgb`);
        assert.deepEqual([field.width, field.height], [kField.width, kField.height], `${what}: the field's size`);
        assert.ok(field.rgb.equals(wantField),
          `${what}: the field pixels differ, first ${firstDifference(wantField, field.rgb, kField.width, 3)}`);
        ++checkpoint;
      } else {
        throw new Error(`not a step: ${step}`);
      }
    }
    assert.equal(checkpoint, expected.length, 'both sides passed every checkpoint');
    assert.deepEqual(await game.errors(), [], 'no error on the page');
  } finally {
    await site.close();
  }
});
