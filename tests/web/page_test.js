// The page as a product, in Debian's chromium (and firefox-esr for printing): a new version
// deployed with its service worker first and its other files later is never run half, is
// offered once it is whole and runs from the next start, or at once by the offer's button; a first visit on a slow link shows its progress; a site without
// its program says so in German; the corner controls are reached by Tab and legible; the
// spread form printed to PDF, in both browsers, has box lines that join and the page's own
// white border.
//   node page_test.js HOST_BUILD SITE
'use strict';

const { spawnSync, execFileSync } = require('child_process');
const fs = require('fs');
const path = require('path');
const web = require('./browser.js');
const { printedPage } = require('./print_check.js');

const hostBuild = path.resolve(process.argv[2]);
const site = path.resolve(process.argv[3]);
const sourceDir = path.resolve(__dirname, '..', '..');

function fail(message) {
  console.error('FAIL: ' + message);
  process.exitCode = 1;
}

// Which build the page and its style sheet came from: A unless marked otherwise.
const buildsShown = (page) => page.evaluate(() => {
  const meta = document.querySelector('meta[name="vestrel-build"]');
  const style = getComputedStyle(document.documentElement).getPropertyValue('--vestrel-build').trim();
  return (meta ? meta.content : 'A') + (style ? JSON.parse(style) : 'A');
});

// A later build: the page and its style sheet marked with its name, everything else as in
// A, the worker made by the build's own step.
function makeBuild(work, name) {
  const b = path.join(work, 'build-' + name);
  fs.cpSync(site, b, { recursive: true });
  const index = path.join(b, 'index.html');
  fs.writeFileSync(index, fs.readFileSync(index, 'utf8').replace('<head>', `<head>\n<meta name="vestrel-build" content="${name}">`));
  fs.appendFileSync(path.join(b, 'vestrel.css'), `\n:root { --vestrel-build: "${name}"; }\n`);
  const files = fs.readFileSync(path.join(path.dirname(site), 'site-files.txt'), 'utf8').trim();
  execFileSync('cmake', ['-DSITE=' + b, '-DFILES=' + files, '-DTEMPLATE=' + path.join(sourceDir, 'web', 'sw.js.in'), '-P', path.join(sourceDir, 'web', 'site.cmake')]);
  return b;
}
const deploy = (from, to) => {
  for (const file of fs.readdirSync(from)) fs.copyFileSync(path.join(from, file), path.join(to, file));
};

const registration = (page) => page.evaluate(async () => {
  const r = await navigator.serviceWorker.getRegistration();
  return { installing: !!r.installing, waiting: !!r.waiting, active: !!r.active };
});
const updateAndSettle = async (page) => {
  await page.evaluate(() => navigator.serviceWorker.getRegistration().then((r) => r.update()).catch(() => {}));
  await page.waitForFunction(() => navigator.serviceWorker.getRegistration().then((r) => !r.installing), { timeout: 30000, polling: 100 });
};

async function newVersions(browser, work) {
  const live = path.join(work, 'live');
  fs.cpSync(site, live, { recursive: true });
  const b = makeBuild(work, 'B');
  const c = makeBuild(work, 'C');
  const server = await web.startServer(live, { log: true });
  const context = await browser.createBrowserContext();
  try {
    const page = await context.newPage();
    await page.goto(server.address);
    await page.waitForFunction(() => navigator.serviceWorker.controller !== null, { timeout: 30000 });
    if ((await buildsShown(page)) !== 'AA') fail('build A shows ' + (await buildsShown(page)));

    // The worker of B arrives first: its install finds A's files and fails, nothing waits.
    fs.copyFileSync(path.join(b, 'sw.js'), path.join(live, 'sw.js'));
    await updateAndSettle(page);
    if ((await registration(page)).waiting) fail('a worker of B waits although B\'s files are not there yet');
    const again = await context.newPage();
    await again.goto(server.address);
    await again.waitForFunction(() => Module.page.stats.firstPicture !== null, { timeout: 30000 });
    if ((await buildsShown(again)) !== 'AA') fail('with only B\'s worker deployed, the page shows ' + (await buildsShown(again)));
    await again.close();

    // The rest of B: the next check installs it, fetching only what changed, and the running
    // page offers it in its quiet line.
    const before = server.requests.length;
    deploy(b, live);
    await updateAndSettle(page);
    if (!(await registration(page)).waiting) fail('B, now whole, does not wait to be started');
    const fetched = [...new Set(server.requests.slice(before).map((line) => line.split(' ')[1].replace(/\?.*/, '')))].sort();
    if (JSON.stringify(fetched) !== JSON.stringify(['/', '/index.html', '/sw.js', '/vestrel.css'])) fail('installing B fetched ' + fetched.join(' '));
    await page.waitForFunction(() => !document.getElementById('update').hidden, { timeout: 5000 }).catch(() => {});
    const line = await page.$eval('#update', (element) => (element.hidden ? '' : element.textContent.replace(/\s+/g, ' ').trim()));
    if (line !== 'Neue Fassung bereit – neu starten') fail(`the page offers B as "${line}"`);
    if ((await buildsShown(page)) !== 'AA') fail('the running page changed to ' + (await buildsShown(page)));

    // The next start (here a reload, the old page still there while the new one loads) runs B:
    // the page starts the waiting version before its program begins.
    await page.reload();
    const started = await page.waitForFunction(() => document.querySelector('meta[name="vestrel-build"]') !== null &&
      typeof Module === 'object' && Module.page.stats.firstPicture !== null, { timeout: 30000, polling: 100 }).then(() => true, () => false);
    if (!started || (await buildsShown(page)) !== 'BB') fail('the start after B became whole shows ' + (await buildsShown(page)) + ', not B');

    // C during a reading: its button starts it.
    deploy(c, live);
    await updateAndSettle(page);
    await page.waitForFunction(() => !document.getElementById('update').hidden, { timeout: 5000 }).catch(() => {});
    await Promise.all([page.waitForNavigation({ timeout: 30000 }), page.click('#update-start')]);
    await page.waitForFunction(() => Module.page.stats.firstPicture !== null, { timeout: 30000 });
    if ((await buildsShown(page)) !== 'CC') fail('after its button the page shows ' + (await buildsShown(page)) + ', not C');
    if (!(await page.$eval('#update', (element) => element.hidden))) fail('C still offers itself');
  } finally {
    await context.close();
    server.stop();
  }
}

