// The web build in headless Chromium as a phone runs it: touch, portrait and landscape, the
// first frame, a take-off flown by touch, and a save that survives a reload.
//   node web.test.js [BUILD_DIR]   (BUILD_DIR defaults to build/web)
'use strict';
const assert = require('assert');
const fs = require('fs');
const path = require('path');
const { start } = require('./serve');
const { decodePng, band, rowsWhere } = require('./png');
const { phoneUa, portrait, landscape, launch, openGame, freshStart, describe, command, waitFor, openPastTheTutorial } =
  require('./browser');
const { playInPage, phones } = require('../bot/web');
const { CHECKS } = require('../bot/player');

const buildDir = path.resolve(process.argv[2] || path.join(__dirname, '..', '..', 'build', 'web'));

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

// A finger on the page through the browser's own touch input (real touchstart / touchmove /
// touchend events, as a phone sends them).
async function fingers(page) {
  const cdp = await page.createCDPSession();
  return (type, points) => cdp.send('Input.dispatchTouchEvent', { type, touchPoints: points });
}

// The hangar's steps of a first run, each part bought and mounted as the tutorial asks (the
// buttons pressed through the driver; the page runs in real time meanwhile).
async function buildTheTutorialPlane(page) {
  // Any of the paths (the same button where layouts of other shapes put it).
  const pressWhenReady = async (...paths) => {
    let a;
    for (let i = 0; i < 100; i++) {
      for (const p of paths) {
        a = await command(page, { cmd: 'press', path: p });
        if (a.ok) return;
      }
      await sleep(50);
    }
    throw new Error(`${paths.join(' or ')} never took a press: ${JSON.stringify(a)}`);
  };
  await pressWhenReady('Canvas/EditPanel/PlaneSelection/Roster/Roster_Skipper');
  for (const kind of ['body', 'Wing', 'Stabilizer', 'VStabilizer', 'Propeller', 'Tires']) {
    await pressWhenReady(`Canvas/EditPanel/Kinds/${kind}/Button`);
    if (kind === 'Propeller') {
      // The propeller's list comes with an interstitial; the player closes it and takes the
      // small reward offered after it.
      await sleep(600);
      await command(page, { cmd: 'ad_finish', reward: false });
      await pressWhenReady('Canvas/InterstitialReward/ClaimBtn');
    }
    await sleep(200);
    await pressWhenReady('Canvas/EditPanel/Catalogue/Tiles/Tile0');  // buy
    await sleep(500);
    await pressWhenReady('Canvas/EditPanel/Catalogue/Tiles/Tile0');  // mount
    await waitFor(page, async () => (await command(page, { cmd: 'get', target: 'TemplateObject.MountInProgress' })).value === false,
                  `the ${kind} to be mounted`, 15000);
  }
}

const sleep = (ms) => new Promise((r) => setTimeout(r, ms));

// The headless game the page's bot runs are compared with (./test.sh builds it first).
const headlessGame = process.env.SKYHOP_GAME || path.join(__dirname, '..', '..', 'build', 'release', 'skyhop');
// Where the bot's reports, screen answers and screenshots go.
const botDir = path.join(__dirname, '..', '..', 'build', 'web-bot');

// The play-test bot on the headless game at one shape, through to the tutorial's claim:
// resolves with the checks that failed and how far it got.
function headlessBot(window, report) {
  const { spawn } = require('child_process');
  return new Promise((resolve) => {
    const child = spawn(process.execPath, [path.join(__dirname, '..', 'bot', 'headless.js'), '--game', headlessGame,
                                           '--window', window, '--minutes', '0', '--report', report], { stdio: ['ignore', 'pipe', 'pipe'] });
    let out = '';
    child.stdout.on('data', (d) => { out += d; });
    child.stderr.on('data', (d) => { out += d; });
    child.on('exit', () => {
      const failed = /(\d+) check\(s\) failed: (.*)$/m.exec(out);
      const reached = /got as far as: (.*)$/m.exec(out);
      resolve({ failed: new Set(failed ? failed[2].split(', ') : []), reached: reached ? reached[1] : null,
                held: /every check held/.test(out), out });
    });
  });
}

// The margins the game keeps on a phone: 3% of the short side, 6% at the top when upright.
function phoneMargins(w, h) {
  const edge = Math.round(Math.min(w, h) * 0.03);
  return { left: edge, top: h > w ? Math.round(Math.min(w, h) * 0.06) : edge, right: edge, bottom: edge };
}


