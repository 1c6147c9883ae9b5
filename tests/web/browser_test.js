// A whole reading in Debian's chromium, against the headless program: the same keys, typed as
// key events, with the clock fixed as the headless run fixes it (and so the cards). At every
// moment the program waits for a key the canvas shows pixel for pixel the headless snapshot of
// that moment; leaving asks first once the spread lies; each printout offered as a text file is the raw printout converted to UTF-8; the
// farewell lines appear; the page logs no error and asks for nothing outside its folder. Then
// the server goes away and the page, reloaded, still starts from its service worker's cache,
// on the browser's clock, and a key typed during its title acts on the board drawn after it.
// Last, a site without its data file shows run-time error 2 on the page under a German
// heading that names the missing file, and a malformed
// clock setting its reason.
//   node browser_test.js HOST_BUILD SITE
'use strict';

const { spawnSync } = require('child_process');
const fs = require('fs');
const path = require('path');
const web = require('./browser.js');

const hostBuild = path.resolve(process.argv[2]);
const site = path.resolve(process.argv[3]);
const clock = '1996-11-19T09:00:00.00';

// The reading: the title, M, Enter on the empty question (a beep), the question typed key by key (umlauts, ß, and @ as AltGr gives
// it), ten cards laid in step mode, keys whose browser actions must not happen (reload, help,
// back), the spread form printed, the browser on the card of position 3, the page of
// positions, the card's meanings printed, the board again, the external entry with a card
// laid by hand in position 4, Esc and J. Each step: the key script's token, the key the
// browser gets, and whether Ctrl is held.
const question = 'Wird es süß, groß und schön, @Jörg?';
const steps = [['m', 'm'], ['Enter', 'Enter']];
for (const c of question) steps.push(c === ' ' ? ['Space', ' '] : [c, c]);
steps.push(['Enter', 'Enter']);
for (let card = 1; card <= 10; ++card) steps.push(['Space', ' ']);
steps.push(['Ctrl+R', 'r', true], ['F5', 'F5'], ['F1', 'F1'], ['Backspace', 'Backspace'], ['Ctrl+Y', 'y', true]);
steps.push(['p', 'p'], ['d', 'd'], ['3', '3'], ['p', 'p'], ['Space', ' '], ['d', 'd'], ['a', 'a'],
  ['e', 'e'], ['4', '4'], ['Right', 'ArrowRight'], ['Right', 'ArrowRight'], ['Enter', 'Enter'], ['Esc', 'Escape'],
  ['j', 'j']);

function fail(message) {
  console.error('FAIL: ' + message);
  process.exitCode = 1;
}

// The raw printouts: everything up to and including a form feed, the CR LF after it
// belonging to it; as text, CR LF is a line end and the closing form feed is left off.
const cp437High = 'ÇüéâäàåçêëèïîìÄÅÉæÆôöòûùÿÖÜ¢£¥₧ƒáíóúñÑªº¿⌐¬½¼¡«»░▒▓│┤╡╢╖╕╣║╗╝╜╛┐└┴┬├─┼╞╟╚╔╩╦╠═╬╧╨╤╥╙╘╒╓╫╪┘┌█▄▌▐▀αßΓπΣσµτΦΘΩδ∞φε∩≡±≥≤⌠⌡÷≈°∙·√ⁿ²■\u00a0';
function rawPrintouts(bytes) {
  const printouts = [];
  let current = [];
  for (let i = 0; i < bytes.length; ++i) {
    current.push(bytes[i]);
    if (bytes[i] !== 0x0c) continue;
    if (bytes[i + 1] === 0x0d && bytes[i + 2] === 0x0a) i += 2;
    current.pop();
    printouts.push(current);
    current = [];
  }
  if (current.length) printouts.push(current);
  return printouts.map((printout) =>
    printout.map((b) => (b < 128 ? String.fromCharCode(b) : cp437High[b - 128])).join('').replace(/\r\n/g, '\n'));
}

