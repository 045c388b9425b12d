// SPDX-License-Identifier: MIT
// The page's side of the simulated board: loads the chosen program's
// WebAssembly (NAME.js, NAME.wasm), draws its screen into the canvas each
// animation frame, turns mouse and touch events on the canvas into the
// finger, and offers restart, the program's touch script and a PNG of the
// screen. The page's state is also on window.kova for a test driver.
'use strict';

(function () {
  const W = 240, H = 320;
  const canvas = document.getElementById('screen');
  const ctx = canvas.getContext('2d', { willReadFrequently: true });
  const image = ctx.createImageData(W, H);
  const ui = {
    app: document.getElementById('app'),
    restart: document.getElementById('restart'),
    play: document.getElementById('play'),
    save: document.getElementById('save'),
    board: document.getElementById('board'),
    status: document.getElementById('status'),
    saved: document.getElementById('saved'),
  };
  // Finger changes as the board's front end takes them (SIM_CMD_KIND_t).
  const PRESS = 1, MOVE = 2, RELEASE = 3;

  const kova = {
    app: null,          // the program's name
    module: null,       // its emscripten module once it runs
    loadStart: 0,       // performance.now() when the load began
    firstScreenMs: -1,  // wall ms from the load to the first screen drawn and settled on the board
    frames: 0,
    maxGapMs: 0,        // the longest wall time between two frames since resetGaps()
    lastFrame: 0,
    saves: [],          // screens the script saved: {name, url}
    resetGaps() { this.maxGapMs = 0; this.lastFrame = 0; },
    settled() { return this.module !== null && this.module._web_settled() === 1; },
    boardMs() { return this.module !== null ? this.module._web_board_ms() : 0; },
    window() { return this.module !== null ? this.module._web_window() : 0; },
  };
  window.kova = kova;

  const scripts = {};  // program name -> its factory, once loaded

  function loadFactory(name) {
    if (scripts[name]) return Promise.resolve(scripts[name]);
    return new Promise((resolve, reject) => {
      const tag = document.createElement('script');
      tag.src = name + '.js';
      tag.onload = () => { scripts[name] = window.KovaWebApp; resolve(scripts[name]); };
      tag.onerror = () => reject(new Error('cannot load ' + tag.src));
      document.head.appendChild(tag);
    });
  }

  let generation = 0;  // a restart leaves the frames of the old program

  async function start(name, args) {
    const mine = ++generation;
    kova.module = null;
    kova.app = name;
    // The first load counts from the page's navigation (performance.now()'s origin).
    kova.loadStart = generation === 1 ? 0 : performance.now();
    kova.firstScreenMs = -1;
    kova.saves = [];
    kova.resetGaps();
    ui.saved.textContent = '';
    ui.status.textContent = 'loading ' + name;
    const factory = await loadFactory(name);
    const module = await factory({
      arguments: args,
      print: (t) => console.log(t),
      printErr: (t) => console.warn(t),
      // The board leaves main at its main loop's first pass, with the
      // runtime alive (or halts): not an error.
      onAbort: (what) => { ui.status.textContent = 'aborted: ' + what; },
    });
    if (mine !== generation) return;
    kova.module = module;
    const speed = Number(new URLSearchParams(location.search).get('speed'));
    if (speed > 1) module._web_set_speed(speed);
    const script = module.UTF8ToString(module._web_script_name());
    ui.play.textContent = name === 'demo' ? 'Play the tour' : 'Play ' + (script || 'script');
    ui.play.disabled = script === '';
    ui.board.textContent = 'Board configuration: ' + module.UTF8ToString(module._web_board());
    ui.status.textContent = '';
    requestAnimationFrame((t) => frame(mine, t));
  }

  function draw(module, ptr) {
    image.data.set(module.HEAPU8.subarray(ptr, ptr + W * H * 4));
    ctx.putImageData(image, 0, 0);
  }

  let shownSaves = 0;

  function collectSave(module) {
    const n = module._web_saves();
    if (n === shownSaves) return;
    shownSaves = n;
    const name = module.UTF8ToString(module._web_save_name());
    const snap = document.createElement('canvas');
    snap.width = W;
    snap.height = H;
    const sctx = snap.getContext('2d');
    const data = sctx.createImageData(W, H);
    const ptr = module._web_save_screen();
    data.data.set(module.HEAPU8.subarray(ptr, ptr + W * H * 4));
    sctx.putImageData(data, 0, 0);
    snap.toBlob((blob) => {
      const a = document.createElement('a');
      a.href = URL.createObjectURL(blob);
      a.download = name;
      a.textContent = name;
      ui.saved.appendChild(a);
      kova.saves.push({ name: name, url: a.href });
    }, 'image/png');
  }

  function frame(mine, now) {
    if (mine !== generation) return;
    const module = kova.module;
    if (kova.lastFrame > 0) kova.maxGapMs = Math.max(kova.maxGapMs, now - kova.lastFrame);
    kova.lastFrame = now;
    kova.frames++;
    try {
      module._web_frame();
    } catch (e) {
      if (e !== 'unwind') throw e;  // the board halted
    }
    draw(module, module._web_screen());
    if (kova.firstScreenMs < 0 && module._web_settled() === 1 && module._web_board_ms() > 0) {
      kova.firstScreenMs = performance.now() - kova.loadStart;
    }
    collectSave(module);
    const status = module.UTF8ToString(module._web_status());
    if (status !== '') ui.status.textContent = status;
    requestAnimationFrame((t) => frame(mine, t));
  }

  // ---- The finger ---------------------------------------------------------------

  function pixel(ev) {
    // The canvas's content box, inside its border.
    const r = canvas.getBoundingClientRect();
    const x = Math.floor((ev.clientX - r.left - canvas.clientLeft) * W / canvas.clientWidth);
    const y = Math.floor((ev.clientY - r.top - canvas.clientTop) * H / canvas.clientHeight);
    return [Math.min(Math.max(x, 0), W - 1), Math.min(Math.max(y, 0), H - 1)];
  }

  let down = false;
  function finger(kind, ev) {
    if (kova.module === null) return;
    const [x, y] = kind === RELEASE ? [0, 0] : pixel(ev);
    kova.module._web_input(kind, x, y);
  }

  // Pointer events cover the mouse, a pen and a finger alike; the capture
  // keeps the finger on the screen's edge when it slides off the canvas.
  canvas.addEventListener('pointerdown', (ev) => {
    if (ev.button !== 0 || down) return;
    down = true;
    canvas.setPointerCapture(ev.pointerId);
    finger(PRESS, ev);
    ev.preventDefault();
  });
  canvas.addEventListener('pointermove', (ev) => { if (down) finger(MOVE, ev); });
  const lift = (ev) => { if (!down) return; down = false; finger(RELEASE, ev); };
  canvas.addEventListener('pointerup', lift);
  canvas.addEventListener('pointercancel', lift);

  // ---- Buttons ------------------------------------------------------------------

  function chosen() {
    return ui.app.value;
  }
  ui.app.addEventListener('change', () => start(chosen(), []));
  ui.restart.addEventListener('click', () => start(chosen(), []));
  ui.play.addEventListener('click', () => start(chosen(), ['script']));
  ui.save.addEventListener('click', () => {
    canvas.toBlob((blob) => {
      const a = document.createElement('a');
      a.href = URL.createObjectURL(blob);
      a.download = 'kova_' + (kova.app || 'screen') + '_' + Math.round(kova.boardMs()) + 'ms.png';
      a.click();
      setTimeout(() => URL.revokeObjectURL(a.href), 10000);
    }, 'image/png');
  });

  const wanted = new URLSearchParams(location.search).get('app');
  if (wanted && [...ui.app.options].some((o) => o.value === wanted)) ui.app.value = wanted;
  start(chosen(), []).catch((e) => { ui.status.textContent = String(e); });
})();
