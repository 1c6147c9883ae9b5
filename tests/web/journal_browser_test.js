// The journal in Debian's chromium: two readings laid in the page are kept in the browser's
// storage and are there again after a reload; "Tagebuch sichern" downloads them, and
// "Tagebuch einlesen" in a fresh profile gives the same journal, read in once however often
// the file is chosen. A browser that refuses its storage gets the notice and a journal for
// the visit.
//   node journal_browser_test.js SITE
'use strict';

const fs = require('fs');
const path = require('path');
const web = require('./browser.js');

const site = path.resolve(process.argv[2]);
const clock = '1996-11-19T09:00:00.00';

function fail(message) {
  console.error('FAIL: ' + message);
  process.exitCode = 1;
}

// The page is up once the board waits for its first key.
async function open(browser, address, refuseStorage = false) {
  const page = await browser.newPage();
  if (refuseStorage) {
    await page.evaluateOnNewDocument(() => {
      Object.defineProperty(window, 'indexedDB', {
        get: () => {
          throw new DOMException('Der Speicher ist verboten.', 'SecurityError');
        },
      });
    });
  }
  page.on('pageerror', (error) => fail('page error: ' + error.message));
  // A reading laid is work at stake, which the page asks about before a reload; the journal
  // keeps it, so the test says yes.
  page.on('dialog', (dialog) => dialog.accept());
  page.on('console', (m) => {
    if (m.type() === 'error' || m.type() === 'warn') console.log('console ' + m.type() + ': ' + m.text());
  });
  await page.goto(address + '?clock=' + clock);
  await page.waitForFunction(() => Module.page && Module.page.stats.waits >= 1, { timeout: 60000 });
  return page;
}

// The journal file as the program sees it, once every write-back has ended.
async function journal(page) {
  await page.waitForFunction(() => !Module.journalBusy(), { timeout: 20000 });
  return page.evaluate(() => {
    try {
      return new TextDecoder().decode(Module.FS.readFile(Module.journalFile));
    } catch (error) {
      return '';
    }
  });
}

async function lines(page, count) {
  await page.waitForFunction(
    (n) => {
      try {
        return new TextDecoder().decode(Module.FS.readFile(Module.journalFile)).split('\n').length > n;
      } catch (error) {
        return false;
      }
    },
    { timeout: 60000, polling: 50 },
    count);
  return journal(page);
}

// Waits until the journal screen (a grey face where the board has cards) shows its first row
// as a selected reading, of another colour than the face, or as an empty row.
async function until(page, selected, what) {
  for (let i = 0; i < 200; ++i) {
    const pixels = await web.canvasPixels(page);
    const at = (x, y) => pixels.readUInt32BE(4 * (640 * y + x));
    const face = at(300, 200);
    const grey = face >>> 24 > 0 && face >>> 24 === ((face >>> 16) & 255) && face >>> 24 === ((face >>> 8) & 255);
    const journalScreen = grey && [at(300, 45), at(100, 250), at(600, 100)].every((pixel) => pixel === face);
    if (journalScreen && (at(300, 52) !== face) === selected) return;
    await new Promise((resolve) => setTimeout(resolve, 100));
  }
  fail('no ' + what);
}

// M, the question, Enter, then a key for each card's pause; the program takes the keys in
// order as they wait in its buffer.
async function layReading(page, session, question) {
  for (const key of ['m', ...question, 'Enter', ...Array(9).fill(' ')]) await web.pressKey(session, key === ' ' ? ' ' : key);
}

async function main() {
  const work = web.tempFolder('vestrel-journal-');
  const downloads = path.join(work, 'downloads');
  fs.mkdirSync(downloads);
  const server = await web.startServer(site);
  try {
    const first = await web.launchChromium(work);
    let saved = '';
    try {
      const page = await open(first.browser, server.address);
      const session = await page.createCDPSession();
      await layReading(page, session, 'Frage eins');
      await lines(page, 1);
      await layReading(page, session, 'Frage zwei');
      const laid = await lines(page, 2);
      if (!laid.includes('"question":"Frage eins"') || !laid.includes('"question":"Frage zwei"')) {
        fail('the journal after two readings: ' + laid);
      }

      await page.reload();
      await page.waitForFunction(() => Module.page && Module.page.stats.waits >= 1, { timeout: 60000 });
      const reloaded = await journal(page);
      if (reloaded !== laid) fail('after a reload the journal is ' + JSON.stringify(reloaded));

      await session.send('Browser.setDownloadBehavior', { behavior: 'allow', downloadPath: downloads });
      await page.click('#journal-save');
      const file = path.join(downloads, 'tagebuch.jsonl');
      for (let i = 0; i < 100 && !fs.existsSync(file); ++i) await new Promise((resolve) => setTimeout(resolve, 100));
      saved = fs.existsSync(file) ? fs.readFileSync(file, 'utf8') : '';
      if (saved !== laid) fail('"Tagebuch sichern" gave ' + JSON.stringify(saved));
    } finally {
      await first.browser.close();
    }

    const second = await web.launchChromium(work);
    try {
      const page = await open(second.browser, server.address);
      if ((await journal(page)) !== '') fail('a fresh profile has a journal already');
      // The journal screen stands open, empty, while the file is read in: its list shows the
      // readings at once, the first one selected (a row of another colour than the face).
      await web.pressKey(await page.createCDPSession(), 't');
      await until(page, false, 'empty journal screen');
      for (const expected of ['2 Lesungen eingelesen.', '0 Lesungen eingelesen.']) {
        const [chooser] = await Promise.all([page.waitForFileChooser(), page.click('#journal-load')]);
        await chooser.accept([path.join(downloads, 'tagebuch.jsonl')]);
        await page.waitForFunction((text) => document.getElementById('journal-notice').textContent === text,
          { timeout: 20000 }, expected).catch(async () =>
          fail('no notice "' + expected + '" but ' + (await page.$eval('#journal-notice', (n) => n.textContent))));
      }
      await until(page, true, 'reading read in shown on the open journal screen');
      const merged = await journal(page);
      if (merged !== saved) fail('"Tagebuch einlesen" gave ' + JSON.stringify(merged));
      await page.reload();
      await page.waitForFunction(() => Module.page && Module.page.stats.waits >= 1, { timeout: 60000 });
      if ((await journal(page)) !== saved) fail('the journal read in is gone after a reload');
    } finally {
      await second.browser.close();
    }

    const third = await web.launchChromium(work);
    try {
      const page = await open(third.browser, server.address, true);
      const notice = await page.$eval('#journal-notice', (n) => (n.hidden ? '' : n.textContent));
      if (!notice.startsWith('Ihr Browser bewahrt nichts auf')) fail('with the storage refused the notice is ' + JSON.stringify(notice));
      await layReading(page, await page.createCDPSession(), 'Frage drei');
      const visit = await lines(page, 1);
      if (!visit.includes('"question":"Frage drei"')) fail('with the storage refused the journal is ' + JSON.stringify(visit));
    } finally {
      await third.browser.close();
    }
  } finally {
    server.stop();
    fs.rmSync(work, { recursive: true, force: true });
  }
  if (!process.exitCode) console.log('journal in the browser: kept across a reload, saved and read in alike, for the visit when storage is refused');
}

main().catch((error) => {
  fail(error.stack || String(error));
});
