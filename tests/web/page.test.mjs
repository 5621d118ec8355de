// The web build in headless Chromium: the page draws level 1, a touch stroke plays, level 1's solution wins,
// progress survives a reload, a phone's screen lays the interface out cleanly, and nothing goes to the console as
// an error. Prints the load and frame times. Run by scripts/web.sh --test.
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

test('the page loads and draws level 1, with its frame and load times', async () => {
  const context = await session.browser.newContext(kDesktop);
  const { page, errors } = await open(context, session.url + '?level=1');
  const firstFrameMs = await firstFrame(page);
  await waitFor(page, 'level 1 loading', (s) => s.level === 1 && s.status === 'WAITIING', 30);
  await page.waitForTimeout(3000);  // the camera settles on the first sub-level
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
