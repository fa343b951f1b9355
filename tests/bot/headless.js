#!/usr/bin/env node
// Plays a fresh install of the headless game as a person would (tests/bot/player.js): spawns
// `skyhop --headless` on an empty data folder at one screen shape and talks JSON lines to it.
//   node tests/bot/headless.js --game build/release/skyhop --window 1080x2340 [--minutes 20]
//        [--seed N] [--report FILE] [--check LIST] [--data-dir DIR] [--text-size 100|125|150]
//        [--locale es-ES]
'use strict';
const { spawn } = require('node:child_process');
const fs = require('node:fs');
const os = require('node:os');
const path = require('node:path');
const readline = require('node:readline');
const { Player, parseArgs, CHECKS } = require('./player.js');

function usage(message) {
  process.stderr.write(`${message}\nusage: headless.js --game SKYHOP --window WxH [--minutes M] [--seed N] ` +
                       `[--report FILE] [--check ${Object.keys(CHECKS).join(',')}] [--data-dir DIR] [--text-size 100|125|150] [--locale TAG]\n`);
  process.exit(2);
}

// One game process; `send` writes a command line and resolves with its answer line.
function startGame(game, args) {
  const child = spawn(game, args, { stdio: ['pipe', 'pipe', 'pipe'] });
  const waiting = [];
  let closed = null;
  const lines = readline.createInterface({ input: child.stdout });
  lines.on('line', (line) => {
    const w = waiting.shift();
    if (!w) return;
    try {
      w.resolve(JSON.parse(line));
    } catch (e) {
      w.reject(new Error(`the game answered a line that is not JSON: ${line.slice(0, 200)}`));
    }
  });
  // The game's log is kept for a failure report, not echoed: a run prints what the bot did.
  const log = [];
  readline.createInterface({ input: child.stderr }).on('line', (l) => {
    log.push(l);
    if (log.length > 200) log.shift();
  });
  child.on('exit', (code, signal) => {
    closed = `the game ended (${signal || `status ${code}`})`;
    for (const w of waiting.splice(0)) w.reject(new Error(closed));
  });
  child.stdin.on('error', () => {});
  return {
    send(cmd) {
      if (closed) return Promise.reject(new Error(closed));
      return new Promise((resolve, reject) => {
        waiting.push({ resolve, reject });
        child.stdin.write(`${JSON.stringify(cmd)}\n`);
      });
    },
    log,
    async stop() {
      if (closed) return;
      const ended = new Promise((r) => child.on('exit', r));
      child.stdin.end(`${JSON.stringify({ cmd: 'quit' })}\n`);
      const timer = setTimeout(() => child.kill('SIGKILL'), 10000);
      await ended;
      clearTimeout(timer);
    },
  };
}

async function main() {
  const opts = parseArgs(process.argv.slice(2), { game: null, 'data-dir': null, 'text-size': null, locale: null });
  if (opts.error) usage(opts.error);
  if (opts['text-size'] !== null && !['100', '125', '150'].includes(opts['text-size']))
    usage(`--text-size expects 100, 125 or 150 (got "${opts['text-size']}")`);
  if (!opts.game) usage('--game is needed: the skyhop binary');
  if (!opts.window) usage('--window is needed, for example 1080x2340');
  const dataDir = opts['data-dir'] || fs.mkdtempSync(path.join(os.tmpdir(), `skyhop-bot-${opts.window}-`));
  fs.mkdirSync(dataDir, { recursive: true });
  if (fs.readdirSync(dataDir).length > 0) usage(`--data-dir ${dataDir} is not empty: the bot plays a fresh install`);
  // --locale stands for the device's language; the bot reads the screen in the same one.
  const game = startGame(opts.game, ['--headless', '--data-dir', dataDir, '--window', opts.window, '--seed',
                                     String(opts.seed), '--script', '-',
                                     ...(opts['text-size'] ? ['--text-size', opts['text-size']] : []),
                                     ...(opts.locale ? ['--locale', opts.locale] : [])]);
  const player = new Player({
    send: (c) => game.send(c),
    label: `headless ${opts.window}${opts['text-size'] ? ` text ${opts['text-size']}%` : ''}${opts.locale ? ` ${opts.locale}` : ''}`,
    language: opts.locale ? opts.locale.split(/[-_.]/)[0].toLowerCase() : 'en',
    // The headless shapes stand for a device; its density follows from the first screen.
    pixelsPerDp: null,
    minutes: opts.minutes,
    report: opts.report,
    checks: opts.checks,
    gameLog: () => game.log,
  });
  let ok = false;
  try {
    ok = await player.play();
  } catch (e) {
    await player.fail('run', `the run broke off: ${e.message}`);
    player.finish();
  } finally {
    await game.stop();
    if (!opts['data-dir']) fs.rmSync(dataDir, { recursive: true, force: true });
  }
  process.exit(ok ? 0 : 1);
}

main();
