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
const os = require('os');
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

// The gap between the browser's frames (requestAnimationFrame callbacks) over `ms`: the frames a
// second, the median, 95th and 99th percentile and longest gap, and how many gaps missed a
// refresh (over 1.5 times the median). The page's long animation frames (over 50 ms of work in
// one, where the browser reports them) name what held those up.
const countFrames = (page, ms) => page.evaluate((ms) => new Promise((resolve) => {
  const gaps = [];
  const long = [];
  let observer = null;
  try {
    observer = new PerformanceObserver((list) => {
      for (const e of list.getEntries()) {
        if (t0 === null || e.startTime < t0) continue;  // from before the counting (the page's load)
        const script = (e.scripts || []).slice().sort((a, b) => b.duration - a.duration)[0];
        long.push({ ms: e.duration, blockingMs: e.blockingDuration,
                    script: script ? `${script.invoker || script.invokerType} ${script.sourceFunctionName || ''} ${script.duration.toFixed(0)} ms`.trim() : '' });
      }
    });
    observer.observe({ type: 'long-animation-frame', buffered: false });
  } catch (e) { observer = null; }
  let t0 = null, last = null;
  const tick = (now) => {
    if (t0 === null) t0 = now;
    else gaps.push(now - last);
    last = now;
    if (now - t0 >= ms) {
      if (observer) observer.disconnect();
      const s = [...gaps].sort((a, b) => a - b);
      const at = (q) => s[Math.min(s.length - 1, Math.floor(q * s.length))];
      const median = at(0.5);
      return resolve({ fps: gaps.length / ((now - t0) / 1000), medianMs: median, p95Ms: at(0.95), p99Ms: at(0.99),
                       worstMs: s[s.length - 1], late: gaps.filter((g) => g > 1.5 * median).length, frames: gaps.length,
                       longFrames: long });
    }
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

// "59.9 frames a second; gaps: median 16.7 ms, 95th 17.1, 99th 18.0, longest 33; 1 of 299 late".
const describeFlight = (f) => `${f.fps.toFixed(1)} frames a second; gaps: median ${f.medianMs.toFixed(1)} ms, ` +
  `95th ${f.p95Ms.toFixed(1)}, 99th ${f.p99Ms.toFixed(1)}, longest ${f.worstMs.toFixed(0)}; ${f.late} of ${f.frames} late`;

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
  // Other work on the machine takes the software renderer's threads: the load is part of the figure.
  const load = () => os.loadavg().map((l) => l.toFixed(1)).join(' ');
  console.log(`load average (1, 5, 15 min) at the start: ${load()}`);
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
      // A browser that fails on the way (a start the machine's load times out) is started again
      // once: a figure is wanted from every run.
      let f = null;
      for (let attempt = 0; attempt < 2 && !f; attempt++) {
        try {
          f = await flightFps(base);
        } catch (e) {
          console.log(`flight ${i + 1}: ${attempt ? 'no figure' : 'failed, started again'} (${e.message.split('\n')[0]})`);
        }
      }
      if (!f) continue;
      flights.push(f);
      console.log(`flight ${i + 1} at 412x915 x2.625: ${describeFlight(f)}, world scale ${f.renderScale.toFixed(2)} of ${f.drawable.join('x')}`);
      for (const l of f.longFrames.slice(0, 5))
        console.log(`  long frame ${l.ms.toFixed(0)} ms (blocking ${l.blockingMs.toFixed(0)}): ${l.script || 'no script named'}`);
    }
  } finally {
    server.close();
  }
  console.log(`load average at the end: ${load()}`);
  const names = Object.keys(results[0].marks).sort((a, b) => results[0].marks[a] - results[0].marks[b]);
  const parts = names.map((n) => `${n} ${median(results.map((r) => r.marks[n] ?? NaN)).toFixed(0)}`);
  console.log(`median of ${runs} fresh starts (ms from navigation start): ${parts.join(', ')}`);
  console.log(`first frame on a fresh profile: median ${median(results.map((r) => r.firstFrameMs)).toFixed(0)} ms, ` +
    `on screen ${median(results.map((r) => r.presentedMs)).toFixed(0)} ms ` +
    `(min ${Math.min(...results.map((r) => r.firstFrameMs)).toFixed(0)}, max ${Math.max(...results.map((r) => r.firstFrameMs)).toFixed(0)})`);
  if (flights.length) {
    const m = (k) => median(flights.map((f) => f[k]));
    console.log(`flight at 412x915 x2.625, median of ${flights.length} runs over ${countMs / 1000} s each: ` +
      `${m('fps').toFixed(1)} frames a second (min ${Math.min(...flights.map((f) => f.fps)).toFixed(1)}); frame gaps: ` +
      `median ${m('medianMs').toFixed(1)} ms, 95th ${m('p95Ms').toFixed(1)}, 99th ${m('p99Ms').toFixed(1)}, ` +
      `longest ${m('worstMs').toFixed(0)} (of all runs ${Math.max(...flights.map((f) => f.worstMs)).toFixed(0)}); ` +
      `late frames ${flights.map((f) => `${f.late}/${f.frames}`).join(', ')}; world scale median ${m('renderScale').toFixed(2)}`);
  }
}

main().catch((e) => { console.error(e); process.exit(1); });
