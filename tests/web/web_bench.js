// The web version's benchmarks (figures, not tests): the bytes of a first visit with and
// without gzip, the time from navigation to the first frame of the title (first visit and
// from the service worker's cache, and on throttled links of 10 and 1.6 Mbit/s beside the
// data file's own time there), the CPU of all of chromium's processes while the board
// waits for a key for 10 s and while the question editor waits, and the time from a key event
// or a click on a grid cell to the next card on the canvas in the card browser, and to the
// reading panel's text of it; the board's CPU is measured with the reading panel shown and
// again with it hidden.
//   node web_bench.js HOST_BUILD SITE
'use strict';

const { spawn } = require('child_process');
const fs = require('fs');
const path = require('path');
const web = require('./browser.js');

const site = path.resolve(process.argv[3]);
const sourceDir = path.resolve(__dirname, '..', '..');
const ticksPerSecond = 100;  // USER_HZ of /proc/PID/stat on Linux
const sleep = (ms) => new Promise((resolve) => setTimeout(resolve, ms));

// A server that logs every response with its bytes.
function loggingServer(gzip) {
  const args = [path.join(sourceDir, 'scripts', 'serve-web'), site, '0', '--log'];
  if (gzip) args.push('--gzip');
  const server = spawn(process.execPath, args, { stdio: ['ignore', 'pipe', 'inherit'] });
  const state = { bytes: 0, requests: 0, address: null, stop: () => server.kill() };
  let pending = '';
  return new Promise((resolve) => {
    server.stdout.on('data', (data) => {
      pending += data;
      let newline;
      while ((newline = pending.indexOf('\n')) >= 0) {
        const line = pending.slice(0, newline);
        pending = pending.slice(newline + 1);
        if (!state.address) {
          state.address = line.trim();
          resolve(state);
          continue;
        }
        state.bytes += Number(line.split(' ').pop());
        state.requests += 1;
      }
    });
  });
}

function processTree(root) {
  const children = new Map();
  for (const entry of fs.readdirSync('/proc')) {
    if (!/^\d+$/.test(entry)) continue;
    try {
      const stat = fs.readFileSync(`/proc/${entry}/stat`, 'utf8');
      const parent = Number(stat.slice(stat.lastIndexOf(')') + 2).split(' ')[1]);
      if (!children.has(parent)) children.set(parent, []);
      children.get(parent).push(Number(entry));
    } catch {
      // gone meanwhile
    }
  }
  const tree = [];
  const todo = [root];
  while (todo.length) {
    const pid = todo.pop();
    tree.push(pid);
    todo.push(...(children.get(pid) || []));
  }
  return tree;
}

function cpuTicks(pids) {
  let ticks = 0;
  for (const pid of pids) {
    try {
      const stat = fs.readFileSync(`/proc/${pid}/stat`, 'utf8');
      const fields = stat.slice(stat.lastIndexOf(')') + 2).split(' ');
      ticks += Number(fields[11]) + Number(fields[12]);  // utime, stime
    } catch {
      // gone meanwhile
    }
  }
  return ticks;
}

// The share of one core that the processes used over the next ms milliseconds.
async function cpuShare(pids, ms) {
  const before = cpuTicks(pids);
  const started = Date.now();
  await sleep(ms);
  return (cpuTicks(pids) - before) / ticksPerSecond / ((Date.now() - started) / 1000);
}

const stats = (page) => page.evaluate(() => ({ ...Module.page.stats, texts: window.VestrelReading.stats.updates }));

async function firstVisit(work, gzip) {
  const server = await loggingServer(gzip);
  const { browser } = await web.launchChromium(work);
  try {
    const page = await browser.newPage();
    await page.goto(server.address);
    await page.waitForFunction(() => Module.page.stats.firstPicture !== null, { timeout: 30000 });
    const first = (await stats(page)).firstPicture;
    // The service worker's copies (revalidated) belong to the first visit.
    await page.evaluate(() => navigator.serviceWorker.ready);
    await sleep(1000);
    const bytes = server.bytes;
    await page.close();
    const again = await browser.newPage();
    await again.goto(server.address);
    await again.waitForFunction(() => Module.page.stats.firstPicture !== null, { timeout: 30000 });
    const cached = (await stats(again)).firstPicture;
    return { bytes, requests: server.requests, first, cached };
  } finally {
    await browser.close();
    server.stop();
  }
}

// A first visit on a throttled link (gzip, as a configured server sends it): the time to the
// title's first frame, beside the time the data file, the larger download, takes alone.
async function throttledVisit(work, megabits, latency) {
  const server = await loggingServer(true);
  const { browser } = await web.launchChromium(work);
  const conditions = { offline: false, latency, downloadThroughput: (megabits * 1e6) / 8, uploadThroughput: (megabits * 1e6) / 8 };
  const throttled = async (context) => {
    const page = await context.newPage();
    const session = await page.createCDPSession();
    await session.send('Network.enable');
    await session.send('Network.emulateNetworkConditions', conditions);
    return page;
  };
  try {
    const visit = await throttled(await browser.createBrowserContext());
    await visit.goto(server.address);
    await visit.waitForFunction(() => Module.page.stats.firstPicture !== null, { timeout: 120000 });
    const { firstPaint: started, firstPicture: title } = await stats(visit);
    const alone = await throttled(await browser.createBrowserContext());
    await alone.goto(server.address + 'copyright.txt');
    const data = await alone.evaluate(async () => {
      const started = performance.now();
      await (await fetch('vestrel.obj', { cache: 'no-store' })).arrayBuffer();
      return performance.now() - started;
    });
    return { started, title, data };
  } finally {
    await browser.close();
    server.stop();
  }
}

