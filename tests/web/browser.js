// One Chromium that the web tests of a run share, so that each test does not
// pay for a browser's start: every test's page opens in a browser context of
// its own (storage, cookies and permissions of one never reach another), and
// a test that finds no shared browser starts one of its own
// (drive_page.js). The browser's own driver answers a test's requests on
// the socket ENDPOINT-FILE.sock, with no process for the test to start: a
// test writes ["open", URL, WIDTHxHEIGHT or "", ERROR-FILE] first, then
// the requests of drive_page.js; the page's errors go to ERROR-FILE.
//   node browser.js start ENDPOINT-FILE CHROMIUM PROFILE-FOLDER
//   node browser.js stop ENDPOINT-FILE
// `start` returns once the browser answers at the address that it writes to
// ENDPOINT-FILE; without the driver's packages or Chromium it writes none.
// The browser closes by itself once no test has had a page open in it for
// some minutes, so that an interrupted run leaves none behind.
'use strict';
const childProcess = require('child_process');
const fs = require('fs');
const net = require('net');
const readline = require('readline');

const [command, endpointFile, chromium, profile] = process.argv.slice(2);
const kIdleMinutes = 5;
const kStartSeconds = 60;

function sleep(ms) {
  return new Promise((resolve) => setTimeout(resolve, ms));
}

async function start() {
  fs.rmSync(endpointFile, { force: true });
  try {
    require.resolve('puppeteer-core');
  } catch (error) {
    console.log('no shared browser: the driver\'s packages are not installed (./setup.sh --test)');
    return 0;
  }
  if (!fs.existsSync(chromium)) {
    console.log('no shared browser: ' + chromium + ' is not there');
    return 0;
  }
  const server = childProcess.spawn(process.execPath, [__filename, 'serve', endpointFile, chromium, profile],
    { detached: true, stdio: 'ignore' });
  let exited = false;
  server.on('exit', () => { exited = true; });
  for (const deadline = Date.now() + kStartSeconds * 1000; Date.now() < deadline && !exited;) {
    if (fs.existsSync(endpointFile)) {
      server.unref();
      console.log('shared browser at ' + fs.readFileSync(endpointFile, 'utf8'));
      return 0;
    }
    await sleep(50);
  }
  if (!exited) server.kill();
  console.error('the shared browser did not start');
  return 1;
}

// One test's page, in a context of its own, driven from the socket until
// the test closes it.
async function driveTest(browser, socket) {
  const { drive, pageInContext, viewportOf } = require('./drive_page.js');
  socket.on('error', () => {});
  const reply = (text) => { if (!socket.destroyed) socket.write(text + '\n'); };
  const lines = readline.createInterface({ input: socket })[Symbol.asyncIterator]();
  let context = null;
  try {
    const first = await lines.next();
    if (first.done) return;
    const [, url, screen, errorFile] = JSON.parse(first.value);
    context = await browser.createBrowserContext();
    const opened = { newPage: () => pageInContext(context, viewportOf(screen)) };
    const rest = { [Symbol.asyncIterator]: () => lines };
    await drive(opened, url, rest, reply, (text) => fs.appendFileSync(errorFile, text + '\n'));
  } catch (error) {
    reply('fail ' + String(error.message || error).split('\n')[0]);
  } finally {
    if (context) await context.close().catch(() => {});
    socket.end();
  }
}

// Holds the browser; puppeteer ends it when this process ends.
async function serve() {
  const { launchChromium } = require('./chromium.js');
  fs.mkdirSync(profile, { recursive: true });
  const browser = await launchChromium(chromium, profile, null);
  browser.on('disconnected', () => process.exit(0));
  // A test's page that fails is that test's failure, never the browser's end.
  process.on('unhandledRejection', () => {});
  const socketPath = endpointFile + '.sock';
  fs.rmSync(socketPath, { force: true });
  await new Promise((resolve) => {
    const server = net.createServer((socket) => driveTest(browser, socket));
    // Where the path is too long for a socket, each test starts a driver of
    // its own.
    server.on('error', resolve);
    server.listen(socketPath, resolve);
  });
  fs.writeFileSync(endpointFile + '.new', browser.wsEndpoint());
  fs.renameSync(endpointFile + '.new', endpointFile);
  const own = browser.defaultBrowserContext();
  let idleSince = Date.now();
  for (;;) {
    await sleep(10000);
    const testPages = browser.targets().filter((target) => target.browserContext() !== own);
    if (testPages.length > 0) idleSince = Date.now();
    else if (Date.now() - idleSince > kIdleMinutes * 60000) break;
  }
  fs.rmSync(endpointFile, { force: true });
  fs.rmSync(socketPath, { force: true });
  await browser.close();
  return 0;
}

async function stop() {
  if (!fs.existsSync(endpointFile)) return 0;
  const address = fs.readFileSync(endpointFile, 'utf8');
  fs.rmSync(endpointFile, { force: true });
  fs.rmSync(endpointFile + '.sock', { force: true });
  try {
    const browser = await require('puppeteer-core').connect({ browserWSEndpoint: address });
    await browser.close();
  } catch (error) {
    // Gone already.
  }
  return 0;
}

const commands = { start, serve, stop };
if (!commands[command]) {
  console.error('usage: node browser.js start|stop ENDPOINT-FILE [CHROMIUM PROFILE-FOLDER]');
  process.exit(2);
}
commands[command]().then((status) => process.exit(status), (error) => {
  console.error(String(error.stack || error));
  process.exit(1);
});
