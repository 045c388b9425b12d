// SPDX-License-Identifier: MIT
// Browser tests of the KOVA page: serves the built page folder from a
// static server on 127.0.0.1 (a free port, stopped at the end), opens it in
// Debian's chromium (headless, through puppeteer-core) and works it with
// synthetic mouse events on the canvas, as a person would.
//
//   node browser_test.js tour    WEB_DIR GALLERY_DIR TOUR OUT_DIR
//       plays the tour script with the mouse and compares every saved
//       screen, read back from the canvas, with the gallery pixel for pixel
//   node browser_test.js listbox WEB_DIR
//       a quick click on a listbox row opens its window, OK closes it
//   node browser_test.js timing  WEB_DIR
//       a frame at least every 50 ms of wall time while the demo idles, and
//       the load time to the first screen
//
// Waiting is on the board's state (kova.settled(): the finger seen by the
// touch poll, nothing left to draw), never on a guessed wall-clock delay.
// CHROMIUM names the browser (default /usr/bin/chromium).
'use strict';

const fs = require('fs');
const http = require('http');
const os = require('os');
const path = require('path');
const puppeteer = require('puppeteer-core');

const W = 240, H = 320;
const MAX_FRAME_GAP_MS = 50;
const TYPES = { '.html': 'text/html', '.js': 'text/javascript', '.wasm': 'application/wasm', '.png': 'image/png' };

function fail(message) {
  console.error('FAIL: ' + message);
  process.exitCode = 1;
}

// ---- Static server ------------------------------------------------------------

// Serves `root` at / and, if given, `gallery` at /gallery/.
function serve(root, gallery) {
  const server = http.createServer((req, res) => {
    let url = decodeURIComponent(req.url.split('?')[0]);
    let base = root;
    if (gallery && url.startsWith('/gallery/')) {
      base = gallery;
      url = url.slice('/gallery'.length);
    }
    if (url === '/') url = '/index.html';
    const file = path.join(base, path.normalize(url));
    if (!file.startsWith(base) || !fs.existsSync(file) || !fs.statSync(file).isFile()) {
      res.writeHead(404);
      res.end();
      return;
    }
    res.writeHead(200, { 'Content-Type': TYPES[path.extname(file)] || 'application/octet-stream' });
    fs.createReadStream(file).pipe(res);
  });
  return new Promise((resolve) => server.listen(0, '127.0.0.1', () => resolve(server)));
}

// ---- Browser ------------------------------------------------------------------

async function launch() {
  const args = ['--headless', '--disable-gpu', '--disable-background-networking', '--disable-component-update',
                '--disable-sync', '--no-first-run', '--user-data-dir=' + fs.mkdtempSync(path.join(os.tmpdir(), 'kova-chromium-'))];
  if (process.getuid && process.getuid() === 0) args.push('--no-sandbox');
  return puppeteer.launch({ executablePath: process.env.CHROMIUM || '/usr/bin/chromium', headless: true, args });
}

async function openPage(browser, base, app) {
  const page = await browser.newPage();
  page.on('console', (m) => { if (m.type() === 'warn' || m.type() === 'error') console.log('page: ' + m.text()); });
  page.on('pageerror', (e) => fail('page error: ' + e.message));
  await page.setViewport({ width: 800, height: 900 });
  await page.goto(base + '/index.html' + (app ? '?app=' + app : ''));
  await page.waitForFunction(() => window.kova && window.kova.firstScreenMs >= 0, { timeout: 30000 });
  await settle(page);
  return page;
}

// Until the board is settled and the canvas shows that state.
async function settle(page) {
  await page.waitForFunction(() => window.kova.settled(), { polling: 'raf', timeout: 30000 });
  await page.evaluate(() => new Promise((r) => requestAnimationFrame(() => requestAnimationFrame(r))));
  await page.waitForFunction(() => window.kova.settled(), { polling: 'raf', timeout: 30000 });
}

async function boardWait(page, ms) {
  const until = (await page.evaluate(() => window.kova.boardMs())) + ms;
  await page.waitForFunction((t) => window.kova.boardMs() >= t, { polling: 'raf', timeout: 30000 + ms * 2 }, until);
  await settle(page);
}

