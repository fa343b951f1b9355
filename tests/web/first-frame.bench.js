// The first frame of the web build on a browser that has never opened it, several times over:
// each start on a new Chromium profile (no compiled code, no shader cache, no IndexedDB).
// Prints every start and the median of each figure, then the frame rate of a flight on a
// phone's real screen (412 x 915 page pixels at 2.625 device pixels each, the canvas the whole
// page), each on its own new browser, and the download the page makes.
//   node first-frame.bench.js [BUILD_DIR] [RUNS] [QUERY] [FPS_RUNS]   (build/web, 7, "fullscreen=0", 3)
'use strict';
const path = require('path');
const { start } = require('./serve');
const fs = require('fs');
const { freshStart, describe, launch, portrait, openPastTheTutorial } = require('./browser');

const buildDir = path.resolve(process.argv[2] || path.join(__dirname, '..', '..', 'build', 'web'));
const runs = Math.max(1, Number(process.argv[3] || 7));
const query = process.argv[4] || 'fullscreen=0';
const fpsRuns = Math.max(0, Number(process.argv[5] ?? 3));
// How long the world's render scale is given to settle to the device, then how long frames are counted.
const settleMs = 6000, countMs = 5000;

const median = (xs) => {
  const s = [...xs].sort((a, b) => a - b);
  return s.length % 2 ? s[(s.length - 1) / 2] : (s[s.length / 2 - 1] + s[s.length / 2]) / 2;
};

// Frames the browser showed (requestAnimationFrame callbacks) over `ms`, and the longest gap.
const countFrames = (page, ms) => page.evaluate((ms) => new Promise((resolve) => {
  let n = 0, t0 = null, last = null, worst = 0;
  const tick = (now) => {
    if (t0 === null) t0 = last = now;
    worst = Math.max(worst, now - last);
    last = now;
    if (now - t0 >= ms) return resolve({ fps: n / ((now - t0) / 1000), worstMs: worst });
    ++n;
    requestAnimationFrame(tick);
  };
  requestAnimationFrame(tick);
}), ms);

// A flight (past the tutorial, out of the hangar) on a dense phone screen, on a new browser.
async function flightFps(base) {
  const { browser, close } = await launch();
  try {
    const page = await browser.newPage();
    await openPastTheTutorial(page, `${base}?fullscreen=0&scene=islands`, { ...portrait, deviceScaleFactor: 2.625 });
    await new Promise((r) => setTimeout(r, settleMs));
    const frames = await countFrames(page, countMs);
    const host = await page.evaluate(() => JSON.parse(Module.ccall('skyhop_web_host', 'string', [], [])));
    return { ...frames, renderScale: host.renderScale, drawable: host.drawable };
  } finally {
    await close();
  }
}

// What a first visit downloads: the page's code, compiled code and packed data as the server
// sends them (gzip), in bytes.
function downloadBytes() {
  const size = (f) => { const gz = path.join(buildDir, f + '.gz'); return fs.statSync(fs.existsSync(gz) ? gz : path.join(buildDir, f)).size; };
  const files = ['index.html', 'skyhop.js', 'skyhop.wasm', 'skyhop.data'];
  return Object.fromEntries(files.map((f) => [f, size(f)]));
}

async function main() {
  const bytes = downloadBytes();
  const total = Object.values(bytes).reduce((a, b) => a + b, 0);
  console.log(`download (gzip): ${Object.entries(bytes).map(([f, n]) => `${f} ${(n / 1024).toFixed(0)} KiB`).join(', ')}; ` +
    `total ${(total / 1048576).toFixed(2)} MiB`);
  const server = await start(buildDir, 0);
  const base = `http://127.0.0.1:${server.address().port}/`;
  const url = `${base}?${query}`;
  const results = [], flights = [];
  try {
    for (let i = 0; i < runs; i++) {
      const t = await freshStart(url);
      results.push(t);
      console.log(`run ${i + 1}: ${describe(t)}`);
    }
    for (let i = 0; i < fpsRuns; i++) {
      let f;
      try {
        f = await flightFps(base);
      } catch (e) {
        console.log(`flight ${i + 1}: no figure (${e.message.split('\n')[0]})`);
        continue;
      }
      flights.push(f);
      console.log(`flight ${i + 1} at 412x915 x2.625: ${f.fps.toFixed(1)} frames a second (longest gap ${f.worstMs.toFixed(0)} ms), ` +
        `world scale ${f.renderScale.toFixed(2)} of ${f.drawable.join('x')}`);
    }
  } finally {
    server.close();
  }
  const names = Object.keys(results[0].marks).sort((a, b) => results[0].marks[a] - results[0].marks[b]);
  const parts = names.map((n) => `${n} ${median(results.map((r) => r.marks[n] ?? NaN)).toFixed(0)}`);
  console.log(`median of ${runs} fresh starts (ms from navigation start): ${parts.join(', ')}`);
  console.log(`first frame on a fresh profile: median ${median(results.map((r) => r.firstFrameMs)).toFixed(0)} ms, ` +
    `on screen ${median(results.map((r) => r.presentedMs)).toFixed(0)} ms ` +
    `(min ${Math.min(...results.map((r) => r.firstFrameMs)).toFixed(0)}, max ${Math.max(...results.map((r) => r.firstFrameMs)).toFixed(0)})`);
  if (flights.length)
    console.log(`flight at 412x915 x2.625: median ${median(flights.map((f) => f.fps)).toFixed(1)} frames a second over ${countMs / 1000} s ` +
      `(of ${flights.length} runs; min ${Math.min(...flights.map((f) => f.fps)).toFixed(1)}), ` +
      `world scale median ${median(flights.map((f) => f.renderScale)).toFixed(2)}`);
}

main().catch((e) => { console.error(e); process.exit(1); });
