// The reading panel on emulated phones and a desktop: a spread laid by keys, its ten meanings
// reachable in the panel, each newly laid card announced once by the live region, "Teilen"
// (on a browser without the Web Share API) copying what the text printer writes for the same
// reading, the browser's general meaning at 16 CSS px or more inside the viewport and clear of
// the picture and the bar at 390×844, 844×390 and 1280×720, every action button wholly
// reachable at 844×390 with no notice over the picture, axe-core finding nothing on the board,
// the question dialog, the laid spread, the card browser and the journal, and Lighthouse's
// accessibility score 100, and the bar naming the journal's keys in German.
//   node reading_test.js HOST_BUILD SITE
'use strict';

const { spawnSync } = require('child_process');
const fs = require('fs');
const path = require('path');
const { pathToFileURL } = require('url');
const axe = require('axe-core');
const web = require('./browser.js');

const hostBuild = path.resolve(process.argv[2]);
const site = path.resolve(process.argv[3]);
const clock = '1996-11-19T09:00:00.00';
const phone = { width: 390, height: 844, deviceScaleFactor: 3, isMobile: true, hasTouch: true, isLandscape: false };
const turned = { width: 844, height: 390, deviceScaleFactor: 3, isMobile: true, hasTouch: true, isLandscape: true };
// A desktop's size, still with touch: a change of isMobile would reload the page.
const desk = { width: 1280, height: 720, deviceScaleFactor: 1, isMobile: true, hasTouch: true, isLandscape: true };
// The keys of the reading: a question, a pause after each of the first nine cards, printed.
const laying = ['m', 'F', 'r', 'a', 'g', 'e', 'Enter', ...Array(9).fill(' ')];

function fail(message) {
  console.error('FAIL: ' + message);
  process.exitCode = 1;
}

// What the text printer writes for the same keys at the same clock.
function printedByTheTextPrinter(work) {
  const folder = fs.mkdtempSync(path.join(work, 'text-'));
  // Typed key by key, as the page types them, so that the clock (and with it the cards) is
  // the same.
  const keys = 'M F r a g e Enter' + ' Space'.repeat(9) + ' P';
  const run = spawnSync(path.join(hostBuild, 'vestrel'), [], {
    cwd: hostBuild,
    encoding: 'utf8',
    env: { ...process.env, VESTREL_VIDEO: 'headless', VESTREL_CLOCK: clock, VESTREL_LANG: 'de', VESTREL_JOURNAL: 'off',
      VESTREL_PRINTER: 'text:' + folder, VESTREL_KEYS: keys },
  });
  if (run.status !== 3) throw new Error('the headless reading ended with ' + run.status + ': ' + run.stderr);
  const files = fs.readdirSync(folder);
  if (files.length !== 1) throw new Error('the text printer wrote ' + files.length + ' files');
  return fs.readFileSync(path.join(folder, files[0]), 'utf8');
}

async function axeFinds(page, where) {
  await page.evaluate(axe.source);
  const result = await page.evaluate(() => window.axe.run(document, { resultTypes: ['violations'] }));
  for (const violation of result.violations) {
    fail(`axe on ${where}: ${violation.id}: ${violation.help} (${violation.nodes.map((node) => node.target.join(' ')).join(', ')})`);
  }
}

// The box of an element after it was scrolled into view, with those of the picture and the bar.
function boxes(page, selector) {
  return page.evaluate((chosen) => {
    const element = document.querySelector(chosen);
    if (!element) return null;
    element.scrollIntoView({ block: 'nearest' });
    const box = (node) => node.getBoundingClientRect().toJSON();
    return { it: box(element), screen: box(document.getElementById('screen')), bar: box(document.getElementById('bar')),
      size: parseFloat(getComputedStyle(element).fontSize), inner: [window.innerWidth, window.innerHeight] };
  }, selector);
}

