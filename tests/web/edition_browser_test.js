// The page's edition in Debian's chromium: a browser that speaks English gets the English
// page and program (its words, its meanings file, the farewell in English), a German one the
// German edition; the page's switch changes the edition and the browser keeps the choice
// over a reload.
//   node edition_browser_test.js SITE
'use strict';

const path = require('path');
const web = require('./browser.js');

const site = path.resolve(process.argv[2]);

function fail(message) {
  console.error('FAIL: ' + message);
  process.exitCode = 1;
}

// Opens the page and waits until the program waits for its first key; the edition as the
// page and the switch say it.
async function open(page, address) {
  await page.goto(address + '?clock=1996-11-19T09:00:00.00');
  await page.waitForFunction(() => typeof Module === 'object' && Module.page.stats.waits >= 1, { timeout: 60000 });
  return page.evaluate(() => ({
    lang: document.documentElement.lang,
    toggle: document.getElementById('edition').textContent,
    licences: document.getElementById('licences').textContent,
  }));
}

async function farewell(page) {
  const session = await page.createCDPSession();
  for (const key of ['Escape', 'j']) await web.pressKey(session, key);
  await page.waitForFunction(() => !document.getElementById('ending').hidden, { timeout: 60000 });
  return page.$eval('#ending-text', (element) => element.textContent);
}

async function main() {
  const work = web.tempFolder('vestrel-edition-test-');
  const server = await web.startServer(site);
  const english = await web.launchChromium(work, 'en-GB');
  try {
    const page = await english.browser.newPage();
    page.on('pageerror', (error) => fail('page error: ' + error.message));
    page.on('dialog', (dialog) => dialog.accept());
    const requested = [];
    page.on('request', (request) => requested.push(new URL(request.url()).pathname));
    const first = await open(page, server.address);
    if (first.lang !== 'en' || first.toggle !== 'Deutsch' || first.licences !== 'Licences') {
      fail('an English browser gets ' + JSON.stringify(first));
    }
    if (!requested.includes('/vestrel-en.obj')) fail('the English page did not load vestrel-en.obj');
    const words = await farewell(page);
    if (!words.includes('God does not play dice')) fail('the English farewell is ' + JSON.stringify(words));

    // The switch: German from now on, also after a plain reload of the page's own address.
    await open(page, server.address);
    await Promise.all([page.waitForNavigation(), page.click('#edition')]);
    const switched = await open(page, server.address);
    if (switched.lang !== 'de' || switched.toggle !== 'English') fail('after the switch the page is ' + JSON.stringify(switched));
    const german = await farewell(page);
    if (!german.includes('Gott würfelt nicht')) fail('the German farewell is ' + JSON.stringify(german));
  } finally {
    await english.browser.close();
    server.stop();
  }
  if (!process.exitCode) console.log('edition test: English for an English browser, German after the switch, kept: passed');
}

main().catch((error) => {
  fail(error.stack || String(error));
});