// The page point over the centre of screen pixel (x, y).
async function pointOf(page, x, y) {
  return page.evaluate((x, y, w, h) => {
    const c = document.getElementById('screen');
    const r = c.getBoundingClientRect();
    return { x: r.left + c.clientLeft + (x + 0.5) * c.clientWidth / w,
             y: r.top + c.clientTop + (y + 0.5) * c.clientHeight / h };
  }, x, y, W, H);
}

async function press(page, x, y) {
  const p = await pointOf(page, x, y);
  await page.mouse.move(p.x, p.y);
  await page.mouse.down();
}

async function tap(page, x, y) {
  await press(page, x, y);
  await page.mouse.up();  // at once: the page holds the finger until the touch poll saw it
  await settle(page);
}

// The canvas's pixels as 0xRRGGBB, read back from the canvas.
async function canvasPixels(page) {
  return page.evaluate(() => {
    const d = document.getElementById('screen').getContext('2d').getImageData(0, 0, 240, 320).data;
    const out = new Array(240 * 320);
    for (let i = 0; i < out.length; i++) out[i] = (d[i * 4] << 16) | (d[i * 4 + 1] << 8) | d[i * 4 + 2];
    return out;
  });
}

function rgb888(c565) {
  const r = (c565 >> 11) & 0x1f, g = (c565 >> 5) & 0x3f, b = c565 & 0x1f;
  return (((r << 3) | (r >> 2)) << 16) | (((g << 2) | (g >> 4)) << 8) | ((b << 3) | (b >> 2));
}

// ---- Tour -----------------------------------------------------------------------

