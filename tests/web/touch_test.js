// A reading by taps alone on an emulated phone, against the headless program driven by the
// key script's click= and action= tokens: the action bar's buttons found by their data-key,
// the canvas tapped at cards, grid cells and the position map, the question typed into the
// page's text input as a phone keyboard inserts it (Input.insertText, an umlaut through a
// composition, a € that has no code page 437 form and is refused as the keyboard refuses
// it). At every moment the program waits the canvas shows pixel for pixel the headless
// snapshot of that moment. The reading starts in landscape (844×390) and goes on in portrait
// (390×844); in both the picture fills the width or height it may, with the bar beside or
// below it, buttons a finger can hit, and in portrait the hint to turn the phone. Last, the
// desktop sizes 1280×720 and 1920×1080 give the picture the full height, and Tab reaches the
// action bar. The form is printed from the bar and the print page left with a tap.
//   node touch_test.js HOST_BUILD SITE
'use strict';

const { spawnSync } = require('child_process');
const fs = require('fs');
const path = require('path');
const web = require('./browser.js');

const hostBuild = path.resolve(process.argv[2]);
const site = path.resolve(process.argv[3]);
const clock = '1996-11-19T09:00:00.00';
const landscape = { width: 844, height: 390, deviceScaleFactor: 3, isMobile: true, hasTouch: true, isLandscape: true };
const portrait = { width: 390, height: 844, deviceScaleFactor: 3, isMobile: true, hasTouch: true, isLandscape: false };

// Each step: the key script's token and what the phone does for it. "type" inserts text into
// the focused text input, "compose" inserts it through an IME composition; "turn" changes the
// phone's orientation before the step's own tap.
const steps = [
  ['action=M'], ['click=200,240'], ['"Wird es sch"', 'type', 'Wird es sch€'], ['ö', 'compose', 'ö'],
  ['"n?"', 'type', 'n?'], ['action=Enter'],
];
// The pauses after the laid cards (and the warning, if this spread brings one): a tap in the
// warning's panel, beside every card.
for (let card = 1; card <= 10; ++card) steps.push(['click=390,200']);
steps.push(['action=P', 'print'], ['click=260,400', 'turn'], ['click=115,459'], ['click=430,428'], ['action=P'], ['click=320,240'],
  ['action=A'], ['action=E'], ['click=343,468'], ['click=365,468'], ['action=A'], ['action=Esc'], ['click=335,235']);

function fail(message) {
  console.error('FAIL: ' + message);
  process.exitCode = 1;
}

async function tapAt(page, x, y) {
  await page.touchscreen.tap(x, y);
}

// The centre of a picture pixel on the page.
async function tapPicture(page, x, y) {
  const box = await page.$eval('#screen', (element) => element.getBoundingClientRect().toJSON());
  await tapAt(page, box.x + ((x + 0.5) * box.width) / 640, box.y + ((y + 0.5) * box.height) / 480);
}

async function tapAction(page, key) {
  const button = await page.$(`#actions button[data-key="${key}"]`);
  if (!button) throw new Error(`the action bar has no button for ${key}`);
  const box = await button.boundingBox();
  await tapAt(page, box.x + box.width / 2, box.y + box.height / 2);
}

// The bar beside the picture in landscape, below it in portrait; buttons at least 44 px high.
async function checkLayout(page, view) {
  const size = await web.pictureSize(page, view.width, view.height);
  const { shown, bar } = size;
  const where = `${view.width}×${view.height}`;
  if (size.problem) fail(`${where}: the picture is ${shown.width}×${shown.height}: ${size.problem}`);
  if (view.isLandscape && (shown.height !== view.height || bar.x < shown.x + shown.width)) {
    fail(`${where}: wanted the picture at full height with the bar beside it`);
  }
  if (!view.isLandscape && (shown.width !== view.width || bar.y < shown.y + shown.height)) {
    fail(`${where}: wanted the picture at full width with the bar below it`);
  }
  const low = await page.$$eval('#actions button', (list) => list.filter((b) => b.getBoundingClientRect().height < 44).length);
  if (low) fail(`${where}: ${low} action buttons lower than 44 px`);
  const hint = await page.$eval('#turn-hint', (element) => getComputedStyle(element).display !== 'none');
  if (hint === view.isLandscape) fail(`${where}: the hint to turn the phone is ${hint ? 'shown' : 'missing'}`);
}

