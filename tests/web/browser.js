// What the browser test and the web benchmarks share: the static server, Debian's chromium
// through puppeteer-core, key events as a German keyboard sends them, the canvas's pixels,
// and the headless program's snapshots (8-bit palette PNGs as the headless backend writes
// them) as RGBA.
'use strict';

const { spawn, execFileSync } = require('child_process');
const fs = require('fs');
const os = require('os');
const path = require('path');
const zlib = require('zlib');
const puppeteer = require('puppeteer-core');

const sourceDir = path.resolve(__dirname, '..', '..');

// With log, the server's lines about its responses ("GET /vestrel.obj 200 4547004") are
// kept in the answer's requests.
function startServer(site, { log = false } = {}) {
  const args = [path.join(sourceDir, 'scripts', 'serve-web'), site, '0'];
  if (log) args.push('--log');
  const server = spawn(process.execPath, args, { stdio: ['ignore', 'pipe', 'inherit'] });
  return new Promise((resolve, reject) => {
    const state = { address: null, requests: [], stop: () => server.kill() };
    let pending = '';
    server.once('error', reject);
    server.once('exit', (code) => reject(new Error('the static server ended with ' + code)));
    server.stdout.on('data', (data) => {
      pending += data;
      let newline;
      while ((newline = pending.indexOf('\n')) >= 0) {
        const line = pending.slice(0, newline).trim();
        pending = pending.slice(newline + 1);
        if (state.address === null) {
          state.address = line;
          resolve(state);
        } else {
          state.requests.push(line);
        }
      }
    });
  });
}

function chromiumPath() {
  if (process.env.VESTREL_CHROMIUM) return process.env.VESTREL_CHROMIUM;
  if (fs.existsSync('/usr/bin/chromium')) return '/usr/bin/chromium';
  return execFileSync('sh', ['-c', 'command -v chromium'], { encoding: 'utf8' }).trim();
}

// A fresh profile each time; the sandbox is left off only where chromium cannot have it (as root).
// The browser speaks German, so the page is the German edition, as the headless references
// are (language: another, for the test of the English edition).
async function launchChromium(work, language = 'de-DE') {
  const profile = fs.mkdtempSync(path.join(work, 'profile-'));
  const args = ['--headless', '--disable-gpu', '--no-first-run', '--disable-background-networking',
    '--disable-component-update', '--disable-sync', '--user-data-dir=' + profile, '--window-size=1300,1000',
    '--lang=' + language, '--accept-lang=' + language];
  if (process.getuid && process.getuid() === 0) args.push('--no-sandbox');
  const browser = await puppeteer.launch({ executablePath: chromiumPath(), headless: true, args, defaultViewport: null });
  return { browser, profile };
}

// Debian's firefox-esr, which puppeteer-core drives through WebDriver BiDi.
async function launchFirefox(work) {
  const profile = fs.mkdtempSync(path.join(work, 'firefox-'));
  const executablePath = process.env.VESTREL_FIREFOX || '/usr/bin/firefox-esr';
  return puppeteer.launch({ browser: 'firefox', executablePath, headless: true, args: ['--profile', profile],
    extraPrefsFirefox: { 'intl.accept_languages': 'de-DE' } });
}

// Keys as a German keyboard gives them: the key's name or character, and for characters the
// physical key (umlauts where a US layout has its brackets and quote, AltGr+Q for @).
const germanCodes = { 'ü': 'BracketLeft', 'ö': 'Semicolon', 'ä': 'Quote', 'ß': 'Minus', '?': 'Minus', ',': 'Comma', ' ': 'Space', '@': 'KeyQ' };
const namedKeys = {
  Enter: 13, Escape: 27, Backspace: 8, Tab: 9, ArrowLeft: 37, ArrowUp: 38, ArrowRight: 39, ArrowDown: 40,
  Home: 36, End: 35, PageUp: 33, PageDown: 34, Insert: 45, Delete: 46,
};
async function pressKey(session, key, { ctrl = false, altGraph = false } = {}) {
  const modifiers = ctrl ? 2 : 0;
  let event;
  if (key in namedKeys || /^F\d+$/.test(key)) {
    const code = namedKeys[key] || 111 + Number(key.slice(1));
    event = { key, code: key, windowsVirtualKeyCode: code, modifiers };
    await session.send('Input.dispatchKeyEvent', { type: 'rawKeyDown', ...event });
  } else {
    const upper = key.toUpperCase();
    const code = germanCodes[key] || (/^[a-z]$/i.test(key) ? 'Key' + upper : /^\d$/.test(key) ? 'Digit' + key : '');
    event = { key, code, windowsVirtualKeyCode: upper.charCodeAt(0), modifiers };
    if (ctrl) await session.send('Input.dispatchKeyEvent', { type: 'rawKeyDown', ...event });
    else await session.send('Input.dispatchKeyEvent', { type: 'keyDown', text: key, unmodifiedText: key, ...event });
  }
  await session.send('Input.dispatchKeyEvent', { type: 'keyUp', ...event });
}

