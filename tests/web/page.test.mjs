// The web build in headless Chromium: the page draws level 1, can be installed and plays offline, back pauses, a
// touch stroke plays and is heard, level 1's solution wins (also in real time at 30, 60 and 144 fps), progress survives a reload, a phone's screen lays the interface out cleanly, and
// nothing goes to the console as an error. Prints the load and frame times. Run by scripts/web.sh --test.
import assert from 'node:assert/strict';
import { after, before, test } from 'node:test';
import { colourShares, firstFrame, frameTimes, open, start, state, waitFor } from './browser.mjs';

let session;
before(async () => { session = await start(); });
after(async () => { await session?.stop(); });

const kDesktop = { viewport: { width: 540, height: 960 }, deviceScaleFactor: 1 };
const kPhone = { viewport: { width: 390, height: 844 }, deviceScaleFactor: 3, isMobile: true, hasTouch: true };

// Level 1's colours: the sky behind it, its slate ledges and bars, its green goal box (content/Materials).
const kLevelColours = {
  sky: { hue: [195, 212], saturation: [0.25, 0.75], value: [0.75, 1] },
  course: { hue: [213, 250], saturation: [0.1, 0.5], value: [0.3, 0.9] },
  goal: { hue: [115, 165], saturation: [0.35, 1], value: [0.35, 1] },
};

// A new browser context on level 1, once the level is loaded and its camera has settled.
async function openLevel1(contextOptions) {
  const context = await session.browser.newContext(contextOptions);
  const { page, errors } = await open(context, session.url + '?level=1');
  const firstFrameMs = await firstFrame(page);
  const game = await waitFor(page, 'level 1 loading', (s) => s.level === 1 && s.status === 'WAITIING', 30);
  await page.waitForTimeout(3000);
  return { context, page, errors, firstFrameMs, game };
}

test('the page loads and draws level 1, with its frame and load times', async () => {
  const { context, page, errors, firstFrameMs } = await openLevel1(kDesktop);
  const shares = await colourShares(page, kLevelColours);
  assert.ok(shares.sky > 0.3, `the sky fills the background: ${JSON.stringify(shares)}`);
  assert.ok(shares.course > 0.004, `the course is drawn: ${JSON.stringify(shares)}`);
  assert.ok(shares.goal > 0.001, `the goal box is drawn: ${JSON.stringify(shares)}`);
  const frames = await frameTimes(page, 3);
  const game = await state(page);
  console.log(`540 x 960: first frame ${firstFrameMs.toFixed(0)} ms after the page started; frames ` +
              `${frames.mean.toFixed(1)} ms (95 % under ${frames.p95.toFixed(1)} ms), game work ` +
              `${game.work_ms.mean.toFixed(2)} ms (at most ${game.work_ms.max.toFixed(2)} ms)`);
  assert.deepEqual(errors, []);
  await context.close();
});

test('the page is installable, downloads the game once and plays offline after the first visit', async () => {
  const context = await session.browser.newContext(kDesktop);
  const before = new Map(session.requests);
  const { page, errors } = await open(context, session.url + '?level=1');
  await firstFrame(page);
  await page.evaluate(() => navigator.serviceWorker.ready);
  await page.waitForFunction(() => caches.keys().then((names) => names.some((n) => n.startsWith('inkfall-'))));
  // The worker keeps what the page already fetched: the big files crossed the network once.
  for (const file of ['/inkfall.wasm', '/inkfall.data', '/inkfall.js'])
    assert.equal((session.requests.get(file) || 0) - (before.get(file) || 0), 1, `${file} was downloaded once`);
  const cdp = await context.newCDPSession(page);
  const { installabilityErrors } = await cdp.send('Page.getInstallabilityErrors');
  // The test browser's contexts are private windows, where nothing installs; everything else must be right.
  const problems = installabilityErrors.map((e) => e.errorId).filter((id) => id !== 'in-incognito');
  assert.deepEqual(problems, [], 'the browser offers to install the page');
  // The worker keeps the files once it is installed; then the network can go.
  await page.waitForFunction(() => caches.keys().then((names) => names.some((n) => n.startsWith('inkfall-'))));
  await context.setOffline(true);
  await page.reload();
  await firstFrame(page);
  const offline = await waitFor(page, 'level 1 loading offline', (s) => s.level === 1 && s.status === 'WAITIING', 30);
  assert.equal(offline.level, 1);
  assert.deepEqual(errors, []);
  await context.close();
});

