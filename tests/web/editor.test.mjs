// The editor on the phone page, by touch, in headless Chromium: a ledge dragged from the palette onto a new level
// under the tube and turned by its handle, PLAY, the first touch that starts the balls, the win, EDIT, SHARE. The
// link the page then holds carries the level's code, which the WebAssembly simulator and the native one play to
// the same summary. Run by scripts/web.sh --test.
import assert from 'node:assert/strict';
import { execFile } from 'node:child_process';
import { dirname, join, resolve } from 'node:path';
import { after, before, test } from 'node:test';
import { fileURLToPath } from 'node:url';
import { promisify } from 'node:util';
import { firstFrame, open, start, state, waitFor } from './browser.mjs';

const run = promisify(execFile);
const root = resolve(dirname(fileURLToPath(import.meta.url)), '../..');
const content = join(root, 'content');
const webSim = join(process.env.INKFALL_WEB_BUILD || join(root, 'build-web'), 'app/inkfall-sim.js');
const nativeSim = process.env.INKFALL_NATIVE_SIM || join(root, 'build/app/inkfall-sim');

let session;
before(async () => { session = await start(); });
after(async () => { await session?.stop(); });

// A 540 x 960 page: the editor's camera at (0, 1.2), 7.5 units away with a 60-degree field of view.
const kPixelsPerUnit = 113.5;
const course = (x, y) => [270 + x * kPixelsPerUnit, 480 - (y - 1.2) * kPixelsPerUnit];
const kButtons = { LEDGE: [34, 820], PLAY: [495, 45], EDIT: [480, 117], SHARE: [405, 45] };

async function play(command, code) {
  const args = ['--content', content, '--code', code, '--solution', '--until-settle', '--seed', '1'];
  const { stdout } = await run(command[0], [...command.slice(1), ...args], { timeout: 300000, maxBuffer: 1 << 24 });
  return JSON.parse(stdout.trim().split('\n').pop());
}

test('a ledge placed by touch makes a level that is won, shared, and plays the same natively', async () => {
  const context = await session.browser.newContext({ viewport: { width: 540, height: 960 }, deviceScaleFactor: 1,
                                                     hasTouch: true });
  const { page, errors } = await open(context, session.url + '?edit&fixed-step&seed=1');
  await firstFrame(page);
  await page.waitForTimeout(1000);
  const cdp = await context.newCDPSession(page);
  const touch = (type, points) => cdp.send('Input.dispatchTouchEvent',
    { type, touchPoints: points.map(([x, y]) => ({ x, y, id: 1 })) });
  async function drag(from, to, steps = 12) {
    await touch('touchStart', [from]);
    for (let i = 1; i <= steps; ++i) {
      await touch('touchMove', [[from[0] + (to[0] - from[0]) * i / steps, from[1] + (to[1] - from[1]) * i / steps]]);
      await page.waitForTimeout(20);
    }
    await touch('touchEnd', []);
    await page.waitForTimeout(300);
  }
  const tap = (where) => drag(where, where, 1);

  await drag(kButtons.LEDGE, course(-0.75, 0.3));  // the ledge, from the palette, under the tube
  await drag(course(-0.75, 0.8), course(-0.49, 1.27));  // its turn handle, to 15 degrees down to the right
  await tap(kButtons.PLAY);
  await waitFor(page, 'the made level loading', (s) => s.level === 999999 && s.status === 'WAITIING', 30);
  await page.waitForTimeout(1000);
  await drag(course(1.2, 3.2), course(1.9, 3.2));  // a line out of the balls' way: the first touch starts them
  const won = await waitFor(page, 'the made level won', (s) => s.settled && s.won, 120);
  assert.ok(won.collected >= won.required, JSON.stringify(won));
  await tap(kButtons.EDIT);
  await page.waitForTimeout(1500);
  await tap(kButtons.SHARE);
  await page.waitForFunction(() => window.inkfall.sharedLink, null, { timeout: 60000 });
  const link = await page.evaluate(() => window.inkfall.sharedLink);
  const code = /#level=(L[A-Za-z0-9_-]+)$/.exec(link)?.[1];
  assert.ok(code, `the shared link carries a level code: ${link}`);
  assert.deepEqual(errors, []);
  await context.close();

  const web = await play([process.execPath, webSim], code);
  const native = await play([nativeSim], code);
  assert.ok(web.won, JSON.stringify(web));
  assert.deepEqual(web, native, 'the code plays the same on the web and natively');
});
