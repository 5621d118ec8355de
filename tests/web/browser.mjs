// Headless Chromium from the machine (Debian's chromium on PATH) with WebGL 2 on SwiftShader, driven by
// playwright-core, and the page served from this machine: what the page tests share.
import { execFileSync } from 'node:child_process';
import { chromium } from 'playwright-core';
import { serve } from './serve.mjs';

export const kSite = process.env.INKFALL_WEB_SITE;

function chromiumPath() {
  for (const name of ['chromium', 'chromium-browser', 'google-chrome']) {
    try {
      return execFileSync('sh', ['-c', `command -v ${name}`], { encoding: 'utf8' }).trim();
    } catch {
      // not this one
    }
  }
  throw new Error('no Chromium on PATH: install Debian\'s chromium (scripts/web.sh does)');
}

export async function start() {
  if (!kSite) throw new Error('INKFALL_WEB_SITE names the built site (scripts/web.sh --test sets it)');
  const { server, url, requests } = await serve(kSite);
  const browser = await chromium.launch({
    executablePath: chromiumPath(),
    args: ['--no-sandbox', '--disable-gpu', '--use-angle=swiftshader', '--enable-unsafe-swiftshader',
           '--disable-dev-shm-usage'],
  });
  return { server, url, requests, browser, async stop() { await browser.close(); server.close(); } };
}

// A page that records what goes to the console; `errors` holds every console error and uncaught exception.
export async function open(context, address) {
  const page = await context.newPage();
  const errors = [];
  const log = [];
  page.on('console', (message) => {
    log.push(`${message.type()}: ${message.text()}`);
    if (message.type() === 'error') errors.push(message.text());
  });
  page.on('pageerror', (error) => errors.push(String(error)));
  await page.goto(address);
  return { page, errors, log };
}

// The game's state as the page's bridge reports it (app/web/web_bridge.h), or null before the game runs.
export function state(page) {
  return page.evaluate(() => (window.Module && Module._inkfall_state
    ? JSON.parse(Module.UTF8ToString(Module._inkfall_state())) : null));
}

export async function waitFor(page, what, test, seconds) {
  const end = Date.now() + seconds * 1000;
  let last = null;
  while (Date.now() < end) {
    last = await state(page);
    if (last && test(last)) return last;
    await page.waitForTimeout(200);
  }
  throw new Error(`${what} did not happen in ${seconds} s; last state: ${JSON.stringify(last)}`);
}

export const firstFrame = (page) =>
  page.waitForFunction(() => window.inkfall && window.inkfall.firstFrameMs !== null, null, { timeout: 60000 })
    .then(() => page.evaluate(() => window.inkfall.firstFrameMs));

// Browser frame intervals over `seconds`, measured by the page's own animation frames: mean and 95th percentile.
export function frameTimes(page, seconds) {
  return page.evaluate((duration) => new Promise((done) => {
    const times = [];
    let last = performance.now();
    const end = last + duration * 1000;
    function tick(now) {
      times.push(now - last);
      last = now;
      if (now < end) requestAnimationFrame(tick);
      else {
        times.sort((a, b) => a - b);
        done({ mean: times.reduce((a, b) => a + b, 0) / times.length, p95: times[Math.floor(times.length * 0.95)],
               frames: times.length });
      }
    }
    requestAnimationFrame(tick);
  }), seconds);
}

// Counts of the screenshot's pixels in each colour class (hue, saturation, value), done in the page itself.
export async function colourShares(page, classes) {
  const png = (await page.screenshot()).toString('base64');
  return page.evaluate(async ({ png, classes }) => {
    const image = new Image();
    image.src = 'data:image/png;base64,' + png;
    await image.decode();
    const canvas = new OffscreenCanvas(image.width, image.height);
    const context = canvas.getContext('2d');
    context.drawImage(image, 0, 0);
    const pixels = context.getImageData(0, 0, image.width, image.height).data;
    const counts = Object.fromEntries(Object.keys(classes).map((name) => [name, 0]));
    for (let i = 0; i < pixels.length; i += 4) {
      const r = pixels[i] / 255, g = pixels[i + 1] / 255, b = pixels[i + 2] / 255;
      const max = Math.max(r, g, b), min = Math.min(r, g, b), delta = max - min;
      let hue = 0;
      if (delta > 0) {
        if (max === r) hue = 60 * (((g - b) / delta) % 6);
        else if (max === g) hue = 60 * ((b - r) / delta + 2);
        else hue = 60 * ((r - g) / delta + 4);
      }
      if (hue < 0) hue += 360;
      const saturation = max === 0 ? 0 : delta / max;
      for (const [name, c] of Object.entries(classes)) {
        if (hue >= c.hue[0] && hue <= c.hue[1] && saturation >= c.saturation[0] && saturation <= c.saturation[1] &&
            max >= c.value[0] && max <= c.value[1]) counts[name]++;
      }
    }
    const total = pixels.length / 4;
    return Object.fromEntries(Object.entries(counts).map(([name, n]) => [name, n / total]));
  }, { png, classes });
}
