// The first frame of the web build on a browser that has never opened it, several times over:
// each start on a new Chromium profile (no compiled code, no shader cache, no IndexedDB).
// Prints every start and the median of each figure.
//   node first-frame.bench.js [BUILD_DIR] [RUNS] [QUERY]   (build/web, 7, "fullscreen=0")
'use strict';
const path = require('path');
const { start } = require('./serve');
const { freshStart, describe } = require('./browser');

const buildDir = path.resolve(process.argv[2] || path.join(__dirname, '..', '..', 'build', 'web'));
const runs = Math.max(1, Number(process.argv[3] || 7));
const query = process.argv[4] || 'fullscreen=0';

const median = (xs) => {
  const s = [...xs].sort((a, b) => a - b);
  return s.length % 2 ? s[(s.length - 1) / 2] : (s[s.length / 2 - 1] + s[s.length / 2]) / 2;
};

async function main() {
  const server = await start(buildDir, 0);
  const url = `http://127.0.0.1:${server.address().port}/?${query}`;
  const results = [];
  try {
    for (let i = 0; i < runs; i++) {
      const t = await freshStart(url);
      results.push(t);
      console.log(`run ${i + 1}: ${describe(t)}`);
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
}

main().catch((e) => { console.error(e); process.exit(1); });