function percentile(values, p) {
  const sorted = [...values].sort((a, b) => a - b);
  return sorted[Math.min(sorted.length - 1, Math.ceil((p / 100) * sorted.length) - 1)];
}

async function idleAndLatency(work) {
  const server = await web.startServer(site);
  const { browser } = await web.launchChromium(work);
  try {
    const page = await browser.newPage();
    const session = await page.createCDPSession();
    await page.goto(server.address);
    await page.waitForFunction(() => Module.page.stats.firstPicture !== null, { timeout: 30000 });
    // The title's 15 s and its fades, then the board until nothing is painted for 2 s.
    await sleep(16000);
    await page.waitForFunction(() => performance.now() - Module.page.stats.paints.at(-1) > 2000, { timeout: 30000, polling: 200 });
    const pids = processTree(browser.process().pid);
    const idle = await cpuShare(pids, 10000);
    await page.click('#reading-toggle');
    await sleep(1500);
    const idleHidden = await cpuShare(pids, 10000);
    await page.click('#reading-toggle');
    await page.focus('#screen');
    await sleep(1000);
    // The question editor, its caret blinking.
    await web.pressKey(session, 'm');
    await sleep(1500);
    const editing = await cpuShare(pids, 10000);

    // A spread (the question "a"), the card browser, then 40 steps to the right with the arrow.
    for (const key of ['a', 'Enter', ...Array(10).fill(' '), 'd']) {
      await web.pressKey(session, key);
      await sleep(400);
    }
    await sleep(1500);
    const latencies = [];
    const texts = [];
    for (let i = 0; i < 40; ++i) {
      const before = await stats(page);
      await web.pressKey(session, 'ArrowRight');
      await sleep(250);
      const after = await stats(page);
      const key = after.keys.at(-1);
      const paint = after.paints.slice(before.paints.length).find((at) => at >= key);
      if (paint !== undefined) latencies.push(paint - key);
      const text = after.texts.slice(before.texts.length).find((at) => at >= key);
      if (text !== undefined) texts.push(text - key);
    }
    // 40 clicks on grid cells, each a card other than the one on view.
    const taps = [];
    for (let i = 0; i < 40; ++i) {
      const card = 22 + i;
      const row = card < 36 ? 2 : card < 50 ? 3 : 4;
      const column = card - [0, 11, 22, 36, 50][row];
      const box = await page.$eval('#screen', (element) => element.getBoundingClientRect().toJSON());
      const x = 332 + 22 * column + 10;
      const y = 360 + 20 * row + 9;
      const before = await stats(page);
      await page.mouse.click(box.x + (x * box.width) / 640, box.y + (y * box.height) / 480);
      await sleep(250);
      const after = await stats(page);
      const tap = after.taps.at(-1);
      const paint = after.paints.slice(before.paints.length).find((at) => at >= tap);
      if (paint !== undefined) taps.push(paint - tap);
    }
    return { idle, idleHidden, editing, latencies, texts, taps };
  } finally {
    await browser.close();
    server.stop();
  }
}

async function main() {
  const work = web.tempFolder('vestrel-web-bench-');
  const plain = await firstVisit(work, false);
  const zipped = await firstVisit(work, true);
  const links = [];
  for (const [megabits, latency] of [[10, 40], [1.6, 150]]) links.push([megabits, latency, await throttledVisit(work, megabits, latency)]);
  const { idle, idleHidden, editing, latencies, texts, taps } = await idleAndLatency(work);
  const ms = (value) => value.toFixed(1) + ' ms';
  console.log(`first visit: ${plain.bytes} bytes in ${plain.requests} responses; with gzip ${zipped.bytes} bytes`);
  console.log(`navigation to the first frame of the title: first visit ${ms(plain.first)} and ${ms(zipped.first)} (gzip), ` +
    `from the service worker's cache ${ms(plain.cached)}`);
  // The program runs (its first frame, black) once both downloads are in; the title follows
  // after the program's own pause.
  for (const [megabits, latency, { started, title, data }] of links) {
    console.log(`first visit at ${megabits} Mbit/s, ${latency} ms (gzip): the program runs after ${ms(started)} ` +
      `(vestrel.obj alone ${ms(data)}, +${((started / data - 1) * 100).toFixed(0)} %), the title's first frame after ${ms(title)}`);
  }
  console.log(`chromium while the board waits for a key, 10 s: ${(idle * 100).toFixed(2)} % of one core`);
  console.log(`the same with the reading panel hidden: ${(idleHidden * 100).toFixed(2)} % of one core`);
  console.log(`chromium while the question editor waits, caret blinking, 10 s: ${(editing * 100).toFixed(2)} % of one core`);
  console.log(`key to the next card on the canvas (${latencies.length} keys): median ${ms(percentile(latencies, 50))}, ` +
    `95th percentile ${ms(percentile(latencies, 95))}, worst ${ms(Math.max(...latencies))}`);
  console.log(`key to the reading panel's text of the next card (${texts.length} keys): median ${ms(percentile(texts, 50))}, ` +
    `95th percentile ${ms(percentile(texts, 95))}, worst ${ms(Math.max(...texts))}`);
  console.log(`click on a grid cell to the next card on the canvas (${taps.length} clicks): median ${ms(percentile(taps, 50))}, ` +
    `95th percentile ${ms(percentile(taps, 95))}, worst ${ms(Math.max(...taps))}`);
  fs.rmSync(work, { recursive: true, force: true });
}

main().catch((error) => {
  console.error('web benchmark failed: ' + (error.stack || error));
  process.exitCode = 1;
});