// A first visit at 16 Mbit/s: the bar shows bytes arriving, and goes with the title's frame.
async function slowFirstVisit(browser) {
  const server = await web.startServer(site);
  const context = await browser.createBrowserContext();
  try {
    const page = await context.newPage();
    const session = await page.createCDPSession();
    await session.send('Network.enable');
    await session.send('Network.emulateNetworkConditions', { offline: false, latency: 40, downloadThroughput: 2e6, uploadThroughput: 2e6 });
    await page.goto(server.address, { waitUntil: 'domcontentloaded' });
    const moving = await page.waitForFunction(() => {
      const bar = document.getElementById('progress');
      return !document.getElementById('loading').hidden && bar.value > 0 && bar.value < bar.max;
    }, { timeout: 20000, polling: 50 }).then(() => true, () => false);
    if (!moving) fail('no progress bar between the first byte and the last on a slow link');
    await page.waitForFunction(() => Module.page.stats.firstPicture !== null, { timeout: 60000 });
    if (!(await page.$eval('#loading', (element) => element.hidden))) fail('the progress bar stays over the title');
  } finally {
    await context.close();
    server.stop();
  }
}

// Sites with a part missing or broken, and a browser without WebAssembly: the page says what,
// in German.
async function brokenSites(browser, work) {
  const cases = [
    ['without its program', (dir) => fs.rmSync(path.join(dir, 'vestrel.wasm')), 'Die Datei vestrel.wasm fehlt auf dem Server.'],
    ['with a damaged program', (dir) => fs.writeFileSync(path.join(dir, 'vestrel.wasm'), 'kein WebAssembly'), 'Die Datei vestrel.wasm ist beschädigt.'],
    ['without its module script', (dir) => fs.rmSync(path.join(dir, 'vestrel.js')), 'Die Datei vestrel.js konnte nicht geladen werden.'],
    ['in a browser without WebAssembly', () => {}, 'Dieser Browser kann kein WebAssembly ausführen, das VESTREL braucht.', true],
  ];
  for (const [label, damage, expected, withoutWebAssembly] of cases) {
    const dir = path.join(work, 'site-' + label.replace(/ /g, '-'));
    fs.cpSync(site, dir, { recursive: true });
    damage(dir);
    const server = await web.startServer(dir);
    const context = await browser.createBrowserContext();
    try {
      const page = await context.newPage();
      if (withoutWebAssembly) await page.evaluateOnNewDocument(() => delete window.WebAssembly);
      await page.goto(server.address);
      await page.waitForFunction(() => !document.getElementById('ending').hidden, { timeout: 20000 }).catch(() => {});
      const shown = await page.$eval('#ending', (element) => (element.hidden ? '' : element.innerText.replace(/\s+/g, ' ').trim()));
      if (!shown.startsWith('VESTREL kann nicht starten. ' + expected)) fail(`a site ${label} shows "${shown}"`);
    } finally {
      await context.close();
      server.stop();
    }
  }
}

