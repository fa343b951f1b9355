// The play-test bot in the web build: the page opened as a player opens it (no query, so the
// first tap asks for full screen), `screen` and `ad_finish` through window.skyhop.command, every
// tap and drag as real touch events from puppeteer's touchscreen at the page's CSS pixels, and
// the waits in real time (the page runs on its own clock).
//   node tests/bot/web.js [BUILD_DIR] [--minutes M] [--check LIST] [--report-dir DIR] [--shape NAME]
// (needs tests/web's packages: `npm ci --prefix tests/web`). The web suite calls
// playInPage(page, options) on a page it has opened.
'use strict';
const path = require('node:path');
const { Player, parseArgs } = require('./player.js');

const phones = [
  { name: 'web_412x915', viewport: { width: 412, height: 915, deviceScaleFactor: 2.625, isMobile: true, hasTouch: true, isLandscape: false } },
  { name: 'web_915x412', viewport: { width: 915, height: 412, deviceScaleFactor: 2.625, isMobile: true, hasTouch: true, isLandscape: true } },
];

const FRAME = 1 / 60;
const sleep = (ms) => new Promise((r) => setTimeout(r, ms));

// What a finger at (x, y) lands on, by the last screen the bot looked at: the ad's close
// button, else the topmost control there that takes taps (for the bot's log only: the page's
// own touch handling decides).
function tookAt(s, x, y) {
  if (!s) return null;
  const inside = (r) => r && x >= r[0] && x <= r[0] + r[2] && y >= r[1] && y <= r[1] + r[3];
  if (s.ad) return s.ad.close && s.ad.close.takesTaps && inside(s.ad.close.rect) ? { ad: 'close' } : { ad: 'the ad' };
  let best = null;
  for (const c of s.controls || []) if (c.takesTaps && inside(c.rect) && (!best || c.order > best.order)) best = c;
  return best ? { path: best.path, kind: best.kind } : null;
}

// A transport over an open page. The screen answer's rectangles are in the canvas's device
// pixels; the finger goes to CSS pixels (divided by devicePixelRatio; the canvas fills the page
// from its top-left corner). The player counts time by what it asked for; here the game runs on
// the page's clock meanwhile, so a wait sleeps until the real time since the start has caught up
// with the player's count (the time the commands themselves took is counted in, not added).
function pageTransport(page, { deadline = Infinity } = {}) {
  let ratio = null;
  let lastScreen = null;
  const started = Date.now();
  let counted = 0;  // seconds the player has counted so far
  const held = [];  // fingers a drag left down
  const elapsed = () => (Date.now() - started) / 1000;
  // One frame of the game: the page's next animation frame but one (the game draws on them).
  const frame = () => page.evaluate(() => new Promise((r) => requestAnimationFrame(() => requestAnimationFrame(() => r()))));
  const toCss = (x, y) => [x / ratio, y / ratio];
  // Screens that are not the page's device (another size, density or no touch), which no check
  // of the player's would tell from a layout fault: the first is kept.
  const stats = { commands: 0, commandMs: 0, waits: 0, foreign: 0, firstForeign: null };
  const device = () => page.evaluate(() => {
    const c = document.getElementById('canvas');
    return { width: c.width, height: c.height, ratio: window.devicePixelRatio };
  });

  const send = async (cmd) => {
    if (Date.now() > deadline) throw new Error(`the bot's time in the page ran out (${elapsed().toFixed(0)} s)`);
    if (cmd.cmd === 'advance') {
      counted += cmd.seconds;
      const ahead = counted - elapsed();
      stats.waits++;
      if (ahead > 0) await sleep(ahead * 1000);
      return { ok: true, realTime: true };
    }
    if (ratio === null) ratio = await page.evaluate(() => window.devicePixelRatio);
    const t0 = Date.now();
    const a = await page.evaluate((c) => window.skyhop.command(c), cmd);
    stats.commands++;
    stats.commandMs += Date.now() - t0;
    if (cmd.cmd === 'screen' && a && a.ok) {
      lastScreen = a;
      const d = await device();
      if (a.window.width !== d.width || a.window.height !== d.height || Math.abs(a.pixelsPerDp - d.ratio) > 0.006 || a.touch !== true) {
        stats.foreign++;
        if (!stats.firstForeign)
          stats.firstForeign = `${a.window.width}x${a.window.height} at ${a.pixelsPerDp} px a dp${a.touch ? '' : ', no touch'} ` +
                               `(the page: ${d.width}x${d.height} at ${d.ratio}) after ${elapsed().toFixed(1)} s`;
      }
    }
    return a;
  };

  // A finger moved from `from` to `to` over `seconds` of real time, one step a frame.
  const stroke = async (from, to, seconds) => {
    const [fx, fy] = toCss(...from), [tx, ty] = toCss(...to);
    const finger = await page.touchscreen.touchStart(fx, fy);
    await frame();
    const t0 = Date.now();
    for (;;) {
      const f = seconds > 0 ? Math.min(1, (Date.now() - t0) / (seconds * 1000)) : 1;
      await finger.move(fx + (tx - fx) * f, fy + (ty - fy) * f);
      await frame();
      if (f >= 1) break;
    }
    return finger;
  };

  return {
    send,
    stats,
    lastScreen: () => lastScreen,
    lateSeconds: () => Math.max(0, elapsed() - counted),
    async tap(x, y) {
      if (ratio === null) ratio = await page.evaluate(() => window.devicePixelRatio);
      counted += 2 * FRAME;
      const took = tookAt(lastScreen, x, y);
      const [cx, cy] = toCss(x, y);
      // Down for a frame, as a finger is, so that the game sees it go down before it lifts.
      const finger = await page.touchscreen.touchStart(cx, cy);
      await frame();
      await finger.end();
      await frame();
      return { ok: true, took };
    },
    async drag(c) {
      if (ratio === null) ratio = await page.evaluate(() => window.devicePixelRatio);
      counted += (Math.ceil(c.seconds / FRAME) + 2) * FRAME;
      const took = tookAt(lastScreen, ...c.from);
      const finger = await stroke(c.from, c.to, c.seconds);
      if (c.hold) {
        held.push(finger);
      } else {
        await finger.end();
        await frame();
      }
      return { ok: true, took, held: !!c.hold };
    },
    async release() {
      counted += FRAME;
      for (const finger of held.splice(0)) await finger.end();
      await frame();
    },
    async screenshot(file) {
      require('node:fs').mkdirSync(path.dirname(file), { recursive: true });
      await page.screenshot({ path: file });
    },
  };
}