// Level 1's bridge over the gap at 540 x 960 (as the native window test draws it), in CSS pixels from the top-left.
const kBridge = [[48.3, 322.6], [192.4, 347.0], [325.4, 407.9]];

async function touchStroke(page, points, step = 5) {
  const cdp = await page.context().newCDPSession(page);
  const touch = (type, [x, y]) => cdp.send('Input.dispatchTouchEvent',
    { type, touchPoints: type === 'touchEnd' ? [] : [{ x, y, id: 1 }] });
  await touch('touchStart', points[0]);
  for (let i = 1; i < points.length; ++i) {
    const [x0, y0] = points[i - 1];
    const [x1, y1] = points[i];
    const n = Math.max(1, Math.round(Math.hypot(x1 - x0, y1 - y0) / step));
    for (let j = 1; j <= n; ++j) {
      await touch('touchMove', [x0 + (x1 - x0) * j / n, y0 + (y1 - y0) * j / n]);
      await page.waitForTimeout(16);
    }
  }
  await touch('touchEnd', points[points.length - 1]);
}

test('a touch stroke becomes a line and releases the balls', async () => {
  const { context, page, errors } = await openLevel1({ ...kDesktop, hasTouch: true });
  await touchStroke(page, kBridge);
  const playing = await waitFor(page, 'the release', (s) => s.status === 'GAMING' && s.balls_created > 0, 20);
  const shares = await colourShares(page, { line: { hue: [215, 240], saturation: [0.35, 0.85], value: [0.12, 0.45] } });
  assert.ok(shares.line > 0.002, `the stroke's bar is drawn: ${JSON.stringify(shares)}`);
  assert.ok(playing.balls_created > 0);
  assert.deepEqual(errors, []);
  await context.close();
});

// The game's sound goes through SDL's AudioContext, which a phone's browser starts only after a gesture: the first
// touch starts it, and what the game mixes reaches the output (an analyser tapped beside the speakers hears it).
test('sound starts with the first touch and is heard during the level', async () => {
  const { context, page, errors } = await openLevel1({ ...kDesktop, hasTouch: true });
  const before = await page.evaluate(async () => {
    const audio = Module.SDL2 && Module.SDL2.audioContext;
    if (!audio || !Module.SDL2.audio || !Module.SDL2.audio.scriptProcessorNode) return null;
    // Headless Chromium waives the gesture rule; a phone's browser holds the context here until the first touch.
    await audio.suspend();
    const analyser = audio.createAnalyser();
    analyser.fftSize = 2048;
    const silent = audio.createGain();
    silent.gain.value = 0;
    Module.SDL2.audio.scriptProcessorNode.connect(analyser);
    analyser.connect(silent).connect(audio.destination);
    window.inkfallTap = analyser;
    return audio.state;
  });
  assert.equal(before, 'suspended', 'the game opened an audio device, which waits for a gesture');
  await touchStroke(page, kBridge);
  await waitFor(page, 'the release', (s) => s.status === 'GAMING' && s.balls_created > 0, 20);
  const heard = await page.evaluate(() => new Promise((done) => {
    const samples = new Float32Array(window.inkfallTap.fftSize);
    let peak = 0;
    const end = performance.now() + 6000;
    (function listen() {
      window.inkfallTap.getFloatTimeDomainData(samples);
      for (const s of samples) peak = Math.max(peak, Math.abs(s));
      if (performance.now() < end) setTimeout(listen, 20);
      else done({ state: Module.SDL2.audioContext.state, peak });
    })();
  }));
  console.log(`sound: the context was ${before} before the first touch, ${heard.state} after it; ` +
              `loudest sample ${heard.peak.toFixed(3)}`);
  assert.equal(heard.state, 'running');
  assert.ok(heard.peak > 0.01, `the level is heard: peak ${heard.peak}`);
  assert.deepEqual(errors, []);
  await context.close();
});

test('the browser\'s back button pauses the game and resumes it, and the page stays', async () => {
  const { context, page, errors } = await openLevel1(kDesktop);
  const address = page.url();
  await page.goBack();
  await waitFor(page, 'the pause panel', (s) => s.paused === true, 10);
  await page.goBack();
  await waitFor(page, 'play again', (s) => s.paused === false, 10);
  assert.equal(page.url(), address);
  assert.deepEqual(errors, []);
  await context.close();
});

