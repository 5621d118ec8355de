// The ten shipped solutions played by the simulator compiled to WebAssembly (under node): each must still win.
// Beside the native simulator (INKFALL_NATIVE_SIM, default build/app/inkfall-sim) it prints both summaries and
// whether they agree; they may differ by a few balls, since emscripten's libm rounds some float functions
// differently from glibc's. Run by scripts/web.sh --test.
import assert from 'node:assert/strict';
import { execFileSync } from 'node:child_process';
import { existsSync } from 'node:fs';
import { dirname, join, resolve } from 'node:path';
import { test } from 'node:test';
import { fileURLToPath } from 'node:url';

const root = resolve(dirname(fileURLToPath(import.meta.url)), '../..');
const webSim = join(process.env.INKFALL_WEB_BUILD || join(root, 'build-web'), 'app/inkfall-sim.js');
const nativeSim = process.env.INKFALL_NATIVE_SIM || join(root, 'build/app/inkfall-sim');
const kFields = ['won', 'collected', 'required', 'stars', 'gold', 'frames', 'balls_created'];

function play(command, level) {
  const args = ['--content', join(root, 'content'), '--level', String(level), '--solution', '--until-settle',
                '--seed', '1'];
  const out = execFileSync(command[0], [...command.slice(1), ...args], { encoding: 'utf8', timeout: 300000,
                                                                         stdio: ['ignore', 'pipe', 'ignore'] });
  const summary = JSON.parse(out.trim().split('\n').pop());
  return Object.fromEntries(kFields.map((k) => [k, summary[k]]));
}

test('the ten solutions win in the WebAssembly build, beside the native summaries', () => {
  const native = existsSync(nativeSim);
  let same = 0;
  const lost = [];
  for (let level = 1; level <= 10; ++level) {
    const web = play([process.execPath, webSim], level);
    if (!web.won) lost.push(level);
    if (!native) {
      console.log(`level ${level}: web ${JSON.stringify(web)}`);
      continue;
    }
    const there = play([nativeSim], level);
    const agree = JSON.stringify(web) === JSON.stringify(there);
    if (agree) ++same;
    console.log(`level ${level}: ${agree ? 'same' : 'differs'}; web ${JSON.stringify(web)}` +
                (agree ? '' : `, native ${JSON.stringify(there)}`));
  }
  if (native) console.log(`${same} of 10 summaries are the same as native`);
  assert.deepEqual(lost, [], 'every shipped solution wins in the web build');
});
