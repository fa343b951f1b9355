// A play-tester for Skyhop: plays a fresh install by what the screen shows, through the
// driver's player commands only (`screen`, `tap`, `drag`, `release`, and `ad_finish` for an ad
// watched to its end), and checks at every step what a player relies on.
//
// The transport is an async `send(command) -> answer`; a page transport may also give `tap`,
// `drag`, `release` (real touch events) and `screenshot`. The bot chooses what to touch by the
// words and icons drawn on the controls, the tutorial's ring and hand, the hint bar, the arrow
// and the islands' bearings; the paths in the `screen` answer go only into failure reports.
'use strict';

const fs = require('node:fs');
const path = require('node:path');

const FRAME = 1 / 60;
const MIN_TAP_DP = 48;
const MIN_TEXT_DP = 12;
// How long the bot lets a screen stand with no way forward before it calls it stuck.
const WAY_FORWARD_SECONDS = 5;
// How long the stick is held up after a take-off before the bot turns.
const CLIMB_SECONDS = 4;
// How far into free play the bot crashes on purpose.
const CRASH_AFTER_SECONDS = 180;
// How long a control tapped twice to no effect is left alone under the same hint.
const SPENT_FOR_SECONDS = 20;
// Checks of what stands on the screen, and how long a finding must stand to count.
const SETTLED_CHECKS = new Set(['safe-area', 'tap-size', 'text-size', 'text-fit']);
const SETTLE_SECONDS = 0.5;
// With no take-off, landing, order or delivery for this long the run is stuck.
const STUCK_SECONDS = 300;

// ---- geometry ----
const cx = (r) => r[0] + r[2] / 2;
const cy = (r) => r[1] + r[3] / 2;
const overlap = (a, b) =>
  Math.min(a[0] + a[2], b[0] + b[2]) - Math.max(a[0], b[0]) > 0.5 &&
  Math.min(a[1] + a[3], b[1] + b[3]) - Math.max(a[1], b[1]) > 0.5;
const contains = (r, x, y) => x >= r[0] && x <= r[0] + r[2] && y >= r[1] && y <= r[1] + r[3];
const fmtRect = (r) => `[${r.map((v) => Math.round(v)).join(', ')}]`;

// ---- words ----
const words = (text) => (String(text || '').toLowerCase().match(/[\p{L}\p{N}]+/gu) || []);
const stem = (w) => (w.length > 3 && w.endsWith('s') ? w.slice(0, -1) : w);
// Words that say nothing about which control is meant, per language.
const FILLER_BY_LANGUAGE = {
  en: ['the', 'a', 'an', 'on', 'to', 'of', 'and', 'click', 'tap', 'press', 'button', 'btn', 'it', 'your', 'now', 'in',
       'for', 'take', 'select', 'again', 'here'],
  es: ['el', 'la', 'los', 'las', 'un', 'una', 'en', 'a', 'al', 'de', 'del', 'y', 'para', 'haz', 'clic', 'toca', 'pulsa',
       'botón', 'btn', 'tu', 'ahora', 'tomar', 'elige', 'otra', 'vez', 'aquí', 'subirlo', 'ver'],
};
let FILLER = new Set(FILLER_BY_LANGUAGE.en);

// The game's own words, from its strings table for the run's language (assets/data/strings/):
// the bot reads a control by the word the game draws on it, in whatever language it speaks.
const STRINGS_DIR = path.join(__dirname, '..', '..', 'assets', 'data', 'strings');
const escapeRe = (t) => t.replace(/[.*+?^${}()|[\]\\]/g, '\\$&');
class Lexicon {
  constructor(language = 'en') {
    this.language = language;
    const read = (lang) => JSON.parse(fs.readFileSync(path.join(STRINGS_DIR, `${lang}.json`), 'utf8'));
    this.english = read('en');
    this.table = language === 'en' ? this.english : read(language);
  }
  // The key's text; a key the table lacks is a fault of the bot, said at once.
  text(key) {
    const t = this.table[key] ?? this.english[key];
    if (t === undefined) throw new Error(`the strings have no key "${key}"`);
    return t;
  }
  // The text's first word at the start of a label ("claim" in "CLAIM x2").
  first(key) { return words(this.text(key))[0]; }
  // A pattern for a label that starts with the first word of any of `keys`.
  starts(...keys) {
    return new RegExp(`^\\s*(${keys.map((k) => escapeRe(this.first(k))).join('|')})(?![\\p{L}\\p{N}])`, 'iu');
  }
  // A pattern for a label holding the first word of any of `keys` anywhere.
  has(...keys) {
    return new RegExp(`(^|[^\\p{L}\\p{N}])(${keys.map((k) => escapeRe(this.first(k))).join('|')})(?![\\p{L}\\p{N}])`, 'iu');
  }
  // A pattern for a text holding the whole of the key's text (its first line).
  phrase(key) { return new RegExp(escapeRe(this.text(key).split('\n')[0].trim()), 'iu'); }
}
const AIRPORT_WORDS = [
  [/hospital/, 'Hospital'],
  [/wind|turbine/, 'Wind_Turbine'],
  [/fog/, 'Foggy_Island'],
  [/\bhub\b|home island/, 'Island_Hub'],
];
// Which airport a text names, by the words a person reads.
function airportNamed(text) {
  const t = String(text || '').toLowerCase();
  for (const [re, name] of AIRPORT_WORDS) if (re.test(t)) return name;
  return null;
}
// What a control shows: its words and the words in its icons' names.
function controlWords(c) {
  const iconWords = (c.icons || []).flatMap((i) => words(i.replace(/_/g, ' '))).filter((w) => !/^\d|x\d/.test(w));
  return { text: words(c.text), icons: iconWords };
}
function describe(c) {
  if (!c) return 'nothing';
  const label = c.text ? `"${c.text.replace(/\s+/g, ' ')}"` : (c.icons || []).length ? `icon ${c.icons[c.icons.length - 1]}` : 'no label';
  return `${c.kind} ${label} at ${fmtRect(c.rect)}`;
}

