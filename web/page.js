// The page around VESTREL: loads the data file into the program's file system, shows the
// program's screen on the canvas, hands it the keys, plays the speaker, shows printouts as
// printed and the end of a session. The program reaches it through Module.page.
'use strict';

(function () {
  const WIDTH = 640;
  const HEIGHT = 480;
  const stage = document.getElementById('stage');
  const canvas = document.getElementById('screen');
  const context = canvas.getContext('2d', { alpha: false });
  const loading = document.getElementById('loading');
  const ending = document.getElementById('ending');
  const printout = document.getElementById('printout');
  const output = [];
  const errors = [];
  let image = null;
  let ended = false;

  // What the browser test and the benchmarks read; nothing in the page depends on it.
  const stats = { firstPaint: null, firstPicture: null, paints: [], keys: [], waits: 0, tones: [] };

  // Scaled by the largest whole factor that fits (in device pixels), letterboxed on black;
  // a window smaller than the screen shrinks it to fit.
  function fit() {
    const ratio = window.devicePixelRatio || 1;
    const width = stage.clientWidth;
    const height = stage.clientHeight;
    const factor = Math.floor(Math.min((width * ratio) / WIDTH, (height * ratio) / HEIGHT));
    const cssWidth = factor >= 1 ? (WIDTH * factor) / ratio : Math.min(width, (height * WIDTH) / HEIGHT);
    canvas.style.width = cssWidth + 'px';
    canvas.style.height = (cssWidth * HEIGHT) / WIDTH + 'px';
  }
  window.addEventListener('resize', fit);
  fit();

  // In full screen Esc would leave it, and the program needs Esc; where the browser can, Esc
  // goes to the program then, and holding it down leaves full screen.
  document.addEventListener('fullscreenchange', () => {
    fit();
    if (!navigator.keyboard || !navigator.keyboard.lock) return;
    if (document.fullscreenElement) navigator.keyboard.lock(['Escape']).catch(() => {});
    else navigator.keyboard.unlock();
  });

  function toggleFullScreen() {
    if (document.fullscreenElement) document.exitFullscreen();
    else if (stage.requestFullscreen) stage.requestFullscreen().catch(() => {});
  }
  document.getElementById('fullscreen').addEventListener('click', (event) => {
    toggleFullScreen();
    event.currentTarget.blur();
  });

  // The speaker: a square wave, the audio context made at the first key (browsers allow
  // sound only after the user did something) and suspended after two silent seconds, so an
  // idle page runs no audio.
  const speaker = { context: null, oscillator: null, gain: null, sleep: null };
  function wakeSpeaker() {
    if (!speaker.context && window.AudioContext) {
      speaker.context = new AudioContext();
      speaker.oscillator = speaker.context.createOscillator();
      speaker.oscillator.type = 'square';
      speaker.gain = speaker.context.createGain();
      speaker.gain.gain.value = 0;
      speaker.oscillator.connect(speaker.gain).connect(speaker.context.destination);
      speaker.oscillator.start();
      speaker.context.suspend();
    }
  }
  function tone(hz) {
    if (!speaker.context) return;
    if (stats.tones.length < 1000) stats.tones.push(hz);
    const now = speaker.context.currentTime;
    clearTimeout(speaker.sleep);
    if (hz > 0) {
      speaker.oscillator.frequency.setValueAtTime(hz, now);
      speaker.gain.gain.setValueAtTime(0.06, now);
      speaker.context.resume();
    } else {
      speaker.gain.gain.setValueAtTime(0, now);
      speaker.sleep = setTimeout(() => speaker.context.suspend(), 2000);
    }
  }

  // The rows first..last-1 changed; only they are put on the canvas.
  function paint(rgba, width, first, last) {
    if (!image) image = new ImageData(WIDTH, HEIGHT);
    image.data.set(rgba, first * width * 4);
    context.putImageData(image, 0, 0, 0, first, width, last - first);
    const now = performance.now();
    if (stats.firstPaint === null) {
      stats.firstPaint = now;
      loading.hidden = true;
    }
    if (stats.firstPicture === null) {
      for (let i = 0; i < rgba.length; i += 4) {
        if (rgba[i] | rgba[i + 1] | rgba[i + 2]) {
          stats.firstPicture = now;
          break;
        }
      }
    }
    if (stats.paints.length < 10000) stats.paints.push(now);
  }

  // Printouts: each as A4 sheets, a page at every form feed, with a link that saves it as a
  // UTF-8 text file named like the desktop's printouts, by date and time.
  function fileName(date) {
    const two = (n) => String(n).padStart(2, '0');
    return 'vestrel-' + date.getFullYear() + '-' + two(date.getMonth() + 1) + '-' + two(date.getDate()) + '-' +
      two(date.getHours()) + two(date.getMinutes()) + two(date.getSeconds());
  }
  const taken = new Set();
  function showPrintout(text) {
    const pages = text.split('\f');
    if (pages.length > 1 && pages[pages.length - 1].replace(/\n/g, '') === '') pages.pop();
    const sheets = document.getElementById('sheets');
    for (const page of pages) {
      const sheet = document.createElement('pre');
      sheet.className = 'sheet';
      sheet.textContent = page;
      sheets.appendChild(sheet);
    }
    const base = fileName(new Date());
    let name = base;
    for (let n = 2; taken.has(name); ++n) name = base + '-' + n;
    taken.add(name);
    const save = document.createElement('a');
    save.href = URL.createObjectURL(new Blob([text], { type: 'text/plain;charset=utf-8' }));
    save.download = name + '.txt';
    save.textContent = document.getElementById('saves').childElementCount ? 'Weiteren Ausdruck speichern' : 'Als Textdatei speichern';
    save.className = 'save';
    document.getElementById('saves').appendChild(save);
    const opening = printout.hidden;
    printout.hidden = false;
    if (opening) setTimeout(() => window.print(), 100);
  }
  function closePrintout() {
    printout.hidden = true;
    for (const link of document.querySelectorAll('#saves a')) URL.revokeObjectURL(link.href);
    document.getElementById('sheets').replaceChildren();
    document.getElementById('saves').replaceChildren();
  }
  document.getElementById('print').addEventListener('click', () => window.print());
  document.getElementById('close-printout').addEventListener('click', closePrintout);

  function keyForProgram(key, ctrl, alt) {
    const bytes = new TextEncoder().encode(key);
    if (bytes.length > 30) return false;
    const text = Module._malloc(bytes.length + 1);
    Module.HEAPU8.set(bytes, text);
    Module.HEAPU8[text + bytes.length] = 0;
    const result = Module._vestrel_key(text, ctrl ? 1 : 0, alt ? 1 : 0);
    Module._free(text);
    return result !== 0;
  }

  document.addEventListener('keydown', (event) => {
    wakeSpeaker();
    if (!printout.hidden) {
      if (event.key === 'Escape') {
        closePrintout();
        event.preventDefault();
      }
      return;
    }
    if (event.key === 'F11') {
      toggleFullScreen();
      event.preventDefault();
      return;
    }
    if (ended || !Module.calledRun || event.isComposing) return;
    if (stats.keys.length < 10000) stats.keys.push(event.timeStamp);
    if (keyForProgram(event.key, event.ctrlKey, event.altKey)) event.preventDefault();
  });

  // After J the farewell lines stand where the picture was; a run-time error the same way.
  function showEnding(lines) {
    if (ended) return;
    ended = true;
    tone(0);
    canvas.hidden = true;
    loading.hidden = true;
    document.getElementById('ending-text').textContent = lines.join('\n').replace(/^\n+/, '');
    ending.hidden = false;
    document.getElementById('restart').focus();
  }
  document.getElementById('restart').addEventListener('click', () => location.reload());

  window.Module = {
    page: {
      paint: paint,
      tone: tone,
      printout: showPrintout,
      waitingForKey: () => {
        stats.waits += 1;
      },
      refreshMs: () => 1000 / 60,
      stats: stats,
    },
    print: (line) => output.push(line),
    printErr: (line) => {
      errors.push(line);
      console.warn(line);
    },
    onExit: (code) => showEnding(code === 0 ? output : errors.length ? errors : ['VESTREL endete mit dem Code ' + code + '.']),
    onAbort: (what) => showEnding(errors.length ? errors : ['Runtime error: ' + what]),
    preRun: [
      () => {
        // The data file, loaded by the page before the program starts; without it the
        // program reports run-time error 2 as it would on the desktop.
        Module.addRunDependency('vestrel.obj');
        fetch('vestrel.obj')
          .then((response) => (response.ok ? response.arrayBuffer() : Promise.reject(new Error(response.status))))
          .then((data) => Module.FS.writeFile('/vestrel.obj', new Uint8Array(data)))
          .catch((error) => console.warn('vestrel.obj: ' + error.message))
          .finally(() => Module.removeRunDependency('vestrel.obj'));
      },
    ],
  };

  // The service worker keeps the site for visits without a network. It comes once the program
  // runs, so its copies of the big files come from the browser's cache, not from the server.
  Module.onRuntimeInitialized = () => {
    if ('serviceWorker' in navigator) navigator.serviceWorker.register('sw.js').catch(() => {});
  };
})();
