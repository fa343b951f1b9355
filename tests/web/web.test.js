// The web build in headless Chromium as a phone runs it: touch, portrait and landscape, the
// first frame, a take-off flown by touch, and a save that survives a reload.
//   node web.test.js [BUILD_DIR]   (BUILD_DIR defaults to build/web)
'use strict';
const assert = require('assert');
const fs = require('fs');
const os = require('os');
const path = require('path');
const zlib = require('zlib');
const { execFileSync } = require('child_process');
const puppeteer = require('puppeteer-core');
const { start } = require('./serve');

const buildDir = path.resolve(process.argv[2] || path.join(__dirname, '..', '..', 'build', 'web'));
const phoneUa = 'Mozilla/5.0 (Linux; Android 14; Pixel 8) AppleWebKit/537.36 (KHTML, like Gecko) ' +
  'Chrome/124.0 Mobile Safari/537.36';
const portrait = { width: 412, height: 915, deviceScaleFactor: 1, isMobile: true, hasTouch: true, isLandscape: false };
const landscape = { width: 915, height: 412, deviceScaleFactor: 1, isMobile: true, hasTouch: true, isLandscape: true };

function findChromium() {
  for (const name of ['chromium', 'chromium-browser']) {
    try { return execFileSync('sh', ['-c', `command -v ${name}`]).toString().trim(); } catch (e) { /* next */ }
  }
  throw new Error('no chromium on PATH (scripts/install-deps.sh --web installs it)');
}

// A PNG as RGBA rows: enough of the format for what Chromium writes (8-bit RGB or RGBA).
function decodePng(buf) {
  let pos = 8, width = 0, height = 0, channels = 0;
  const idat = [];
  while (pos < buf.length) {
    const len = buf.readUInt32BE(pos), type = buf.toString('ascii', pos + 4, pos + 8);
    const data = buf.subarray(pos + 8, pos + 8 + len);
    if (type === 'IHDR') {
      width = data.readUInt32BE(0); height = data.readUInt32BE(4);
      assert.strictEqual(data[8], 8, '8-bit PNG expected');
      channels = { 2: 3, 6: 4 }[data[9]];
      assert.ok(channels && data[12] === 0, 'RGB(A), not interlaced');
    } else if (type === 'IDAT') idat.push(data);
    else if (type === 'IEND') break;
    pos += 12 + len;
  }
  const raw = zlib.inflateSync(Buffer.concat(idat));
  const stride = width * channels, out = Buffer.alloc(width * height * 4);
  let prev = Buffer.alloc(stride);
  for (let y = 0; y < height; y++) {
    const f = raw[y * (stride + 1)], line = Buffer.from(raw.subarray(y * (stride + 1) + 1, (y + 1) * (stride + 1)));
    for (let i = 0; i < stride; i++) {
      const a = i >= channels ? line[i - channels] : 0, b = prev[i], c = i >= channels ? prev[i - channels] : 0;
      let p = 0;
      if (f === 1) p = a; else if (f === 2) p = b; else if (f === 3) p = (a + b) >> 1;
      else if (f === 4) { const q = a + b - c, pa = Math.abs(q - a), pb = Math.abs(q - b), pc = Math.abs(q - c); p = pa <= pb && pa <= pc ? a : pb <= pc ? b : c; }
      line[i] = (line[i] + p) & 255;
    }
    for (let x = 0; x < width; x++) {
      out[(y * width + x) * 4] = line[x * channels]; out[(y * width + x) * 4 + 1] = line[x * channels + 1];
      out[(y * width + x) * 4 + 2] = line[x * channels + 2]; out[(y * width + x) * 4 + 3] = channels === 4 ? line[x * channels + 3] : 255;
    }
    prev = line;
  }
  return { width, height, pixels: out };
}

// Mean colour of a band of rows (fractions of the height), and how many distinct colours it has.
function band(img, top, bottom) {
  const sum = [0, 0, 0], colours = new Set();
  let n = 0;
  for (let y = Math.floor(img.height * top); y < Math.floor(img.height * bottom); y++) {
    for (let x = 0; x < img.width; x += 2) {
      const i = (y * img.width + x) * 4;
      sum[0] += img.pixels[i]; sum[1] += img.pixels[i + 1]; sum[2] += img.pixels[i + 2];
      colours.add((img.pixels[i] >> 3) << 10 | (img.pixels[i + 1] >> 3) << 5 | img.pixels[i + 2] >> 3);
      n++;
    }
  }
  return { r: sum[0] / n, g: sum[1] / n, b: sum[2] / n, colours: colours.size };
}