// ---- the checks: each looks at one screen answer and says what is wrong, if anything ----
const KEY_OR_MOUSE =
  /\b(click|clicks|clicking|mouse|keyboard|keys?|space ?bar|spacebar|space to|enter key|esc|escape key|ctrl|(shift|alt) key|f\d{1,2}|w ?a ?s ?d|arrow keys|left button|right button|clic|haz clic|ratón|teclado|teclas?|barra espaciadora)\b/i;

function safeRect(s) {
  const a = s.safeArea || { left: 0, top: 0, right: 0, bottom: 0 };
  return [a.left, a.top, s.window.width - a.left - a.right, s.window.height - a.top - a.bottom];
}
// Whether a rectangle reaches an edge of the screen.
function edgeOf(s, r) {
  return r[0] <= 0.5 || r[1] <= 0.5 || r[0] + r[2] >= s.window.width - 0.5 || r[1] + r[3] >= s.window.height - 0.5;
}
// A picture or panel that covers the whole screen is a backdrop, drawn to the edges on purpose.
function fullBleed(s, r) {
  return r[0] <= 0.5 && r[1] <= 0.5 && r[0] + r[2] >= s.window.width - 0.5 && r[1] + r[3] >= s.window.height - 0.5;
}
function insideRect(outer, r) {
  const e = 0.5;
  return r[0] >= outer[0] - e && r[1] >= outer[1] - e && r[0] + r[2] <= outer[0] + outer[2] + e &&
         r[1] + r[3] <= outer[1] + outer[3] + e;
}

