// The static server against requests meant to hurt it: NUL and control characters, broken
// percent-encoding, addresses far too long, every form of climbing out of the folder, a
// symbolic link that leads out of it, a folder, a pipe, no HTTP at all. Each is answered with
// an error and nothing from outside the folder, and afterwards the server still serves its
// files, whole, plain and compressed, and single ranges of them. 300 connections that send
// nothing, send their headers a line at a time or never read their answer lock nobody out:
// a normal request beside them is answered within a second, and a client whose headers
// trickle is closed 10 s after its first byte.
//   node server_test.js
'use strict';

const { spawn, spawnSync } = require('child_process');
const fs = require('fs');
const net = require('net');
const os = require('os');
const path = require('path');
const zlib = require('zlib');

const sourceDir = path.resolve(__dirname, '..', '..');
const secret = 'the file outside the folder';

function fail(message) {
  console.error('FAIL: ' + message);
  process.exitCode = 1;
}

function startServer(site, extra) {
  const server = spawn(process.execPath, [path.join(sourceDir, 'scripts', 'serve-web'), site, '0', ...extra], {
    stdio: ['ignore', 'pipe', 'pipe'],
  });
  const state = { exited: null, errors: '' };
  server.on('exit', (code, signal) => {
    state.exited = signal || code;
  });
  server.stderr.on('data', (data) => {
    state.errors += data;
  });
  return new Promise((resolve, reject) => {
    server.once('error', reject);
    server.stdout.once('data', (data) => {
      const address = new URL(String(data).trim());
      resolve({ port: Number(address.port), state, stop: () => server.kill() });
    });
  });
}

// Sends the bytes as they stand and collects the answer until the server closes or 2 s pass.
function raw(port, bytes) {
  return new Promise((resolve) => {
    const socket = net.connect(port, '127.0.0.1');
    const received = [];
    const finish = () => {
      socket.destroy();
      resolve(Buffer.concat(received));
    };
    socket.setTimeout(2000, finish);
    socket.on('data', (data) => {
      received.push(data);
      const text = Buffer.concat(received).toString('latin1');
      const head = text.indexOf('\r\n\r\n');
      const length = /content-length: *(\d+)/i.exec(text);
      if (head >= 0 && length && Buffer.concat(received).length >= head + 4 + Number(length[1])) finish();
    });
    socket.on('error', finish);
    socket.on('close', finish);
    socket.write(bytes);
  });
}

const get = (port, target, headers = '') => raw(port, `GET ${target} HTTP/1.1\r\nHost: 127.0.0.1\r\n${headers}Connection: close\r\n\r\n`);
const statusOf = (reply) => Number((/^HTTP\/1\.1 (\d{3})/.exec(reply.toString('latin1')) || [])[1] || 0);
const bodyOf = (reply) => reply.subarray(reply.indexOf('\r\n\r\n') + 4);

// Request targets that name no file of the folder, and the answers allowed for each.
const hostile = [
  ['/%00', [400]],
  ['/index.html%00.txt', [400]],
  ['/%0a', [400]],
  ['/%zz', [400]],
  ['/%E0%A4%A', [400]],
  ['/%C0%AE%C0%AE/outside.txt', [400]],
  ['/../outside.txt', [400, 404]],
  ['/..%2foutside.txt', [400]],
  ['/%2e%2e/outside.txt', [400]],
  ['/%2E%2E%2Foutside.txt', [400]],
  ['/sub/..%2f..%2foutside.txt', [400]],
  ['/sub/%2e%2e/%2e%2e/outside.txt', [400]],
  ['/..%5coutside.txt', [400]],
  ['/sub\\..\\..\\outside.txt', [400]],
  ['//outside.txt', [400]],
  ['/.hidden', [400]],
  ['/leads-out.txt', [404]],
  ['/sub', [404]],
  ['/missing.js', [404]],
  ['/' + 'a'.repeat(5000), [400]],
  ['/' + '%2e%2e/'.repeat(2000), [400, 414, 431]],
  ['*', [400]],
  ['http://127.0.0.1/../outside.txt', [400]],
];