async function openGame(page, url, viewport) {
  await page.emulate({ viewport, userAgent: phoneUa });
  const t0 = Date.now();
  await page.goto(url, { waitUntil: 'load' });
  await page.waitForFunction(() => window.skyhop && (window.skyhop.ready || window.skyhop.error), { timeout: 30000 });
  const error = await page.evaluate(() => window.skyhop.error);
  assert.strictEqual(error, null, `the game did not start: ${error}`);
  return { wallMs: Date.now() - t0, firstFrameMs: await page.evaluate(() => window.skyhop.firstFrameMs) };
}

const command = (page, c) => page.evaluate((c) => window.skyhop.command(c), c);

// The centre of a UI object in page (CSS) pixels, from the game's own layout.
async function centreOf(page, objectPath) {
  return page.evaluate((p) => {
    const r = JSON.parse(Module.ccall('skyhop_web_rect', 'string', ['string'], [p]));
    if (r.x === undefined) return null;
    const box = document.getElementById('canvas').getBoundingClientRect();
    return { x: box.left + (r.x + r.w / 2) * box.width, y: box.top + (r.y + r.h / 2) * box.height,
             w: r.w * box.width, h: r.h * box.height };
  }, objectPath);
}

async function waitFor(page, fn, what, timeoutMs = 60000) {
  const end = Date.now() + timeoutMs;
  for (;;) {
    const v = await fn();
    if (v) return v;
    if (Date.now() > end) throw new Error(`timed out waiting for ${what}`);
    await new Promise((r) => setTimeout(r, 100));
  }
}

