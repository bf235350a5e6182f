// SPDX-License-Identifier: MIT
// Conformance of the stand-in server with the official classic SignalR JavaScript client (npm signalr
// 2.4.3 on jQuery, in jsdom under Node.js): for long polling and for server-sent events it connects, calls
// a hub method with an encrypted record and gets the encrypted answer, receives a call pushed through the
// control port, and reconnects after the stand-in drops every connection.
//
// node signalr_client.test.js --standin BIN --settings FILE --modules DIR
// DIR is the node_modules folder that scripts/test installs the client into; without it the test is
// skipped (exit 77).
'use strict';

const assert = require('node:assert/strict');
const { spawn } = require('node:child_process');
const crypto = require('node:crypto');
const fs = require('node:fs');
const http = require('node:http');
const { createRequire } = require('node:module');
const path = require('node:path');
const readline = require('node:readline');
const { test, after } = require('node:test');

function argument(name) {
  const at = process.argv.indexOf(name);
  if (at < 0 || at + 1 >= process.argv.length) {
    console.error(`usage: node signalr_client.test.js --standin BIN --settings FILE --modules DIR (missing ${name})`);
    process.exit(2);
  }
  return process.argv[at + 1];
}

const standinBinary = argument('--standin');
const settingsFile = argument('--settings');
const modules = argument('--modules');
if (!fs.existsSync(path.join(modules, 'signalr', 'package.json'))) {
  console.log(`skipped: the JavaScript client is not installed in ${modules} (scripts/test installs it)`);
  process.exit(77);
}
// Resolves as a file beside the node_modules folder would.
const requireModule = createRequire(path.join(path.resolve(modules), '..', 'package.json'));
const { JSDOM } = requireModule('jsdom');
const EventSource = requireModule('eventsource');

// The keys as the stand-in reads them: the settings file, unless the environment overrides it.
const settings = JSON.parse(fs.readFileSync(settingsFile, 'utf8'));
const gameServerKey = (process.env.LUDO_GAME_SERVER_KEY || settings.GameServerKey).trim();

// AES-CBC with PKCS#7 and a zero vector, the key text's UTF-8 bytes as the key: the game's payload cipher.
function cipherName(key) {
  const name = { 16: 'aes-128-cbc', 24: 'aes-192-cbc', 32: 'aes-256-cbc' }[Buffer.byteLength(key, 'utf8')];
  assert.ok(name, 'the game-server key must be 16, 24 or 32 bytes');
  return name;
}
function seal(record, key) {
  const cipher = crypto.createCipheriv(cipherName(key), Buffer.from(key, 'utf8'), Buffer.alloc(16));
  return Buffer.concat([cipher.update(JSON.stringify(record), 'utf8'), cipher.final()]).toString('base64');
}
function unseal(text, key) {
  const decipher = crypto.createDecipheriv(cipherName(key), Buffer.from(key, 'utf8'), Buffer.alloc(16));
  return JSON.parse(Buffer.concat([decipher.update(Buffer.from(text, 'base64')), decipher.final()]).toString('utf8'));
}

// The polyfill leaves eventPhase unset on errors, where a browser dispatches them AT_TARGET (2), which the
// client needs to see before it reconnects on its own; its automatic retry of the first URL is pushed past
// the client's own reconnect delay.
class BrowserLikeEventSource extends EventSource {
  constructor(url, init) {
    super(url, init);
    this.reconnectInterval = 3000;
    this.wrapped = new Map();
  }
  addEventListener(type, listener) {
    if (type !== 'error' || typeof listener !== 'function') {
      return super.addEventListener(type, listener);
    }
    const wrapper = (event) => listener.call(this, Object.assign({}, event, { eventPhase: 2 }));
    this.wrapped.set(listener, wrapper);
    return super.addEventListener(type, wrapper);
  }
  removeEventListener(type, listener) {
    return super.removeEventListener(type, this.wrapped.get(listener) || listener);
  }
}

// The stand-in, started once for both transports, with short timeouts.
let standin;
let origin;
let controlPort;

function startStandIn() {
  return new Promise((resolve, reject) => {
    standin = spawn(standinBinary, ['--settings', settingsFile, '--port', '0', '--control-port', '0', '--lifetime', '150',
      '--keep-alive', '4', '--disconnect-timeout', '10', '--connection-timeout', '3'],
    { stdio: ['ignore', 'pipe', 'inherit'] });
    standin.on('error', reject);
    standin.on('exit', (code) => reject(new Error(`the stand-in ended early (${code})`)));
    readline.createInterface({ input: standin.stdout }).once('line', (line) => {
      const match = /listening on 127\.0\.0\.1:(\d+) control 127\.0\.0\.1:(\d+)/.exec(line);
      if (!match) {
        reject(new Error(`unexpected first line: ${line}`));
        return;
      }
      origin = `http://127.0.0.1:${match[1]}`;
      controlPort = Number(match[2]);
      resolve();
    });
  });
}