// Tab leaves the canvas for the corner's controls, which read at least 4.5:1 on black; Esc
// gives the keys back to the program.
async function cornerControls(browser) {
  const server = await web.startServer(site);
  const context = await browser.createBrowserContext();
  try {
    const page = await context.newPage();
    await page.goto(server.address);
    await page.waitForFunction(() => typeof Module === 'object' && Module.calledRun, { timeout: 30000 });
    const session = await page.createCDPSession();
    const focused = () => page.evaluate(() => document.activeElement.id || document.activeElement.textContent);
    // From the canvas through the action bar's buttons to the corner.
    const order = [await focused()];
    while (order.length < 20 && order.at(-1) !== 'edition') {
      await web.pressKey(session, 'Tab');
      order.push(await focused());
    }
    const corner = ['licences', 'journal-save', 'journal-load', 'fullscreen', 'edition'];
    if (order[0] !== 'screen' || order.slice(-corner.length).join() !== corner.join()) fail('Tab goes ' + order.join(' → '));
    const contrasts = await page.$$eval('#corner a, #corner button', (controls) => controls.map((control) => {
      const luminance = (colour) => {
        const [r, g, b] = colour.match(/\d+(\.\d+)?/g).slice(0, 3).map((c) => {
          const v = Number(c) / 255;
          return v <= 0.03928 ? v / 12.92 : ((v + 0.055) / 1.055) ** 2.4;
        });
        return 0.2126 * r + 0.7152 * g + 0.0722 * b;
      };
      let opacity = 1;
      for (let e = control; e; e = e.parentElement) opacity *= Number(getComputedStyle(e).opacity);
      const background = getComputedStyle(control).backgroundColor;
      const ground = /rgba\(.*, 0\)/.test(background) ? 0 : luminance(background);
      const text = luminance(getComputedStyle(control).color) * opacity + ground * (1 - opacity);
      return (Math.max(text, ground) + 0.05) / (Math.min(text, ground) + 0.05);
    }));
    if (contrasts.some((ratio) => ratio < 4.5)) fail('the corner controls read at ' + contrasts.map((r) => r.toFixed(1)).join(', ') + ':1');
    await web.pressKey(session, 'Escape');
    if ((await focused()) !== 'screen') fail('Esc on a corner control leaves the focus on ' + (await focused()));
  } finally {
    await context.close();
    server.stop();
  }
}

// The spread form as the program prints it, shown and printed by the page in each browser.
async function printing(browsers, work) {
  const folder = path.join(work, 'printout');
  fs.mkdirSync(folder);
  const keys = 'm "Frage" Enter ' + 'Space '.repeat(10) + 'p Esc j';
  const run = spawnSync(path.join(hostBuild, 'vestrel'), [], {
    cwd: hostBuild,
    encoding: 'utf8',
    env: { ...process.env, VESTREL_VIDEO: 'headless', VESTREL_CLOCK: '1996-11-19T09:00:00.00', VESTREL_PRINTER: 'text:' + folder, VESTREL_KEYS: keys },
  });
  if (run.status !== 0) throw new Error('the headless printout ended with ' + run.status + ': ' + run.stderr);
  const text = fs.readFileSync(path.join(folder, fs.readdirSync(folder)[0]), 'utf8');
  const server = await web.startServer(site);
  try {
    for (const [name, browser] of browsers) {
      const page = await browser.newPage();
      // The page runs in either browser without a word on its console (a refused script, a
      // policy the page breaks).
      const said = [];
      page.on('console', (message) => {
        if (message.type() === 'error' || message.type() === 'warn' || message.type() === 'warning') said.push(message.text());
      });
      page.on('pageerror', (error) => said.push(error.message));
      await page.goto(server.address);
      await page.waitForFunction(() => typeof Module === 'object' && Module.page && Module.page.stats.firstPicture !== null, { timeout: 30000 });
      const found = await printedPage(page, text, work, name);
      if (said.length) fail(`${name} says: ${said.join(' | ')}`);
      await page.close();
      // A box's side runs from its top corner over its two lines to its bottom corner, three
      // lines of about 1.16 em; a line that breaks at every join is never longer than its glyph's
      // 1.19 em.
      if (found.longest < 3 * found.em) {
        fail(`${name}: the longest box line is ${found.longest} px at 600 dpi, under 3 em of ${found.em.toFixed(1)} px: the lines do not join`);
      }
      const border = Math.min(found.top, found.left) / found.millimetre;
      if (border < 14 || border > 20) fail(`${name}: the printout begins ${border.toFixed(1)} mm from the paper's edge, not at the page's 15 mm`);
    }
  } finally {
    server.stop();
  }
}

async function main() {
  const work = web.tempFolder('vestrel-page-test-');
  const { browser } = await web.launchChromium(work);
  let firefox = null;
  try {
    await newVersions(browser, work);
    await slowFirstVisit(browser);
    await brokenSites(browser, work);
    await cornerControls(browser);
    firefox = await web.launchFirefox(work);
    await printing([['chromium', browser], ['firefox', firefox]], work);
  } finally {
    await browser.close();
    if (firefox) await firefox.close();
  }
  if (!process.exitCode) {
    fs.rmSync(work, { recursive: true, force: true });
    console.log('page test: a version deployed worker first, a slow first visit, broken sites, the corner by Tab, printing in chromium and firefox: passed');
  } else {
    console.error('the test\'s files stay in ' + work);
  }
}

main().catch((error) => {
  console.error('FAIL: ' + (error.stack || error));
  process.exitCode = 1;
});