const overlap = (a, b) => a.x < b.x + b.width && b.x < a.x + a.width && a.y < b.y + b.height && b.y < a.y + a.height;
const inside = (a, [width, height]) => a.x >= -0.5 && a.y >= -0.5 && a.x + a.width <= width + 0.5 && a.y + a.height <= height + 0.5;

async function main() {
  const work = web.tempFolder('vestrel-reading-test-');
  const printed = printedByTheTextPrinter(work);
  const server = await web.startServer(site);
  const { browser } = await web.launchChromium(work);
  try {
    const page = await browser.newPage();
    page.on('pageerror', (error) => fail('page error: ' + error.message));
    // No Web Share API here: the clipboard takes the reading, as the test reads it.
    await page.evaluateOnNewDocument(() => {
      Object.defineProperty(navigator, 'share', { value: undefined });
      window.copied = null;
      Object.defineProperty(navigator, 'clipboard', { value: { writeText: async (text) => { window.copied = text; } } });
      window.announced = [];
      document.addEventListener('DOMContentLoaded', () => {
        const live = document.getElementById('announce');
        if (!live) return;
        new MutationObserver(() => window.announced.push(live.textContent)).observe(live, { childList: true, characterData: true, subtree: true });
      });
    });
    await page.setViewport(phone);
    const session = await page.createCDPSession();
    await page.goto(server.address + '?clock=' + clock + '&lang=de');
    let waits = 1;
    const key = async (name) => {
      await page.waitForFunction((n) => Module.page.stats.waits >= n, { timeout: 60000, polling: 20 }, waits);
      await web.pressKey(session, name);
      waits += 1;
    };
    const settled = () => page.waitForFunction((n) => Module.page.stats.waits >= n, { timeout: 60000, polling: 20 }, waits);
    await settled();
    if ((await page.$eval('#reading', (panel) => panel.lang)) !== 'de') fail('the panel is not German');
    await axeFinds(page, 'the empty board');
    // Upright the picture keeps its place from screen to screen, whatever the bar holds.
    const pictureTop = () => page.$eval('#screen', (canvas) => canvas.getBoundingClientRect().top);
    const tops = [await pictureTop()];
    await key('m');
    await settled();
    await axeFinds(page, 'the question dialog');
    tops.push(await pictureTop());
    for (const name of laying.slice(1)) await key(name);
    await settled();

    // Ten meanings, each reachable by scrolling the panel; each card announced once.
    const meanings = await page.$$eval('#reading .meaning', (list) => list.length);
    if (meanings !== 10) fail(`the laid spread shows ${meanings} meanings, not 10`);
    for (let i = 1; i <= meanings; ++i) {
      const seen = await page.evaluate((n) => {
        const meaning = document.querySelectorAll('#reading .meaning')[n];
        meaning.scrollIntoView({ block: 'nearest' });
        const panel = document.getElementById('reading').getBoundingClientRect();
        const box = meaning.getBoundingClientRect();
        return box.top >= panel.top - 0.5 && box.top < panel.bottom;
      }, i - 1);
      if (!seen) fail(`meaning ${i} cannot be scrolled into the panel`);
    }
    const announced = await page.evaluate(() => window.announced);
    for (let position = 1; position <= 10; ++position) {
      const times = announced.filter((text) => text.includes(`Position ${position}: `)).length;
      if (times !== 1) fail(`position ${position} was announced ${times} times`);
    }
    await axeFinds(page, 'the laid spread');

    // Teilen: the text printer's text, on the clipboard, confirmed.
    await page.click('#share');
    await page.waitForFunction(() => window.copied !== null, { timeout: 5000 }).catch(() => {});
    const copied = await page.evaluate(() => window.copied);
    if (copied !== printed) {
      fs.writeFileSync(path.join(work, 'copied.txt'), copied || '');
      fs.writeFileSync(path.join(work, 'printed.txt'), printed);
      fail(`Teilen copied other text than the text printer writes (both in ${work})`);
    }
    if (await page.$eval('#share-done', (line) => line.hidden)) fail('Teilen confirmed nothing');

    // The card browser's general meaning at each size.
    await key('d');
    await settled();
    await axeFinds(page, 'the card browser');
    tops.push(await pictureTop());
    for (const view of [phone, turned, desk]) {
      await page.setViewport(view);
      await new Promise((resolve) => setTimeout(resolve, 300));
      const where = `${view.width}×${view.height}`;
      const seen = await boxes(page, '#reading .meaning');
      if (!seen) {
        fail(`${where}: no meaning in the panel`);
        continue;
      }
      if (seen.size < 16) fail(`${where}: the meaning is ${seen.size} CSS px`);
      if (!inside(seen.it, seen.inner)) fail(`${where}: the meaning lies outside the viewport: ${JSON.stringify(seen.it)}`);
      if (overlap(seen.it, seen.screen) || overlap(seen.it, seen.bar)) fail(`${where}: the meaning covers the picture or the bar`);
      if (view === turned) {
        const buttons = await page.$$eval('#actions button', (list) => list.length);
        for (let i = 0; i < buttons; ++i) {
          const button = await boxes(page, `#actions button:nth-child(${i + 1})`);
          if (!inside(button.it, button.inner)) fail(`${where}: action button ${i + 1} cannot be wholly seen: ${JSON.stringify(button.it)}`);
        }
        const covered = await page.evaluate(() => ['update', 'notice', 'journal-notice'].filter((id) => {
          const notice = document.getElementById(id);
          notice.hidden = false;
          if (!notice.textContent.trim()) notice.append('Hinweis');
          const a = notice.getBoundingClientRect();
          const b = document.getElementById('screen').getBoundingClientRect();
          notice.hidden = true;
          return a.x < b.right && b.x < a.right && a.y < b.bottom && b.y < a.bottom;
        }));
        if (covered.length) fail(`${where}: ${covered.join(', ')} would lie over the picture`);
      }
    }
    await page.setViewport(phone);
    await key('a');
    await key('t');
    await settled();
    await axeFinds(page, 'the journal');
    tops.push(await pictureTop());
    if (new Set(tops).size !== 1) fail(`upright the picture moves from screen to screen: its top at ${tops.join(', ')}`);
    // The German edition names its keys in German; data-key keeps the key script's names.
    const captions = await page.$$eval('#actions button', (list) => list.map((button) => button.dataset.key + '=' + button.querySelector('kbd').textContent));
    for (const wanted of ['Del=Entf', 'PgUp=Bild↑', 'PgDn=Bild↓', 'Esc=Esc']) {
      if (!captions.includes(wanted)) fail(`the journal's bar names its keys ${captions.join(', ')}, not ${wanted}`);
    }

    // Lighthouse in a tab of its own on the same browser.
    const lighthouseMain = path.join(path.dirname(require.resolve('lighthouse/package.json')), 'core', 'index.js');
    const { default: lighthouse } = await import(pathToFileURL(lighthouseMain));
    const port = Number(new URL(browser.wsEndpoint()).port);
    const report = await lighthouse(server.address + '?lang=de', { port, onlyCategories: ['accessibility'], output: 'json', logLevel: 'error' });
    const score = Math.round(report.lhr.categories.accessibility.score * 100);
    if (score !== 100) {
      const failed = Object.values(report.lhr.audits).filter((audit) => audit.score === 0).map((audit) => audit.id);
      fail(`Lighthouse accessibility ${score}: ${failed.join(', ')}`);
    }
    if (!process.exitCode) console.log(`reading panel: 10 meanings, ${announced.length} announcements, Teilen, three sizes, axe on five screens, Lighthouse ${score}: passed`);
  } finally {
    await browser.close();
    server.stop();
  }
}

main().catch((error) => {
  fail(error.stack || String(error));
});
