// The static server against requests meant to hurt it: NUL and control characters, broken
// percent-encoding, addresses far too long, every form of climbing out of the folder, a
// symbolic link that leads out of it, a folder, no HTTP at all. Each is answered with an
// error and nothing from outside the folder, and afterwards the server still serves its files,
// whole, plain and compressed.
//   node server_test.js
'use strict';

const { spawn } = require('child_process');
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
      if (server.state.exited !== null) fail(`${label} ended (${server.state.exited}): ${server.state.errors}`);
    } finally {
      server.stop();
    }
  }
  fs.rmSync(work, { recursive: true, force: true });
  if (!process.exitCode) console.log(`server test: ${hostile.length} hostile addresses, 4 broken requests, both servers: passed`);
}

main().catch((error) => {
  console.error('FAIL: ' + (error.stack || error));
  process.exitCode = 1;
});
