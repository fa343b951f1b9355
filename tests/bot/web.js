// The play-test bot in the web build: the page opened as a player opens it (no query), the
// commands through window.skyhop.command, and every tap and drag as real touch events from
// puppeteer's touchscreen.
//   node tests/bot/web.js [BUILD_DIR] [--minutes M] [--check LIST] [--report-dir DIR]
// (needs tests/web's packages: `npm ci --prefix tests/web`). The web suite may instead call
// playInPage(page, options) on a page it has opened.
'use strict';
const path = require('node:path');
const { Player, parseArgs } = require('./player.js');

const phones = [
  { name: 'web_412x915', viewport: { width: 412, height: 915, deviceScaleFactor: 2.625, isMobile: true, hasTouch: true, isLandscape: false } },
  { name: 'web_915x412', viewport: { width: 915, height: 412, deviceScaleFactor: 2.625, isMobile: true, hasTouch: true, isLandscape: true } },
];

// A transport over an open page: screen pixels (the canvas's) become CSS pixels for the finger.
function pageTransport(page) {
  let scale = null;
  const send = async (cmd) => {
    const a = await page.evaluate((c) => window.skyhop.command(c), cmd);
    if (cmd.cmd === 'screen' && a && a.window) {
      const cssWidth = await page.evaluate(() => document.getElementById('canvas').getBoundingClientRect().width);
      scale = a.window.width / cssWidth;
    }
    return a;
  };
  const css = (x, y) => [x / (scale || 1), y / (scale || 1)];
  const frame = () => new Promise((r) => setTimeout(r, 1000 / 60));
  let held = false;
  return {
    send,
    async tap(x, y) {
      const [cx, cy] = css(x, y);
      await page.touchscreen.tap(cx, cy);
      await frame();
      return { ok: true, took: null };
    },
    async drag(c) {
      const [fx, fy] = css(...c.from), [tx, ty] = css(...c.to);
      const steps = Math.max(1, Math.ceil(c.seconds * 60));
      if (held) await page.touchscreen.touchEnd();
      await page.touchscreen.touchStart(fx, fy);
      for (let i = 1; i <= steps; ++i) {
        await page.touchscreen.touchMove(fx + (tx - fx) * (i / steps), fy + (ty - fy) * (i / steps));
        await frame();
      }
      held = !!c.hold;
      if (!held) await page.touchscreen.touchEnd();
      return { ok: true, took: null };
    },
    async release() {
      if (held) await page.touchscreen.touchEnd();
      held = false;
    },
    async screenshot(file) { await page.screenshot({ path: file }); },
  };
}

// Plays the open page; resolves true when every chosen check held.
async function playInPage(page, { label, dpr, minutes = 20, checks, report } = {}) {
  const t = pageTransport(page);
  const player = new Player({ ...t, label, pixelsPerDp: dpr || (await page.evaluate(() => window.devicePixelRatio)),
                              minutes, checks, report });
  try {
    return await player.play();
  } catch (e) {
    await player.fail('run', `the run broke off: ${e.message}`);
    return player.finish();
  }
}

async function main() {
  const args = process.argv.slice(2);
  const buildDir = path.resolve(args[0] && !args[0].startsWith('--') ? args.shift() : path.join(__dirname, '..', '..', 'build', 'web'));
  const opts = parseArgs(args, { 'report-dir': path.join(buildDir, 'bot') });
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
    for (const phone of phones) {
      const { browser, close } = await launch();
      try {
        const page = await browser.newPage();
        await openGame(page, url, phone.viewport);
        ok = (await playInPage(page, { label: phone.name, dpr: phone.viewport.deviceScaleFactor, minutes: opts.minutes,
                                       checks: opts.checks, report: path.join(opts['report-dir'], `${phone.name}.txt`) })) && ok;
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
