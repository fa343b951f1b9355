// Reading Chromium's screenshots: PNG decoding and colour statistics over bands of rows.
'use strict';
const assert = require('assert');
const zlib = require('zlib');

// A PNG as RGBA rows: enough of the format for what Chromium writes (8-bit RGB or RGBA).
function decodePng(buf) {
  let pos = 8, width = 0, height = 0, channels = 0;
  const idat = [];
  while (pos < buf.length) {
    const len = buf.readUInt32BE(pos), type = buf.toString('ascii', pos + 4, pos + 8);
    const data = buf.subarray(pos + 8, pos + 8 + len);
    if (type === 'IHDR') {
      width = data.readUInt32BE(0); height = data.readUInt32BE(4);
      assert.strictEqual(data[8], 8, '8-bit PNG expected');
      channels = { 2: 3, 6: 4 }[data[9]];
      assert.ok(channels && data[12] === 0, 'RGB(A), not interlaced');
    } else if (type === 'IDAT') idat.push(data);
    else if (type === 'IEND') break;
    pos += 12 + len;
  }
  const raw = zlib.inflateSync(Buffer.concat(idat));
  const stride = width * channels, out = Buffer.alloc(width * height * 4);
  let prev = Buffer.alloc(stride);
  for (let y = 0; y < height; y++) {
    const f = raw[y * (stride + 1)], line = Buffer.from(raw.subarray(y * (stride + 1) + 1, (y + 1) * (stride + 1)));
    for (let i = 0; i < stride; i++) {
      const a = i >= channels ? line[i - channels] : 0, b = prev[i], c = i >= channels ? prev[i - channels] : 0;
      let p = 0;
      if (f === 1) p = a; else if (f === 2) p = b; else if (f === 3) p = (a + b) >> 1;
      else if (f === 4) { const q = a + b - c, pa = Math.abs(q - a), pb = Math.abs(q - b), pc = Math.abs(q - c); p = pa <= pb && pa <= pc ? a : pb <= pc ? b : c; }
      line[i] = (line[i] + p) & 255;
    }
    for (let x = 0; x < width; x++) {
      out[(y * width + x) * 4] = line[x * channels]; out[(y * width + x) * 4 + 1] = line[x * channels + 1];
      out[(y * width + x) * 4 + 2] = line[x * channels + 2]; out[(y * width + x) * 4 + 3] = channels === 4 ? line[x * channels + 3] : 255;
    }
    prev = line;
  }
  return { width, height, pixels: out };
}

// Mean colour of a band of rows (fractions of the height), and how many distinct colours it has.
function band(img, top, bottom) {
  const sum = [0, 0, 0], colours = new Set();
  let n = 0;
  for (let y = Math.floor(img.height * top); y < Math.floor(img.height * bottom); y++) {
    for (let x = 0; x < img.width; x += 2) {
      const i = (y * img.width + x) * 4;
      sum[0] += img.pixels[i]; sum[1] += img.pixels[i + 1]; sum[2] += img.pixels[i + 2];
      colours.add((img.pixels[i] >> 3) << 10 | (img.pixels[i + 1] >> 3) << 5 | img.pixels[i + 2] >> 3);
      n++;
    }
  }
  return { r: sum[0] / n, g: sum[1] / n, b: sum[2] / n, colours: colours.size };
}

// The rows (as fractions of the height, top = 0) where at least `share` of the pixels pass `test`.
// The rows (as a share of the height) where at least `share` of the pixels pass `test`; pixels
// for which `hidden(x, y)` holds (under the UI, say) are not counted at all.
function rowsWhere(img, test, share = 0.5, hidden = null) {
  const rows = [];
  for (let y = 0; y < img.height; y++) {
    let hit = 0, n = 0;
    for (let x = 0; x < img.width; x += 3) {
      if (hidden && hidden(x, y)) continue;
      n++;
      const i = (y * img.width + x) * 4;
      if (test(img.pixels[i], img.pixels[i + 1], img.pixels[i + 2])) hit++;
    }
    if (n > 0 && hit >= share * n) rows.push(y / img.height);
  }
  return rows;
}

module.exports = { decodePng, band, rowsWhere };
