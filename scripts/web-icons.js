// Draws the web app's icons (a plane over the sea at sunset, in the game's navy and yellow)
// as PNG files: node scripts/web-icons.js OUT_DIR. Maskable: everything that matters sits in
// the middle 80 %, the background fills the square.
'use strict';
const fs = require('fs');
const path = require('path');
const zlib = require('zlib');

const navy = [0x1f, 0x2a, 0x44], sea = [0x2f, 0x8f, 0xd8], yellow = [0xff, 0xb4, 0x00], white = [0xff, 0xff, 0xff];

function crc32(buf) {
  let c, crc = 0xffffffff;
  for (let n = 0; n < buf.length; n++) {
    c = (crc ^ buf[n]) & 0xff;
    for (let k = 0; k < 8; k++) c = c & 1 ? 0xedb88320 ^ (c >>> 1) : c >>> 1;
    crc = (crc >>> 8) ^ c;
  }
  return (crc ^ 0xffffffff) >>> 0;
}

function chunk(type, data) {
  const len = Buffer.alloc(4);
  len.writeUInt32BE(data.length);
  const td = Buffer.concat([Buffer.from(type, 'ascii'), data]);
  const crc = Buffer.alloc(4);
  crc.writeUInt32BE(crc32(td));
  return Buffer.concat([len, td, crc]);
}

function png(size, pixel) {
  const raw = Buffer.alloc((size * 3 + 1) * size);
  for (let y = 0; y < size; y++) {
    raw[y * (size * 3 + 1)] = 0;
    for (let x = 0; x < size; x++) {
      const c = pixel((x + 0.5) / size, (y + 0.5) / size);
      raw.set(c, y * (size * 3 + 1) + 1 + x * 3);
    }
  }
  const head = Buffer.alloc(13);
  head.writeUInt32BE(size, 0);
  head.writeUInt32BE(size, 4);
  head[8] = 8;  // bits
  head[9] = 2;  // RGB
  return Buffer.concat([Buffer.from([0x89, 0x50, 0x4e, 0x47, 0x0d, 0x0a, 0x1a, 0x0a]), chunk('IHDR', head),
                        chunk('IDAT', zlib.deflateSync(raw, { level: 9 })), chunk('IEND', Buffer.alloc(0))]);
}

// The picture in unit coordinates (0..1, y down), sampled 4 x 4 per pixel for smooth edges.
function shade(u, v) {
  const inEllipse = (cx, cy, rx, ry) => ((u - cx) / rx) ** 2 + ((v - cy) / ry) ** 2 <= 1;
  const inBox = (x0, y0, x1, y1) => u >= x0 && u <= x1 && v >= y0 && v <= y1;
  const plane = inEllipse(0.5, 0.46, 0.07, 0.25) ||   // body
                inBox(0.2, 0.4, 0.8, 0.5) ||            // wings
                inBox(0.36, 0.66, 0.64, 0.72);          // tail
  if (plane) return white;
  if (inEllipse(0.5, 0.46, 0.3, 0.3)) return yellow;  // the sun behind it
  return v > 0.72 ? sea : navy;
}

function pixel(u, v, size) {
  const acc = [0, 0, 0];
  const n = 4;
  for (let i = 0; i < n; i++)
    for (let j = 0; j < n; j++) {
      const c = shade(u + (i + 0.5 - n / 2) / (n * size), v + (j + 0.5 - n / 2) / (n * size));
      for (let k = 0; k < 3; k++) acc[k] += c[k];
    }
  return acc.map((x) => Math.round(x / (n * n)));
}

const out = process.argv[2] || '.';
fs.mkdirSync(out, { recursive: true });
for (const size of [192, 512]) fs.writeFileSync(path.join(out, `icon-${size}.png`), png(size, (u, v) => pixel(u, v, size)));
