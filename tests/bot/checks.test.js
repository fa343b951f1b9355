// The bot's checks on small hand-made screens: each one catches its fault and lets a sound
// screen through, so a failed bot run is the game's fault, not the checker's.
'use strict';
const test = require('node:test');
const assert = require('node:assert');
const { CHECKS, Player, parseArgs, airportNamed } = require('./player.js');

const screen = (over = {}) => ({
  window: { width: 1080, height: 2340 }, touch: true, safeArea: { left: 32, top: 65, right: 32, bottom: 32 },
  panels: [], controls: [], texts: [], images: [], rings: [], hint: '', arrow: null, airports: [], ad: null, ...over,
});
const button = (rect, over = {}) => ({ kind: 'button', rect, text: 'GO', icons: [], takesTaps: true, panel: -1, order: 1, ...over });
const ctx = { pixelsPerDp: 2.7 };

const cases = [
  // [check, what, screen, fails]
  ['tap-size', 'a 48 dp button', screen({ controls: [button([100, 100, 130, 130])] }), false],
  ['tap-size', 'a 40 dp button', screen({ controls: [button([100, 100, 300, 108])] }), true],
  ['tap-size', 'a small control that takes no taps', screen({ controls: [button([100, 100, 20, 20], { takesTaps: false })] }), false],
  ['text-size', '12 dp text', screen({ texts: [{ text: 'Hi', fontPx: 32.4, rect: [100, 100, 200, 40] }] }), false],
  ['text-size', '10 dp text', screen({ texts: [{ text: 'Hi', fontPx: 27, rect: [100, 100, 200, 40] }] }), true],
  ['text-fit', 'text that runs out of its box', screen({ texts: [{ text: 'Hi', overflow: true, rect: [0, 0, 9, 9], lines: 1 }] }), true],
  ['safe-area', 'a button under the notch', screen({ controls: [button([100, 20, 200, 150])] }), true],
  ['safe-area', 'a button inside the safe area', screen({ controls: [button([100, 100, 200, 150])] }), false],
  ['safe-area', 'a full-screen backdrop', screen({ images: [{ sprite: 'dim', rect: [0, 0, 1080, 2340] }] }), false],
  ['safe-area', 'a plain shade to the edge', screen({ images: [{ sprite: '', rect: [0, 2000, 1080, 340] }] }), false],
  ['safe-area', 'a picture off the side', screen({ images: [{ sprite: 'logo', rect: [-50, 300, 400, 100] }] }), true],
  ['touch-words', 'a hint that says click', screen({ hint: 'Click on order button' }), true],
  ['touch-words', 'an altitude label', screen({ texts: [{ text: 'ALT', fontPx: 40, rect: [100, 100, 100, 50] }] }), false],
  ['touch-words', 'a key named on a desktop', screen({ touch: false, texts: [{ text: 'Press space to launch', fontPx: 40, rect: [100, 100, 100, 50] }] }), false],
  ['touch-words', 'a key named on a phone', screen({ texts: [{ text: 'Press space to launch', fontPx: 40, rect: [100, 100, 100, 50] }] }), true],
  ['one-modal', 'two overlapping popups', screen({ panels: [
    { path: 'A', rect: [0, 0, 1080, 2340], blocksTaps: true, order: 1 }, { path: 'B', rect: [100, 100, 500, 500], blocksTaps: true, order: 5 }] }), true],
  ['one-modal', 'a popup drawn under a banner', screen({ panels: [
    { path: 'A', rect: [0, 0, 1080, 2340], blocksTaps: true, order: 1 }, { path: 'Banner', rect: [100, 100, 500, 100], blocksTaps: false, order: 9 }],
  texts: [{ text: 'Hospital', rect: [100, 100, 500, 100], fontPx: 40, panel: 1, order: 9 }] }), true],
  ['one-modal', 'a modal popup over a card of the screen', screen({ panels: [
    { path: 'Card', rect: [100, 1800, 800, 300], blocksTaps: true, order: 1 },
    { path: 'Popup', rect: [0, 0, 1080, 2340], blocksTaps: true, dims: true, order: 5 }],
  images: [{ sprite: 'dim', opacity: 0.6, rect: [0, 0, 1080, 2340], panel: 1, order: 5 }] }), false],
  ['one-modal', 'two modal popups at once', screen({ panels: [
    { path: 'A', rect: [0, 0, 1080, 2340], blocksTaps: true, dims: true, order: 1 },
    { path: 'B', rect: [0, 0, 1080, 2340], blocksTaps: true, dims: true, order: 5 }] }), true],
  ['one-modal', 'a card over another card', screen({ panels: [
    { path: 'Choice', rect: [100, 100, 800, 800], blocksTaps: true, order: 1 },
    { path: 'Unlock', rect: [200, 200, 600, 600], blocksTaps: true, order: 5 }] }), true],
  ['one-modal', 'a popup over the HUD', screen({ panels: [
    { path: 'HUD', rect: [0, 0, 1080, 2340], blocksTaps: false, order: 0 }, { path: 'A', rect: [0, 0, 1080, 2340], blocksTaps: true, order: 5 }],
  controls: [button([100, 100, 200, 200], { panel: 0, order: 2 }), button([300, 300, 200, 200], { panel: 1, order: 6 })] }), false],
  ['one-modal', 'the shade over a popup its ring points into', screen({ panels: [
    { path: 'A', rect: [100, 100, 800, 800], blocksTaps: true, dims: true, order: 1 }, { path: 'Shade', rect: [0, 0, 1080, 2340], blocksTaps: false, order: 9 }],
  images: [{ sprite: '', opacity: 0.6, rect: [0, 0, 1080, 200], panel: 1, order: 9 }], rings: [{ rect: [200, 200, 300, 300], control: 0 }] }), false],
  ['one-modal', 'the shade over a standing card of the screen', screen({ panels: [
    { path: 'A', rect: [100, 100, 800, 800], blocksTaps: true, order: 1 }, { path: 'Shade', rect: [0, 0, 1080, 2340], blocksTaps: false, order: 9 }],
  images: [{ sprite: '', opacity: 0.6, rect: [0, 0, 1080, 200], panel: 1, order: 9 }] }), false],
  ['one-modal', 'the shade over a popup with no ring in it', screen({ panels: [
    { path: 'A', rect: [100, 100, 800, 800], blocksTaps: true, dims: true, order: 1 }, { path: 'Shade', rect: [0, 0, 1080, 2340], blocksTaps: false, order: 9 }],
  images: [{ sprite: '', opacity: 0.6, rect: [0, 0, 1080, 200], panel: 1, order: 9 }] }), true],
];