async function main() {
  const work = web.tempFolder('vestrel-touch-test-');
  const snapshots = path.join(work, 'headless');
  fs.mkdirSync(snapshots);
  const headless = spawnSync(path.join(hostBuild, 'vestrel'), [], {
    cwd: hostBuild,
    encoding: 'utf8',
    env: { ...process.env, VESTREL_VIDEO: 'headless', VESTREL_CLOCK: clock, VESTREL_SNAPSHOTS: snapshots,
      VESTREL_PRINTER: 'raw:' + path.join(work, 'printer.raw'), VESTREL_KEYS: steps.map((step) => step[0]).join(' ') },
  });
  if (headless.status !== 0) throw new Error('the headless reading ended with ' + headless.status + ': ' + headless.stderr);

  const server = await web.startServer(site);
  const { browser } = await web.launchChromium(work);
  const problems = [];
  try {
    const page = await browser.newPage();
    page.on('pageerror', (error) => problems.push('page error: ' + error.message));
    const session = await page.createCDPSession();
    await page.setViewport(landscape);
    await page.goto(server.address + '?clock=' + clock);
    await page.waitForFunction(() => Module.page.stats.waits >= 1, { timeout: 60000 });
    await checkLayout(page, landscape);
    for (let i = 0; i < steps.length; ++i) {
      const [token, how, text] = steps[i];
      await page.waitForFunction((n) => Module.page.stats.waits >= n, { timeout: 60000, polling: 20 }, i + 1);
      const snapshot = web.readSnapshot(path.join(snapshots, 'snapshot-' + String(i + 1).padStart(4, '0') + '.png'));
      const { differing, first } = web.comparePixels(await web.canvasPixels(page), snapshot);
      if (differing) fail(`before step ${i + 1} (${token}): ${differing} pixels differ from the headless snapshot, the first at (${first.x}, ${first.y})`);
      if (how === 'turn') {
        await page.setViewport(portrait);
        await checkLayout(page, portrait);
      }
      if (how === 'type') {
        await session.send('Input.insertText', { text });
      } else if (how === 'compose') {
        // The phone's keyboard shows the plain vowel first and turns it into the umlaut.
        await session.send('Input.imeSetComposition', { text: 'o', selectionStart: 1, selectionEnd: 1 });
        await session.send('Input.imeSetComposition', { text, selectionStart: 1, selectionEnd: 1 });
        await session.send('Input.insertText', { text });
      } else if (token.startsWith('action=')) {
        await tapAction(page, token.slice(7));
        if (how === 'print') {
          // The form on the print page, offered as a text file too; its Zurück button back.
          await page.waitForFunction(() => !document.getElementById('printout').hidden, { timeout: 10000 })
            .catch(() => fail('Drucken opened no print page'));
          const saved = await page.$$eval('#saves a', (links) => links.length);
          if (!saved) fail('the print page offers no text file');
          // Measured once the print page has settled: its bar wraps as the page lays it out.
          await page.evaluate(() => document.fonts.ready.then(() => new Promise((done) => requestAnimationFrame(() => requestAnimationFrame(done)))));
          const back = await (await page.$('#close-printout')).boundingBox();
          await tapAt(page, back.x + back.width / 2, back.y + back.height / 2);
          // The tap's click may come a moment after the touch on a busy machine.
          await page.waitForFunction(() => document.getElementById('printout').hidden, { timeout: 10000 })
            .catch(() => fail('Zurück leaves the print page open'));
        }
      } else {
        const [x, y] = token.slice(6).split(',').map(Number);
        await tapPicture(page, x, y);
      }
    }
    await page.waitForFunction(() => !document.getElementById('ending').hidden, { timeout: 60000 });
    const farewell = await page.$eval('#ending-text', (element) => element.textContent);
    if (farewell !== headless.stdout.replace(/^\n+/, '').replace(/\n$/, '')) fail(`the farewell reads "${farewell}"`);

    // The picture's size on the desktop: the full height beside the bar.
    const desk = await browser.newPage();
    await desk.goto(server.address + '?clock=' + clock);
    await desk.waitForFunction(() => Module.page.stats.waits >= 1, { timeout: 60000 });
    for (const [width, height] of [[1280, 720], [1920, 1080]]) {
      await desk.setViewport({ width, height });
      const size = await web.pictureSize(desk, width, height);
      if (size.problem || size.shown.height !== height) fail(`${width}×${height}: the picture is ${size.shown.width}×${size.shown.height}`);
    }
    // Tab reaches the action bar.
    await web.pressKey(await desk.createCDPSession(), 'Tab');
    const focused = await desk.evaluate(() => document.activeElement.dataset.key || '');
    if (focused !== 'M') fail(`Tab focuses "${focused}", not the first action (M)`);
    await desk.close();
  } finally {
    await browser.close();
    server.stop();
  }
  for (const problem of problems) fail(problem);
  if (!process.exitCode) {
    fs.rmSync(work, { recursive: true, force: true });
    console.log(`touch test: ${steps.length} taps and insertions pixel for pixel in landscape and portrait, sizes, Tab: passed`);
  } else {
    console.error('the headless snapshots stay in ' + snapshots);
  }
}

main().catch((error) => {
  console.error('FAIL: ' + (error.stack || error));
  process.exitCode = 1;
});
