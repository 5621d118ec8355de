// Two real touch points in headless Chromium on level 1: a second finger that lands while the first draws,
// drags across the board and lifts, joins nothing to the stroke and spends no ink; the stroke is the first
// finger's alone. Run by scripts/web.sh --test.
import assert from 'node:assert/strict';
import { after, before, test } from 'node:test';
import { firstFrame, open, start, state, waitFor } from './browser.mjs';

let session;
before(async () => { session = await start(); });
after(async () => { await session?.stop(); });

// Level 1's bridge over the gap at 540 x 960 (as the page's touch test draws it), and a drag far from it.
const kBridge = [[48.3, 322.6], [192.4, 347.0], [325.4, 407.9]];
const kOtherDrag = [[420, 700], [300, 780], [150, 700], [300, 620]];

// Points `step` pixels apart along a path.
function along(points, step = 5) {
  const out = [points[0]];
  for (let i = 1; i < points.length; ++i) {
    const [x0, y0] = points[i - 1];
    const [x1, y1] = points[i];
    const n = Math.max(1, Math.round(Math.hypot(x1 - x0, y1 - y0) / step));
    for (let j = 1; j <= n; ++j) out.push([x0 + (x1 - x0) * j / n, y0 + (y1 - y0) * j / n]);
  }
  return out;
}

async function level1() {
  const context = await session.browser.newContext({ viewport: { width: 540, height: 960 }, deviceScaleFactor: 1,
                                                     hasTouch: true });
  const { page, errors } = await open(context, session.url + '?level=1');
  await firstFrame(page);
  await waitFor(page, 'level 1 loading', (s) => s.level === 1 && s.status === 'WAITIING', 30);
  await page.waitForTimeout(3000);
  const cdp = await context.newCDPSession(page);
  // Every event lists the points down after it; Chromium sends one touch event per point that changed.
  const touch = (type, points) => cdp.send('Input.dispatchTouchEvent',
    { type, touchPoints: points.map(([id, [x, y]]) => ({ x, y, id })) });
  return { context, page, errors, touch };
}

test('a second finger neither joins the stroke nor spends its ink', async () => {
  // The bridge alone, for the ink it costs.
  const alone = await level1();
  const bridge = along(kBridge);
  await alone.touch('touchStart', [[1, bridge[0]]]);
  for (const p of bridge.slice(1)) {
    await alone.touch('touchMove', [[1, p]]);
    await alone.page.waitForTimeout(16);
  }
  await alone.touch('touchEnd', []);
  const one = await waitFor(alone.page, 'the bridge alone', (s) => s.status === 'GAMING', 20);
  assert.deepEqual(alone.errors, []);
  await alone.context.close();

  // The same bridge with a second finger landing half-way, dragging and lifting before the first.
  const both = await level1();
  const half = Math.floor(bridge.length / 2);
  await both.touch('touchStart', [[1, bridge[0]]]);
  for (const p of bridge.slice(1, half)) {
    await both.touch('touchMove', [[1, p]]);
    await both.page.waitForTimeout(16);
  }
  const other = along(kOtherDrag);
  await both.touch('touchStart', [[1, bridge[half - 1]], [2, other[0]]]);
  for (const p of other.slice(1)) {
    await both.touch('touchMove', [[1, bridge[half - 1]], [2, p]]);
    await both.page.waitForTimeout(16);
  }
  await both.touch('touchMove', [[1, bridge[half - 1]]]);  // the second finger lifts
  const during = await state(both.page);
  assert.equal(during.status, 'WAITIING', 'the second finger\'s lift ends no stroke');
  for (const p of bridge.slice(half)) {
    await both.touch('touchMove', [[1, p]]);
    await both.page.waitForTimeout(16);
  }
  await both.touch('touchEnd', []);
  const two = await waitFor(both.page, 'the bridge with a second finger', (s) => s.status === 'GAMING', 20);
  assert.ok(Math.abs(two.ink - one.ink) < 0.05, `ink left ${two.ink} with a second finger, ${one.ink} without`);
  assert.ok(two.ink > 0.5, `the bridge leaves ink: ${two.ink}`);
  assert.deepEqual(both.errors, []);
  await both.context.close();
});