test('each check catches its fault and passes a sound screen', () => {
  for (const [check, what, s, fails] of cases)
    assert.strictEqual(CHECKS[check](s, ctx).length > 0, fails, `${check}: ${what}`);
});

test('a shape stands for its device density', () => {
  for (const [w, h, touch, dp] of [[1080, 2340, true, 2.7], [2340, 1080, true, 2.7], [720, 1280, true, 1.8],
    [405, 720, true, 1.0125], [1280, 720, false, 1], [1920, 1080, false, 1]])
    assert.strictEqual(Player.densityFor(w, h, touch), dp, `${w}x${h}`);
});

test('the options are read strictly', () => {
  assert.deepStrictEqual(parseArgs(['--check', 'tap-size,one-modal']).checks, ['tap-size', 'one-modal']);
  assert.match(parseArgs(['--check', 'tap-sise']).error, /unknown check tap-sise/);
  assert.match(parseArgs(['--minutes', 'x']).error, /--minutes/);
  assert.match(parseArgs(['--window', '10']).error, /--window/);
});

test('the hint names an island by its words', () => {
  assert.strictEqual(airportNamed('Fly To Hospital'), 'Hospital');
  assert.strictEqual(airportNamed('Pick up 3 Lumber on Foggy Island.'), 'Foggy_Island');
  assert.strictEqual(airportNamed('Fly to the Wind Turbine island'), 'Wind_Turbine');
  assert.strictEqual(airportNamed('Slide up to power the engines.'), null);
});

test('the way forward: a ring on a control that takes taps, or a plane that flies', () => {
  const p = new Player({ send: async () => ({ ok: true }), print: () => {} });
  const ringed = screen({ controls: [button([100, 100, 200, 200])], rings: [{ rect: [90, 90, 220, 220], control: 0 }] });
  assert.ok(p.wayForward(ringed));
  const covered = screen({ controls: [button([100, 100, 200, 200], { takesTaps: false })], rings: [{ rect: [90, 90, 220, 220], control: 0 }] });
  assert.ok(!p.wayForward(covered));
  const flying = screen({ controls: [{ kind: 'joystick', rect: [0, 0, 300, 300], takesTaps: true, icons: [] },
    { kind: 'slider', rect: [900, 0, 100, 400], takesTaps: true, icons: [], value: 1 }], hint: 'Fly To Hospital' });
  assert.ok(p.wayForward(flying));
  const hinted = screen({ controls: [button([100, 100, 200, 200], { text: 'ORDER' })], hint: 'Click on order button' });
  assert.ok(p.wayForward(hinted));
});