async function canvasPixels(page) {
  const data = await page.evaluate(() => {
    const canvas = document.getElementById('screen');
    const pixels = canvas.getContext('2d').getImageData(0, 0, canvas.width, canvas.height).data;
    let text = '';
    for (let i = 0; i < pixels.length; i += 8192) text += String.fromCharCode.apply(null, pixels.subarray(i, i + 8192));
    return btoa(text);
  });
  return Buffer.from(data, 'base64');
}

function readSnapshot(file) {
  const png = fs.readFileSync(file);
  let offset = 8;
  let width = 0;
  let height = 0;
  let palette = null;
  const packed = [];
  while (offset < png.length) {
    const length = png.readUInt32BE(offset);
    const type = png.toString('latin1', offset + 4, offset + 8);
    const body = png.subarray(offset + 8, offset + 8 + length);
    if (type === 'IHDR') {
      width = body.readUInt32BE(0);
      height = body.readUInt32BE(4);
      if (body[8] !== 8 || body[9] !== 3 || body[12] !== 0) throw new Error(file + ': not an 8-bit palette PNG');
    } else if (type === 'PLTE') {
      palette = body;
    } else if (type === 'IDAT') {
      packed.push(body);
    }
    offset += 12 + length;
  }
  const rows = zlib.inflateSync(Buffer.concat(packed));
  const rgba = Buffer.alloc(width * height * 4);
  for (let y = 0; y < height; ++y) {
    const row = y * (width + 1);
    if (rows[row] !== 0) throw new Error(file + ': a filtered row, which the headless backend never writes');
    for (let x = 0; x < width; ++x) {
      const index = rows[row + 1 + x];
      const at = (y * width + x) * 4;
      rgba[at] = palette[3 * index];
      rgba[at + 1] = palette[3 * index + 1];
      rgba[at + 2] = palette[3 * index + 2];
      rgba[at + 3] = 255;
    }
  }
  return { width, height, rgba };
}

// The pixels that differ, and the first of them.
function comparePixels(canvas, snapshot) {
  let differing = 0;
  let first = null;
  for (let i = 0; i < snapshot.rgba.length; i += 4) {
    if (canvas.readUInt32LE(i) !== snapshot.rgba.readUInt32LE(i)) {
      if (first === null) first = { x: (i / 4) % snapshot.width, y: Math.floor(i / 4 / snapshot.width) };
      ++differing;
    }
  }
  return { differing, first };
}

// Once the page has fitted the picture to a new window size: the canvas's box, and what is
// wrong with it, if anything: not the size the scaling rule gives for the room the action
// bar leaves (a whole factor in device pixels where it fills 90 % of a side, else the largest
// fraction), not centred in that room, or overlapping the bar.
async function pictureSize(page, width, height) {
  const measure = () => page.evaluate(() => {
    const box = (id) => document.getElementById(id).getBoundingClientRect().toJSON();
    return { shown: box('screen'), room: box('picture'), bar: box('bar'), ratio: window.devicePixelRatio || 1,
      inner: [window.innerWidth, window.innerHeight] };
  });
  let last = null;
  for (let attempt = 0; attempt < 50; ++attempt) {
    last = await measure();
    const { shown, room, bar, ratio, inner } = last;
    const fraction = Math.min(room.width / 640, room.height / 480);
    const whole = Math.floor(fraction * ratio);
    const fills = whole >= 1 && (640 * whole >= 0.9 * room.width * ratio || 480 * whole >= 0.9 * room.height * ratio);
    const expected = fills ? (640 * whole) / ratio : 640 * fraction;
    last.problem = null;
    if (inner[0] !== width || inner[1] !== height) last.problem = 'the window is ' + inner.join('×');
    else if (Math.abs(shown.width - expected) > 0.5 || Math.abs(shown.height - (expected * 3) / 4) > 0.5) {
      last.problem = `wanted ${expected}×${(expected * 3) / 4} in a room of ${room.width}×${room.height}`;
    } else if (Math.abs(shown.x * 2 + shown.width - (room.x * 2 + room.width)) > 1 ||
      Math.abs(shown.y * 2 + shown.height - (room.y * 2 + room.height)) > 1) last.problem = 'not centred';
    else if (shown.x < bar.x + bar.width && bar.x < shown.x + shown.width && shown.y < bar.y + bar.height &&
      bar.y < shown.y + shown.height) last.problem = 'under the action bar';
    if (!last.problem) return last;
    // The page fits the screen at the window's resize event, which comes a moment later.
    await new Promise((resolve) => setTimeout(resolve, 100));
  }
  return last;
}

function tempFolder(prefix) {
  return fs.mkdtempSync(path.join(os.tmpdir(), prefix));
}

module.exports = { startServer, launchChromium, launchFirefox, pressKey, canvasPixels, readSnapshot, comparePixels, pictureSize, tempFolder };