async function main() {
  for (const f of ['index.html', 'skyhop.js', 'skyhop.wasm', 'skyhop.data'])
    assert.ok(fs.existsSync(path.join(buildDir, f)), `${f} missing in ${buildDir}: run scripts/build-web.sh`);
  const server = await start(buildDir, 0);
  const base = `http://127.0.0.1:${server.address().port}/`;
  // The first visit of a phone that has never opened the game: its own new profile. The figure
  // is reported here; scripts/bench-web.sh takes the median of several.
  const fresh = await freshStart(`${base}?fullscreen=0`, portrait);
  console.log(`     fresh profile: ${describe(fresh)}`);
  const { browser, close } = await launch();
  const url = `${base}?fullscreen=0&scene=islands`;
  const failures = [];
  // SKYHOP_WEB_ONLY=TEXT runs only the checks whose names contain it (while working on one);
  // TEXT|OTHER runs those that contain either.
  const only = process.env.SKYHOP_WEB_ONLY || '';
  const check = async (name, fn) => {
    if (only && !only.split('|').some((o) => name.includes(o))) return;
    try { await fn(); console.log(`ok   ${name}`); } catch (e) { failures.push(name); console.log(`FAIL ${name}: ${e.stack || e}`); }
  };
  try {
    const page = await browser.newPage();
    const consoleLines = [];
    page.on('console', (m) => consoleLines.push(m.text()));
    page.on('pageerror', (e) => consoleLines.push(`page error: ${e.message}`));

    for (const [name, viewport] of [['portrait', portrait], ['landscape', landscape]]) {
      await check(`${name}: the first frame shows sky above and sea below, laid out on the window`, async () => {
        const t = await openPastTheTutorial(page, url, viewport);
        console.log(`     ${name}, a later visit: ${describe(t)}`);
        await command(page, { cmd: 'frames', n: 2 });
        const img = decodePng(await page.screenshot({ type: 'png' }));
        assert.strictEqual(img.width, viewport.width);
        assert.strictEqual(img.height, viewport.height);
        const screen = await page.evaluate(() => { const c = document.getElementById('canvas'); return [c.width, c.height]; });
        assert.deepStrictEqual(screen, [viewport.width, viewport.height], 'the canvas follows the window');
        // The sky is a pale blue, the sea a deeper, greener one; the sky sits above the sea, and
        // the sea at the horizon, above the island and the runway.
        // Counted where the world shows: the HUD's controls and labels (bigger on a phone) cover
        // part of the horizon.
        const drawn = await command(page, { cmd: 'screen' });
        const k = img.width / drawn.window.width;
        const covers = [...drawn.controls, ...drawn.texts, ...drawn.images]
          .filter((e) => !(e.rect[2] >= drawn.window.width * 0.98 && e.rect[3] >= drawn.window.height * 0.98))
          .map((e) => e.rect.map((v) => v * k));
        const underUi = (x, y) => covers.some((r) => x >= r[0] && x < r[0] + r[2] && y >= r[1] && y < r[1] + r[3]);
        const sky = rowsWhere(img, (r, g, b) => b >= 225 && r >= 150 && g >= 200 && b - r >= 25, 0.5, underUi);
        const sea = rowsWhere(img, (r, g, b) => b >= 180 && r < 140 && b - r > 80, 0.5, underUi);
        assert.ok(sky.length > img.height * 0.05, `sky rows: ${sky.length}`);
        assert.ok(sea.length > 2, `sea rows: ${sea.length}`);
        assert.ok(Math.min(...sky) < 0.2, `the sky starts at the top (${Math.min(...sky).toFixed(2)})`);
        assert.ok(Math.max(...sky) < Math.min(...sea), `sky above sea (sky to ${Math.max(...sky).toFixed(2)}, sea from ${Math.min(...sea).toFixed(2)})`);
        assert.ok(Math.max(...sea) < 0.7, `the sea at the horizon, not at the bottom (${Math.max(...sea).toFixed(2)})`);
        const whole = band(img, 0, 1);
        assert.ok(whole.colours > 30, `a picture, not a blank (${whole.colours} colours)`);
        const slider = await centreOf(page, 'Canvas/Flight/ThrottleSlider');
        const stick = await centreOf(page, 'Canvas/Flight/Joystick');
        assert.ok(slider && stick, 'the flight controls are on screen');
        for (const p of [slider, stick])
          assert.ok(p.x > 0 && p.x < viewport.width && p.y > 0 && p.y < viewport.height, `control inside the window: ${JSON.stringify(p)}`);
        // Thumb-sized on a phone: at least 40 CSS pixels across.
        assert.ok(Math.min(stick.w, stick.h) >= 40, `joystick size ${JSON.stringify(stick)}`);
      });
    }

    // A phone's real screen: 412 x 915 page pixels at 2.625 device pixels each. The canvas has
    // every device pixel (the UI and its text drawn at that density), the 3D world fewer.
    await check('at 2.625 device pixels a page pixel, the canvas is at full density and the world drawn smaller', async () => {
      const dense = { ...portrait, deviceScaleFactor: 2.625 };
      await openPastTheTutorial(page, url, dense);
      await sleep(3000);
      const host = await page.evaluate(() => JSON.parse(Module.ccall('skyhop_web_host', 'string', [], [])));
      const canvas = await page.evaluate(() => { const c = document.getElementById('canvas'); return [c.width, c.height]; });
      // Frames shown over 3 s, as a figure for the log (the bench is where speed is held to).
      const fps = await page.evaluate(() => new Promise((r) => {
        let n = 0, t0 = null;
        const tick = (now) => {
          if (t0 === null) t0 = now;
          if (now - t0 >= 3000) return r(n / ((now - t0) / 1000));
          ++n;
          requestAnimationFrame(tick);
        };
        requestAnimationFrame(tick);
      }));
      console.log(`     412x915 x2.625: canvas ${canvas.join('x')}, world scale ${host.renderScale.toFixed(2)}, ${fps.toFixed(0)} frames a second here`);
      assert.ok(Math.abs(canvas[0] - 412 * 2.625) <= 2 && Math.abs(canvas[1] - 915 * 2.625) <= 2, `full density: ${canvas}`);
      assert.deepStrictEqual(host.drawable, canvas);
      assert.ok(host.renderScale < 0.6 && host.renderScale >= 0.75 / 2.625 - 1e-3, `world scale ${host.renderScale}`);
      const img = decodePng(await page.screenshot({ type: 'png' }));
      const sky = rowsWhere(img, (r, g, b) => b >= 225 && r >= 150 && g >= 200 && b - r >= 25);
      assert.ok(sky.length > img.height * 0.05, `the scaled world reaches the window (sky rows ${sky.length})`);
      await page.screenshot({ path: path.join(require('os').tmpdir(), 'skyhop-dense.png') });
    });

    await check('two fingers at once: the throttle pushed up, then the stick held up with it, take the plane off', async () => {
      await openPastTheTutorial(page, url, portrait);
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
        return s.planeState === 'Flying' ? s : null;
      }, 'the plane to leave the take-off roll');
      await touch('touchStart', [sliderTop, { x: stick.x, y: stick.y, id: 2 }]);
      // Stick up (the game's climb) while the throttle finger stays down.
      await touch('touchMove', [sliderTop, { x: stick.x, y: stick.y - stick.h * 0.4, id: 2 }]);
      const up = await waitFor(page, async () => {
        const s = await command(page, { cmd: 'state' });
        return s.position[1] > flying.position[1] + 5 ? s : null;
      }, 'the plane to climb');
      await touch('touchEnd', []);
      console.log(`     airborne: state ${up.planeState}, height ${up.position[1].toFixed(1)} (from ${state0.position[1].toFixed(1)}), throttle ${up.throttle.toFixed(2)}`);
      assert.strictEqual(up.planeState, 'Flying');
      assert.ok(up.throttle > 0.8, 'the throttle finger still holds the slider');
    });

    // A first visit as a phone user makes it: the page opened plainly (the start menu), Play
    // tapped, the plane built, then the throttle slid up and the stick pushed up by finger.
    await check('a first run plays the tutorial from the start menu to take-off', async () => {
      const first = await launch();
      try {
        const tab = await first.browser.newPage();
        await openGame(tab, `${base}?fullscreen=0`, portrait);
        const touch = await fingers(tab);
        const play = await waitFor(tab, () => centreOf(tab, 'FrontCanvas/MainMenu/PlayBtn'), 'the Play button');
        await touch('touchStart', [{ x: play.x, y: play.y, id: 1 }]);
        await touch('touchEnd', []);
        await waitFor(tab, async () => (await command(tab, { cmd: 'state' })).mode === 'edit', 'the hangar of the first run', 20000);
        assert.strictEqual((await command(tab, { cmd: 'get', target: 'TutorialManager.isTutorial' })).value, true);
        await buildTheTutorialPlane(tab);
        const done = await command(tab, { cmd: 'press', target: 'PlanEditManager.DoneBtn' });
        assert.ok(done.ok, JSON.stringify(done));
        await waitFor(tab, async () => (await command(tab, { cmd: 'state' })).hint === 'Slide up to power the engines.',
                      'the throttle lesson', 15000);
        // The plane finds the runway under it on its first step in take-off, which on a slow page
        // can come after the hint's frame: it must stand on one before the player can slide.
        const runway = await waitFor(tab, async () => {
          const r = await command(tab, { cmd: 'get', target: 'SimpleAirPlaneController.currentRunway' });
          return r.value ? r : null;
        }, 'the plane to stand on a runway', 5000);
        assert.ok(runway.value, `the plane stands on a runway: ${JSON.stringify(runway)}`);
        const still = await command(tab, { cmd: 'state' });
        assert.strictEqual(still.planeState, 'Takeoff', 'waiting on its runway, not rolling');
        const slider = await centreOf(tab, 'Canvas/Flight/ThrottleSlider');
        const bottom = { x: slider.x, y: slider.y + slider.h * 0.45, id: 1 };
        const top = { x: slider.x, y: slider.y - slider.h * 0.6, id: 1 };
        await touch('touchStart', [bottom]);
        for (let i = 1; i <= 8; i++) await touch('touchMove', [{ x: slider.x, y: bottom.y + (top.y - bottom.y) * i / 8, id: 1 }]);
        await touch('touchEnd', []);
        await waitFor(tab, async () => (await command(tab, { cmd: 'state' })).hint === 'Move joystick Up to lift the plane',
                      'the joystick lesson', 10000);
        const stick = await centreOf(tab, 'Canvas/Flight/Joystick');
        await touch('touchStart', [{ x: stick.x, y: stick.y, id: 2 }]);
        await touch('touchMove', [{ x: stick.x, y: stick.y - stick.h * 0.4, id: 2 }]);
        const up = await waitFor(tab, async () => {
          const s = await command(tab, { cmd: 'state' });
          return s.planeState === 'Flying' && s.position[1] > 10 ? s : null;
        }, 'the tutorial plane to take off and climb', 20000);
        await touch('touchEnd', []);
        console.log(`     tutorial take-off: height ${up.position[1].toFixed(1)}, hint "${up.hint}"`);
        assert.strictEqual(up.hint, 'Fly To Hospital');
      } finally {
        await first.close();
      }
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

    // A first visit does not wait for IndexedDB (nothing is stored yet): its first flush must
    // still create the storage and outlive the tab.
    await check('on a first visit, a flushed save survives closing the tab', async () => {
      const first = await launch();
      try {
        const tab = await first.browser.newPage();
        await openGame(tab, url, portrait);
        assert.strictEqual(await tab.evaluate(() => Module.skyhopStored), false, 'a first visit finds nothing stored');
        const stamp = `first-${Date.now()}`;
        const set = await command(tab, { cmd: 'prefs_set', key: 'webTestStamp', string: stamp });
        assert.ok(set.ok, JSON.stringify(set));
        await waitFor(tab, () => tab.evaluate(() => window.skyhop.persisted()), 'the save to reach the browser storage', 10000);
        await tab.close();
        const again = await first.browser.newPage();
        await openGame(again, url, portrait);
        const got = await command(again, { cmd: 'prefs', key: 'webTestStamp' });
        assert.strictEqual(got.value, stamp, JSON.stringify(got));
        assert.strictEqual(await again.evaluate(() => Module.skyhopStored), true, 'the second visit finds the storage');
      } finally {
        await first.close();
      }
    });

    // Later visits in one browser as a person makes them: the page opened again while the last
    // one still sits in the browser's back-forward cache, then reloaded. Each must start.
    await check('later visits in the same tab start, whatever the order of their addresses', async () => {
      for (const [a, b] of [['', '?fullscreen=0'], ['?seed=2', '']]) {
        const own = await launch();
        try {
          const tab = await own.browser.newPage();
          await openGame(tab, `${base}${a}`, portrait);
          await sleep(5000);
          await openGame(tab, `${base}${b}`, portrait);
          await openGame(tab, `${base}${b}`, portrait);
          assert.strictEqual(await tab.evaluate(() => window.skyhop.storageProblem), null);
        } catch (e) {
          throw new Error(`/${a} then /${b}: ${e.message}`);
        } finally {
          await own.close();
        }
      }
    });

    // The storage made to fail as browsers do: an open that never answers (another tab or a
    // cached old page holds the database) and one that is refused (private mode, blocked).
    await check('storage that does not open is said on the page; the player goes on without saving and the save stays', async () => {
      for (const fault of ['silent', 'refused']) {
        const own = await launch();
        try {
          const tab = await own.browser.newPage();
          await openGame(tab, url, portrait);
          const stamp = `kept-${fault}-${Date.now()}`;
          await command(tab, { cmd: 'prefs_set', key: 'webTestStamp', string: stamp });
          await waitFor(tab, () => tab.evaluate(() => window.skyhop.persisted()), 'the save to reach the browser storage', 10000);
          const broken = await tab.evaluateOnNewDocument((fault) => {
            const open = IDBFactory.prototype.open;
            IDBFactory.prototype.open = function (name, version) {
              if (name !== '/skyhop') return open.call(this, name, version);
              if (fault === 'refused') throw new DOMException('The user denied permission to access the database.', 'UnknownError');
              return {};  // a request that never answers
            };
          }, fault);
          await tab.goto(url, { waitUntil: 'load' });
          await waitFor(tab, () => tab.evaluate(() => window.skyhop.storageProblem), `the page to say why (${fault})`, 10000);
          const shown = await tab.evaluate(() => {
            const box = document.getElementById('storage');
            return { visible: box.offsetHeight > 0, text: box.innerText };
          });
          assert.ok(shown.visible, 'the message is on screen');
          assert.ok(/Play without saving/.test(shown.text) && /Try again/.test(shown.text), shown.text);
          console.log(`     ${fault}: "${shown.text.split('\n')[0]}"`);
          await tab.evaluate(() => [...document.querySelectorAll('#storage button')].find((b) => b.textContent === 'Play without saving').click());
          await waitFor(tab, () => tab.evaluate(() => window.skyhop.ready), 'the game without saving', 30000);
          assert.strictEqual(await tab.evaluate(() => window.skyhop.persisted()), false, 'nothing is said to be saved');
          await command(tab, { cmd: 'prefs_set', key: 'webTestStamp', string: 'not saved' });
          await command(tab, { cmd: 'frames', n: 5 });
          await tab.removeScriptToEvaluateOnNewDocument(broken.identifier);
          await openGame(tab, url, portrait);
          const got = await command(tab, { cmd: 'prefs', key: 'webTestStamp' });
          assert.strictEqual(got.value, stamp, `the stored save outlives the run without saving: ${JSON.stringify(got)}`);
        } finally {
          await own.close();
        }
      }
    });

    // A browser without WebGL 2 (turned off, or too old): the page says so in a player's words.
    await check('without WebGL 2 the page says that this browser cannot draw the game', async () => {
      const tab = await browser.newPage();
      try {
        await tab.evaluateOnNewDocument(() => {
          const get = HTMLCanvasElement.prototype.getContext;
          HTMLCanvasElement.prototype.getContext = function (kind, ...rest) {
            return kind === 'webgl2' ? null : get.call(this, kind, ...rest);
          };
        });
        await tab.emulate({ viewport: portrait, userAgent: phoneUa });
        await tab.goto(url, { waitUntil: 'load' });
        await waitFor(tab, () => tab.evaluate(() => window.skyhop.error), 'the page to give up', 20000);
        await sleep(1500);  // the downloads and the game's own attempt come after
        const said = await tab.evaluate(() => {
          const s = document.getElementById('status');
          return { text: s.innerText, visible: s.offsetHeight > 0 && getComputedStyle(s).visibility !== 'hidden' };
        });
        console.log(`     no WebGL 2: "${said.text}"`);
        assert.ok(said.visible, 'the message is on screen');
        assert.ok(/cannot draw Skyhop/.test(said.text) && /WebGL 2/.test(said.text), said.text);
        assert.ok(!/OpenGL 3\.3|--headless|graphics driver/.test(said.text), `no desktop words: ${said.text}`);
      } finally {
        await tab.close();
      }
    });

    // A browser set to Spanish: the page's own words come in Spanish before the game's code has
    // arrived too (the loading line, and a browser that cannot draw the game).
    await check('a browser in Spanish: the page says its first words in Spanish', async () => {
      const tab = await browser.newPage();
      try {
        await tab.evaluateOnNewDocument(() => {
          Object.defineProperty(navigator, 'languages', { get: () => ['es-ES', 'es'] });
          Object.defineProperty(navigator, 'language', { get: () => 'es-ES' });
          window.skyhopFirstWords = null;
          document.addEventListener('DOMContentLoaded', () => {
            window.skyhopFirstWords = document.getElementById('status').textContent;
          });
          const get = HTMLCanvasElement.prototype.getContext;
          HTMLCanvasElement.prototype.getContext = function (kind, ...rest) {
            return kind === 'webgl2' ? null : get.call(this, kind, ...rest);
          };
        });
        await tab.emulate({ viewport: portrait, userAgent: phoneUa });
        await tab.goto(url, { waitUntil: 'load' });
        await waitFor(tab, () => tab.evaluate(() => window.skyhop.error), 'the page to give up', 20000);
        const said = await tab.evaluate(() => ({ first: window.skyhopFirstWords, now: document.getElementById('status').innerText }));
        console.log(`     in Spanish: "${said.first}", then "${said.now}"`);
        assert.strictEqual(said.first, 'Cargando Skyhop\u2026');
        assert.ok(/no puede dibujar Skyhop/.test(said.now), said.now);
      } finally {
        await tab.close();
      }
    });

    // The page as a phone shows it: no Quit (a page cannot close), no key hint, a loading bar
    // instead of byte counts, a quiet console, and no sound while the page is hidden.
    await check('a phone page: no Quit, no key hint, a loading bar, a quiet console, silence while hidden', async () => {
      const tab = await browser.newPage();
      const loud = [];
      tab.on('console', (m) => { if (m.type() === 'warn' || m.type() === 'warning' || m.type() === 'error') loud.push(m.text()); });
      try {
        // Every text the loading line shows, and whether the bar came up.
        await tab.evaluateOnNewDocument(() => {
          window.skyhopSeen = { texts: [], bar: false };
          new MutationObserver(() => {
            const s = document.getElementById('status');
            const b = document.getElementById('progress');
            if (s) window.skyhopSeen.texts.push(s.textContent);
            if (b && b.style.display === 'block') window.skyhopSeen.bar = true;
          }).observe(document, { subtree: true, childList: true, characterData: true, attributes: true });
        });
        await openGame(tab, `${base}?fullscreen=0`, portrait);
        const seen = await tab.evaluate(() => window.skyhopSeen);
        assert.ok(!seen.texts.some((t) => /\d+\/\d+|Downloading|Preparing/.test(t)), `no raw loading lines: ${JSON.stringify(seen.texts)}`);
        assert.ok(seen.bar, 'the loading bar showed');
        const quit = await command(tab, { cmd: 'press', path: 'FrontCanvas/MainMenu/QuitBtn' });
        assert.ok(!quit.ok && /not active/.test(quit.error), `no Quit button on the page: ${JSON.stringify(quit)}`);
        const overlays = await tab.evaluate(() => JSON.parse(Module.ccall('skyhop_web_host', 'string', [], [])));
        assert.strictEqual(overlays.keyHint, false, 'no "F1 — help" on a phone');
        const play = await centreOf(tab, 'FrontCanvas/MainMenu/PlayBtn');
        await tab.touchscreen.tap(play.x, play.y);
        await waitFor(tab, async () => (await command(tab, { cmd: 'state' })).mode === 'edit', 'the hangar', 20000);
        await sleep(2000);
        assert.deepStrictEqual(loud, [], 'nothing but warnings and errors is raised on the console');
        // Hidden (the phone's home screen, another tab) and back.
        const audioState = (hidden) => tab.evaluate(async (hidden) => {
          Object.defineProperty(document, 'visibilityState', { value: hidden ? 'hidden' : 'visible', configurable: true });
          Object.defineProperty(document, 'hidden', { value: hidden, configurable: true });
          document.dispatchEvent(new Event('visibilitychange'));
          await new Promise((r) => setTimeout(r, 300));
          return window.skyhop.audio ? window.skyhop.audio.state : 'no sound';
        }, hidden);
        assert.strictEqual(await audioState(true), 'suspended', 'the sound stops while the page is hidden');
        assert.strictEqual(await audioState(false), 'running', 'and goes on when it is back');
      } finally {
        await tab.close();
      }
    });

    await check('the first tap asks for full screen, and the game still fills the window', async () => {
      await openGame(page, `${base}?scene=islands`, landscape);
      assert.strictEqual(await page.evaluate(() => !!document.fullscreenElement), false);
      await page.touchscreen.tap(landscape.width / 2, landscape.height / 2);
      await waitFor(page, () => page.evaluate(() => !!document.fullscreenElement), 'full screen', 5000);
      await command(page, { cmd: 'frames', n: 2 });
      const size = await page.evaluate(() => { const c = document.getElementById('canvas'); return [c.width, c.height, innerWidth, innerHeight]; });
      assert.deepStrictEqual(size.slice(0, 2), size.slice(2), 'the canvas follows the window');
      await page.evaluate(() => document.exitFullscreen());
    });

    // The page as it opens by default: the first tap asks for full screen, and the fingers that
    // follow must still slide the controls.
    await check('in full screen after the first tap, fingers slide the throttle and move the stick', async () => {
      const fullUrl = `${base}?scene=islands`;
      // The browser's own warnings (interventions) come through its log, not the page's console.
      const logs = [];
      const log = await page.createCDPSession();
      log.on('Log.entryAdded', (e) => logs.push(e.entry.text));
      await log.send('Log.enable');
      const onConsole = (m) => logs.push(m.text());
      page.on('console', onConsole);
      try {
        await openPastTheTutorial(page, fullUrl, portrait);
        const touch = await fingers(page);
        // A tap on the sky, away from every control.
        await touch('touchStart', [{ x: portrait.width / 2, y: portrait.height * 0.3, id: 5 }]);
        await touch('touchEnd', []);
        await waitFor(page, () => page.evaluate(() => !!document.fullscreenElement), 'full screen', 5000);
        await command(page, { cmd: 'frames', n: 3 });
        const slider = await centreOf(page, 'Canvas/Flight/ThrottleSlider');
        const stick = await centreOf(page, 'Canvas/Flight/Joystick');
        const bottom = { x: slider.x, y: slider.y + slider.h * 0.45, id: 1 };
        const top = { x: slider.x, y: slider.y - slider.h * 0.6, id: 1 };
        await touch('touchStart', [bottom]);
        for (let i = 1; i <= 8; i++) await touch('touchMove', [{ x: slider.x, y: bottom.y + (top.y - bottom.y) * i / 8, id: 1 }]);
        const throttle = await waitFor(page, async () => {
          const t = (await command(page, { cmd: 'state' })).throttle;
          return t > 0.8 ? t : null;
        }, 'the throttle to follow the finger', 5000).catch(async (e) => {
          throw new Error(`${e.message}: throttle ${(await command(page, { cmd: 'state' })).throttle}`);
        });
        await touch('touchEnd', []);
        await touch('touchStart', [{ x: stick.x, y: stick.y, id: 2 }]);
        await touch('touchMove', [{ x: stick.x, y: stick.y - stick.h * 0.2, id: 2 }]);
        await touch('touchMove', [{ x: stick.x, y: stick.y - stick.h * 0.4, id: 2 }]);
        await command(page, { cmd: 'frames', n: 2 });
        const v = (await command(page, { cmd: 'get', target: 'SimpleAirPlaneController.joystick.Vertical' })).value;
        await touch('touchEnd', []);
        console.log(`     full screen: throttle ${throttle.toFixed(2)}, stick up ${v.toFixed(2)}`);
        assert.ok(v > 0.3, `the stick knob follows the finger up (${v})`);
        const refused = logs.filter((l) => /Ignored attempt to cancel/.test(l));
        assert.deepStrictEqual(refused, [], 'every touch the game takes is its own, not a scroll of the page');
      } finally {
        page.off('console', onConsole);
        await log.detach().catch(() => {});
        await page.evaluate(() => document.fullscreenElement && document.exitFullscreen()).catch(() => {});
      }
    });

    // What the game is told about the device it runs on, by the page: the browser's pixel ratio,
    // touch, and the safe area of a notch (the browser's env(safe-area-inset-*)), never less
    // than a phone's own margins; after a turn, the margins of the new shape. A desktop browser
    // (a mouse, one device pixel a page pixel) keeps no margins.
    await check('the screen answer is the device the page is: pixel ratio, touch and safe area, also with a notch and after a turn', async () => {
      const own = await launch();
      try {
        const tab = await own.browser.newPage();
        const cdp = await tab.createCDPSession();
        const screen = async () => {
          await command(tab, { cmd: 'frames', n: 2 });
          return command(tab, { cmd: 'screen' });
        };
        const canvas = () => tab.evaluate(() => { const c = document.getElementById('canvas'); return { width: c.width, height: c.height }; });
        const [upright, sideways] = phones.map((p) => p.viewport);
        await openGame(tab, url, upright);
        let s = await screen();
        assert.deepStrictEqual(s.window, await canvas(), 'the screen is the canvas, in device pixels');
        assert.strictEqual(s.pixelsPerDp, 2.625);
        assert.strictEqual(s.touch, true);
        assert.deepStrictEqual(s.safeArea, phoneMargins(s.window.width, s.window.height), 'upright: a phone\'s margins');
        // Turned: the page changes shape under the running game.
        await tab.setViewport(sideways);
        await waitFor(tab, async () => (await screen()).window.width > (await canvas()).height, 'the turn', 5000);
        s = await screen();
        assert.deepStrictEqual(s.window, await canvas());
        assert.deepStrictEqual(s.safeArea, phoneMargins(s.window.width, s.window.height), 'sideways: a phone\'s margins');
        // A notch and a gesture bar, as the browser reports them in page pixels.
        await cdp.send('Emulation.setSafeAreaInsetsOverride', { insets: { top: 48, left: 0, right: 0, bottom: 34 } });
        await openGame(tab, url, upright);
        s = await screen();
        const m = phoneMargins(s.window.width, s.window.height);
        assert.deepStrictEqual(s.safeArea, { left: m.left, top: Math.round(48 * 2.625), right: m.right, bottom: Math.round(34 * 2.625) },
                               'the notch and the bar in device pixels, the phone\'s margins elsewhere');
        await cdp.send('Emulation.setSafeAreaInsetsOverride', { insets: {} });
        await waitFor(tab, async () => (await screen()).safeArea.top === m.top, 'the notch to go (it is measured again twice a second)', 10000);
        // A desktop browser: a mouse, one device pixel a page pixel, no margins.
        await openGame(tab, url, { width: 1280, height: 720, deviceScaleFactor: 1, isMobile: false, hasTouch: false, isLandscape: true },
                       'Mozilla/5.0 (X11; Linux x86_64) AppleWebKit/537.36 (KHTML, like Gecko) Chrome/124.0 Safari/537.36');
        s = await screen();
        assert.strictEqual(s.pixelsPerDp, 1);
        assert.strictEqual(s.touch, false);
        assert.deepStrictEqual(s.safeArea, { left: 0, top: 0, right: 0, bottom: 0 });
      } finally {
        await own.close();
      }
    });

    // The play-test bot on a first visit, the page opened as a player opens it (no query: the
    // first tap asks for full screen), by real touch at a phone's density, in real time, with
    // every check, through to the tutorial's claim (the free play after it runs headless, in
    // ctest). A check that fails in the page must fail the same way in the headless game at the
    // same pixels: what fails only here is the page's fault. What fails in both is the game's,
    // listed here.
    for (const phone of phones) {
      const shape = phone.name.replace(/^web_/, '');
      await check(`the play-test bot plays the tutorial in the page by touch at ${shape} x${phone.viewport.deviceScaleFactor}, through to the claim`, async () => {
        const own = await launch();
        try {
          const tab = await own.browser.newPage();
          await openGame(tab, base, phone.viewport);
          const pixels = await tab.evaluate(() => { const c = document.getElementById('canvas'); return `${c.width}x${c.height}`; });
          const headless = fs.existsSync(headlessGame) ? headlessBot(pixels, path.join(botDir, `headless_${pixels}.txt`)) : null;
          const report = path.join(botDir, `${phone.name}.txt`);
          const run = await playInPage(tab, {
            label: phone.name, minutes: 0, checks: Object.keys(CHECKS), report, seconds: 8 * 60,
            // The suite shows the milestones and the verdicts; the report has every line.
            print: (l) => { if (/reached:|got as far|check\(s\) failed|every check held|commands took|FAILED \S+: first at/.test(l)) console.log(`     ${l.slice(0, 400)}`); },
          });
          const failures = [...run.player.failures.values()];
          const broke = failures.find((f) => f.check === 'run');
          assert.ok(!broke, `the run broke off at "${broke && broke.stage}": ${broke && broke.message} (${report})`);
          assert.ok(run.player.tutorialOverAt !== null, `the tutorial's claim was not reached: got to "${run.player.stage}" (${report})`);
          assert.ok(run.fullScreen, 'the first tap took the page to full screen');
          const st = run.transport.stats;
          assert.strictEqual(st.foreign, 0, `screens that were not the page's device: ${st.foreign}, the first ${st.firstForeign}`);
          const last = run.transport.lastScreen();
          assert.strictEqual(last.pixelsPerDp, phone.viewport.deviceScaleFactor);
          assert.strictEqual(last.touch, true);
          const failed = new Set(failures.map((f) => f.check));
          if (!headless) {
            console.log(`     (no ${headlessGame}: the checks that failed are listed, not compared with a headless run)`);
            return;
          }
          const h = await headless;
          console.log(`     headless at ${pixels}: ${h.held ? 'every check held' : `failed ${[...h.failed].join(', ')}`}; got to ${h.reached}`);
          const pageOnly = [...failed].filter((c) => !h.failed.has(c));
          const known = [...failed].filter((c) => h.failed.has(c));
          if (known.length) console.log(`     the game's own faults (headless too): ${known.join(', ')} (${report})`);
          assert.deepStrictEqual(pageOnly, [], `checks that fail only in the page (${report})`);
        } finally {
          await own.close();
        }
      });
    }

    // Installed as an app and played on a plane: the manifest and its icons, the build kept by
    // the service worker for starts with the network off, and a newer build taking over whole
    // on a later start. A copy of the build is served here, so that it can be changed.
    await check('an installable app that starts offline, and a new build replaces the kept one whole', async () => {
      const copy = fs.mkdtempSync(path.join(require('os').tmpdir(), 'skyhop-web-copy-'));
      fs.cpSync(buildDir, copy, { recursive: true });
      const server2 = await start(copy, 0);
      const base2 = `http://127.0.0.1:${server2.address().port}/`;
      const own = await launch();
      try {
        const tab = await own.browser.newPage();
        await openGame(tab, `${base2}?fullscreen=0`, portrait);
        const manifest = await tab.evaluate(async () => {
          const link = document.querySelector('link[rel=manifest]');
          const m = await (await fetch(link.href)).json();
          const icons = await Promise.all(m.icons.map(async (i) => {
            const r = await fetch(new URL(i.src, link.href));
            return { sizes: i.sizes, ok: r.ok, type: r.headers.get('content-type'), bytes: (await r.arrayBuffer()).byteLength };
          }));
          return { m, icons };
        });
        assert.strictEqual(manifest.m.name, 'Skyhop');
        assert.strictEqual(manifest.m.theme_color, '#1F2A44');
        assert.strictEqual(manifest.m.orientation, 'any', 'landscape and portrait');
        for (const i of manifest.icons) assert.ok(i.ok && i.type === 'image/png' && i.bytes > 500, JSON.stringify(i));
        assert.deepStrictEqual(manifest.icons.map((i) => i.sizes), ['192x192', '512x512']);
        const kept = async (t) => t.evaluate(async () => {
          const reg = await navigator.serviceWorker.ready;
          return { active: !!reg.active, caches: await caches.keys(), waiting: !!reg.waiting };
        });
        const first = await waitFor(tab, async () => { const k = await kept(tab); return k.active && k.caches.length === 1 ? k : null; },
                                    'the build to be kept', 30000);
        assert.strictEqual(await tab.evaluate(() => typeof window.skyhop.storageKept), 'boolean', 'the page asked to keep its storage');
        // With the network off the game starts as before. Puppeteer sets the network of the
        // page's workers too and refuses while one is going away ("Not supported", or "Target
        // closed" once it has gone; the page's WebGL probe ends once it has answered, later on a
        // slow machine): asked again until it takes.
        const offline = async (on) => {
          for (let i = 0; ; i++) {
            try {
              await tab.setOfflineMode(on);
              return;
            } catch (e) {
              if (i >= 40 || !/Not supported|Target closed/.test(String(e))) throw e;
              await sleep(250);
            }
          }
        };
        await offline(true);
        await openGame(tab, `${base2}?fullscreen=0`, portrait);
        await offline(false);
        // A new build on the server: the next visit downloads it whole in the background, the
        // one after starts on it.
        const html = fs.readFileSync(path.join(copy, 'index.html'), 'utf8').replace('<head>', '<head>\n<meta name="skyhop-build" content="next">');
        fs.writeFileSync(path.join(copy, 'index.html'), html);
        fs.rmSync(path.join(copy, 'index.html.gz'), { force: true });
        const sw = fs.readFileSync(path.join(copy, 'sw.js'), 'utf8').replace(/const BUILD = '([^']*)'/, "const BUILD = '$1-next'");
        fs.writeFileSync(path.join(copy, 'sw.js'), sw);
        await openGame(tab, `${base2}?fullscreen=0`, portrait);
        assert.strictEqual(await tab.evaluate(() => !!document.querySelector('meta[name=skyhop-build]')), false, 'this start still runs the kept build');
        await tab.evaluate(async () => { const reg = await navigator.serviceWorker.ready; await reg.update(); });
        await waitFor(tab, async () => (await kept(tab)).waiting, 'the new build to be downloaded whole', 30000);
        await openGame(tab, `${base2}?fullscreen=0`, portrait);
        await waitFor(tab, () => tab.evaluate(() => !!document.querySelector('meta[name=skyhop-build]')).catch(() => false),
                      'the next start to run the new build', 20000);
        await openGame(tab, `${base2}?fullscreen=0`, portrait);
        const after = await kept(tab);
        assert.strictEqual(after.caches.length, 1, `only the new build is kept: ${after.caches}`);
        assert.notStrictEqual(after.caches[0], first.caches[0]);
        console.log(`     kept ${first.caches[0]}, then ${after.caches[0]}`);
      } finally {
        await own.close();
        server2.close();
        fs.rmSync(copy, { recursive: true, force: true });
      }
    });

    // A pulse for the hangar's part drops, through the browser's vibration on a phone.
    await check('a mounted part buzzes the phone', async () => {
      const own = await launch();
      try {
        const tab = await own.browser.newPage();
        await tab.evaluateOnNewDocument(() => {
          window.skyhopBuzz = [];
          Navigator.prototype.vibrate = function (ms) { window.skyhopBuzz.push(ms); return true; };
        });
        await openGame(tab, `${url}`, portrait);
        await buildTheTutorialPlane(tab);
        const buzz = await tab.evaluate(() => window.skyhopBuzz);
        assert.ok(buzz.length >= 6 && buzz.every((ms) => ms > 0 && ms <= 100), `one short pulse a part: ${JSON.stringify(buzz)}`);
      } finally {
        await own.close();
      }
    });

    await check('the download is under 8 MB compressed', async () => {
      let total = 0;
      for (const f of ['skyhop.js', 'skyhop.wasm', 'skyhop.data']) total += fs.statSync(path.join(buildDir, f + '.gz')).size;
      console.log(`     download ${(total / 1048576).toFixed(2)} MiB compressed`);
      assert.ok(total < 8 * 1024 * 1024);
    });
    if (failures.length) console.log(consoleLines.slice(-40).join('\n'));
  } finally {
    await close();
    server.close();
  }
  if (failures.length) {
    console.log(`web test: ${failures.length} failed`);
    process.exit(1);
  }
  console.log('web test: all passed');
}

main().catch((e) => { console.error(e); process.exit(1); });