// Opens connections to the server that hold their place in one way of attack, and a way to
// close them all. Only to 127.0.0.1, as many as asked, and each ends with the test.
function attackers(port, count, kind) {
  const sockets = [];
  for (let i = 0; i < count; ++i) {
    const socket = net.connect(port, '127.0.0.1');
    socket.on('error', () => {});
    if (kind === 'slow') {
      socket.write('GET / HTTP/1.1\r\n');
      const timer = setInterval(() => socket.write('X-Slow: 1\r\n'), 1000);
      socket.on('close', () => clearInterval(timer));
    } else if (kind === 'never-reading') {
      socket.pause();
      socket.write('GET /big.obj HTTP/1.1\r\nHost: x\r\n\r\n');
    }
    sockets.push(socket);
  }
  return { close: () => sockets.forEach((socket) => socket.destroy()) };
}

// How long a normal request takes to be answered, in ms, or null when it was not answered.
async function timedIndex(port) {
  const started = Date.now();
  const reply = await get(port, '/');
  return statusOf(reply) === 200 ? Date.now() - started : null;
}

// A client that sends its request line and then one header line a second, never ending its
// headers; resolves with the ms from its first byte to the server's close (at most 15 s).
function trickle(port) {
  return new Promise((resolve) => {
    const socket = net.connect(port, '127.0.0.1');
    let started = 0;
    let timer = null;
    const finish = () => {
      clearInterval(timer);
      socket.destroy();
      resolve(Date.now() - started);
    };
    socket.on('connect', () => {
      started = Date.now();
      socket.write('GET / HTTP/1.1\r\n');
      timer = setInterval(() => socket.write('X-Trickle: 1\r\n'), 1000);
    });
    socket.setTimeout(15000, finish);
    socket.on('error', finish);
    socket.on('close', finish);
  });
}

// The one-range answers of a file of `size` bytes: the Range asked, the status, the bytes
// expected (first and last, inclusive).
function rangeCases(size) {
  return [
    ['bytes=100-199', 206, [100, 199]],
    ['bytes=0-0', 206, [0, 0]],
    [`bytes=${size - 10}-`, 206, [size - 10, size - 1]],
    ['bytes=-10', 206, [size - 10, size - 1]],
    [`bytes=${size - 5}-${size + 100}`, 206, [size - 5, size - 1]],
    [`bytes=${size}-`, 416, null],
    ['bytes=0-1,5-9', 200, [0, size - 1]],
    ['bytes=9-5', 200, [0, size - 1]],
    ['lines=1-2', 200, [0, size - 1]],
  ];
}

// Returns the trickling client, begun once the attacks, which would make room by closing it,
// are over.
async function checkAttacks(server, site, big) {
  // A pipe in the folder is never opened: more requests for it than Node has threads for
  // files, then the page again.
  spawnSync('mkfifo', [path.join(site, 'pipe.txt')]);
  for (let i = 0; i < 8; ++i) {
    const status = statusOf(await get(server.port, '/pipe.txt'));
    if (status !== 404) fail(`a pipe in the folder answered ${status || 'nothing'}, not 404`);
  }
  if ((await timedIndex(server.port)) === null) fail('after requests for a pipe the page is no longer served');
  for (const [asked, status, bytes] of rangeCases(big.length)) {
    const reply = await get(server.port, '/big.obj', `Range: ${asked}\r\n`);
    const text = reply.toString('latin1');
    if (statusOf(reply) !== status) fail(`Range ${asked} answered ${statusOf(reply)}, not ${status}`);
    if (status === 416 && !text.includes(`Content-Range: bytes */${big.length}`)) fail(`Range ${asked}: no Content-Range of the size`);
    if (!bytes) continue;
    if (status === 206 && !text.includes(`Content-Range: bytes ${bytes[0]}-${bytes[1]}/${big.length}`)) fail(`Range ${asked}: a wrong Content-Range`);
    if (!bodyOf(reply).equals(big.subarray(bytes[0], bytes[1] + 1))) fail(`Range ${asked}: not bytes ${bytes[0]} to ${bytes[1]}`);
  }
  for (const kind of ['idle', 'slow', 'never-reading']) {
    const attack = attackers(server.port, 300, kind);
    await new Promise((resolve) => setTimeout(resolve, 500));
    for (let i = 0; i < 3; ++i) {
      const took = await timedIndex(server.port);
      if (took === null || took > 1000) fail(`beside 300 ${kind} connections a request took ${took === null ? 'for ever' : took + ' ms'}`);
    }
    attack.close();
  }
  return trickle(server.port);
}