function control(method, route, body) {
  return new Promise((resolve, reject) => {
    const payload = body === undefined ? '' : JSON.stringify(body);
    const request = http.request({ host: '127.0.0.1', port: controlPort, method, path: route,
      headers: { 'Content-Type': 'application/json', 'Content-Length': Buffer.byteLength(payload) } }, (response) => {
      let text = '';
      response.setEncoding('utf8');
      response.on('data', (chunk) => { text += chunk; });
      response.on('end', () => {
        if (response.statusCode !== 200) {
          reject(new Error(`control ${method} ${route}: ${response.statusCode} ${text}`));
        } else {
          resolve(JSON.parse(text));
        }
      });
    });
    request.on('error', reject);
    request.end(payload);
  });
}

// What the client raised, by name, waited for in order.
class Events {
  constructor() {
    this.items = [];
    this.waiters = [];
  }
  push(name, value) {
    this.items.push({ name, value });
    this.waiters = this.waiters.filter((waiter) => !waiter());
  }
  next(name, timeoutMs = 15000) {
    return new Promise((resolve, reject) => {
      const take = () => {
        const at = this.items.findIndex((item) => item.name === name);
        if (at < 0) {
          return false;
        }
        clearTimeout(timer);
        resolve(this.items.splice(at, 1)[0].value);
        return true;
      };
      const timer = setTimeout(() => reject(new Error(`no ${name} within ${timeoutMs} ms`)), timeoutMs);
      if (!take()) {
        this.waiters.push(take);
      }
    });
  }
}

function promiseOf(deferred) {
  return new Promise((resolve, reject) => deferred.done(resolve).fail(reject));
}

// A page on the stand-in's origin with jQuery and the client, so its requests need no CORS.
function openPage() {
  const dom = new JSDOM('<!doctype html><html><body></body></html>', { url: `${origin}/`, runScripts: 'outside-only' });
  const window = dom.window;
  window.EventSource = BrowserLikeEventSource;
  window.jQuery = requireModule('jquery')(window);
  window.eval(fs.readFileSync(requireModule.resolve('signalr'), 'utf8'));
  return window;
}

after(() => {
  if (standin) {
    standin.removeAllListeners('exit');
    standin.kill('SIGTERM');
  }
});

for (const transport of ['longPolling', 'serverSentEvents']) {
  test(`the official client over ${transport}`, { timeout: 90000 }, async (t) => {
    if (!standin) {
      await startStandIn();
    }
    const window = openPage();
    const $ = window.jQuery;
    // The game's own form of the address: the server address with "//signalr" after it.
    const connection = $.hubConnection(`${origin}//signalr`, { useDefaultPath: false, logging: !!process.env.CONFORMANCE_LOG });
    const proxy = connection.createHubProxy('Event');
    const events = new Events();
    for (const method of ['OnConnectUser', 'OnConnectUserFailed', 'GlobalEventResponse']) {
      proxy.on(method, (argument) => events.push(method, argument));
    }
    connection.reconnecting(() => events.push('reconnecting'));
    connection.reconnected(() => events.push('reconnected'));
    connection.error((error) => events.push('error', String(error && error.message)));
    t.after(() => {
      connection.stop();
      window.close();
    });

    await promiseOf(connection.start({ transport, waitForPageLoad: false }));
    assert.equal(connection.transport.name, transport);
    assert.match(connection.token, /[+/=]/);

    await t.test('a hub call with an encrypted record gets the encrypted answer', async () => {
      await promiseOf(proxy.invoke('ConnectUser', seal({ UserId: `user-${transport}`, IpAddress: '127.0.0.1', Lat: 0,
        Long: 0, DeviceId: 'conformance', UserToken: 'token' }, gameServerKey)));
      const lobby = unseal(await events.next('OnConnectUser'), gameServerKey);
      assert.equal(lobby.LobbyId, 'Default');
      const received = await control('GET', '/received');
      const call = received.received.find((item) => item.method === 'ConnectUser' && item.json.UserId === `user-${transport}`);
      assert.ok(call, 'the stand-in recorded the decrypted call');
      assert.equal(call.connection, connection.id);
    });

    await t.test('a call pushed through the control port arrives', async () => {
      const record = { Type: 'GLOBAL', RoomId: null, LobbyId: null, Method: 'Maintenance', Message: 'soon', Data: { at: 1 },
        Status: true, ActionCode: 0 };
      const pushed = await control('POST', '/push', { method: 'GlobalEventResponse', record, connection: connection.id });
      assert.equal(pushed.delivered, 1);
      assert.deepEqual(unseal(await events.next('GlobalEventResponse'), gameServerKey), record);
    });

    await t.test('it reconnects after the stand-in drops every connection', async () => {
      const closed = await control('POST', '/connections/close', {});
      assert.ok(closed.closed >= 1);
      await events.next('reconnecting');
      await events.next('reconnected', 20000);
      await promiseOf(proxy.invoke('ConnectUser', seal({ UserId: 'again' }, gameServerKey)));
      assert.equal(unseal(await events.next('OnConnectUser'), gameServerKey).LobbyId, 'Default');
      const pushed = await control('POST', '/push', { method: 'GlobalEventResponse', record: { Method: 'AfterReconnect' } });
      assert.ok(pushed.delivered >= 1);
      assert.equal(unseal(await events.next('GlobalEventResponse'), gameServerKey).Method, 'AfterReconnect');
    });
  });
}
