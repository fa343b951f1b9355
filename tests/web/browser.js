// Debian's Chromium as the web test and the first-frame bench run it: headless, WebGL on
// SwiftShader, a phone's screen and touch, and a page's start-up read from its performance marks.
'use strict';
const fs = require('fs');
const os = require('os');
const path = require('path');
const assert = require('assert');
const { execFileSync } = require('child_process');
const puppeteer = require('puppeteer-core');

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

// A browser on its own profile folder (removed by close()).
async function launch() {
  const profile = fs.mkdtempSync(path.join(os.tmpdir(), 'skyhop-chromium-'));
  const args = ['--headless=new', '--enable-unsafe-swiftshader', '--use-angle=swiftshader', '--disable-gpu-sandbox',
    '--disable-background-networking', '--disable-component-update', '--disable-sync', '--no-first-run',
    '--disable-quic', '--no-default-browser-check', '--mute-audio', '--autoplay-policy=no-user-gesture-required'];
  if (process.getuid && process.getuid() === 0) args.push('--no-sandbox');
  const browser = await puppeteer.launch({ executablePath: findChromium(), headless: true, userDataDir: profile,
                                           args, protocolTimeout: 120000 });
  const close = async () => {
    await browser.close();
    fs.rmSync(profile, { recursive: true, force: true });
  };
  return { browser, close };
}

// Loads the game and waits for its first frame on screen. Returns the times (ms from the start
// of the navigation) of the page's skyhop:* marks, the first frame as the game drew it
// (firstFrameMs) and as the browser showed it (presentedMs), and the downloads.
const devices = new WeakMap();  // the last device each page was given
async function openGame(page, url, viewport, userAgent = phoneUa) {
  // A change between touch and mouse, or phone and desktop, reloads the page, and puppeteer
  // sets the device on each of the page's workers too, which fails on one that the reload ends
  // (the game's page runs one): that change is made on a blank page.
  const last = devices.get(page);
  if (last && (!!last.isMobile !== !!viewport.isMobile || !!last.hasTouch !== !!viewport.hasTouch))
    await page.goto('about:blank');
  // Puppeteer sets the device on each of the page's workers too, and a worker on its way out
  // (the page's WebGL probe ends once it has answered, late on a busy machine) fails the call
  // ("Target closed"): it is made again once that worker has gone.
  for (let i = 0; ; i++) {
    try {
      await page.emulate({ viewport, userAgent });
      break;
    } catch (e) {
      if (i >= 40 || !/Target closed|Not supported/.test(String(e))) throw e;
      await new Promise((r) => setTimeout(r, 250));
    }
  }
  devices.set(page, viewport);
  const t0 = Date.now();
  await page.goto(url, { waitUntil: 'load' });
  await page.waitForFunction(() => window.skyhop && ((window.skyhop.ready && window.skyhop.presentedMs !== null) ||
                                                     window.skyhop.error), { timeout: 30000, polling: 50 });
  const error = await page.evaluate(() => window.skyhop.error);
  if (error !== null) throw new Error(`the game did not start: ${error}`);
  const t = await page.evaluate(() => {
    const marks = {};
    for (const m of performance.getEntriesByType('mark'))
      if (m.name.startsWith('skyhop:')) marks[m.name.slice(7)] = m.startTime;
    const downloads = {};
    for (const r of performance.getEntriesByType('resource')) {
      const name = r.name.replace(/^.*\//, '').replace(/\?.*$/, '');
      downloads[name] = { start: r.startTime, end: r.responseEnd, bytes: r.transferSize };
    }
    return { firstFrameMs: window.skyhop.firstFrameMs, presentedMs: window.skyhop.presentedMs, marks, downloads };
  });
  return { wallMs: Date.now() - t0, ...t };
}

const command = (page, c) => page.evaluate((c) => window.skyhop.command(c), c);

// A run past the first one: the tutorial stored as done, the page loaded again, the day's
// reward that greets such a run collected and closed, and the plane taken out of the hangar
// (where every later run opens) with the starter's first parts.
async function openPastTheTutorial(page, url, viewport) {
  await openGame(page, url, viewport);
  const stored = await command(page, { cmd: 'prefs_set', key: 'TutorialCompleted', int: 1 });
  assert.ok(stored.ok, JSON.stringify(stored));
  await waitFor(page, () => page.evaluate(() => window.skyhop.persisted()), 'the save to reach the browser storage', 10000);
  const t = await openGame(page, url, viewport);
  await command(page, { cmd: 'frames', n: 2 });
  const shown = async (target) => {
    const a = await command(page, { cmd: 'get', target });
    return a.ok && a.value && a.value.active === true;
  };
  // The page keeps running frames between commands, so the day's reward may grow in while the
  // plane is being launched: each round deals with what is on screen until the game flies.
  let state = await command(page, { cmd: 'state' });
  for (let round = 0; round < 5 && state.mode !== 'play'; round++) {
    await command(page, { cmd: 'advance', seconds: 1.5 });
    if (await shown('DailyRewardManager.PopUp')) {
      await command(page, { cmd: 'press', target: 'DailyRewardManager.collectButton' });
      await command(page, { cmd: 'advance', seconds: 1.5 });
      await command(page, { cmd: 'press', target: 'DailyRewardManager.CloseBtn' });
      await command(page, { cmd: 'advance', seconds: 1.0 });
    }
    if (await shown('GameManager.EditCamera')) {
      await command(page, { cmd: 'call', target: 'PlanBuilderManager.StartEdit1' });
      await command(page, { cmd: 'press', target: 'PlanEditManager.DoneBtn' });
      await command(page, { cmd: 'advance', seconds: 1.5 });
    }
    state = await command(page, { cmd: 'state' });
  }
  assert.strictEqual(state.mode, 'play', `out of the hangar: ${JSON.stringify(state)}`);
  return t;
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

// One start of the game on a browser that has never seen it: a new profile, so no compiled code,
// no shader cache and no IndexedDB.
async function freshStart(url, viewport = portrait) {
  const { browser, close } = await launch();
  try {
    const page = await browser.newPage();
    return await openGame(page, url, viewport);
  } finally {
    await close();
  }
}

// "first frame 812 ms (shown 840): runtime 420, main 431, ..." from openGame's times.
function describe(t) {
  const marks = Object.entries(t.marks).sort((a, b) => a[1] - b[1]).map(([k, v]) => `${k} ${v.toFixed(0)}`);
  const dl = Object.entries(t.downloads).filter(([k]) => /^skyhop\./.test(k))
    .map(([k, d]) => `${k} ${d.start.toFixed(0)}-${d.end.toFixed(0)}`);
  return `first frame ${t.firstFrameMs.toFixed(0)} ms (on screen ${t.presentedMs.toFixed(0)}); ` +
    `marks: ${marks.join(', ')}; downloads: ${dl.join(', ')}`;
}

module.exports = { phoneUa, portrait, landscape, findChromium, launch, openGame, freshStart, describe, command, waitFor,
                   openPastTheTutorial };