// Waits until the canvas shows the snapshot pixel for pixel, at most timeout ms; false if it
// never did. The page compares, so only the answer crosses to the test.
async function canvasBecomes(page, snapshot, timeout) {
  await page.evaluate((data) => {
    window.expectedPicture = new Uint32Array(Uint8Array.from(atob(data), (c) => c.charCodeAt(0)).buffer);
  }, snapshot.rgba.toString('base64'));
  return page.waitForFunction(() => {
    const canvas = document.getElementById('screen');
    const shown = new Uint32Array(canvas.getContext('2d').getImageData(0, 0, canvas.width, canvas.height).data.buffer);
    const expected = window.expectedPicture;
    if (shown.length !== expected.length) return false;
    for (let i = 0; i < shown.length; ++i) if (shown[i] !== expected[i]) return false;
    return true;
  }, { timeout, polling: 100 }).then(() => true, () => false);
}

async function main() {
  const work = web.tempFolder('vestrel-browser-test-');
  const snapshots = path.join(work, 'headless');
  fs.mkdirSync(snapshots);
  const rawFile = path.join(work, 'printer.raw');
  const headless = spawnSync(path.join(hostBuild, 'vestrel'), [], {
    cwd: hostBuild,
    encoding: 'utf8',
    env: { ...process.env, VESTREL_VIDEO: 'headless', VESTREL_JOURNAL: 'off', VESTREL_CLOCK: clock, VESTREL_SNAPSHOTS: snapshots,
      VESTREL_PRINTER: 'raw:' + rawFile, VESTREL_KEYS: steps.map((step) => step[0]).join(' ') },
  });
  if (headless.status !== 0) throw new Error('the headless reading ended with ' + headless.status + ': ' + headless.stderr);
  const expectedPrintouts = rawPrintouts(fs.readFileSync(rawFile));
  if (expectedPrintouts.length !== 2) throw new Error('the headless reading printed ' + expectedPrintouts.length + ' printouts, not 2');

  const server = await web.startServer(site);
  const origin = new URL(server.address).origin;
  const { browser } = await web.launchChromium(work);
  const problems = [];
  const watch = (page) => {
    page.on('console', (message) => {
      // Chromium's hint that getImageData is read often comes from this test's own reads.
      if (message.text().startsWith('Canvas2D: Multiple readback operations')) return;
      if (message.type() === 'error' || message.type() === 'warn') problems.push('console ' + message.type() + ': ' + message.text());
    });
    page.on('pageerror', (error) => problems.push('page error: ' + error.message));
    page.on('requestfailed', (request) => problems.push('request failed: ' + request.url()));
    page.on('request', (request) => {
      if (!request.url().startsWith(origin + '/') && !request.url().startsWith('blob:')) problems.push('request outside the site: ' + request.url());
    });
  };
  try {
    const page = await browser.newPage();
    watch(page);
    const session = await page.createCDPSession();
    // Every key of the reading is the program's: none may keep its browser action (reloading,
    // help, going back), which the page prevents. Key events sent by the test never trigger
    // those actions themselves, so the test looks at what the page did with each.
    await page.evaluateOnNewDocument(() => {
      window.keysLeftToTheBrowser = [];
      window.addEventListener('keydown', (event) => {
        if (!event.defaultPrevented) window.keysLeftToTheBrowser.push((event.ctrlKey ? 'Ctrl+' : '') + event.key);
      });
    });
    await page.goto(server.address + '?clock=' + clock);
    // F11 and the button switch full screen on and off, and F11 is not the program's.
    await page.waitForFunction(() => Module.page.stats.waits >= 1, { timeout: 60000 });
    const fullScreen = () => page.evaluate(() => (document.fullscreenElement ? document.fullscreenElement.id : ''));
    await web.pressKey(session, 'F11');
    await page.waitForFunction(() => document.fullscreenElement, { timeout: 5000 }).catch(() => {});
    if ((await fullScreen()) !== 'stage') fail('F11 does not switch to full screen');
    await page.click('#fullscreen');
    await page.waitForFunction(() => !document.fullscreenElement, { timeout: 5000 }).catch(() => {});
    if ((await fullScreen()) !== '') fail('the button does not leave full screen');

    // The screen fills what the action bar beside it leaves, letterboxed: by a whole factor
    // where that fills 90 % of a side, else by the fraction that fits; at 1280×720 and
    // 1920×1080 that is the full height.
    for (const [width, height, fullHeight] of [[1300, 1000], [1000, 700], [2000, 1500], [500, 400], [1280, 720, true],
      [1920, 1080, true]]) {
      await page.setViewport({ width, height });
      const size = await web.pictureSize(page, width, height);
      if (size.problem || (fullHeight && size.shown.height !== height)) {
        fail(`in a ${width}×${height} window the screen is ${size.shown.width}×${size.shown.height} at ` +
          `(${size.shown.x}, ${size.shown.y}): ${size.problem || 'not the full height'}`);
      }
    }
    let printoutsSeen = 0;
    // Leaving asks first once a spread lies (from the key after the tenth card on), not before.
    const spreadLaidBefore = 2 + question.length + 1 + 10;
    const leavingAsks = () => page.evaluate(() => {
      const event = new Event('beforeunload', { cancelable: true });
      window.dispatchEvent(event);
      return event.defaultPrevented;
    });
    for (let i = 0; i < steps.length; ++i) {
      await page.waitForFunction((n) => Module.page.stats.waits >= n, { timeout: 60000, polling: 20 }, i + 1);
      if ((i === 0 || i === spreadLaidBefore) && (await leavingAsks()) !== (i === spreadLaidBefore)) {
        fail(i === 0 ? 'leaving the title asks first' : 'leaving a laid spread does not ask first');
      }
      const snapshot = web.readSnapshot(path.join(snapshots, 'snapshot-' + String(i + 1).padStart(4, '0') + '.png'));
      const { differing, first } = web.comparePixels(await web.canvasPixels(page), snapshot);
      if (differing) fail(`before key ${i + 1} (${steps[i][0]}): ${differing} pixels differ from the headless snapshot, the first at (${first.x}, ${first.y})`);
      // A printout opens the print page over the program; its text file, then Esc back.
      const printouts = await page.evaluate(() => Promise.all(
        Array.from(document.querySelectorAll('#saves a'), (link) => fetch(link.href).then((r) => r.text()))));
      if (printouts.length) {
        for (const text of printouts) {
          const expected = expectedPrintouts[printoutsSeen++];
          if (text !== expected) fail(`printout ${printoutsSeen}: the text file differs from the raw printout:\n${text}\n---- expected\n${expected}`);
        }
        const sheets = await page.$$eval('#sheets .sheet', (list) => list.length);
        if (sheets < 1) fail('the print page shows no sheet');
        await web.pressKey(session, 'Escape');
        if (!(await page.$eval('#printout', (element) => element.hidden))) fail('Esc does not close the print page');
      }
      await web.pressKey(session, steps[i][1], { ctrl: steps[i][2] === true });
    }
    // The beep of the empty question: a falling square wave, then silence (the end of the
    // program silences the speaker once more).
    const beep = Array.from({ length: 21 }, (_, n) => (30 - n) * 5).concat([0]);
    const tones = await page.evaluate(() => Module.page.stats.tones);
    const played = tones.slice(0, beep.length);
    if (JSON.stringify(played) !== JSON.stringify(beep) || tones.slice(beep.length).some((hz) => hz !== 0)) fail(`the speaker played ${tones.join(' ')}, not ${beep.join(' ')}`);
    const leftToTheBrowser = await page.evaluate(() => window.keysLeftToTheBrowser);
    if (leftToTheBrowser.length) fail('keys the page left to the browser: ' + leftToTheBrowser.join(' '));
    if (printoutsSeen !== expectedPrintouts.length) fail(`the page offered ${printoutsSeen} printouts, not ${expectedPrintouts.length}`);
    await page.waitForFunction(() => !document.getElementById('ending').hidden, { timeout: 60000 });
    const farewell = await page.$eval('#ending-text', (element) => element.textContent);
    if (farewell !== headless.stdout.replace(/^\n+/, '').replace(/\n$/, '')) fail(`the farewell reads "${farewell}", not "${headless.stdout}"`);
    if (!(await page.$eval('#screen', (element) => element.hidden))) fail('the picture still stands beside the farewell');
    // The service worker has the whole site by now, and chromium would install the page as an app.
    await page.evaluate(() => navigator.serviceWorker.ready);
    const manifest = await session.send('Page.getAppManifest');
    const { installabilityErrors } = await session.send('Page.getInstallabilityErrors');
    if (manifest.errors.length || installabilityErrors.length) {
      fail('the page is not installable: ' + JSON.stringify([...manifest.errors, ...installabilityErrors]));
    }
    await page.close();

    // Offline the program starts on the browser's own clock. A key typed while its title fades
    // in waits in the buffer through the title's 15 seconds: the board, once drawn, takes the M
    // and opens the question dialog, the moment before the reading's second key.
    server.stop();
    const offline = await browser.newPage();
    watch(offline);
    const offlinePage = await offline.goto(server.address, { timeout: 20000 });
    // The copy the service worker gives is guarded as the server's page is.
    const guards = offlinePage.headers();
    if (!offlinePage.fromServiceWorker() || !/frame-ancestors 'none'/.test(guards['content-security-policy'] || '') ||
      guards['x-content-type-options'] !== 'nosniff') {
      fail(`the page from the service worker lacks the server's security headers: ${JSON.stringify(guards)}`);
    }
    await offline.waitForFunction(() => Module.page.stats.firstPicture !== null, { timeout: 20000 });
    await web.pressKey(await offline.createCDPSession(), 'm');
    const dialog = web.readSnapshot(path.join(snapshots, 'snapshot-0002.png'));
    if (!(await canvasBecomes(offline, dialog, 120000))) {
      const shown = await web.canvasPixels(offline);
      const { differing, first } = web.comparePixels(shown, dialog);
      const board = web.comparePixels(shown, web.readSnapshot(path.join(snapshots, 'snapshot-0001.png')));
      fail(board.differing === 0 ? 'the M typed during the title was lost: the board waits without the question dialog'
        : `after the M typed during the title ${differing} pixels differ from the question dialog, the first at (${first.x}, ${first.y})`);
    }
    await offline.close();

    // Without its data file the program ends with run-time error 2, which the page shows where
    // the picture was (a fresh profile, so no service worker has the file).
    const broken = path.join(work, 'site-without-data');
    fs.cpSync(site, broken, { recursive: true });
    fs.rmSync(path.join(broken, 'vestrel.obj'));
    const brokenServer = await web.startServer(broken);
    const context = await browser.createBrowserContext();
    try {
      const errorPage = await context.newPage();
      errorPage.on('pageerror', (error) => problems.push('page error: ' + error.message));
      await errorPage.goto(brokenServer.address);
      await errorPage.waitForFunction(() => !document.getElementById('ending').hidden, { timeout: 20000 });
      const shown = await errorPage.$eval('#ending-text', (element) => element.textContent);
      if (!shown.startsWith('Runtime error 2: file not found')) fail(`without the data file the page shows "${shown}"`);
      const heading = await errorPage.$$eval('#ending-heading, #ending-reason', (elements) => elements.map((e) => e.textContent).join(' '));
      if (heading !== 'VESTREL wurde wegen eines Fehlers beendet. Die Datei vestrel.obj fehlt auf dem Server.') {
        fail(`without the data file the page's heading reads "${heading}"`);
      }
      if (!(await errorPage.$eval('#screen', (element) => element.hidden))) fail('the picture still stands beside the run-time error');
      // A test setting that makes no sense ends the program at once, with its reason on the page.
      await errorPage.goto(brokenServer.address + '?clock=tomorrow');
      await errorPage.waitForFunction(() => !document.getElementById('ending').hidden, { timeout: 20000 });
      const refused = await errorPage.$eval('#ending-text', (element) => element.textContent);
      if (!refused.startsWith('VESTREL_CLOCK: expected')) fail(`with ?clock=tomorrow the page shows "${refused}"`);
    } finally {
      await context.close();
      brokenServer.stop();
    }
  } finally {
    await browser.close();
    server.stop();
  }
  for (const problem of problems) fail(problem);
  if (!process.exitCode) {
    fs.rmSync(work, { recursive: true, force: true });
    console.log(`browser test: ${steps.length} moments pixel for pixel, ${expectedPrintouts.length} printouts, farewell, ` +
      'installable, offline start with a key typed during the title, run-time error: passed');
  } else {
    console.error('the headless snapshots stay in ' + snapshots);
  }
}

main().catch((error) => {
  console.error('FAIL: ' + (error.stack || error));
  process.exitCode = 1;
});
