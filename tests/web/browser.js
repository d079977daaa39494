// One Chromium that the web tests of a run share, so that each test does not
// pay for a browser's start: every test's page opens in a browser context of
// its own (storage, cookies and permissions of one never reach another), and
// a test that finds no shared browser starts one of its own
// (drive_page.js).
//   node browser.js start ENDPOINT-FILE CHROMIUM PROFILE-FOLDER
//   node browser.js stop ENDPOINT-FILE
// `start` returns once the browser answers at the address that it writes to
// ENDPOINT-FILE; without the driver's packages or Chromium it writes none.
// The browser closes by itself once no test has had a page open in it for
// some minutes, so that an interrupted run leaves none behind.
'use strict';
const childProcess = require('child_process');
const fs = require('fs');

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

// Holds the browser; puppeteer ends it when this process ends.
async function serve() {
  const { launchChromium } = require('./chromium.js');
  fs.mkdirSync(profile, { recursive: true });
  const browser = await launchChromium(chromium, profile, null);
  browser.on('disconnected', () => process.exit(0));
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
  await browser.close();
  return 0;
}

async function stop() {
  if (!fs.existsSync(endpointFile)) return 0;
  const address = fs.readFileSync(endpointFile, 'utf8');
  fs.rmSync(endpointFile, { force: true });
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