function parseScript(file) {
  const cmds = [];
  fs.readFileSync(file, 'utf8').split('\n').forEach((line, i) => {
    const words = line.replace(/#.*/, '').trim().split(/\s+/).filter((w) => w !== '');
    if (words.length > 0) cmds.push({ op: words[0], args: words.slice(1), line: i + 1 });
  });
  return cmds;
}

// Compares the canvas with the gallery's PNG (decoded by the browser); on a
// difference writes the canvas as NAME_actual.png into `out`.
async function compareWithGallery(page, name, out) {
  const result = await page.evaluate(async (name) => {
    const img = new Image();
    img.src = '/gallery/' + name;
    await img.decode();
    const ref = document.createElement('canvas');
    ref.width = img.width;
    ref.height = img.height;
    const rctx = ref.getContext('2d');
    rctx.drawImage(img, 0, 0);
    const screen = document.getElementById('screen');
    if (img.width !== screen.width || img.height !== screen.height) {
      return { size: img.width + 'x' + img.height };
    }
    const a = screen.getContext('2d').getImageData(0, 0, screen.width, screen.height).data;
    const b = rctx.getImageData(0, 0, ref.width, ref.height).data;
    let differ = 0, first = -1;
    for (let i = 0; i < a.length; i += 4) {
      if (a[i] !== b[i] || a[i + 1] !== b[i + 1] || a[i + 2] !== b[i + 2]) {
        if (first < 0) first = i / 4;
        differ++;
      }
    }
    return { differ, first, actual: differ > 0 ? screen.toDataURL('image/png') : '' };
  }, name);
  if (result.size) return fail(name + ': the gallery screen is ' + result.size);
  if (result.differ === 0) {
    console.log(name + ': identical');
    return;
  }
  fs.mkdirSync(out, { recursive: true });
  const file = path.join(out, name.replace(/\.png$/, '') + '_actual.png');
  fs.writeFileSync(file, Buffer.from(result.actual.split(',')[1], 'base64'));
  fail(name + ': ' + result.differ + ' pixels differ, the first at (' + (result.first % W) + ', ' +
       Math.floor(result.first / W) + '); the canvas is in ' + file);
}

async function testTour(browser, base, tourFile, out) {
  const page = await openPage(browser, base, 'demo');
  let saves = 0;
  for (const c of parseScript(tourFile)) {
    const [a, b, col] = c.args;
    const where = tourFile + ':' + c.line;
    switch (c.op) {
      case 'wait': await boardWait(page, Number(a)); break;
      case 'tap': await tap(page, Number(a), Number(b)); break;
      case 'press': await press(page, Number(a), Number(b)); await settle(page); break;
      case 'move': {
        const p = await pointOf(page, Number(a), Number(b));
        await page.mouse.move(p.x, p.y);
        await settle(page);
        break;
      }
      case 'release': await page.mouse.up(); await settle(page); break;
      case 'save': await compareWithGallery(page, a, out); saves++; break;
      case 'expect': {
        const px = (await canvasPixels(page))[Number(b) * W + Number(a)];
        if (px !== rgb888(Number(col))) fail(where + ': expect ' + a + ' ' + b + ' ' + col + ', the canvas shows 0x' + px.toString(16));
        break;
      }
      default: fail(where + ': unknown command ' + c.op);
    }
  }
  console.log('tour: ' + saves + ' screens compared');
  if (saves !== 17) fail('the tour saved ' + saves + ' screens, the gallery has 17');
}

// ---- Listbox ----------------------------------------------------------------------

async function testListbox(browser, base) {
  const page = await openPage(browser, base, 'demo');
  const check = async (what, window, x, y, c565) => {
    const shown = await page.evaluate(() => window.kova.window());
    const px = (await canvasPixels(page))[y * W + x];
    if (shown !== window) fail(what + ': window ' + shown + ' is active, not ' + window);
    if (px !== rgb888(c565)) fail(what + ': pixel (' + x + ', ' + y + ') is 0x' + px.toString(16));
    else console.log(what + ': window ' + window + ' shown');
  };
  await check('start', 1, 20, 20, 0xD69A);
  await tap(page, 50, 149);  // the row "Gauge"
  await check('a click on the row "Gauge"', 14, 20, 20, 0x0000);
  await tap(page, 55, 202);  // OK
  await check('a click on OK', 1, 20, 20, 0xD69A);
}

// ---- Timing -------------------------------------------------------------------------

async function testTiming(browser, base) {
  const page = await openPage(browser, base, 'demo');
  const load = await page.evaluate(() => window.kova.firstScreenMs);
  const info = await page.evaluate(() => {
    const wasm = performance.getEntriesByType('resource').find((e) => e.name.endsWith('demo.wasm'));
    return { wasmBytes: wasm ? wasm.decodedBodySize : 0 };
  });
  console.log('load time to the first screen: ' + load.toFixed(0) + ' ms (demo.wasm ' + info.wasmBytes + ' bytes)');
  await page.evaluate(() => window.kova.resetGaps());
  const frames0 = await page.evaluate(() => window.kova.frames);
  const board0 = await page.evaluate(() => window.kova.boardMs());
  await new Promise((r) => setTimeout(r, 3000));
  const r = await page.evaluate(() => ({ gap: window.kova.maxGapMs, frames: window.kova.frames, board: window.kova.boardMs() }));
  const frames = r.frames - frames0;
  console.log('idle for 3 s of wall time: ' + frames + ' frames, the longest gap ' + r.gap.toFixed(1) +
              ' ms, the board ran ' + (r.board - board0).toFixed(0) + ' ms');
  if (r.gap > MAX_FRAME_GAP_MS) fail('a gap of ' + r.gap.toFixed(1) + ' ms between two frames');
  if (frames < 3000 / MAX_FRAME_GAP_MS) fail('only ' + frames + ' frames in 3 s');
  if (r.board - board0 < 2000) fail('the board ran only ' + (r.board - board0).toFixed(0) + ' ms in 3 s');
}

// ---- Main ---------------------------------------------------------------------------

async function main() {
  const [mode, webDir, galleryDir, tourFile, outDir] = process.argv.slice(2);
  if (!['tour', 'listbox', 'timing'].includes(mode) || !webDir || (mode === 'tour' && !(galleryDir && tourFile && outDir))) {
    console.error('usage: node browser_test.js tour WEB_DIR GALLERY_DIR TOUR OUT_DIR | listbox WEB_DIR | timing WEB_DIR');
    process.exit(2);
  }
  const server = await serve(path.resolve(webDir), galleryDir ? path.resolve(galleryDir) : null);
  const base = 'http://127.0.0.1:' + server.address().port;
  const browser = await launch();
  try {
    if (mode === 'tour') await testTour(browser, base, tourFile, outDir);
    if (mode === 'listbox') await testListbox(browser, base);
    if (mode === 'timing') await testTiming(browser, base);
  } catch (e) {
    fail(e.stack || String(e));
  } finally {
    await browser.close();
    server.close();
  }
  console.log(process.exitCode ? '0 passed, 1 failed' : '1 passed, 0 failed');
}

main();