async function main() {
  const work = fs.mkdtempSync(path.join(os.tmpdir(), 'vestrel-server-test-'));
  const site = path.join(work, 'site');
  fs.mkdirSync(path.join(site, 'sub'), { recursive: true });
  fs.writeFileSync(path.join(work, 'outside.txt'), secret);
  fs.writeFileSync(path.join(site, 'index.html'), '<!doctype html><title>test</title>');
  fs.writeFileSync(path.join(site, '.hidden'), secret);
  fs.symlinkSync(path.join(work, 'outside.txt'), path.join(site, 'leads-out.txt'));
  // Large enough to take many chunks of the stream.
  const big = Buffer.alloc(3 << 20);
  for (let i = 0; i < big.length; ++i) big[i] = (i * 7919) >> 5;
  fs.writeFileSync(path.join(site, 'big.obj'), big);

  for (const extra of [[], ['--gzip']]) {
    const server = await startServer(site, extra);
    const label = extra.length ? 'the --gzip server' : 'the server';
    try {
      const trickling = extra.length ? null : await checkAttacks(server, site, big);
      for (const [target, allowed] of hostile) {
        const reply = await get(server.port, target);
        const status = statusOf(reply);
        if (!allowed.includes(status)) fail(`${label}: ${target.slice(0, 60)} answered ${status || 'nothing'}, not ${allowed.join(' or ')}`);
        if (reply.includes(secret)) fail(`${label}: ${target.slice(0, 60)} gave away a file outside the folder`);
      }
      for (const bytes of ['\u0000\u0001\u0002 nonsense\r\n\r\n', 'GET / HTTP/1.1\r\nHost: x\r\nX: ' + 'y'.repeat(70000) + '\r\n\r\n',
        'GET /%00 HTTP/1.1\r\n\r\n', 'BREW /index.html HTTP/1.1\r\nHost: x\r\n\r\n']) {
        const status = statusOf(await raw(server.port, bytes));
        if (![400, 405, 431].includes(status)) fail(`${label}: ${JSON.stringify(bytes.slice(0, 30))} answered ${status || 'nothing'}`);
      }
      // Clients that leave in the middle of a file.
      for (let i = 0; i < 20; ++i) {
        const socket = net.connect(server.port, '127.0.0.1');
        socket.write('GET /big.obj HTTP/1.1\r\nHost: x\r\n\r\n');
        socket.once('data', () => socket.destroy());
        socket.on('error', () => {});
      }
      const index = await get(server.port, '/');
      if (statusOf(index) !== 200 || !bodyOf(index).toString().includes('<title>test</title>')) fail(`${label}: / no longer answers with the page`);
      if (!/content-security-policy: default-src 'self'/i.test(index.toString('latin1'))) fail(`${label}: the page comes without its Content-Security-Policy`);
      const whole = await get(server.port, '/big.obj?v=1', 'Accept-Encoding: gzip\r\n');
      let body = bodyOf(whole);
      if (/content-encoding: gzip/i.test(whole.toString('latin1'))) body = zlib.gunzipSync(body);
      if (statusOf(whole) !== 200 || !body.equals(big)) fail(`${label}: the large file came back ${statusOf(whole)} with ${body.length} bytes, not whole`);
      if (trickling) {
        const held = await trickling;
        if (held < 9500 || held > 12000) fail(`a client whose headers trickle was held ${held} ms, not 10 s from its first byte`);
      }
      if (server.state.exited !== null) fail(`${label} ended (${server.state.exited}): ${server.state.errors}`);
    } finally {
      server.stop();
    }
  }
  fs.rmSync(work, { recursive: true, force: true });
  if (!process.exitCode) {
    console.log(`server test: ${hostile.length} hostile addresses, 4 broken requests, a pipe, ranges, 300 idle, slow and ` +
      'never-reading connections, a trickling client, both servers: passed');
  }
}

main().catch((error) => {
  console.error('FAIL: ' + (error.stack || error));
  process.exitCode = 1;
});