const CHECKS = {
  // Judged over time by the player (see Player.checkWayForward); listed here to be chosen.
  'way-forward': () => [],
  // The run goes on: the tutorial ends in time and play moves on (see Player.play).
  progress: () => [],
  'one-modal': (s) => {
    // A popup that dims the world is modal: one at a time, and on top of everything but its own
    // content. A card that stops taps without dimming (a hangar list, the plane choice) is part
    // of its screen: a modal popup may come over it, but nothing else may overlap it.
    const out = [];
    const panels = s.panels || [];
    const blocking = panels.map((p, i) => ({ ...p, i })).filter((p) => p.blocksTaps);
    for (let a = 0; a < blocking.length; ++a)
      for (let b = a + 1; b < blocking.length; ++b) {
        const [lo, hi] = blocking[a].order <= blocking[b].order ? [blocking[a], blocking[b]] : [blocking[b], blocking[a]];
        if (!overlap(lo.rect, hi.rect)) continue;
        if (hi.dims && !lo.dims) continue;  // a modal popup over a card of the screen
        out.push(`two panels that block taps are shown at once: ${lo.path} ${fmtRect(lo.rect)} ` +
                 `and ${hi.path} ${fmtRect(hi.rect)}`);
      }
    // Drawn under: something of another panel drawn later over a panel that blocks taps. The
    // tutorial's shade (partly clear plain fills reaching the screen's edge) dims the standing
    // cards of the screen that are not the step's, and a popup only while its ring points into
    // it (the tutorial showing where to tap).
    const shade = (e) => e.kind === undefined && e.sprite === '' && (e.opacity ?? 1) < 0.95 && edgeOf(s, e.rect);
    const panelOf = (e) => (e.panel >= 0 ? panels[e.panel] : null);
    const within = (e, p) => { const q = panelOf(e); return !!q && (q.path === p.path || q.path.startsWith(`${p.path}/`)); };
    const modalAbove = (e, p) => blocking.some((m) => m.dims && m.order > p.order && within(e, m));
    for (const p of blocking) {
      const focused = !p.dims || (s.rings || []).some((r) => overlap(r.rect, p.rect));
      const seen = new Set();
      for (const e of [...(s.controls || []), ...(s.texts || []), ...(s.images || [])]) {
        if (!(e.order > p.order) || within(e, p) || !overlap(e.rect, p.rect)) continue;
        if (!p.dims && modalAbove(e, p)) continue;
        if (focused && shade(e)) continue;
        const where = panelOf(e) ? panelOf(e).path : 'the screen';
        const what = e.kind ? describe(e) : e.text !== undefined ? `the text "${e.text}"` : `a picture ${e.sprite || '(plain)'} ${fmtRect(e.rect)}`;
        const line = `the panel ${p.path}, which blocks taps, is drawn under ${what} of ${where}`;
        if (!seen.has(line)) seen.add(line), out.push(line);
      }
    }
    return out;
  },
  'safe-area': (s) => {
    const safe = safeRect(s);
    const out = [];
    const look = (what, list, label) => {
      for (const e of list || []) {
        if (!e.rect || fullBleed(s, e.rect)) continue;
        if (!insideRect(safe, e.rect)) out.push(`${what} ${label(e)} at ${fmtRect(e.rect)} is outside the safe area ${fmtRect(safe)}`);
      }
    };
    look('the control', s.controls, (c) => describe(c).replace(/ at \[.*$/, ''));
    look('the text', s.texts, (t) => `"${t.text}"`);
    // A plain fill that reaches the screen's edge is a shade or a backdrop, drawn to the edges.
    const edge = (r) => r[0] <= 0.5 || r[1] <= 0.5 || r[0] + r[2] >= s.window.width - 0.5 || r[1] + r[3] >= s.window.height - 0.5;
    look('the picture', (s.images || []).filter((i) => i.sprite || !edge(i.rect)), (i) => i.sprite || '(plain)');
    return out;
  },
  'tap-size': (s, ctx) => {
    const out = [];
    for (const c of s.controls || []) {
      if (!c.takesTaps) continue;
      const dp = Math.min(c.rect[2], c.rect[3]) / ctx.pixelsPerDp;
      if (dp < MIN_TAP_DP - 0.05)
        out.push(`${describe(c)} takes taps but is ${dp.toFixed(1)} dp on its short side (at least ${MIN_TAP_DP})`);
    }
    return out;
  },
  'text-size': (s, ctx) => {
    const out = [];
    for (const t of s.texts || []) {
      const dp = t.fontPx / ctx.pixelsPerDp;
      if (dp < MIN_TEXT_DP - 0.05) out.push(`the text "${t.text}" is ${dp.toFixed(1)} dp high (at least ${MIN_TEXT_DP})`);
    }
    return out;
  },
  'text-fit': (s) => (s.texts || []).filter((t) => t.overflow).map((t) =>
    `the text "${t.text}" does not fit its box ${fmtRect(t.rect)}: it needs ${Math.round(t.textWidth)}x${Math.round(t.textHeight)} px ` +
    `in ${t.lines} line(s) at ${t.fontPx} px`),
  'touch-words': (s) => {
    if (!s.touch) return [];
    const shown = (s.texts || []).map((t) => t.text);
    if (s.hint) shown.push(s.hint);
    if (s.ad && s.ad.close) shown.push(s.ad.close.text);
    return [...new Set(shown)].filter((t) => KEY_OR_MOUSE.test(t))
      .map((t) => `on a touch device the text "${t}" names a key or a mouse button ("${t.match(KEY_OR_MOUSE)[0]}")`);
  },
};

function parseArgs(argv, extra = {}) {
  const o = { window: null, minutes: 20, seed: 1, report: null, checks: Object.keys(CHECKS), ...extra };
  for (let i = 0; i < argv.length; ++i) {
    const a = argv[i];
    if (!a.startsWith('--')) return { error: `unexpected argument "${a}"` };
    const key = a.slice(2);
    const value = argv[i + 1];
    if (value === undefined) return { error: `${a} needs a value` };
    ++i;
    if (key === 'minutes') {
      o.minutes = Number(value);
      if (!Number.isFinite(o.minutes) || o.minutes < 0) return { error: `--minutes expects a number (got "${value}")` };
    } else if (key === 'seed') {
      if (!/^\d+$/.test(value)) return { error: `--seed expects a whole number (got "${value}")` };
      o.seed = value;
    } else if (key === 'check') {
      const list = value === 'all' ? Object.keys(CHECKS) : value.split(',').map((x) => x.trim()).filter(Boolean);
      const unknown = list.filter((c) => !(c in CHECKS));
      if (unknown.length) return { error: `unknown check ${unknown.join(', ')}; the checks are ${Object.keys(CHECKS).join(', ')}` };
      o.checks = list;
    } else if (key === 'window') {
      if (!/^\d+x\d+$/.test(value)) return { error: `--window expects WxH (got "${value}")` };
      o.window = value;
    } else if (key === 'report') {
      o.report = value;
    } else if (key in extra) {
      o[key] = value;
    } else {
      return { error: `unknown option ${a}` };
    }
  }
  return o;
}

class Player {
  // A phone shape (a touch screen) is about 400 dp across its short side; a desktop window
  // from 1280x720 up is one pixel per dp.
  static densityFor(width, height, touch) {
    if (!touch && width >= 1280 && height >= 720) return 1;
    return Math.min(width, height) / 400;
  }

  // The labels the bot acts on, in the run's language.
  static patterns(lex) {
    const icon = (re, extra) => new RegExp(`${re.source}|${extra}`, 'iu');
    return {
      play: lex.starts('front.menu.play'),
      ready: lex.starts('hangar.ready'),
      accept: lex.starts('orders.accept'),
      take: lex.starts('hud.cargo.take'),
      claim: lex.starts('orders.claim'),
      claimOnly: new RegExp(`^${escapeRe(lex.first('orders.claim'))}$`, 'iu'),
      claimOrCollect: lex.has('orders.claim', 'front.daily.collect'),
      auto: lex.starts('hud.flightPanel.automatic'),
      orders: lex.starts('orders.orders', 'hud.flightPanel.order'),
      planes: lex.starts('hangar.planes'),
      cargo: lex.has('hud.cargo.cargoButton'),
      edit: icon(lex.starts('hud.flightPanel.edit'), 'wrench'),
      watch: lex.has('hangar.unlock.button', 'hangar.gift.button', 'flow.outOfFuel.watchAd', 'flow.crash.watchAd'),
      refuel: lex.has('flow.outOfFuel.pay'),
      again: lex.has('services.adLoading.retry.tryAgain'),
      okOrClose: lex.has('hud.orderComplete.ok', 'hud.cargo.close', 'ad.close'),
      without: new RegExp(escapeRe(words(lex.text('ad.closeWithoutReward')).slice(1).join(' ')), 'iu'),
      notBuilt: lex.phrase('hangar.notBuilt.title'),
      choosePlane: lex.phrase('tutorial.choosePlane'),
    };
  }

  constructor(o) {
    this.transport = o;
    this.lex = new Lexicon(o.language || 'en');
    FILLER = new Set(FILLER_BY_LANGUAGE[this.lex.language] || FILLER_BY_LANGUAGE.en);
    this.re = Player.patterns(this.lex);
    this.label = o.label || 'bot';
    // A number, or null to take it from the first screen (its size and whether it is touch).
    this.pixelsPerDp = o.pixelsPerDp || null;
    this.minutes = o.minutes ?? 20;
    this.checks = new Set(o.checks || Object.keys(CHECKS));
    this.unsettled = new Map();  // findings of the settled checks, and since when they stand
    this.report = o.report || null;
    this.print = o.print || ((line) => process.stdout.write(`${line}\n`));
    this.gameLog = o.gameLog || (() => []);
    this.t = 0;                   // game time the bot has let pass, in seconds
    this.actions = [];            // what it did, for a failure report
    this.failures = new Map();    // check -> first failure
    this.reportLines = [];
    this.lastWayForwardGame = undefined;  // game time of the last way forward seen
    this.stick = null;            // the deflection the finger holds on the stick
    this.stage = 'start';
    this.reached = ['start'];
    this.tutorialOverAt = null;
    this.deliveries = 0;
    this.crashed = false;
    this.recovered = false;
    this.lastFlightNote = -100;
    this.lastTapped = null;
    this.sameTapCount = 0;
    this.crashPlannedAt = null;
    this.landingHeld = 0;
    this.lastScreen = null;
    this.tapsUnderHint = new Map();
    this.tapsHint = null;
    this.tapsSince = 0;
    this.verbose = !!process.env.SKYHOP_BOT_VERBOSE;
    this.printedTaps = new Map();
    this.lastProgressAt = 0;
  }

  // ---- output ----
  say(line) {
    const m = Math.floor(this.t / 60), sec = Math.floor(this.t % 60);
    const stamped = `[${this.label} ${m}:${String(sec).padStart(2, '0')}] ${line}`;
    this.print(stamped);
    this.reportLines.push(stamped);
  }
  note(action) {
    this.actions.push(`${this.t.toFixed(1)} s: ${action}`);
    if (this.actions.length > 10) this.actions.shift();
  }
  reach(stage) {
    if (this.reached.includes(stage)) return;
    this.reached.push(stage);
    this.lastProgressAt = this.t;
    this.stage = stage;
    this.say(`reached: ${stage}`);
  }
  reportFile(suffix) {
    const base = this.report ? this.report.replace(/\.[a-z]+$/i, '') : path.join(process.cwd(), `bot-${this.label.replace(/\W+/g, '_')}`);
    return `${base}-${suffix}`;
  }
  // Each check's first failure at each stage of the run is reported (so one fault does not hide
  // another later on); repeats are counted.
  async fail(check, message, screen) {
    const key = `${check}@${this.stage}`;
    if (this.failures.has(key)) {
      this.failures.get(key).count++;
      return;
    }
    const entry = { check, message, at: this.t, stage: this.stage, count: 1, files: [] };
    this.failures.set(key, entry);
    const before = [...this.failures.values()].filter((f) => f.check === check).length;
    if (before > 3) return;  // counted for the summary; three full reports of one check are enough
    this.say(`FAILED ${check}: ${message}`);
    this.say(`  while at "${this.stage}"; the last actions:`);
    for (const a of this.actions) this.say(`    ${a}`);
    const s = screen || this.lastScreen;
    if (s) {
      try {
        const file = this.reportFile(`${check}-${this.failures.size}-screen.json`);
        fs.mkdirSync(path.dirname(file), { recursive: true });
        fs.writeFileSync(file, `${JSON.stringify(s, null, 1)}\n`);
        entry.files.push(file);
        this.say(`  the screen answer: ${file}`);
      } catch (e) {
        this.say(`  (could not save the screen answer: ${e.message})`);
      }
    }
    if (this.transport.screenshot) {
      const file = this.reportFile(`${check}-${this.failures.size}.png`);
      try {
        await this.transport.screenshot(file);
        entry.files.push(file);
        this.say(`  a screenshot: ${file}`);
      } catch (e) {
        this.say(`  (no screenshot: ${e.message})`);
      }
    }
  }

  // ---- the player's means ----
  async send(cmd) {
    const a = await this.transport.send(cmd);
    if (!a || a.ok !== true) throw new Error(`${JSON.stringify(cmd)} was refused: ${a && a.error}`);
    return a;
  }
  async wait(seconds) {
    await this.send({ cmd: 'advance', seconds });
    this.t += seconds;
  }
  async tap(x, y, why) {
    x = Math.round(x * 10) / 10;
    y = Math.round(y * 10) / 10;
    const a = this.transport.tap ? await this.transport.tap(x, y) : await this.send({ cmd: 'tap', x, y });
    this.t += 2 * FRAME;
    const took = a && a.took ? ` [went to ${a.took.path || a.took.ad || a.took.kind}]` : ' [reached the world]';
    this.note(`tap (${x}, ${y}): ${why}${took}`);
    // The same tap again within half a minute is not news.
    if (!(this.printedTaps.get(why) > this.t - 30)) this.say(`tap ${why}`);
    this.printedTaps.set(why, this.t);
    // A person looks at what the tap did before the next one.
    await this.wait(0.35);
    return a;
  }
  async drag(from, to, seconds, hold, why, quiet) {
    const cmd = { cmd: 'drag', from: from.map((v) => Math.round(v)), to: to.map((v) => Math.round(v)), seconds, hold };
    const a = this.transport.drag ? await this.transport.drag(cmd) : await this.send(cmd);
    this.t += (Math.ceil(seconds / FRAME) + 2) * FRAME;
    const took = a && a.took ? ` [went to ${a.took.path || a.took.ad || a.took.kind}]` : ' [reached the world]';
    this.note(`drag ${JSON.stringify(cmd.from)} -> ${JSON.stringify(cmd.to)}${hold ? ' (held)' : ''}: ${why}${took}`);
    if (!quiet) this.say(`drag ${why}`);
    return a;
  }
  async release() {
    if (!this.stick) return;
    if (this.transport.release) await this.transport.release();
    else await this.send({ cmd: 'release' });
    this.t += FRAME;
    this.stick = null;
  }
  async look() {
    let s = await this.read();
    // A finding about size or place that may be a moment of an animation is looked at again
    // once the screen has had time to settle, before the bot acts on what it sees.
    if (this.pendingSettle) {
      await this.wait(SETTLE_SECONDS);
      s = await this.read();
    }
    return s;
  }
  async read() {
    const s = await this.send({ cmd: 'screen' });
    this.lastScreen = s;
    if (process.env.SKYHOP_BOT_TRACE) this.trace(s);
    if (!this.pixelsPerDp) {
      this.pixelsPerDp = Player.densityFor(s.window.width, s.window.height, s.touch);
      this.say(`${s.touch ? 'a touch screen' : 'a desktop window'} of ${s.window.width}x${s.window.height}: ` +
               `${this.pixelsPerDp} px per dp (the game says ${s.pixelsPerDp})`);
    }
    if (s.ad || this.ringControl(s) || this.hintControl(s) || this.handControl(s)) this.lastPointed = this.t;
    await this.runChecks(s);
    return s;
  }
  // For following a run by hand: one line per look, what is shown and what takes taps.
  trace(s) {
    const panels = (s.panels || []).filter((p) => p.blocksTaps).map((p) => p.path.split('/').pop());
    const taps = this.tappable(s).map((c) => c.text ? c.text.replace(/\s+/g, ' ') : (c.icons || []).slice(-1)[0] || c.kind);
    const line = `${this.t.toFixed(2)} hint="${s.hint || ''}" ad=${s.ad ? s.ad.headline : '-'} rings=${(s.rings || []).length} ` +
                 `panels=[${panels.join(',')}] taps=[${taps.join('|')}]` +
                 (this.throttle(s) ? ` throttle=${(this.throttle(s).value ?? 0).toFixed(2)}` : '');
    fs.appendFileSync(process.env.SKYHOP_BOT_TRACE, `${line}\n`);
  }
  async runChecks(s) {
    const ctx = { pixelsPerDp: this.pixelsPerDp };
    const seen = new Map();
    for (const name of this.checks) {
      let problems = CHECKS[name](s, ctx);
      // What a person reads or taps is judged once it stands still: a banner popping in or a
      // panel sliding passes through sizes and places for a moment. A fault of the layout is
      // still there a moment later.
      if (SETTLED_CHECKS.has(name)) {
        problems = problems.filter((line) => {
          const key = `${name}: ${line}`;
          const since = this.unsettled.get(key) ?? this.t;
          seen.set(key, since);
          return this.t - since >= SETTLE_SECONDS;
        });
      }
      if (problems.length) await this.fail(name, problems.join('; '), s);
    }
    this.unsettled = seen;
    this.pendingSettle = [...seen.values()].some((since) => this.t - since < SETTLE_SECONDS);
    if (this.checks.has('way-forward')) {
      // Counted in the game's seconds where the screen says them: a slow page's game runs
      // behind the wall clock, and the rule is five seconds of the game.
      const now = typeof s.time === 'number' ? s.time : this.t;
      if (this.wayForward(s) || this.lastWayForwardGame === undefined) this.lastWayForwardGame = now;
      else if (now - this.lastWayForwardGame > WAY_FORWARD_SECONDS)
        await this.fail('way-forward', `for ${(now - this.lastWayForwardGame).toFixed(1)} s of game time nothing the hint or ` +
                        `the ring points at takes taps, no ad can be closed, and the stick and throttle cannot fly the plane`, s);
    }
  }

  // ---- reading the screen ----
  tappable(s) { return (s.controls || []).filter((c) => c.takesTaps); }
  joystick(s) { return (s.controls || []).find((c) => c.kind === 'joystick'); }
  throttle(s) { return (s.controls || []).find((c) => c.kind === 'slider'); }
  canFly(s) {
    const j = this.joystick(s), th = this.throttle(s);
    return !s.ad && j && j.takesTaps && th && th.takesTaps;
  }
  // The control the ring points at: the one under its centre, else the one under its hand.
  ringControl(s) {
    for (const r of s.rings || []) {
      if (r.control !== undefined && r.control !== null) return s.controls[r.control];
      const c = (s.controls || []).find((k) => contains(k.rect, cx(r.rect), cy(r.rect)));
      if (c) return c;
    }
    return null;
  }
  // The game's own hand (the one that points at the throttle while an automatic landing waits)
  // is a picture named for it.
  handControl(s) {
    for (const img of s.images || []) {
      if (!/hand/i.test(img.sprite || '')) continue;
      // The hand points down at what is under its lower end, or at the nearest control.
      const px = cx(img.rect), py = img.rect[1] + img.rect[3];
      let best = null, bestD = Infinity;
      for (const c of s.controls || []) {
        const d = Math.hypot(cx(c.rect) - px, Math.max(0, c.rect[1] - py, py - (c.rect[1] + c.rect[3])));
        if (d < bestD) best = c, bestD = d;
      }
      if (best && bestD < Math.max(img.rect[2], img.rect[3]) * 3) return best;
    }
    return null;
  }
  // The tapable control the hint names by its words (or an icon's), best match first.
  hintControl(s) {
    const hw = words(s.hint).filter((w) => !FILLER.has(w));
    if (!hw.length) return null;
    const hs = new Set(hw), hst = new Set(hw.map(stem));
    let best = null, bestScore = 0;
    for (const c of this.tappable(s)) {
      if (this.spent(s, c)) continue;
      const cw = controlWords(c);
      let score = 0;
      for (const w of cw.text) score += hs.has(w) ? 3 : hst.has(stem(w)) ? 2 : 0;
      for (const w of cw.icons) score += hs.has(w) || hst.has(stem(w)) ? 1 : 0;
      if (score > bestScore) best = c, bestScore = score;
    }
    return best;
  }
  wayForward(s) {
    if (s.ad) return true;  // an ad runs to its end or closes: a person waits for it
    if (this.skipControl(s)) return true;  // a scene that plays itself, with its skip at hand
    const ring = this.ringControl(s);
    if (ring && ring.takesTaps) return true;
    const hinted = this.hintControl(s);
    if (hinted) return true;
    const hand = this.handControl(s);
    if (hand && hand.takesTaps) return true;
    if (this.canFly(s)) return true;
    // Before the tutorial has shown its first ring or hint (the start menu) and past it, with
    // no hint and no ring, any control that takes taps is a choice.
    if ((s.rings || []).length || s.hint) this.guidanceSeen = true;
    const free = !this.guidanceSeen || this.tutorialOverAt !== null;
    if (free && !(s.rings || []).length && !s.hint) return this.tappable(s).length > 0;
    return false;
  }
  skipControl(s) { return this.findByWords(s, this.lex.starts('hud.flightPanel.skipLanding')); }
  // The card of the plane this player built, when a plane list shows it.
  builtPlaneCard(s) {
    if (!this.builtPlane) return null;
    return this.tappable(s).find((c) => words(c.text)[0] === words(this.builtPlane)[0] && !this.re.watch.test(c.text));
  }
  findByWords(s, re, { tappableOnly = true } = {}) {
    const list = tappableOnly ? this.tappable(s) : s.controls || [];
    return list.find((c) => re.test(c.text || '')) || list.find((c) => (c.icons || []).some((i) => re.test(i)));
  }
  target(s) {
    const named = airportNamed(s.hint);
    if (named) {
      const a = (s.airports || []).find((p) => p.name === named);
      if (a) return { name: named, bearing: a.bearing, elevation: a.elevation, why: `the hint "${s.hint}"` };
    }
    if (s.arrow) return { name: 'the arrow', bearing: s.arrow.bearing, elevation: s.arrow.elevation, why: 'the direction arrow' };
    return null;
  }

  // ---- acting on controls ----
  async use(s, c, why) {
    if ((s.texts || []).some((t) => this.re.notBuilt.test(t.text))) this.notBuiltSeenAt = this.t;
    if (c.kind === 'slider') return this.slide(c, this.sliderEnd(c), why);
    if (c.kind === 'joystick') return this.setStick(s, 0, 1, why, false);
    await this.release();
    this.noteStage(c);
    if (this.re.choosePlane.test(s.hint || '') && c.text) this.builtPlane = c.text;
    const a = await this.tap(cx(c.rect), cy(c.rect), `${describe(c)} (${why})`);
    // What was tried under one hint is tried again once the hint changes, or after a while
    // under the same one (the game may have moved on without saying so).
    if (this.tapsHint !== s.hint || this.t - this.tapsSince > SPENT_FOR_SECONDS)
      this.tapsUnderHint = new Map(), this.tapsHint = s.hint, this.tapsSince = this.t;
    this.tapsUnderHint.set(this.tapKey(c), (this.tapsUnderHint.get(this.tapKey(c)) || 0) + 1);
    this.sameTapCount = this.tapKey(c) === this.lastTapped ? this.sameTapCount + 1 : 0;
    this.lastTapped = this.tapKey(c);
    this.lastTapAt = this.t;
    return a;
  }
  // A control tapped twice under the same hint with nothing changing is no longer what the hint
  // means.
  spent(s, c) { return (this.tapsUnderHint.get(this.tapKey(c)) || 0) >= 2 && this.tapsHint === s.hint; }
  tapKey(c) { return `${c.text}|${Math.round(cx(c.rect))}|${Math.round(cy(c.rect))}`; }
  // A tap that seemed to do nothing is tried again after a moment, as a person would.
  tooSoon(c) { return this.tapKey(c) === this.lastTapped && this.t - this.lastTapAt < 1.5; }

  // Where a slider's grip sits, and where each end of its track is.
  sliderPoint(c, v) {
    const [x, y, w, h] = c.rect;
    switch (c.direction) {
      case 'TopToBottom': return [x + w / 2, y + h * v];
      case 'LeftToRight': return [x + w * v, y + h / 2];
      case 'RightToLeft': return [x + w * (1 - v), y + h / 2];
      default: return [x + w / 2, y + h * (1 - v)];
    }
  }
  // A lever shown low is pushed up; one shown up is pulled down.
  sliderEnd(c) { return (c.value ?? 0) < 0.5 ? 1 : 0; }
  async slide(c, to, why) {
    // The finger goes down on the track a little inside its end, where the lever is drawn.
    const from = this.sliderPoint(c, Math.min(0.95, Math.max(0.05, c.value ?? 0)));
    const end = this.sliderPoint(c, to);
    return this.drag(from, end, 0.4, false, `the ${describe(c)} to ${to ? 'full' : 'nothing'} (${why})`);
  }
  async setStick(s, x, y, why, quiet = true) {
    const j = this.joystick(s);
    if (!j) return;
    if (this.stick && this.stick[0] === x && this.stick[1] === y) return;
    await this.release();
    if (x === 0 && y === 0) {
      if (!quiet) this.say(`stick centred (${why})`);
      return;
    }
    const r = Math.min(j.rect[2], j.rect[3]) / 2;
    const from = [cx(j.rect), cy(j.rect)];
    const clampX = (v) => Math.max(0, Math.min(s.window.width - 1, v));
    const clampY = (v) => Math.max(0, Math.min(s.window.height - 1, v));
    const to = [clampX(from[0] + x * r * 1.2), clampY(from[1] - y * r * 1.2)];
    await this.drag(from, to, 0.1, true, `the stick to (${x}, ${y}) (${why})`, quiet);
    this.stick = [x, y];
  }

  // ---- one step: look, check, act ----
  async step() {
    const s = await this.look();
    if (s.ad) return this.onAd(s);

    // The tutorial's ring first: a person follows it.
    const ring = this.ringControl(s);
    if (ring) {
      if (!ring.takesTaps) {
        // Something drawn over what the ring shows is in the way: a person clears it first.
        const covering = (s.panels || []).map((p, i) => ({ ...p, i }))
          .filter((p) => p.order > ring.order && contains(p.rect, cx(ring.rect), cy(ring.rect)));
        const over = this.tappable(s).filter((c) => c.order > ring.order &&
          (overlap(c.rect, ring.rect) || covering.some((p) => p.i === c.panel)));
        if (over.length && !this.tooSoon(this.preferred(over)))
          return this.use(s, this.preferred(over), `it covers ${describe(ring)}, which the ring points at`);
        return this.wait(0.2);
      }
      return this.onPointed(s, ring, 'the ring points at it');
    }
    const hand = this.handControl(s);
    if (hand && hand.takesTaps) return this.onPointed(s, hand, 'the hand points at it');

    // An automatic landing under way: watched in the tutorial, skipped past it.
    const skip = this.skipControl(s);
    if (skip) {
      if (this.tutorialOverAt === null || this.tooSoon(skip)) return this.wait(0.25);
      return this.use(s, skip, 'the automatic landing has its skip: to be on the ground now');
    }

    // The automatic landing the approach offers.
    const auto = this.findByWords(s, this.re.auto);
    if (auto) {
      this.climbUntil = null;
      await this.setStick(s, 0, 0, 'landing');
      return this.use(s, auto, 'the approach offers the automatic landing');
    }

    // A panel that blocks the game: its answer is on it.
    const modal = this.modalChoice(s);
    if (modal) return this.use(s, modal.control, modal.why);

    const hinted = this.hintControl(s);
    if (hinted && !(hinted.kind === 'joystick' || hinted.kind === 'slider') && this.sameTapCount < 3)
      return this.use(s, hinted, `the hint says "${s.hint}"`);

    // Nowhere to fly to: the controls say what is next (an order to take, cargo to load).
    if (this.canFly(s) && !this.target(s) && this.tutorialOverAt !== null) {
      const next = this.freeChoice(s);
      if (next && !this.tooSoon(next.control)) return this.use(s, next.control, next.why);
    }
    if (this.canFly(s)) return this.fly(s);

    // Words a person goes by when nothing points anywhere; in the tutorial only after the
    // hint has had its time.
    if (this.tutorialOverAt === null && this.t - (this.lastPointed || 0) < 10) return this.wait(0.25);
    const next = this.freeChoice(s);
    if (next) return this.use(s, next.control, next.why);
    return this.wait(0.25);
  }

  hintSince(s) {
    if (s.hint !== this.seenHint) {
      this.seenHint = s.hint;
      this.seenHintAt = this.t;
    }
    return this.seenHintAt;
  }

  async onAd(s) {
    await this.release();
    const close = s.ad.close || {};
    if (close.takesTaps && !this.re.without.test(close.text || '')) {
      this.adWaited = 0;
      return this.tap(cx(close.rect), cy(close.rect), `the ad's "${close.text}" (${s.ad.countdown || 'it can be closed'})`);
    }
    this.adWaited = (this.adWaited || 0) + 1;
    if (this.adWaited > 60) {
      // Standing for a person who watched it to its end.
      this.adWaited = 0;
      this.say(`watched the ad "${s.ad.headline}" to its end`);
      this.note('ad_finish');
      await this.send({ cmd: 'ad_finish', reward: true });
      return;
    }
    return this.wait(0.5);
  }

  async onPointed(s, c, why) {
    if (c.kind === 'joystick') {
      this.reach('take-off');
      await this.setStick(s, 0, 1, `${why}; the hint says "${s.hint}"`, false);
      return this.wait(0.5);
    }
    if (c.kind === 'slider') {
      // The ring asks for the lever up (the engines); the game's hand, during a landing, down.
      const to = /ring/.test(why) ? 1 : this.sliderEnd(c);
      if (Math.abs((c.value ?? 0) - to) < 0.1) return this.canFly(s) ? this.fly(s) : this.wait(0.25);
      await this.slide(c, to, `${why}; the hint says "${s.hint || '(none)'}"`);
      return this.wait(0.2);
    }
    if (this.tooSoon(c) || this.sameTapCount > 8) return this.wait(0.3);
    return this.use(s, c, `${why}${s.hint ? `; the hint says "${s.hint}"` : ''}`);
  }

  noteStage(c) {
    const t = (c.text || '').toLowerCase();
    const r = this.re;
    if (r.play.test(t)) this.reach('started the game');
    else if (r.ready.test(t)) this.reach('built the plane');
    else if (r.accept.test(t)) this.reach(this.tutorialOverAt === null ? 'accepted the first order' : 'accepted an order');
    else if (r.take.test(t)) this.reach(this.tutorialOverAt === null ? 'took the batteries' : 'took cargo');
    else if (r.claimOnly.test(t.trim()) && this.tutorialOverAt === null && this.reached.includes('took the batteries')) {
      this.reach('claimed the first delivery: the tutorial is over');
      this.tutorialOverAt = this.t;
    } else if (r.claim.test(t.trim()) && !/\+/.test(t) && this.tutorialOverAt !== null) {
      this.deliveries++;
      this.lastProgressAt = this.t;
      this.say(`delivery ${this.deliveries} claimed`);
    } else if (r.auto.test(t)) this.reach(this.tutorialOverAt === null ? 'first automatic landing' : 'landed past the tutorial');
    if (this.crashed && !this.recovered && (r.auto.test(t) || r.ready.test(t))) {
      this.recovered = true;
      this.say('recovered from the crash: flying again');
    }
  }

  // The topmost panel that blocks taps, and the button on it a person would choose.
  modalChoice(s) {
    const panels = (s.panels || []).map((p, i) => ({ ...p, i })).filter((p) => p.blocksTaps);
    if (!panels.length) return null;
    panels.sort((a, b) => b.order - a.order);
    const top = panels[0];
    const onIt = this.tappable(s).filter((c) => c.panel === top.i || overlap(c.rect, top.rect) && c.order > top.order);
    if (!onIt.length) return null;
    const c = this.preferred(onIt);
    return { control: c, why: `it is on the panel in front (${words((s.texts || []).filter((t) => t.panel === top.i).map((t) => t.text).join(' ')).slice(0, 8).join(' ') || 'no words'})` };
  }
  // Among buttons, what a person takes: the reward, the free way, going on.
  preferred(list) {
    const r = this.re;
    const order = [r.claimOrCollect, r.accept, r.take, r.watch, r.refuel, r.again, r.okOrClose];
    for (const re of order) {
      const c = list.find((k) => re.test(k.text || '') && !r.without.test(k.text || ''));
      if (c) return c;
    }
    return list.find((c) => c.kind === 'button') || list[0];
  }
  // With nothing pointed at: take an order, load cargo, go on flying.
  freeChoice(s) {
    // A list of planes with the one this player built on it: that one flies.
    const mine = this.builtPlaneCard(s);
    if (mine && !this.spent(s, mine)) return { control: mine, why: `the plane I built, ${this.builtPlane}, is in the list` };
    // A plane that is not built yet cannot fly: the plane list has the one that is.
    if (this.notBuiltSeenAt > this.t - 10) {
      const planes = this.findByWords(s, this.re.planes);
      if (planes) return { control: planes, why: 'this plane is not built: to the list of planes' };
    }
    const r = this.re;
    const tries = [
      [r.claimOrCollect, 'to take what is offered'],
      [r.ready, 'to fly the plane'],
      [r.play, 'to start'],
      [r.orders, 'to take an order'],
      [r.cargo, 'to load what the order needs'],
      [r.accept, 'to take the order'],
      [r.take, 'to load it'],
    ];
    // With a plane that cannot take off, the hangar sends it out again.
    if (!this.canFly(s)) tries.push([r.edit, 'the plane cannot take off from here: back to the hangar']);
    for (const [re, why] of tries) {
      const c = this.tappable(s).find((k) => (re.test(k.text || '') || (k.icons || []).some((i) => re.test(i))) && !this.spent(s, k));
      if (c) return { control: c, why };
    }
    return null;
  }

  // Flying: the throttle up, the stick toward where the hint or the arrow points.
  async fly(s) {
    const th = this.throttle(s);
    const tgt = this.target(s);
    if ((th.value ?? 0) >= 0.9 && await this.planCrash(s)) return;
    if (!tgt) {
      await this.setStick(s, 0, 0, 'nowhere to go');
      return this.wait(0.3);
    }
    if ((th.value ?? 0) < 0.9) {
      this.reach(this.tutorialOverAt === null ? 'throttle up for the first flight' : 'throttle up');
      this.lastProgressAt = this.t;
      if (this.crashed && !this.recovered) {
        this.recovered = true;
        this.say('recovered from the crash: flying again');
      }
      return this.slide(th, 1, `to fly toward ${tgt.name} (${tgt.why})`);
    }
    // Off the runway, climb straight ahead for a while before turning: a wing low near the
    // ground hits it. Then keep low enough for the approach to see the plane: climb while the
    // target lies above the view's horizon line, hold level otherwise; turn toward its bearing.
    const b = tgt.bearing;
    let x = 0, y = 0;
    if (this.climbUntil === undefined || this.climbUntil === null) this.climbUntil = this.t + CLIMB_SECONDS;
    if (this.t < this.climbUntil) {
      await this.setStick(s, 0, 1, 'climbing away from the runway');
      return this.wait(0.25);
    }
    if (Math.abs(b) > 8) x = b > 0 ? 1 : -1;
    if (tgt.elevation > -3 && Math.abs(b) < 60) y = 1;
    else if (tgt.elevation < -35 && Math.abs(b) < 30) y = -1;
    await this.setStick(s, x, y, `toward ${tgt.name}`);
    if (this.t - this.lastFlightNote > 15) {
      this.lastFlightNote = this.t;
      this.say(`flying toward ${tgt.name} by ${tgt.why}: bearing ${Math.round(b)}°, ${Math.round(tgt.elevation)}° below ` +
               `the horizon, stick (${x}, ${y})${await this.stateNote()}`);
    }
    return this.wait(0.25);
  }

  // For the log only (never for choosing): where the game says the plane is.
  async stateNote() {
    if (!this.verbose) return '';
    const st = await this.transport.send({ cmd: 'state' });
    return ` [state: ${JSON.stringify(st).slice(0, 400)}]`;
  }

  // Once, a few minutes into free play, the bot flies into the sea to see the game recover.
  async planCrash(s) {
    if (this.tutorialOverAt === null || this.crashed) return false;
    if (this.t - this.tutorialOverAt < CRASH_AFTER_SECONDS || this.t < this.climbUntil + 5) return false;
    this.crashed = true;
    this.reach('crashing on purpose');
    this.say('pushing the stick down to fly into the sea, to see the game recover');
    await this.setStick(s, 0, -1, 'diving into the sea on purpose', false);
    for (let i = 0; i < 120; ++i) {
      await this.wait(0.25);
      const now = await this.look();
      if (!this.canFly(now)) break;
    }
    await this.release();
    this.climbUntil = null;
    return true;
  }

  async play() {
    this.say(`a fresh install at ${this.label}; checks: ${[...this.checks].join(', ')}`);
    await this.wait(0.3);
    const tutorialLimit = 15 * 60;
    while (true) {
      await this.step();
      const judged = this.checks.has('progress');
      if (this.tutorialOverAt === null && this.t > tutorialLimit) {
        if (judged) await this.fail('progress', `the tutorial was not over after ${tutorialLimit / 60} minutes of play`);
        break;
      }
      if (this.tutorialOverAt !== null && this.t - this.tutorialOverAt >= this.minutes * 60) break;
      if (this.t - this.lastProgressAt > STUCK_SECONDS) {
        if (judged) await this.fail('progress', `nothing moved the game on for ${STUCK_SECONDS / 60} minutes (no take-off, landing, order or delivery)`);
        break;
      }
    }
    return this.finish();
  }

  finish() {
    this.say(`got as far as: ${this.reached.join(' -> ')}`);
    if (this.tutorialOverAt !== null)
      this.say(`played ${((this.t - this.tutorialOverAt) / 60).toFixed(1)} minutes past the tutorial: ${this.deliveries} deliveries, ` +
               `${this.crashed ? (this.recovered ? 'crashed once and recovered' : 'crashed and did not recover') : 'no crash'}`);
    const failed = [...this.failures.values()];
    const byCheck = new Map();
    for (const f of failed) byCheck.set(f.check, [...(byCheck.get(f.check) || []), f]);
    for (const [check, list] of byCheck) {
      const f = list[0];
      const more = list.length > 1 ? `; again at ${list.slice(1).map((g) => `"${g.stage}"`).join(', ')}` : '';
      this.say(`FAILED ${check}: first at ${f.at.toFixed(1)} s in "${f.stage}"${more}: ${f.message.slice(0, 600)}` +
               `${f.files.length ? ` (${f.files.join(', ')})` : ''}`);
    }
    const checks = new Set(failed.map((f) => f.check));
    this.say(failed.length ? `${checks.size} check(s) failed: ${[...checks].join(', ')}` : 'every check held');
    if (this.report) {
      fs.mkdirSync(path.dirname(this.report), { recursive: true });
      fs.writeFileSync(this.report, `${this.reportLines.join('\n')}\n`);
    }
    return failed.length === 0;
  }
}

module.exports = { Player, CHECKS, parseArgs, airportNamed, words, Lexicon };
