// SPDX-License-Identifier: MIT
// The screen designer: a description of windows and widgets (the JSON that
// kovagen reads), edited with the mouse and a property panel, and drawn by
// the real library after every edit (designer_front.cpp: the board is
// powered afresh, kovagen plays the description, the window being edited is
// shown and drawn). The KOVA canvas holds only the library's pixels; the
// selection, the handles and the rectangle being dragged are drawn on the
// overlay canvas above it. The page's state is also on window.designer for
// a test driver.
'use strict';

(function () {
  const W = 240, H = 320, SCALE = 2;
  const HANDLE = 3;  // half the size of a resize handle, in screen pixels
  const HISTORY = 200;

  const $ = (id) => document.getElementById(id);
  const screen = $('screen');
  const sctx = screen.getContext('2d', { willReadFrequently: true });
  const image = sctx.createImageData(W, H);
  const overlay = $('overlay');
  const octx = overlay.getContext('2d');
  const ui = {
    window: $('window'), addChild: $('add-child'), undo: $('undo'), redo: $('redo'), grid: $('grid'),
    del: $('delete'), save: $('save'), load: $('load'), download: $('download'), stem: $('stem'),
    palette: $('palette'), panel: $('panel'), error: $('error'), status: $('status'),
  };

  let module = null;
  let types = null;       // kovagen's table of types, fonts and enumerations
  let doc = null;         // the description
  let win = 0;            // index of the window being edited
  let selected = -1;      // index of the selected widget in it, -1 for the window itself
  let armed = null;       // the palette's type waiting to be placed
  const undoStack = [], redoStack = [];

  const designer = {
    ready: false,
    loadMs: -1,           // from the navigation to the first preview drawn
    previews: 0,          // previews drawn
    previewMs: 0,         // the last preview's rebuild and draw, wall ms
    previewMaxMs: 0,
    error: '',            // kovagen's last error, '' when the description is good
    description() { return JSON.stringify(doc); },
    state() { return { win, selected, armed: armed ? armed.name : null, undo: undoStack.length, redo: redoStack.length }; },
    types: () => types,
    generate,
  };
  window.designer = designer;

  // ---- Strings in and out of the module ------------------------------------

  function withStrings(strings, fn) {
    const ptrs = strings.map((s) => {
      const n = module.lengthBytesUTF8(s) + 1;
      const p = module._malloc(n);
      module.stringToUTF8(s, p, n);
      return p;
    });
    try {
      return fn(...ptrs);
    } finally {
      ptrs.forEach((p) => module._free(p));
    }
  }
  const text = (ptr) => module.UTF8ToString(ptr);

  // ---- The types table -------------------------------------------------------

  // The table as the page uses it: per type its geometry fields, minimum
  // and default size, create arguments after the geometry (`content`) and
  // setters; the window setters per kind; the fonts with their cell sizes.
  // The types that share a registry (the text objects: a string, an integer
  // or a float) are one entry of the palette, the first of them.
  const GEOMETRY = { rect: ['x', 'y', 'w', 'h'], square: ['x', 'y', 'size'], point: ['x', 'y'] };
  function readTypes(raw) {
    const args = (a) => Object.assign({}, a, { def: a.default });
    const setters = (list) => (list || []).map((x) => Object.assign({}, x, { name: x.key, args: x.args.map(args) }));
    const kinds = {};
    raw.windows.forEach((k) => { kinds[k.kind] = setters(k.setters); });
    const all = raw.types.map((x) => ({
      name: x.name, registry: x.registry, geometry: GEOMETRY[x.geometry], min: [x.min_size, x.min_size],
      def: [x.default_size.w, x.default_size.h], content: (x.content || []).map(args), setters: setters(x.setters),
    }));
    const palette = all.filter((x, i) => all.findIndex((y) => y.registry === x.registry) === i);
    return {
      version: raw.version, all, types: palette, window: kinds, enums: raw.enums || {},
      fonts: raw.fonts.map((f) => ({ name: f.name, width: f.w, height: f.h })), pictures: raw.pictures || [],
    };
  }

  // The types that share `t`'s registry: the choices of its "kind" in the panel.
  function siblings(t) { return types.all.filter((x) => x.registry === t.registry); }

  // A create argument's value for a new widget: its default, or a plain one.
  function contentValue(a) {
    if (a.def !== null && a.def !== undefined) return a.def;
    if (a.kind === 'text') return 'Text';
    if (a.kind === 'bool') return false;
    if (a.kind === 'int' || a.kind === 'float') return Math.max(a.min ?? 0, Math.min(a.max ?? 1, a.name === 'digits' ? 1 : 0));
    return '';
  }

  function setterDefault(t, key) {
    const s = t.setters.find((x) => x.name === key);
    return s ? s.args[0].def : null;
  }

  function typeOf(name) { return types.all.find((t) => t.name === name); }
  const isSquare = (t) => t.geometry.length === 3;  // x, y, size
  const isPoint = (t) => t.geometry.length === 2;   // x, y: placed at the text cursor

  // ---- Geometry ---------------------------------------------------------------

  function curWindow() { return doc.windows[win]; }
  function origin(w) { return w.kind === 'child' ? { x: w.x, y: w.y } : { x: 0, y: 0 }; }
  function winRect(w) { return w.kind === 'child' ? { x: w.x, y: w.y, w: w.w, h: w.h } : { x: 0, y: 0, w: W, h: H }; }

  // A widget's rectangle on the screen. A text's size is that of its text in its font.
  function widgetRect(wd, w) {
    const o = origin(w);
    const t = typeOf(wd.type);
    if (isSquare(t)) return { x: o.x + wd.x, y: o.y + wd.y, w: wd.size, h: wd.size };
    if (isPoint(t)) {
      const f = fontSize(wd.set && wd.set.Font ? wd.set.Font : setterDefault(t, 'Font'));
      return { x: o.x + wd.x, y: o.y + wd.y, w: Math.max(f.w * textLength(wd), f.w), h: f.h };
    }
    return { x: o.x + wd.x, y: o.y + wd.y, w: wd.w, h: wd.h };
  }

  function fontSize(name) {
    const f = types.fonts.find((x) => x.name === name) || types.fonts[0];
    return { w: f.width, h: f.height };
  }

  function textLength(wd) {
    const t = typeOf(wd.type);
    const first = t.content[0];
    if (!first) return 1;
    if (first.kind === 'text') return String(wd[first.name] || '').length;
    const digits = wd.digits || 0;  // a number: at least its digits wide
    return Math.max(String(wd[first.name]).length, digits);
  }

  function gridStep() { return Math.max(1, Math.min(40, Number(ui.grid.value) || 1)); }
  function snap(v) { const g = gridStep(); return Math.round(v / g) * g; }

  function minSize(t) { return { w: t.min[0], h: t.min[1] }; }

  // Keeps a widget inside its window and at least its type's minimum size.
  function fitWidget(wd, w) {
    const t = typeOf(wd.type);
    const r = winRect(w);
    const m = minSize(t);
    if (isSquare(t)) {
      wd.size = Math.max(m.w, Math.min(wd.size, r.w, r.h));
      wd.x = Math.max(0, Math.min(wd.x, r.w - wd.size));
      wd.y = Math.max(0, Math.min(wd.y, r.h - wd.size));
    } else if (isPoint(t)) {
      wd.x = Math.max(0, Math.min(wd.x, r.w - 1));
      wd.y = Math.max(0, Math.min(wd.y, r.h - 1));
    } else {
      wd.w = Math.max(m.w, Math.min(wd.w, r.w));
      wd.h = Math.max(m.h, Math.min(wd.h, r.h));
      wd.x = Math.max(0, Math.min(wd.x, r.w - wd.w));
      wd.y = Math.max(0, Math.min(wd.y, r.h - wd.h));
    }
  }

  // ---- History -----------------------------------------------------------------

  function snapshot() { return JSON.stringify({ doc, win, selected }); }
  function restore(s) {
    const o = JSON.parse(s);
    doc = o.doc;
    win = Math.min(o.win, doc.windows.length - 1);
    selected = o.selected < curWindow().widgets.length ? o.selected : -1;
  }
  // Every edit: the state before it goes on the undo stack.
  function edit(fn) {
    const before = snapshot();
    fn();
    if (snapshot() === before) return;
    undoStack.push(before);
    if (undoStack.length > HISTORY) undoStack.shift();
    redoStack.length = 0;
    changed();
  }
  function undo() {
    if (undoStack.length === 0) return;
    redoStack.push(snapshot());
    restore(undoStack.pop());
    changed();
  }
  function redo() {
    if (redoStack.length === 0) return;
    undoStack.push(snapshot());
    restore(redoStack.pop());
    changed();
  }

  // ---- Preview -----------------------------------------------------------------

  function preview() {
    const t0 = performance.now();
    const ok = withStrings([JSON.stringify(doc), 'description'], (j, f) => module._designer_preview(j, f, curWindow().nr));
    designer.previewMs = performance.now() - t0;
    designer.previewMaxMs = Math.max(designer.previewMaxMs, designer.previewMs);
    designer.error = ok ? '' : text(module._designer_error());
    ui.error.textContent = designer.error;
    const ptr = module._designer_screen();
    image.data.set(module.HEAPU8.subarray(ptr, ptr + W * H * 4));
    sctx.putImageData(image, 0, 0);
    designer.previews++;
    ui.status.textContent = 'preview ' + designer.previewMs.toFixed(1) + ' ms';
    return ok;
  }

  function changed() {
    preview();
    drawOverlay();
    buildWindowList();
    buildPanel();
    ui.undo.disabled = undoStack.length === 0;
    ui.redo.disabled = redoStack.length === 0;
    ui.del.disabled = selected < 0 && curWindow().kind !== 'child';
  }

  // ---- Overlay -------------------------------------------------------------------

  let dragRect = null;  // the rectangle being placed, screen pixels

  function strokeRect(r, colour, dash) {
    octx.save();
    octx.strokeStyle = colour;
    octx.setLineDash(dash || []);
    octx.lineWidth = 1;
    octx.strokeRect(r.x * SCALE + 0.5, r.y * SCALE + 0.5, r.w * SCALE - 1, r.h * SCALE - 1);
    octx.restore();
  }

  function handles(r, t) {
    if (isPoint(t)) return [];
    const pts = [[r.x + r.w, r.y + r.h, 'se']];
    if (!isSquare(t)) pts.push([r.x + r.w, r.y + r.h / 2, 'e'], [r.x + r.w / 2, r.y + r.h, 's']);
    pts.push([r.x, r.y, 'nw']);
    return pts;
  }

  function drawOverlay() {
    octx.clearRect(0, 0, overlay.width, overlay.height);
    const w = curWindow();
    if (w.kind === 'child') strokeRect(winRect(w), '#08f', [4, 3]);
    w.widgets.forEach((wd, i) => { if (i !== selected) strokeRect(widgetRect(wd, w), 'rgba(0,120,255,0.35)', [2, 2]); });
    if (selected >= 0) {
      const wd = w.widgets[selected];
      const r = widgetRect(wd, w);
      strokeRect(r, '#f0f');
      octx.fillStyle = '#f0f';
      for (const [x, y] of handles(r, typeOf(wd.type))) {
        octx.fillRect((x - HANDLE) * SCALE, (y - HANDLE) * SCALE, HANDLE * 2 * SCALE, HANDLE * 2 * SCALE);
      }
    } else if (w.kind === 'child') {
      octx.fillStyle = '#08f';
      const r = winRect(w);
      for (const [x, y] of [[r.x + r.w, r.y + r.h], [r.x, r.y]]) {
        octx.fillRect((x - HANDLE) * SCALE, (y - HANDLE) * SCALE, HANDLE * 2 * SCALE, HANDLE * 2 * SCALE);
      }
    }
    if (dragRect) strokeRect(dragRect, '#0a0', [3, 2]);
  }

  // ---- The mouse on the overlay -------------------------------------------------------

  function pointOf(ev) {
    const r = overlay.getBoundingClientRect();
    return { x: (ev.clientX - r.left) * W / r.width, y: (ev.clientY - r.top) * H / r.height };
  }
  const inside = (p, r, pad) => p.x >= r.x - pad && p.x <= r.x + r.w + pad && p.y >= r.y - pad && p.y <= r.y + r.h + pad;
  const near = (p, x, y) => Math.abs(p.x - x) <= HANDLE + 1 && Math.abs(p.y - y) <= HANDLE + 1;

  let drag = null;  // {mode, start, before, orig}

  function hitWidget(p) {
    const w = curWindow();
    for (let i = w.widgets.length - 1; i >= 0; i--) {
      if (inside(p, widgetRect(w.widgets[i], w), 0)) return i;
    }
    return -1;
  }

  function hitHandle(p) {
    const w = curWindow();
    if (selected >= 0) {
      const wd = w.widgets[selected];
      const h = handles(widgetRect(wd, w), typeOf(wd.type)).find(([x, y]) => near(p, x, y));
      return h ? h[2] : null;
    }
    if (w.kind === 'child') {
      const r = winRect(w);
      if (near(p, r.x + r.w, r.y + r.h)) return 'win-se';
      if (near(p, r.x, r.y)) return 'win-nw';
    }
    return null;
  }

  overlay.addEventListener('pointerdown', (ev) => {
    if (ev.button !== 0 || module === null) return;
    overlay.setPointerCapture(ev.pointerId);
    ev.preventDefault();
    const p = pointOf(ev);
    const w = curWindow();
    if (armed) {
      const o = origin(w);
      const r = winRect(w);
      const sx = Math.max(r.x, Math.min(r.x + r.w, o.x + snap(p.x - o.x)));
      const sy = Math.max(r.y, Math.min(r.y + r.h, o.y + snap(p.y - o.y)));
      drag = { mode: 'place', start: { x: sx, y: sy } };
      dragRect = { x: sx, y: sy, w: 0, h: 0 };
      return;
    }
    const handle = hitHandle(p);
    const before = snapshot();
    if (handle) {
      const target = handle.startsWith('win') ? w : w.widgets[selected];
      drag = { mode: handle, start: p, before, orig: JSON.parse(JSON.stringify(target)) };
      return;
    }
    const i = hitWidget(p);
    if (i >= 0) {
      selected = i;
      drag = { mode: 'move', start: p, before, orig: JSON.parse(JSON.stringify(w.widgets[i])) };
    } else if (w.kind === 'child' && inside(p, winRect(w), 0)) {
      selected = -1;
      drag = { mode: 'win-move', start: p, before, orig: JSON.parse(JSON.stringify(w)) };
    } else {
      selected = -1;
      drag = null;
    }
    drawOverlay();
    buildPanel();
  });

  overlay.addEventListener('pointermove', (ev) => {
    if (!drag) return;
    const p = pointOf(ev);
    const w = curWindow();
    if (drag.mode === 'place') {
      const o = origin(w);
      const r = winRect(w);
      const ex = Math.max(r.x, Math.min(r.x + r.w, o.x + snap(p.x - o.x)));
      const ey = Math.max(r.y, Math.min(r.y + r.h, o.y + snap(p.y - o.y)));
      dragRect = { x: Math.min(drag.start.x, ex), y: Math.min(drag.start.y, ey),
                   w: Math.abs(ex - drag.start.x), h: Math.abs(ey - drag.start.y) };
      drawOverlay();
      return;
    }
    const dx = snap(p.x - drag.start.x), dy = snap(p.y - drag.start.y);
    const o = drag.orig;
    if (drag.mode.startsWith('win')) {
      if (drag.mode === 'win-move') { w.x = o.x + dx; w.y = o.y + dy; }
      if (drag.mode === 'win-se') { w.w = o.w + dx; w.h = o.h + dy; }
      if (drag.mode === 'win-nw') { w.x = o.x + dx; w.y = o.y + dy; w.w = o.w - dx; w.h = o.h - dy; }
      fitChild(w);
    } else {
      const wd = w.widgets[selected];
      const t = typeOf(wd.type);
      if (drag.mode === 'move') { wd.x = o.x + dx; wd.y = o.y + dy; }
      if (isSquare(t)) {
        if (drag.mode === 'se') wd.size = o.size + Math.max(dx, dy);
        if (drag.mode === 'nw') { const d = Math.min(dx, dy); wd.x = o.x + d; wd.y = o.y + d; wd.size = o.size - d; }
      } else {
        if (drag.mode === 'se' || drag.mode === 'e') wd.w = o.w + dx;
        if (drag.mode === 'se' || drag.mode === 's') wd.h = o.h + dy;
        if (drag.mode === 'nw') { wd.x = o.x + dx; wd.y = o.y + dy; wd.w = o.w - dx; wd.h = o.h - dy; }
      }
      fitWidget(wd, w);
    }
    preview();
    drawOverlay();
  });

  function finishDrag() {
    if (!drag) return;
    const d = drag;
    drag = null;
    if (d.mode === 'place') {
      const r = dragRect;
      dragRect = null;
      placeWidget(armed, r);
      return;
    }
    if (snapshot() !== d.before) {
      undoStack.push(d.before);
      redoStack.length = 0;
    }
    changed();
  }
  overlay.addEventListener('pointerup', finishDrag);
  overlay.addEventListener('pointercancel', finishDrag);

  // ---- Widgets and windows ---------------------------------------------------------

  function uniqueName(stem) {
    const used = new Set();
    doc.windows.forEach((w) => { used.add(w.name); w.widgets.forEach((wd) => used.add(wd.name)); });
    for (let n = 1; ; n++) {
      const name = stem + '_' + n;
      if (!used.has(name)) return name;
    }
  }

  // A new widget of type `t` in the rectangle `r` (screen pixels); a click
  // without a drag takes the type's default size.
  function placeWidget(t, r) {
    edit(() => {
      const w = curWindow();
      const o = origin(w);
      const wd = { type: t.name, name: uniqueName(t.name), x: r.x - o.x, y: r.y - o.y };
      const small = r.w < t.min[0] && r.h < t.min[1];
      if (isSquare(t)) wd.size = small ? t.def[0] : Math.min(r.w, r.h);
      else if (!isPoint(t)) { wd.w = small ? t.def[0] : r.w; wd.h = small ? t.def[1] : r.h; }
      for (const a of t.content) wd[a.name] = contentValue(a);
      wd.set = {};
      fitWidget(wd, w);
      w.widgets.push(wd);
      selected = w.widgets.length - 1;
    });
    arm(null);
  }

  // Keeps a child window on the screen and at least 5 x 5, and its widgets inside it.
  function fitChild(w) {
    w.x = Math.max(0, Math.min(w.x, W - 5));
    w.y = Math.max(0, Math.min(w.y, H - 5));
    w.w = Math.max(5, Math.min(w.w, W - w.x));
    w.h = Math.max(5, Math.min(w.h, H - w.y));
    w.widgets.forEach((wd) => fitWidget(wd, w));
  }

  function addChild() {
    edit(() => {
      const used = new Set(doc.windows.map((w) => w.nr));
      let nr = 10;
      while (used.has(nr)) nr++;
      doc.windows.push({ kind: 'child', nr, name: 'ChildWindow_' + nr, x: 20, y: 20, w: 200, h: 200, set: {}, widgets: [] });
      win = doc.windows.length - 1;
      selected = -1;
    });
  }

  function deleteSelected() {
    edit(() => {
      if (selected >= 0) {
        curWindow().widgets.splice(selected, 1);
        selected = -1;
      } else if (curWindow().kind === 'child') {
        doc.windows.splice(win, 1);
        win = 0;
      }
    });
  }

  function buildWindowList() {
    ui.window.textContent = '';
    doc.windows.forEach((w, i) => {
      const o = document.createElement('option');
      o.value = String(i);
      o.textContent = w.name + ' (' + w.kind + ' ' + w.nr + ')';
      ui.window.appendChild(o);
    });
    ui.window.value = String(win);
  }

  // ---- Palette --------------------------------------------------------------------------

  function arm(t) {
    armed = t;
    [...ui.palette.children].forEach((b) => b.classList.toggle('armed', t !== null && b.dataset.type === t.name));
  }

  function buildPalette() {
    for (const t of types.types) {
      const b = document.createElement('button');
      b.textContent = t.label || t.name;
      b.dataset.type = t.name;
      b.id = 'palette-' + t.name;
      b.title = 'Drag a rectangle on the screen to place a ' + t.name;
      b.addEventListener('click', () => arm(armed === t ? null : t));
      ui.palette.appendChild(b);
    }
  }

  // ---- Property panel ---------------------------------------------------------------------

  function rgb565ToHex(c) {
    const r = (c >> 11) & 0x1f, g = (c >> 5) & 0x3f, b = c & 0x1f;
    const v = (((r << 3) | (r >> 2)) << 16) | (((g << 2) | (g >> 4)) << 8) | ((b << 3) | (b >> 2));
    return '#' + v.toString(16).padStart(6, '0');
  }
  function hexToRgb565(hex) {
    const v = parseInt(hex.slice(1), 16);
    return (((v >> 19) & 0x1f) << 11) | (((v >> 10) & 0x3f) << 5) | ((v >> 3) & 0x1f);
  }
  const hex4 = (c) => '0x' + (c >>> 0).toString(16).toUpperCase().padStart(4, '0');

  // A colour as a description may write it (a number or "0xRRRR") as a number.
  const colourOf = (v) => (typeof v === 'string' ? parseInt(v, 16) : Number(v)) || 0;

  // How a value of `arg` reads in a one-line field, and back; null for an
  // empty field (the setter left out) or a value that does not parse.
  function textOf(arg, v) {
    if (v === null || v === undefined) return '';
    return arg.kind === 'color' ? hex4(colourOf(v)) : String(v);
  }
  function parseValue(arg, str) {
    const t = str.trim();
    if (t === '') return null;
    if (arg.kind === 'color') return /^(0x[0-9a-f]{1,4}|\d+)$/i.test(t) && Number(t) <= 0xFFFF ? hex4(Number(t)) : null;
    if (arg.kind === 'bool') return t === 'true' ? true : t === 'false' ? false : null;
    if (arg.kind === 'int' || arg.kind === 'float' || arg.kind === 'values') {
      const v = Number(t);
      return Number.isFinite(v) ? v : null;
    }
    return t;
  }

  // One input for one argument: `value` is shown, `put` stores a new value
  // (null: the setter is left out).
  function inputFor(arg, value, put, id, form) {
    const kind = arg.kind;
    if (form === 'each' || kind === 'items') {
      const a = document.createElement('textarea');
      a.id = id;
      a.value = (value || []).join('\n');
      a.placeholder = 'one item a line';
      a.addEventListener('change', () => { const l = a.value.split('\n').filter((x) => x !== ''); put(l.length ? l : null); });
      return a;
    }
    if (form === 'values') {
      const a = document.createElement('textarea');
      a.id = id;
      a.value = (value || []).map((r) => r.join(', ')).join('\n');
      a.placeholder = 'one channel a line: 10, 20, 30';
      a.addEventListener('change', () => {
        const rows = a.value.split('\n').filter((x) => x.trim() !== '').map((r) => r.split(',').map((x) => parseValue(arg, x) ?? 0));
        put(rows.length ? rows : null);
      });
      return a;
    }
    if (form === 'channel') {
      const i = document.createElement('input');
      i.id = id;
      i.value = (value || []).map((v) => textOf(arg, v)).join(', ');
      i.placeholder = 'per channel: ' + textOf(arg, arg.def);
      i.addEventListener('change', () => {
        const l = i.value.split(',').filter((x) => x.trim() !== '').map((x) => parseValue(arg, x) ?? arg.def);
        put(l.length ? l : null);
      });
      return i;
    }
    if (kind === 'color') {
      const wrap = document.createElement('span');
      const pick = document.createElement('input');
      pick.type = 'color';
      pick.id = id + '-pick';
      pick.value = rgb565ToHex(colourOf(value ?? arg.def));
      const hex = document.createElement('input');
      hex.className = 'hex';
      hex.value = textOf(arg, value);
      hex.placeholder = textOf(arg, arg.def);
      hex.id = id;
      pick.addEventListener('change', () => put(hex4(hexToRgb565(pick.value))));
      hex.addEventListener('change', () => {
        const v = parseValue(arg, hex.value);
        if (v !== null || hex.value.trim() === '') put(v); else hex.value = textOf(arg, value);
      });
      wrap.append(pick, hex);
      return wrap;
    }
    if (kind === 'bool') {
      const c = document.createElement('input');
      c.type = 'checkbox';
      c.checked = !!(value ?? arg.def);
      c.id = id;
      c.addEventListener('change', () => put(c.checked));
      return c;
    }
    const choices = kind === 'font' ? types.fonts.map((f) => f.name)
                  : kind === 'picture' ? types.pictures.map((p) => p.name)
                  : kind === 'enum' ? types.enums[arg.enum] : null;
    if (choices) {
      const s = document.createElement('select');
      s.id = id;
      for (const c of (arg.def === null ? [''] : []).concat(choices)) {
        const o = document.createElement('option');
        o.value = c;
        o.textContent = c === '' ? '(none)' : c;
        s.appendChild(o);
      }
      s.value = value ?? arg.def ?? '';
      s.addEventListener('change', () => put(s.value === '' ? null : s.value));
      return s;
    }
    const i = document.createElement('input');
    i.id = id;
    if (kind === 'int' || kind === 'float') {
      i.type = 'number';
      if (arg.min !== undefined) i.min = arg.min;
      if (arg.max !== undefined) i.max = arg.max;
      i.step = kind === 'float' ? 'any' : '1';
    }
    if (kind === 'handler') i.placeholder = 'function name';
    else if (kind === 'text') i.maxLength = arg.max || 255;
    i.value = textOf(arg, value ?? (kind === 'text' || kind === 'handler' ? null : arg.def));
    i.addEventListener('change', () => {
      const v = parseValue(arg, i.value);
      put(kind === 'int' && v !== null ? Math.round(v) : v);
    });
    return i;
  }

  function row(parent, label, inputs) {
    const r = document.createElement('div');
    r.className = 'row';
    const n = document.createElement('span');
    n.className = 'name';
    n.textContent = label;
    r.append(n, ...inputs);
    parent.appendChild(r);
  }

  // An argument's input with its name above it, for setters of several arguments.
  function caption(name, input) {
    const l = document.createElement('label');
    l.className = 'arg';
    const n = document.createElement('span');
    n.textContent = name;
    l.append(n, input);
    return l;
  }

  function fieldset(title) {
    const f = document.createElement('fieldset');
    const l = document.createElement('legend');
    l.textContent = title;
    f.appendChild(l);
    ui.panel.appendChild(f);
    return f;
  }

  // A plain field of a record (name, number, geometry, create arguments).
  function fieldRow(parent, obj, key, arg, after) {
    const input = inputFor(arg, obj[key], (v) => edit(() => {
      if (v === null && arg.kind !== 'text') return;  // a field cannot be left out
      obj[key] = v === null ? '' : v;
      if (after) after();
    }), 'prop-' + key);
    row(parent, key, [input]);
  }

  // The text objects' kind: a string, an integer or a float text; the
  // create arguments start afresh, the place and the setters stay.
  function kindRow(parent, wd, t) {
    const s = document.createElement('select');
    s.id = 'prop-type';
    for (const x of siblings(t)) {
      const o = document.createElement('option');
      o.value = o.textContent = x.name;
      s.appendChild(o);
    }
    s.value = t.name;
    s.addEventListener('change', () => edit(() => {
      for (const a of t.content) delete wd[a.name];
      wd.type = s.value;
      const n = typeOf(wd.type);
      for (const a of n.content) wd[a.name] = contentValue(a);
    }));
    row(parent, 'type', [s]);
  }

  const same = (a, b, arg) => (a === null || b === null || a === undefined || b === undefined ? a === b
                               : arg.kind === 'color' ? colourOf(a) === colourOf(b) : JSON.stringify(a) === JSON.stringify(b));

  // The setters of a record: `setters` from the types table, values in
  // obj.set, which leaves out a setter whose arguments are all at the
  // library's default (or not given).
  function setterRows(parent, obj, setters) {
    for (const s of setters) {
      const stored = obj.set ? obj.set[s.name] : undefined;
      const multi = s.form === 'call' && s.args.length > 1;
      const values = s.args.map((a, k) => (stored === undefined ? null : multi ? stored[k] : stored));
      const inputs = s.args.map((a, k) => inputFor(a, values[k], (v) => edit(() => {
        // The other arguments keep their values, or take their default
        // (a plain value where the library has none).
        const next = values.map((x, j) => (x === null || x === undefined ? contentValue(s.args[j]) : x));
        next[k] = v;
        obj.set = obj.set || {};
        const atDefault = next.every((x, j) => same(x, s.args[j].def, s.args[j]));
        if (v === null || atDefault) delete obj.set[s.name];
        else obj.set[s.name] = multi ? next : next[0];
      }), 'set-' + s.name + (multi ? '-' + k : ''), s.form));
      row(parent, s.name, multi ? inputs.map((input, k) => caption(s.args[k].name, input)) : inputs);
    }
  }

  function buildPanel() {
    ui.panel.textContent = '';
    const w = curWindow();
    if (selected < 0) {
      const f = fieldset((w.kind === 'main' ? 'Main window ' : 'Child window ') + w.nr);
      fieldRow(f, w, 'name', { kind: 'text' });
      fieldRow(f, w, 'nr', { kind: 'int', min: 1, max: 65535 });
      if (w.kind === 'child') {
        for (const k of ['x', 'y', 'w', 'h']) fieldRow(f, w, k, { kind: 'int' }, () => fitChild(w));
      }
      setterRows(f, w, types.window[w.kind]);
      return;
    }
    const wd = w.widgets[selected];
    const t = typeOf(wd.type);
    const f = fieldset(t.name + ' ' + wd.name);
    fieldRow(f, wd, 'name', { kind: 'text' });
    for (const k of t.geometry) fieldRow(f, wd, k, { kind: 'int' }, () => fitWidget(wd, w));
    if (siblings(t).length > 1) kindRow(f, wd, t);
    for (const a of t.content) fieldRow(f, wd, a.name, a);
    setterRows(f, wd, t.setters);
  }

  // ---- Files ------------------------------------------------------------------------------------

  function downloadText(name, content, mime) {
    const a = document.createElement('a');
    a.href = URL.createObjectURL(new Blob([content], { type: mime }));
    a.download = name;
    a.click();
    setTimeout(() => URL.revokeObjectURL(a.href), 10000);
  }

  function stem() { return (ui.stem.value || 'screen').replace(/[^A-Za-z0-9_]/g, '_'); }

  // The builders of the description, or null with kovagen's error shown.
  function generate() {
    const s = stem();
    const ok = withStrings([JSON.stringify(doc), s + '.json', s], (j, f, st) => module._designer_generate(j, f, st));
    if (!ok) {
      designer.error = text(module._designer_error());
      ui.error.textContent = designer.error;
      return null;
    }
    return { source: text(module._designer_source()), header: text(module._designer_header()) };
  }

  // A loaded description replaces the one being edited only when kovagen
  // takes it; otherwise its error, naming the place, is shown and nothing changes.
  function loadText(content, file) {
    let parsed;
    try {
      parsed = JSON.parse(content);
    } catch (e) {
      return showError(file + ': not JSON: ' + e.message);
    }
    const ok = withStrings([content, file, 'check'], (j, f, st) => module._designer_generate(j, f, st));
    if (!ok) return showError(text(module._designer_error()));
    edit(() => {
      doc = normalise(parsed);
      win = 0;
      selected = -1;
    });
    return true;
  }

  function showError(message) {
    designer.error = message;
    ui.error.textContent = message;
    return false;
  }

  // Fills what a description may leave out: empty setter and widget lists.
  function normalise(d) {
    d.windows.forEach((w) => {
      w.set = w.set || {};
      w.widgets = w.widgets || [];
      w.widgets.forEach((wd) => { wd.set = wd.set || {}; });
    });
    return d;
  }

  // ---- Buttons and keys -------------------------------------------------------------------------

  ui.window.addEventListener('change', () => { win = Number(ui.window.value); selected = -1; changed(); });
  ui.addChild.addEventListener('click', addChild);
  ui.undo.addEventListener('click', undo);
  ui.redo.addEventListener('click', redo);
  ui.del.addEventListener('click', deleteSelected);
  ui.save.addEventListener('click', () => downloadText(stem() + '.json', JSON.stringify(doc, null, 2) + '\n', 'application/json'));
  ui.download.addEventListener('click', () => {
    const g = generate();
    if (!g) return;
    downloadText(stem() + '.cpp', g.source, 'text/x-c++src');
    downloadText(stem() + '.h', g.header, 'text/x-c++hdr');
  });
  ui.load.addEventListener('change', async () => {
    const f = ui.load.files[0];
    if (f) loadText(await f.text(), f.name);
    ui.load.value = '';
  });
  document.addEventListener('keydown', (ev) => {
    if (ev.target.closest && ev.target.closest('input, textarea, select')) return;
    const key = ev.key.toLowerCase();
    if ((ev.ctrlKey || ev.metaKey) && key === 'z') { ev.preventDefault(); if (ev.shiftKey) redo(); else undo(); }
    else if ((ev.ctrlKey || ev.metaKey) && key === 'y') { ev.preventDefault(); redo(); }
    else if (ev.key === 'Delete' || ev.key === 'Backspace') { if (selected >= 0) deleteSelected(); }
    else if (ev.key === 'Escape') arm(null);
    else if (ev.key.startsWith('Arrow') && selected >= 0) {
      // The arrow keys move the selected widget by one grid step.
      ev.preventDefault();
      const g = gridStep();
      const d = { ArrowLeft: [-g, 0], ArrowRight: [g, 0], ArrowUp: [0, -g], ArrowDown: [0, g] }[ev.key];
      edit(() => {
        const wd = curWindow().widgets[selected];
        wd.x += d[0];
        wd.y += d[1];
        fitWidget(wd, curWindow());
      });
    }
  });

  // ---- Start ------------------------------------------------------------------------------------

  async function start() {
    module = await window.KovaDesigner({ print: (t) => console.log(t), printErr: (t) => console.warn(t) });
    types = readTypes(JSON.parse(text(module._designer_types())));
    doc = { format: 'kova-screen', version: types.version,
            windows: [{ kind: 'main', nr: 1, name: 'MainWindow_01', set: {}, widgets: [] }] };
    buildPalette();
    changed();
    designer.loadMs = performance.now();
    designer.ready = true;
  }

  start().catch((e) => { ui.status.textContent = String(e); console.error(String(e) + '\n' + e.stack); });
})();