test('level 1\'s solution wins, and the progress survives a reload', async () => {
  const context = await session.browser.newContext(kDesktop);
  const { page, errors } = await open(context, session.url + '?solution&fixed-step&seed=1');
  await firstFrame(page);
  const result = await waitFor(page, 'the result screen', (s) => s.settled, 240);
  console.log('level 1 solved in the browser: ' + JSON.stringify(
    Object.fromEntries(['won', 'collected', 'required', 'stars', 'gold', 'frames'].map((k) => [k, result[k]]))));
  assert.equal(result.won, true);
  assert.equal(result.progress_level, 2);
  await page.waitForFunction(() => !window.inkfall.saving(), null, { timeout: 10000 });
  await page.goto(session.url);
  await firstFrame(page);
  const reloaded = await waitFor(page, 'the next level loading', (s) => s.status === 'WAITIING', 30);
  assert.equal(reloaded.progress_level, 2, 'the progress was kept in the browser\'s storage');
  assert.equal(reloaded.level, 2, 'the game goes on with level 2');
  assert.deepEqual(errors, []);
  await context.close();
});

// Level 1's solution in real time (no fixed step: each frame advances the game by the time it took) at a slow
// phone's, the usual and a fast screen's frame rate. The page's animation frames are paced by a timer at the rate
// asked; the canvas is small so that the software renderer keeps up, and the rate reached is printed.
for (const fps of [30, 60, 144]) {
  test(`level 1's solution wins in real time at ${fps} fps`, async () => {
    const context = await session.browser.newContext({ viewport: { width: 270, height: 480 }, deviceScaleFactor: 1 });
    await context.addInitScript((rate) => {
      window.requestAnimationFrame = (callback) => setTimeout(() => callback(performance.now()), 1000 / rate);
    }, fps);
    const { page, errors } = await open(context, session.url + '?level=1&solution&seed=1');
    await firstFrame(page);
    const start = await waitFor(page, 'level 1 loading', (s) => s.level === 1, 30);
    const startedAt = Date.now();
    const result = await waitFor(page, 'the result screen', (s) => s.settled, 300);
    const reached = (result.frames - start.frames) / ((Date.now() - startedAt) / 1000);
    console.log(`level 1 in real time at ${fps} fps (reached ${reached.toFixed(0)}): ` +
                `${result.won ? 'won' : 'LOST'}, collected ${result.collected} of ${result.required}`);
    assert.equal(result.won, true, `collected ${result.collected} of ${result.required}`);
    assert.deepEqual(errors, []);
    await context.close();
  });
}

test('a phone\'s screen (390 x 844 at 3x, notched) lays the interface out without overlap, clear of the notch', async () => {
  const { context, page, errors, game } = await openLevel1(kPhone);
  const [width, height] = game.layout.screen;
  assert.ok(width <= 390 * 2 && height <= 844 * 2, `the render size is capped: ${width} x ${height}`);
  assert.ok(Math.abs(width / height - 390 / 844) < 0.01, `the canvas keeps the screen's shape: ${width} x ${height}`);
  // A notched phone's safe-area insets, as its browser would give them through env(safe-area-inset-*).
  await page.evaluate(() => window.inkfall.setSafeArea({ top: 47, bottom: 34 }));
  await page.waitForTimeout(500);
  // The game's own reading of its layout (app/common/interface_layout.h): pieces over each other, off the safe
  // area or with text under 12 CSS pixels.
  const layout = (await state(page)).layout;
  const pixelsPerCss = height / 844;
  assert.ok(Math.abs(layout.insets[0] - 47 * pixelsPerCss) < 1 && Math.abs(layout.insets[1] - 34 * pixelsPerCss) < 1,
            'the game reads the insets: ' + JSON.stringify(layout.insets));
  assert.ok(layout.pieces.length > 3, 'the HUD is drawn: ' + JSON.stringify(layout));
  const restart = layout.pieces.find((p) => p.name === 'RefreshButton');
  assert.ok(restart && restart.rect[3] <= height - 47 * pixelsPerCss + 1, 'the top row sits below the notch');
  assert.deepEqual(layout.problems, [], JSON.stringify(layout.pieces));
  const frames = await frameTimes(page, 3);
  const after = await state(page);
  console.log(`390 x 844 at 3x (${width} x ${height} pixels): frames ${frames.mean.toFixed(1)} ms ` +
              `(95 % under ${frames.p95.toFixed(1)} ms), game work ${after.work_ms.mean.toFixed(2)} ms`);
  assert.deepEqual(errors, []);
  await context.close();
});
