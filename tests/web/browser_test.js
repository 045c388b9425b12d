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
//   node browser_test.js designer WEB_DIR OUT_DIR
//       the screen designer: every widget type placed by a drag on the main
//       window and on a child window, moved, resized, properties set in the
//       panel, undo and redo, a bad description refused; writes the
//       description (designer.json), each window's preview read back from
//       the canvas (designer_WINDOW.png), the page's generated code
//       (designer.cpp, designer.h) and a screenshot of the page (designer_page.png) into OUT_DIR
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

async function openPage(browser, base, app, query = '') {
  const page = await browser.newPage();
  page.on('console', (m) => { if (m.type() === 'warn' || m.type() === 'error') console.log('page: ' + m.text()); });
  page.on('pageerror', (e) => fail('page error: ' + e.message));
  await page.setViewport({ width: 800, height: 900 });
  await page.goto(base + '/index.html' + (app ? '?app=' + app : '') + query);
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
  // The board runs eight times the wall clock: its waits are board time,
  // and the page holds every click until the board saw it.
  const page = await openPage(browser, base, 'demo', '&speed=8');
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

// ---- Designer ---------------------------------------------------------------------------

// The page point over screen pixel (x, y) of the designer's overlay.
async function designerPoint(page, x, y) {
  return page.evaluate((x, y, w, h) => {
    const r = document.getElementById('overlay').getBoundingClientRect();
    return { x: r.left + (x + 0.5) * r.width / w, y: r.top + (y + 0.5) * r.height / h };
  }, x, y, W, H);
}

// A drag with the mouse from screen pixel (x0, y0) to (x1, y1).
async function dragOn(page, x0, y0, x1, y1) {
  const a = await designerPoint(page, x0, y0);
  const b = await designerPoint(page, x1, y1);
  await page.mouse.move(a.x, a.y);
  await page.mouse.down();
  await page.mouse.move(b.x, b.y, { steps: 4 });
  await page.mouse.up();
}

async function description(page) {
  return JSON.parse(await page.evaluate(() => window.designer.description()));
}

// The KOVA canvas (the library's pixels only) as RGB565 values and as a PNG.
async function designerCanvas(page) {
  return page.evaluate(() => {
    const c = document.getElementById('screen');
    const d = c.getContext('2d').getImageData(0, 0, c.width, c.height).data;
    const px = new Array(c.width * c.height);
    for (let i = 0; i < px.length; i++) px[i] = ((d[i * 4] >> 3) << 11) | ((d[i * 4 + 1] >> 2) << 5) | (d[i * 4 + 2] >> 3);
    return { px, png: c.toDataURL('image/png') };
  });
}

async function setField(page, id, value) {
  await page.evaluate((id, value) => {
    const e = document.getElementById(id);
    if (!e) throw new Error('no field ' + id + ' in the panel');
    if (e.type === 'checkbox') e.checked = value; else e.value = value;
    e.dispatchEvent(new Event('change'));
  }, id, value);
}

function savePng(file, dataUrl) {
  fs.writeFileSync(file, Buffer.from(dataUrl.split(',')[1], 'base64'));
}

async function waitForFile(file) {
  for (let i = 0; i < 200 && !fs.existsSync(file); i++) await new Promise((r) => setTimeout(r, 50));
  if (!fs.existsSync(file)) throw new Error('no ' + file + ' downloaded');
}

// Cells of a window for placing widgets: `cols` x `rows` rectangles of the
// rectangle (x, y, w, h), on the 5-pixel grid, 5 pixels apart.
function cells(x, y, w, h, cols, rows) {
  const out = [];
  const cw = Math.floor((w - 5) / cols / 5) * 5, ch = Math.floor((h - 5) / rows / 5) * 5;
  for (let r = 0; r < rows; r++) {
    for (let c = 0; c < cols; c++) out.push({ x: x + 5 + c * cw, y: y + 5 + r * ch, w: cw - 5, h: ch - 5 });
  }
  return out;
}

// The geometry a drag over `cell` gives a widget of type `t` (relative to its window at `o`).
function expectedGeometry(t, cell, o) {
  const g = { x: cell.x - o.x, y: cell.y - o.y };
  if (t.geometry.length === 3) g.size = Math.min(cell.w, cell.h);
  if (t.geometry.length === 4) { g.w = cell.w; g.h = cell.h; }
  return g;
}

async function testDesigner(browser, base, out) {
  const page = await browser.newPage();
  page.on('console', (m) => { if (m.type() === 'warn' || m.type() === 'error') console.log('page: ' + m.text()); });
  page.on('pageerror', (e) => fail('page error: ' + e.message));
  await page.setViewport({ width: 1100, height: 820 });
  await page.goto(base + '/designer.html');
  await page.waitForFunction(() => window.designer && window.designer.ready, { timeout: 30000 });
  const load = await page.evaluate(() => window.designer.loadMs);
  console.log('designer load time to the first preview: ' + load.toFixed(0) + ' ms');
  const types = await page.evaluate(() => window.designer.types().types);
  if (types.length !== 16) fail('the palette has ' + types.length + ' widget types, not 16');
  fs.mkdirSync(out, { recursive: true });

  // A child window, moved with the mouse (from 20, 20, on the grid) and placed through the panel.
  await page.click('#add-child');
  await dragOn(page, 100, 100, 111, 94);
  const moved = (await description(page)).windows[1];
  if (moved.x !== 30 || moved.y !== 15) fail('a drag by (11, -6) moved the child window to (' + moved.x + ', ' + moved.y + ')');
  const child = { x: 10, y: 10, w: 220, h: 300 };
  for (const k of ['x', 'y', 'w', 'h']) await setField(page, 'prop-' + k, String(child[k]));
  await page.select('#window', '0');

  // Every type placed by a drag: the first ten on the main window, the rest on the child window.
  const slots = [...cells(0, 0, W, H, 2, 5).map((c) => ({ win: 0, o: { x: 0, y: 0 }, c })),
                 ...cells(child.x, child.y, child.w, child.h, 1, 6).map((c) => ({ win: 1, o: child, c }))];
  const placed = [];
  for (let i = 0; i < types.length; i++) {
    const t = types[i], s = slots[i];
    if (s.win !== Number(await page.$eval('#window', (e) => e.value))) await page.select('#window', String(s.win));
    await page.click('#palette-' + t.name);
    await dragOn(page, s.c.x, s.c.y, s.c.x + s.c.w, s.c.y + s.c.h);
    const d = await description(page);
    const wd = d.windows[s.win].widgets[d.windows[s.win].widgets.length - 1];
    const want = expectedGeometry(t, s.c, s.o);
    const got = {};
    for (const k of Object.keys(want)) got[k] = wd[k];
    if (wd.type !== t.name || JSON.stringify(got) !== JSON.stringify(want)) {
      fail(t.name + ': placed as ' + JSON.stringify(wd) + ', the drag asked for ' + JSON.stringify(want));
    }
    placed.push({ t, s, name: wd.name });
  }
  const error = await page.evaluate(() => window.designer.error);
  if (error !== '') fail('kovagen refused the placed widgets: ' + error);

  // Moving and resizing with the mouse, on the grid and down to the type's minimum size.
  const first = placed[0];
  await page.select('#window', '0');
  await dragOn(page, first.s.c.x + 10, first.s.c.y + 10, first.s.c.x + 13, first.s.c.y + 21);
  let wd = (await description(page)).windows[0].widgets[0];
  if (wd.x !== first.s.c.x + 5 || wd.y !== first.s.c.y + 10) fail('a drag by (3, 11) moved the widget to (' + wd.x + ', ' + wd.y + ')');
  const undoMove = await page.evaluate(() => window.designer.state().undo);
  const se = first.t.geometry.length === 4 ? { x: wd.x + wd.w, y: wd.y + wd.h } : { x: wd.x + wd.size, y: wd.y + wd.size };
  await dragOn(page, se.x, se.y, wd.x + 1, wd.y + 1);
  wd = (await description(page)).windows[0].widgets[0];
  const size = first.t.geometry.length === 4 ? [wd.w, wd.h] : [wd.size, wd.size];
  if (size[0] !== first.t.min[0] || size[1] !== first.t.min[1]) fail('resized to ' + size + ', the minimum is ' + first.t.min);
  else console.log(first.t.name + ': moved on the grid, resized down to its minimum ' + size.join(' x '));

  // Undo and redo of the resize.
  const resized = await page.evaluate(() => window.designer.description());
  await page.click('#undo');
  wd = (await description(page)).windows[0].widgets[0];
  if (first.t.geometry.length === 4 && wd.w !== first.s.c.w) fail('undo left the width at ' + wd.w);
  await page.click('#redo');
  if ((await page.evaluate(() => window.designer.description())) !== resized) fail('redo did not bring the resize back');
  if ((await page.evaluate(() => window.designer.state().undo)) !== undoMove + 1) fail('the resize is not one step of the history');
  await page.click('#undo');

  // Properties through the panel, by type: the field, what it is set to,
  // and what the description then holds under the setter's key (".NAME":
  // the widget's own field NAME); a colour set with the picker is held as
  // RGB565, an argument not given yet takes its default or its smallest value.
  const PROPERTIES = {
    button: [['set-Text', 'Start', 'Text', 'Start'], ['set-Style', 'STYLE_FLAT', 'Style', 'STYLE_FLAT'],
             ['set-Handler', 'on_start', 'Handler', 'on_start']],
    label: [['set-Text', 'KOVA', 'Text', 'KOVA'], ['set-Font', 'Arial_10x15', 'Font', 'Arial_10x15'],
            ['set-Color-0-pick', '#ff0000', 'Color', ['0xF800', '0x0000', '0xD69A']]],
    text: [['prop-txt', 'Hello', '.txt', 'Hello'], ['set-Color-0', '0x001F', 'Color', ['0x001F', '0xD69A']]],
    checkbox: [['set-Aktiv', true, 'Aktiv', true]],
    radiobtn: [['set-Aktiv', true, 'Aktiv', true]],
    led: [['set-Typ', 'SLED_RECT', 'Typ', 'SLED_RECT'], ['set-Aktiv', true, 'Aktiv', true]],
    panel: [['set-Style', 'STYLE_RAISED', 'Style', 'STYLE_RAISED'], ['set-FrameSize', '3', 'FrameSize', 3]],
    picture: [['set-Image1', 'Btn1_Image', 'Image1', 'Btn1_Image']],
    gauge: [['set-Value', '60', 'Value', 60], ['set-Color-0', '0xF800', 'Color', ['0xF800', '0xD69A']]],
    graph: [['set-Data-0', '2', 'Data', [2, 1]], ['set-Data-1', '50', 'Data', [2, 50]],
            ['set-Values', '10, 40, 70\n60, 30', 'Values', [[10, 40, 70], [60, 30]]],
            ['set-CHColor', '0xF800, 0x07E0', 'CHColor', ['0xF800', '0x07E0']]],
    slider: [['set-Value', '40', 'Value', 40], ['set-Handler', 'on_level', 'Handler', 'on_level']],
    listbox: [['set-Items', 'one\ntwo\nthree', 'Items', ['one', 'two', 'three']], ['set-AktivItemNr', '1', 'AktivItemNr', 1]],
    selectbtn: [['set-Items', 'red\ngreen', 'Items', ['red', 'green']], ['set-AktivItemNr', '1', 'AktivItemNr', 1]],
    dropdown: [['set-Items', 'low\nhigh', 'Items', ['low', 'high']]],
    intedit: [['set-Value', '42', 'Value', 42], ['set-NumFormat-0', '3', 'NumFormat', [3, false]]],
    floatedit: [['set-Value', '3.5', 'Value', 3.5]],
  };
  for (const p of placed) {
    await page.select('#window', String(p.s.win));
    const t = p.t;
    const now = (await description(page)).windows[p.s.win].widgets.find((x) => x.name === p.name);
    const at = { x: p.s.o.x + now.x + 2, y: p.s.o.y + now.y + 2 };
    await dragOn(page, at.x, at.y, at.x, at.y);  // a click selects
    const sel = await page.evaluate(() => window.designer.state().selected);
    const rows = PROPERTIES[t.name] || [];
    if (rows.length === 0) fail(t.name + ': no properties to set in the test');
    if (sel < 0) { fail(t.name + ': a click on it selected nothing'); continue; }
    for (const [id, value, key, held] of rows) {
      await setField(page, id, value);
      const wd = (await description(page)).windows[p.s.win].widgets[sel];
      const got = key.startsWith('.') ? wd[key.slice(1)] : wd.set[key];
      if (JSON.stringify(got) !== JSON.stringify(held)) {
        fail(t.name + ': ' + id + ' = ' + JSON.stringify(value) + ' holds ' + key + ' = ' + JSON.stringify(got) +
             ', not ' + JSON.stringify(held));
      }
    }
  }
  const err2 = await page.evaluate(() => window.designer.error);
  if (err2 !== '') fail('kovagen refused the properties set: ' + err2);

  // The description saved and the code downloaded with the page's buttons, into OUT_DIR.
  const cdp = await browser.target().createCDPSession();
  await cdp.send('Browser.setDownloadBehavior', { behavior: 'allow', downloadPath: path.resolve(out) });
  await setField(page, 'stem', 'designer');
  for (const f of ['designer.json', 'designer.cpp', 'designer.h']) fs.rmSync(path.join(out, f), { force: true });
  await page.click('#save');
  await page.click('#download');
  for (const f of ['designer.json', 'designer.cpp', 'designer.h']) await waitForFile(path.join(out, f));
  const d = JSON.parse(fs.readFileSync(path.join(out, 'designer.json'), 'utf8'));
  if (JSON.stringify(d) !== (await page.evaluate(() => window.designer.description()))) fail('the saved description is not the one edited');

  // The preview of each window, for the round trip.
  const previews = [];
  for (let i = 0; i < d.windows.length; i++) {
    await page.select('#window', String(i));
    const shot = await designerCanvas(page);
    previews.push(shot.px);
    savePng(path.join(out, 'designer_' + d.windows[i].name + '.png'), shot.png);
    const background = shot.px.filter((c) => c === 0xD69A).length;
    if (background === W * H) fail(d.windows[i].name + ': the preview shows nothing but the background');
  }
  const rebuild = await page.evaluate(() => ({ last: window.designer.previewMs, max: window.designer.previewMaxMs, n: window.designer.previews }));
  console.log('preview rebuilds: ' + rebuild.n + ', the last ' + rebuild.last.toFixed(1) + ' ms, the longest ' + rebuild.max.toFixed(1) + ' ms');

  // A bad description: refused with the place named, the one being edited kept, nothing generated.
  const bad = JSON.parse(JSON.stringify(d));
  bad.windows[0].widgets[0].type = 'no_such_type';
  const before = await page.evaluate(() => window.designer.description());
  const badFile = path.join(out, 'bad.json');
  fs.writeFileSync(badFile, JSON.stringify(bad));
  await (await page.$('#load')).uploadFile(badFile);
  await page.waitForFunction(() => window.designer.error !== '', { timeout: 10000 });
  const shown = await page.$eval('#error', (e) => e.textContent);
  if (!shown.includes('bad.json') || !shown.includes(bad.windows[0].widgets[0].name)) fail('the error "' + shown + '" names neither the file nor the widget');
  else console.log('bad description refused: ' + shown);
  if ((await page.evaluate(() => window.designer.description())) !== before) fail('the refused description changed the one being edited');

  // Delete removes the selected widget; the saved description loaded back restores it.
  await page.select('#window', '0');
  const last = placed[9];
  await dragOn(page, last.s.c.x + 3, last.s.c.y + 3, last.s.c.x + 3, last.s.c.y + 3);
  await page.keyboard.press('Delete');
  const count = (await description(page)).windows[0].widgets.length;
  if (count !== d.windows[0].widgets.length - 1) fail('Delete left ' + count + ' widgets of ' + d.windows[0].widgets.length);
  await (await page.$('#load')).uploadFile(path.join(out, 'designer.json'));
  await page.waitForFunction((n) => window.designer.error !== '' || JSON.parse(window.designer.description()).windows[0].widgets.length === n,
                             { timeout: 10000 }, d.windows[0].widgets.length);
  const loadError = await page.evaluate(() => window.designer.error);
  if (loadError !== '') fail('the saved description was refused: ' + loadError);
  if ((await page.evaluate(() => window.designer.description())) !== JSON.stringify(d)) fail('the loaded description is not the saved one');
  const reloaded = (await designerCanvas(page)).px;
  if (reloaded.some((c, i) => c !== previews[0][i])) fail('the loaded description shows another main window than the saved one');
  else console.log('a widget deleted, the saved description loaded back: the same main window');

  // The page with a few widgets placed, for the docs.
  await page.select('#window', '0');
  const shownCell = placed[1].s.c;
  await dragOn(page, shownCell.x + 3, shownCell.y + 3, shownCell.x + 3, shownCell.y + 3);
  await page.evaluate(() => document.activeElement && document.activeElement.blur());
  await page.screenshot({ path: path.join(out, 'designer_page.png') });
}

// ---- Main ---------------------------------------------------------------------------

async function main() {
  const [mode, webDir, galleryDir, tourFile, outDir] = process.argv.slice(2);
  if (!['tour', 'listbox', 'timing', 'designer'].includes(mode) || !webDir || (mode === 'tour' && !(galleryDir && tourFile && outDir)) ||
      (mode === 'designer' && !galleryDir)) {
    console.error('usage: node browser_test.js tour WEB_DIR GALLERY_DIR TOUR OUT_DIR | listbox WEB_DIR | timing WEB_DIR | designer WEB_DIR OUT_DIR');
    process.exit(2);
  }
  const server = await serve(path.resolve(webDir), galleryDir && mode === 'tour' ? path.resolve(galleryDir) : null);
  const base = 'http://127.0.0.1:' + server.address().port;
  const browser = await launch();
  try {
    if (mode === 'tour') await testTour(browser, base, tourFile, outDir);
    if (mode === 'listbox') await testListbox(browser, base);
    if (mode === 'timing') await testTiming(browser, base);
    if (mode === 'designer') await testDesigner(browser, base, galleryDir);
  } catch (e) {
    fail(e.stack || String(e));
  } finally {
    await browser.close();
    server.close();
  }
  console.log(process.exitCode ? '0 passed, 1 failed' : '1 passed, 0 failed');
}

main();