async function main() {
  for (const f of ['index.html', 'skyhop.js', 'skyhop.wasm', 'skyhop.data'])
    assert.ok(fs.existsSync(path.join(buildDir, f)), `${f} missing in ${buildDir}: run scripts/build-web.sh`);
  const server = await start(buildDir, 0);
  const base = `http://127.0.0.1:${server.address().port}/`;
  const profile = fs.mkdtempSync(path.join(os.tmpdir(), 'skyhop-chromium-'));
  const args = ['--headless=new', '--enable-unsafe-swiftshader', '--use-angle=swiftshader', '--disable-gpu-sandbox',
    '--disable-background-networking', '--disable-component-update', '--disable-sync', '--no-first-run',
    '--disable-quic', '--no-default-browser-check', '--mute-audio', '--autoplay-policy=no-user-gesture-required'];
  if (process.getuid && process.getuid() === 0) args.push('--no-sandbox');
  const browser = await puppeteer.launch({ executablePath: findChromium(), headless: true, userDataDir: profile,
                                           args, protocolTimeout: 120000 });
  const failures = [];
  const check = async (name, fn) => {
    try { await fn(); console.log(`ok   ${name}`); } catch (e) { failures.push(name); console.log(`FAIL ${name}: ${e.stack || e}`); }
  };
  try {
    const page = await browser.newPage();
    const consoleLines = [];
    page.on('console', (m) => consoleLines.push(m.text()));
    page.on('pageerror', (e) => consoleLines.push(`page error: ${e.message}`));
    const url = `${base}?fullscreen=0&scene=islands`;

    for (const [name, viewport] of [['portrait', portrait], ['landscape', landscape]]) {
      await check(`${name}: the first frame shows sky above and sea below, laid out on the window`, async () => {
        const t = await openGame(page, url, viewport);
        console.log(`     ${name}: first frame ${t.firstFrameMs.toFixed(0)} ms after navigation start (${t.wallMs} ms wall)`);
        await command(page, { cmd: 'frames', n: 2 });
        const img = decodePng(await page.screenshot({ type: 'png' }));
        assert.strictEqual(img.width, viewport.width);
        assert.strictEqual(img.height, viewport.height);
        const screen = await page.evaluate(() => { const c = document.getElementById('canvas'); return [c.width, c.height]; });
        assert.deepStrictEqual(screen, [viewport.width, viewport.height], 'the canvas follows the window');
        const sky = band(img, 0.12, 0.3), low = band(img, 0.85, 0.97);
        // Sky: bright and blue-leaning; sea: blue over red and darker than the sky.
        assert.ok(sky.b > sky.r && sky.b > 120, `sky band ${JSON.stringify(sky)}`);
        assert.ok(low.b > low.r, `sea band ${JSON.stringify(low)}`);
        assert.ok(sky.colours + low.colours > 8, 'the picture is not one flat colour');
        const slider = await centreOf(page, 'Canvas/Flight/ThrottleSlider');
        const stick = await centreOf(page, 'Canvas/Flight/Joystick');
        assert.ok(slider && stick, 'the flight controls are on screen');
        for (const p of [slider, stick])
          assert.ok(p.x > 0 && p.x < viewport.width && p.y > 0 && p.y < viewport.height, `control inside the window: ${JSON.stringify(p)}`);
        // Thumb-sized on a phone: at least 40 CSS pixels across.
        assert.ok(Math.min(stick.w, stick.h) >= 40, `joystick size ${JSON.stringify(stick)}`);
      });
    }

    await check('two fingers at once: the throttle pushed up and the stick pulled back take the plane off', async () => {
      await openGame(page, url, portrait);
      const state0 = await command(page, { cmd: 'state' });
      assert.strictEqual(state0.planeState, 'Takeoff', JSON.stringify(state0));
      const slider = await centreOf(page, 'Canvas/Flight/ThrottleSlider');
      const stick = await centreOf(page, 'Canvas/Flight/Joystick');
      const cdp = await page.createCDPSession();
      const touch = (type, points) => cdp.send('Input.dispatchTouchEvent', { type, touchPoints: points });
      const sliderBottom = { x: slider.x, y: slider.y + slider.h * 0.45, id: 1 };
      const sliderTop = { x: slider.x, y: slider.y - slider.h * 0.6, id: 1 };
      // The throttle finger goes down and up the track; it stays there while the stick finger pulls back.
      await touch('touchStart', [sliderBottom]);
      for (let i = 1; i <= 8; i++)
        await touch('touchMove', [{ x: slider.x, y: sliderBottom.y + (sliderTop.y - sliderBottom.y) * i / 8, id: 1 }]);
      await waitFor(page, async () => (await command(page, { cmd: 'state' })).throttle > 0.8, 'the throttle to rise');
      const flying = await waitFor(page, async () => {
        const s = await command(page, { cmd: 'state' });
        return s.speed > 20 ? s : null;
      }, 'take-off speed');
      await touch('touchStart', [sliderTop, { x: stick.x, y: stick.y, id: 2 }]);
      await touch('touchMove', [sliderTop, { x: stick.x, y: stick.y + stick.h * 0.4, id: 2 }]);
      const up = await waitFor(page, async () => {
        const s = await command(page, { cmd: 'state' });
        return s.position[1] > flying.position[1] + 5 ? s : null;
      }, 'the plane to climb');
      await touch('touchEnd', []);
      console.log(`     airborne: state ${up.planeState}, height ${up.position[1].toFixed(1)} (from ${state0.position[1].toFixed(1)}), throttle ${up.throttle.toFixed(2)}`);
      assert.notStrictEqual(up.planeState, 'Takeoff');
    });

    await check('a flushed save survives a reload', async () => {
      await openGame(page, url, portrait);
      const stamp = `web-${Date.now()}`;
      const set = await command(page, { cmd: 'prefs_set', key: 'webTestStamp', string: stamp });
      assert.ok(set.ok, JSON.stringify(set));
      await waitFor(page, () => page.evaluate(() => window.skyhop.persisted()), 'the save to reach the browser storage', 10000);
      await openGame(page, url, portrait);
      const got = await command(page, { cmd: 'prefs', key: 'webTestStamp' });
      assert.strictEqual(got.value, stamp, JSON.stringify(got));
    });

    await check('the download is under 8 MB compressed', async () => {
      let total = 0;
      for (const f of ['skyhop.js', 'skyhop.wasm', 'skyhop.data']) total += fs.statSync(path.join(buildDir, f + '.gz')).size;
      console.log(`     download ${(total / 1048576).toFixed(2)} MiB compressed`);
      assert.ok(total < 8 * 1024 * 1024);
    });
    if (failures.length) console.log(consoleLines.slice(-40).join('\n'));
  } finally {
    await browser.close();
    server.close();
    fs.rmSync(profile, { recursive: true, force: true });
  }
  if (failures.length) {
    console.log(`web test: ${failures.length} failed`);
    process.exit(1);
  }
  console.log('web test: all passed');
}

main().catch((e) => { console.error(e); process.exit(1); });