// Plays the open page; resolves with { ok, player, transport, fullScreen, fps } (ok when every
// chosen check held; fullScreen whether the page went full screen; fps its frames a second).
// `seconds` bounds the run in real time.
async function playInPage(page, { label, minutes = 20, checks, report, print, seconds = Infinity } = {}) {
  const t = pageTransport(page, { deadline: Date.now() + seconds * 1000 });
  const dpr = await page.evaluate(() => window.devicePixelRatio);
  // What the page did meanwhile: whether it went full screen, and how many frames it showed.
  await page.evaluate(() => {
    const seen = window.skyhopBot = { full: !!document.fullscreenElement, frames: 0, since: performance.now() };
    document.addEventListener('fullscreenchange', () => { seen.full = seen.full || !!document.fullscreenElement; });
    const tick = () => { seen.frames++; requestAnimationFrame(tick); };
    requestAnimationFrame(tick);
  });
  const player = new Player({ ...t, label, pixelsPerDp: dpr, minutes, checks, report, print });
  let ok;
  try {
    ok = await player.play();
  } catch (e) {
    await player.fail('run', `the run broke off: ${e.message}`);
    ok = player.finish();
  }
  const seen = await page.evaluate(() => ({ ...window.skyhopBot, now: performance.now() })).catch(() => null);
  const fps = seen ? seen.frames / Math.max(1e-3, (seen.now - seen.since) / 1000) : null;
  const s = t.stats;
  player.print(`[${label}] ${s.commands} commands took ${(s.commandMs / Math.max(1, s.commands)).toFixed(0)} ms each on ` +
               `average; the bot's clock is ${t.lateSeconds().toFixed(1)} s behind the page's; the page showed ` +
               `${fps === null ? '?' : fps.toFixed(0)} frames a second${seen && seen.full ? ' in full screen' : ', never in full screen'}`);
  return { ok, player, transport: t, fullScreen: !!(seen && seen.full), fps };
}

async function main() {
  const args = process.argv.slice(2);
  const buildDir = path.resolve(args[0] && !args[0].startsWith('--') ? args.shift() : path.join(__dirname, '..', '..', 'build', 'web'));
  const opts = parseArgs(args, { 'report-dir': path.join(buildDir, 'bot'), shape: null });
  if (opts.error) {
    process.stderr.write(`${opts.error}\n`);
    process.exit(2);
  }
  const { start } = require('../web/serve');
  const { launch, openGame } = require('../web/browser');
  const server = await start(buildDir, 0);
  const url = `http://127.0.0.1:${server.address().port}/`;
  let ok = true;
  try {
    for (const phone of phones.filter((p) => !opts.shape || p.name === opts.shape || p.name === `web_${opts.shape}`)) {
      const { browser, close } = await launch();
      try {
        const page = await browser.newPage();
        await openGame(page, url, phone.viewport);
        const run = await playInPage(page, { label: phone.name, minutes: opts.minutes, checks: opts.checks,
                                             report: path.join(opts['report-dir'], `${phone.name}.txt`) });
        ok = run.ok && ok;
      } finally {
        await close();
      }
    }
  } finally {
    server.close();
  }
  process.exit(ok ? 0 : 1);
}

if (require.main === module) main();

module.exports = { playInPage, pageTransport, phones };
