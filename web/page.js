// The page around VESTREL: loads the program and its data file (both at once, with a
// progress bar), shows the program's screen on the canvas, hands it the keys while the canvas
// has the focus, the pointer and its action bar's presses, opens the on-screen keyboard while
// it waits for text, plays the speaker, shows printouts as printed and the end of a session,
// in the page's edition when the page itself fails, and asks before a reading is left. The program
// reaches it through Module.page.
'use strict';

(function () {
  const edition = window.VestrelEdition || { lang: 'de', words: (german) => german };
  const words = edition.words;
  const WIDTH = 640;
  const HEIGHT = 480;
  const stage = document.getElementById('stage');
  const picture = document.getElementById('picture');
  const canvas = document.getElementById('screen');
  const context = canvas.getContext('2d', { alpha: false });
  const loading = document.getElementById('loading');
  const ending = document.getElementById('ending');
  const printout = document.getElementById('printout');
  const output = [];
  const errors = [];
  let image = null;
  let ended = false;
  // Whether leaving now would lose the reading (the program says so), and whether the page
  // is leaving on purpose (a new version started by its button).
  let workAtStake = false;
  let leaving = false;

  // What the browser test and the benchmarks read; nothing in the page depends on it.
  const stats = { firstPaint: null, firstPicture: null, paints: [], keys: [], taps: [], waits: 0, tones: [] };

  // The picture fills what the action bar leaves as far as 4:3 allows, letterboxed on black,
  // its pixels crisp: by a whole factor (in device pixels) where that fills at least 90 % of
  // the width or the height, else by the largest fraction that fits.
  function fit() {
    const ratio = window.devicePixelRatio || 1;
    const width = picture.clientWidth;
    const height = picture.clientHeight;
    const fraction = Math.min(width / WIDTH, height / HEIGHT);
    const whole = Math.floor(fraction * ratio);
    const fills = whole >= 1 && (WIDTH * whole >= 0.9 * width * ratio || HEIGHT * whole >= 0.9 * height * ratio);
    const cssWidth = fills ? (WIDTH * whole) / ratio : WIDTH * fraction;
    canvas.style.width = cssWidth + 'px';
    canvas.style.height = (cssWidth * HEIGHT) / WIDTH + 'px';
  }
  window.addEventListener('resize', fit);
  // The room changes without the window too, and a moment after it: the bar takes another row
  // of actions, or the layout of a turned phone settles after its resize event.
  if (typeof ResizeObserver === 'function') new ResizeObserver(fit).observe(picture);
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
    canvas.focus();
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
    if (stats.firstPaint === null) stats.firstPaint = now;
    // The loading line and its bar stay until the title's first frame, not the black before it.
    if (stats.firstPicture === null) {
      for (let i = 0; i < rgba.length; i += 4) {
        if (rgba[i] | rgba[i + 1] | rgba[i + 2]) {
          stats.firstPicture = now;
          loading.hidden = true;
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
    save.textContent = document.getElementById('saves').childElementCount
      ? words('Weiteren Ausdruck speichern', 'Save another printout')
      : words('Als Textdatei speichern', 'Save as a text file');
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

  // Text for the program, as its own key events would bring it; false where it refuses it.
  function textForProgram(text) {
    for (const character of text) keyForProgram(character, false, false);
  }

  // The pointer's primary button (mouse, finger, pen) at the picture's pixel under it.
  function pointerAt(event, pressed) {
    if (!event.isPrimary || (pressed && event.button !== 0) || ended || !Module.calledRun) return;
    const box = canvas.getBoundingClientRect();
    const x = Math.floor(((event.clientX - box.left) * WIDTH) / box.width);
    const y = Math.floor(((event.clientY - box.top) * HEIGHT) / box.height);
    if (x < 0 || x >= WIDTH || y < 0 || y >= HEIGHT) return;
    Module._vestrel_pointer(pressed ? 1 : 0, x, y);
  }
  canvas.addEventListener('pointerdown', (event) => {
    wakeSpeaker();
    event.preventDefault();
    if (stats.taps.length < 10000) stats.taps.push(event.timeStamp);
    pointerAt(event, true);
    // A tap while the program waits for text opens the on-screen keyboard, which only a
    // user's gesture may do.
    if (typingWanted && event.pointerType !== 'mouse') typing.focus({ preventScroll: true });
  });
  canvas.addEventListener('pointerup', (event) => pointerAt(event, false));

  // While the line editor waits on a touch device the text input has the focus, so that the
  // device opens its keyboard (a tap on the picture opens it again, iOS opening it only for a
  // tap); a keyboard's keys reach the program without it, and a focused field would cost a
  // frame for each blink of its hidden caret. What is inserted into it (a composition when
  // it ends, so that an umlaut or ß arrives as one character) goes to the program and the
  // field is emptied again, down to one blank: a Backspace on an empty field would reach no
  // one.
  const typing = document.getElementById('typing');
  const SENTINEL = ' ';
  let typingWanted = false;
  let lastPointer = matchMedia('(pointer: coarse)').matches ? 'touch' : 'mouse';
  document.addEventListener('pointerdown', (event) => {
    lastPointer = event.pointerType;
  }, true);
  function resetTyping() {
    typing.value = SENTINEL;
    typing.setSelectionRange(SENTINEL.length, SENTINEL.length);
  }
  function flushTyping() {
    const value = typing.value;
    if (value.length < SENTINEL.length) keyForProgram('Backspace', false, false);
    else if (value.startsWith(SENTINEL)) textForProgram(value.slice(SENTINEL.length));
    else textForProgram(value);
    resetTyping();
  }
  typing.addEventListener('input', (event) => {
    if (!event.isComposing) flushTyping();
  });
  typing.addEventListener('compositionend', flushTyping);
  function textEntry(active) {
    typingWanted = active;
    if (active) {
      resetTyping();
      if (lastPointer === 'touch' || lastPointer === 'pen') typing.focus({ preventScroll: true });
    } else if (document.activeElement === typing) {
      typing.blur();
    }
  }

  // The action bar: the keys of the screen on view, each a button naming its key (data-key),
  // greyed where it does nothing now. A press by mouse or finger gives the focus back, so
  // that the next blank typed is the program's, not the button's.
  const actions = document.getElementById('actions');
  let shownActions = '';
  function showActions(lines) {
    const list = lines.split('\n').filter((line) => line).map((line) => line.split('\t'));
    const names = list.map(([key, label]) => key + '\t' + label).join('\n');
    if (names !== shownActions) {
      shownActions = names;
      actions.replaceChildren(...list.map(([key, label]) => {
        const button = document.createElement('button');
        button.type = 'button';
        button.dataset.key = key;
        const text = document.createElement('span');
        text.textContent = label;
        const name = document.createElement('kbd');
        name.textContent = key;
        button.append(text, name);
        return button;
      }));
      fit();
    }
    list.forEach(([, , applies], i) => actions.children[i].setAttribute('aria-disabled', applies === '1' ? 'false' : 'true'));
  }
  actions.addEventListener('click', (event) => {
    const button = event.target.closest('button[data-key]');
    if (!button || ended || !Module.calledRun) return;
    wakeSpeaker();
    const bytes = new TextEncoder().encode(button.dataset.key);
    const text = Module._malloc(bytes.length + 1);
    Module.HEAPU8.set(bytes, text);
    Module.HEAPU8[text + bytes.length] = 0;
    Module._vestrel_action(text);
    Module._free(text);
    if (event.detail > 0) button.blur();
  });

  document.addEventListener('keydown', (event) => {
    wakeSpeaker();
    // Tab moves through the page's controls (the program has no use for it); Enter and the
    // blank on a focused button or link are the control's, and Esc there gives the focus back
    // to the canvas.
    if (event.key === 'Tab' && !event.ctrlKey && !event.altKey) return;
    const control = event.target.closest && event.target.closest('button, a');
    if (control && (event.key === 'Enter' || event.key === ' ')) return;
    if (control && event.key === 'Escape' && printout.hidden) {
      canvas.focus();
      event.preventDefault();
      return;
    }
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

  // After J the farewell lines stand where the picture was; a run-time error the same way,
  // under a heading in the page's words, its lines as the program wrote them; a failure of the page
  // itself as a heading and its reason.
  function showEnding(lines, heading, reason) {
    if (ended) return;
    ended = true;
    tone(0);
    textEntry(false);
    showActions('');
    canvas.hidden = true;
    loading.hidden = true;
    const title = document.getElementById('ending-heading');
    title.textContent = heading || '';
    title.hidden = !heading;
    const why = document.getElementById('ending-reason');
    why.textContent = reason || '';
    why.hidden = !reason;
    const text = document.getElementById('ending-text');
    text.textContent = lines.join('\n').replace(/^\n+/, '');
    text.hidden = text.textContent === '';
    ending.hidden = false;
    document.getElementById('restart').focus();
  }
  const ERROR_HEADING = words('VESTREL wurde wegen eines Fehlers beendet.', 'VESTREL ended because of an error.');
  const CANNOT_START = words('VESTREL kann nicht starten.', 'VESTREL cannot start.');
  function cannotStart(reason) {
    showEnding([], CANNOT_START, reason);
  }

  window.addEventListener('beforeunload', (event) => {
    if (!workAtStake || ended || leaving) return;
    event.preventDefault();
    event.returnValue = '';
  });

  // The program and its data file are fetched at once, as the page starts (its preload links
  // have asked for them already); the bar counts the bytes of both.
  const progress = document.getElementById('progress');
  const expectedBytes = Number(progress.dataset.bytes) || 0;
  let receivedBytes = 0;
  function received(bytes) {
    receivedBytes += bytes;
    if (expectedBytes > 0) progress.value = Math.min(receivedBytes, expectedBytes);
  }
  // Why a file could not be had, in the page's words.
  function missing(file, what) {
    return new Error(words(`Die Datei ${file} ${what[0]}.`, `The file ${file} ${what[1]}.`));
  }
  async function download(file) {
    let response;
    try {
      response = await fetch(file);
    } catch {
      throw missing(file, ['konnte nicht geladen werden; besteht eine Verbindung zum Netz', 'could not be loaded; is there a connection to the network']);
    }
    if (response.status === 404) throw missing(file, ['fehlt auf dem Server', 'is missing on the server']);
    if (!response.ok) {
      throw missing(file, [`kam nicht an (der Server antwortete ${response.status})`, `did not arrive (the server answered ${response.status})`]);
    }
    const chunks = [];
    let length = 0;
    try {
      const reader = response.body.getReader();
      for (;;) {
        const { done, value } = await reader.read();
        if (done) break;
        chunks.push(value);
        length += value.length;
        received(value.length);
      }
    } catch {
      throw missing(file, ['kam nur zum Teil an; besteht eine Verbindung zum Netz', 'arrived only in part; is there a connection to the network']);
    }
    const bytes = new Uint8Array(length);
    let at = 0;
    for (const chunk of chunks) {
      bytes.set(chunk, at);
      at += chunk.length;
    }
    return bytes;
  }
  const haveWebAssembly = typeof WebAssembly === 'object' && typeof WebAssembly.instantiate === 'function';
  const program = haveWebAssembly ? download('vestrel.wasm') : null;
  const dataFile = haveWebAssembly ? download('vestrel.obj') : null;
  // The English edition's meanings come in a data file of their own.
  const meaningsFile = haveWebAssembly && edition.lang === 'en' ? download('vestrel-en.obj') : null;
  if (!haveWebAssembly) {
    cannotStart(words('Dieser Browser kann kein WebAssembly ausführen, das VESTREL braucht.',
      'This browser cannot run WebAssembly, which VESTREL needs.'));
  }
  if (program) program.catch(() => {});
  if (dataFile) dataFile.catch(() => {});
  if (meaningsFile) meaningsFile.catch(() => {});
  // Without its data file the program itself reports run-time error 2, as on the desktop;
  // the page says why beside it.
  let dataProblem = '';

  // The program's module script failed to load.
  window.addEventListener('error', (event) => {
    if (!(event.target instanceof HTMLScriptElement)) return;
    const file = event.target.getAttribute('src');
    cannotStart(words(`Die Datei ${file} konnte nicht geladen werden.`, `The file ${file} could not be loaded.`));
  }, true);

  document.getElementById('restart').addEventListener('click', () => location.reload());

  window.Module = {
    page: {
      paint: paint,
      tone: tone,
      printout: showPrintout,
      actions: showActions,
      textEntry: textEntry,
      waitingForKey: () => {
        stats.waits += 1;
      },
      refreshMs: () => 1000 / 60,
      workAtStake: (atStake) => {
        workAtStake = atStake;
      },
      stats: stats,
    },
    print: (line) => output.push(line),
    printErr: (line) => {
      errors.push(line);
      console.warn(line);
    },
    onExit: (code) => {
      if (code === 0) showEnding(output);
      else showEnding(errors.length ? errors : [words('VESTREL endete mit dem Code ', 'VESTREL ended with the code ') + code + '.'], ERROR_HEADING, dataProblem);
    },
    onAbort: (what) => showEnding(errors.length ? errors : [String(what)],
      words('VESTREL wurde wegen eines Fehlers abgebrochen.', 'VESTREL was stopped because of an error.'), dataProblem),
    // The program as the page fetched it; a damaged one never starts.
    instantiateWasm: (imports, start) => {
      program
        .then((bytes) => WebAssembly.instantiate(bytes, imports).catch(() => {
          throw new Error(words('Die Datei vestrel.wasm ist beschädigt.', 'The file vestrel.wasm is damaged.'));
        }))
        .then((result) => start(result.instance, result.module), (error) => cannotStart(error.message));
      return {};
    },
    preRun: [
      () => {
        // The data file goes into the program's file system before the program starts.
        Module.addRunDependency('vestrel.obj');
        dataFile
          .then((data) => Module.FS.writeFile('/vestrel.obj', data), (error) => {
            dataProblem = error.message;
          })
          .finally(() => Module.removeRunDependency('vestrel.obj'));
        if (!meaningsFile) return;
        Module.addRunDependency('vestrel-en.obj');
        meaningsFile
          .then((data) => Module.FS.writeFile('/vestrel-en.obj', data), (error) => {
            dataProblem = error.message;
          })
          .finally(() => Module.removeRunDependency('vestrel-en.obj'));
      },
    ],
  };

  // The service worker keeps the site for visits without a network. It comes once the program
  // runs, so its copies of the big files come from the browser's cache, not from the server.
  const updates = window.VestrelUpdates || { register: () => {}, begin: () => {} };
  Module.onRuntimeInitialized = () => updates.register();
  // A version that became whole while the page was closed replaces it, once the program is
  // loaded, if nothing was typed or tapped yet (the title may start again).
  updates.begin(() => stats.keys.length === 0 && stats.taps.length === 0 && !workAtStake, () => {
    leaving = true;
  });
  canvas.focus();
})();
