// Every listed level's solution played by the simulator compiled to WebAssembly (under node) and by the native one
// (INKFALL_NATIVE_SIM, default build/app/inkfall-sim; scripts/web.sh --test builds it), at the screen sizes players
// have: each must win on the web, and the two summaries must be the same, field for field. Run by scripts/web.sh
// --test.
import assert from 'node:assert/strict';
import { execFile } from 'node:child_process';
import { existsSync, readFileSync } from 'node:fs';
import { cpus } from 'node:os';
import { dirname, join, resolve } from 'node:path';
import { test } from 'node:test';
import { fileURLToPath } from 'node:url';
import { promisify } from 'node:util';

const run = promisify(execFile);
const root = resolve(dirname(fileURLToPath(import.meta.url)), '../..');
const content = join(root, 'content');
const webSim = join(process.env.INKFALL_WEB_BUILD || join(root, 'build-web'), 'app/inkfall-sim.js');
const nativeSim = process.env.INKFALL_NATIVE_SIM || join(root, 'build/app/inkfall-sim');
// The simulator's default (a phone's 1080 x 1920), the page's desktop window, and a phone's canvas at twice its CSS
// size (390 x 844 at 3x, capped by the page).
const kScreens = ['1080x1920', '540x960', '780x1688'];
const kJobs = Math.max(1, Math.min(Number(process.env.INKFALL_JOBS) || 4, cpus().length));

function listedLevels() {
  const scene = JSON.parse(readFileSync(join(content, 'Scenes/Game.json'), 'utf8'));
  for (const child of scene.root.children) {
    for (const component of child.components || []) {
      if (component.type === 'GameLaunch') return component.ValidLevelIds;
    }
  }
  throw new Error('content/Scenes/Game.json lists no levels (no GameLaunch component)');
}

async function play(command, level, screen) {
  const args = ['--content', content, '--level', String(level), '--solution', '--until-settle', '--seed', '1',
                '--screen', screen];
  const { stdout } = await run(command[0], [...command.slice(1), ...args], { timeout: 600000, maxBuffer: 1 << 24 });
  return JSON.parse(stdout.trim().split('\n').pop());
}

// Runs `work` over `items`, `jobs` at a time, keeping the order of the results.
async function inParallel(items, jobs, work) {
  const results = new Array(items.length);
  let next = 0;
  await Promise.all(Array.from({ length: jobs }, async () => {
    while (next < items.length) {
      const i = next++;
      results[i] = await work(items[i]);
    }
  }));
  return results;
}

test('every listed solution wins in the WebAssembly build with the native summary, at every screen size', async () => {
  assert.ok(existsSync(webSim), `no WebAssembly simulator at ${webSim} (scripts/web.sh builds it)`);
  assert.ok(existsSync(nativeSim), `no native simulator at ${nativeSim} (scripts/web.sh --test builds it)`);
  const runs = listedLevels().flatMap((level) => kScreens.map((screen) => ({ level, screen })));
  const results = await inParallel(runs, kJobs, async ({ level, screen }) => {
    const web = await play([process.execPath, webSim], level, screen);
    return { level, screen, web, native: await play([nativeSim], level, screen) };
  });
  const lost = [];
  const differ = [];
  for (const { level, screen, web, native } of results) {
    const same = JSON.stringify(web) === JSON.stringify(native);
    if (!web.won) lost.push(`${level} at ${screen}`);
    if (!same) differ.push(`level ${level} at ${screen}: web ${JSON.stringify(web)}, native ${JSON.stringify(native)}`);
    console.log(`level ${level} at ${screen}: ${same ? 'same' : 'DIFFERS'}, collected ${web.collected} of ` +
                `${web.required} in ${web.frames} frames`);
  }
  assert.deepEqual(differ, [], 'the web build gives the native summary');
  assert.deepEqual(lost, [], 'every shipped solution wins in the web build');
});
