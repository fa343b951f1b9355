// Serves build/web on 127.0.0.1: the right types for wasm and data, the .gz copies to browsers
// that take gzip, nothing outside the folder. `node serve.js DIR [PORT]` prints the address.
'use strict';
const http = require('http');
const fs = require('fs');
const path = require('path');

const types = {
  '.html': 'text/html; charset=utf-8', '.js': 'text/javascript; charset=utf-8',
  '.wasm': 'application/wasm', '.data': 'application/octet-stream', '.png': 'image/png',
  '.webmanifest': 'application/manifest+json'
};

function start(root, port = 0, host = '127.0.0.1') {
  const base = path.resolve(root);
  const server = http.createServer((req, res) => {
    let name;
    try { name = decodeURIComponent(new URL(req.url, 'http://x').pathname); } catch (e) { name = null; }
    if (name === '/') name = '/index.html';
    const file = name && path.resolve(base, '.' + name);
    if (!file || !file.startsWith(base + path.sep) || !types[path.extname(file)] || !fs.existsSync(file)) {
      res.writeHead(404, { 'Content-Type': 'text/plain' });
      res.end('not found');
      return;
    }
    const headers = { 'Content-Type': types[path.extname(file)], 'Cache-Control': 'no-cache' };
    let body = file;
    if (/\bgzip\b/.test(req.headers['accept-encoding'] || '') && fs.existsSync(file + '.gz')) {
      body = file + '.gz';
      headers['Content-Encoding'] = 'gzip';
    }
    headers['Content-Length'] = fs.statSync(body).size;
    res.writeHead(200, headers);
    if (req.method === 'HEAD') res.end();
    else fs.createReadStream(body).pipe(res);
  });
  return new Promise((resolve, reject) => {
    server.once('error', reject);
    server.listen(port, host, () => resolve(server));
  });
}

module.exports = { start };

if (require.main === module) {
  const root = process.argv[2] || path.join(__dirname, '..', '..', 'build', 'web');
  const port = Number(process.argv[3] || 8080);
  // SKYHOP_WEB_HOST=0.0.0.0 lets a phone on the same network in; the default keeps it local.
  start(root, port, process.env.SKYHOP_WEB_HOST || '127.0.0.1').then((server) => {
    const a = server.address();
    console.log(`Skyhop for the web: http://${a.address}:${a.port}/  (Ctrl+C stops)`);
  }, (e) => {
    console.error(`serve: cannot listen on port ${port}: ${e.message}`);
    process.exit(1);
  });
}
