// Drives a web program in the system's Chromium over the DevTools protocol,
// as a user would: it opens the page, and then answers requests that the
// test writes on descriptor 3, one JSON array a line, with one line each
// ("ok ..." or "fail REASON"). What the page writes to the console as an
// error goes to standard error, one line each, as the desktop runners write
// theirs. Runs on Node.js 18 and later; no browser is ever downloaded.
//   node drive_page.js URL CHROMIUM PROFILE-FOLDER [WIDTHxHEIGHT]
// With a size, the page is opened on a touch screen of that many pixels.
// Where CORVANE_WEB_BROWSER names the file of a shared browser's address
// (browser.js), the page opens there in a browser context of its own;
// otherwise in a browser of its own, with its profile in PROFILE-FOLDER.
// The shared browser's own driver answers the same requests (drive).
'use strict';
const fs = require('fs');
const readline = require('readline');
const zlib = require('zlib');
const puppeteer = require('puppeteer-core');
const { launchChromium } = require('./chromium.js');

const kWait = 20000;

// Chromium's screenshots as PNG: 8 bits a channel, not interlaced.
function decodePng(png) {
  let at = 8;
  let width = 0, height = 0, channels = 4;
  const data = [];
  while (at < png.length) {
    const length = png.readUInt32BE(at);
    const type = png.toString('latin1', at + 4, at + 8);
    const body = png.subarray(at + 8, at + 8 + length);
    if (type === 'IHDR') {
      width = body.readUInt32BE(0);
      height = body.readUInt32BE(4);
      channels = body[9] === 6 ? 4 : 3;
    } else if (type === 'IDAT') {
      data.push(body);
    }
    at += 12 + length;
  }
  const raw = zlib.inflateSync(Buffer.concat(data));
  const stride = width * channels;
  const pixels = Buffer.alloc(width * height * 3);
  let previous = Buffer.alloc(stride);
  for (let y = 0; y < height; ++y) {
    const filter = raw[y * (stride + 1)];
    const line = Buffer.from(raw.subarray(y * (stride + 1) + 1, (y + 1) * (stride + 1)));
    for (let i = 0; i < stride; ++i) {
      const left = i >= channels ? line[i - channels] : 0;
      const up = previous[i];
      const upLeft = i >= channels ? previous[i - channels] : 0;
      let add = 0;
      if (filter === 1) add = left;
      else if (filter === 2) add = up;
      else if (filter === 3) add = (left + up) >> 1;
      else if (filter === 4) {
        const p = left + up - upLeft;
        const pa = Math.abs(p - left), pb = Math.abs(p - up), pc = Math.abs(p - upLeft);
        add = pa <= pb && pa <= pc ? left : pb <= pc ? up : upLeft;
      }
      line[i] = (line[i] + add) & 0xff;
    }
    for (let x = 0; x < width; ++x) {
      for (let c = 0; c < 3; ++c) pixels[(y * width + x) * 3 + c] = line[x * channels + c];
    }
    previous = line;
  }
  return { width, height, pixels };
}

const kKeys = { Return: 'Enter', Escape: 'Escape', Tab: 'Tab', space: ' ' };

async function pressKeys(page, keys) {
  for (const key of keys) {
    if (key === 'ctrl+a') {
      await page.keyboard.down('Control');
      await page.keyboard.press('KeyA');
      await page.keyboard.up('Control');
    } else {
      await page.keyboard.press(kKeys[key] || key);
    }
  }
}

// The open box whose accessible name is the title.
async function waitForBox(page, title) {
  await page.waitForFunction((wanted) => {
    for (const box of document.querySelectorAll('dialog[open]')) {
      const label = document.getElementById(box.getAttribute('aria-labelledby'));
      if (label && label.textContent === wanted) return true;
    }
    return false;
  }, { timeout: kWait, polling: 20 }, title);
  // The box's own focus is in place once it is shown.
  await page.evaluate(() => new Promise((resolve) => requestAnimationFrame(() => resolve())));
}

async function waitForCaption(page, caption) {
  await page.waitForFunction((wanted) => {
    const frame = document.querySelector('section[aria-labelledby="cvn-caption"]');
    return frame && getComputedStyle(frame).display !== 'none' &&
      document.getElementById('cvn-caption').textContent === wanted;
  }, { timeout: kWait, polling: 20 }, caption);
}

// What a screen reader finds in the element: "role name" for each part of
// its accessibility tree that has a name, the element first, "modal role
// name" for a modal one; the text of a heading, a button or a field is its
// name.
async function accessibleParts(page, selector) {
  const root = await page.$(selector);
  const tree = await page.accessibility.snapshot({ root, interestingOnly: false });
  const leaves = ['StaticText', 'heading', 'button', 'textbox', 'InlineTextBox'];
  const parts = [];
  const walk = (node) => {
    const role = (node.modal ? 'modal ' : '') + node.role;
    if (node.name && node.role !== 'InlineTextBox') parts.push(role + ' ' + node.name);
    if (leaves.includes(node.role)) return;
    for (const child of node.children || []) walk(child);
  };
  if (tree) walk(tree);
  return parts;
}

// The button of the open box that its name names; null for none.
async function boxButton(page, name) {
  for (const button of await page.$$('dialog[open] button')) {
    const label = await button.evaluate((found) => found.getAttribute('aria-label') || found.textContent);
    if (label === name) return button;
  }
  return null;
}

// Taps the button, as a finger does.
async function tapButton(page, name) {
  const button = await boxButton(page, name);
  if (!button) throw new Error('no button ' + name);
  await button.tap();
}

// Clicks the button with the mouse; false when the box has none of that name.
async function clickButton(page, name) {
  const button = await boxButton(page, name);
  if (button) await button.click();
  return button !== null;
}

async function exitStatus(page) {
  const handle = await page.waitForFunction(
    () => document.documentElement.getAttribute('data-exit-status'), { timeout: kWait, polling: 20 });
  return handle.jsonValue();
}

async function captureClient(page) {
  const client = await page.$('[data-client]');
  const png = await client.screenshot({ type: 'png' });
  const shot = decodePng(Buffer.from(png));
  return `${shot.width} ${shot.height} ${shot.pixels.toString('base64')}`;
}

async function answer(page, request, state) {
  const [op, ...args] = request;
  switch (op) {
    case 'box': await waitForBox(page, args[0]); return '';
    case 'keys': await pressKeys(page, args); return '';
    case 'type': await page.keyboard.type(args[0]); return '';
    case 'caption': await waitForCaption(page, args[0]); return '';
    case 'title': return JSON.stringify(await page.title());
    case 'client': return captureClient(page);
    case 'close': await page.click('button[aria-label="Close"]'); return exitStatus(page);
    case 'exit': return exitStatus(page);
    case 'text': return JSON.stringify(await page.$eval(args[0], (found) => found.value !== undefined ? found.value : found.textContent));
    case 'eval': return JSON.stringify(await page.evaluate(args[0]));
    case 'requests': return JSON.stringify(state.requests);
    case 'tap': await tapButton(page, args[0]); return '';
    case 'click': return JSON.stringify(await clickButton(page, args[0]));
    case 'clickOn': await page.click(args[0]); return '';
    case 'accessible': return JSON.stringify(await accessibleParts(page, args[0]));
    // An element's box in the page: left, top, right, bottom.
    case 'rect': return JSON.stringify(await page.$eval(args[0], (found) => {
      const box = found.getBoundingClientRect();
      return [box.left, box.top, box.right, box.bottom].map(Math.round);
    }));
    default: throw new Error('no such request: ' + op);
  }
}

// A page in a context of its own, with the focus of a page that is the one
// in its window, as in a browser of its own.
async function pageInContext(context, viewport) {
  const page = await context.newPage();
  if (viewport) await page.setViewport(viewport);
  const session = await page.createCDPSession();
  await session.send('Emulation.setFocusEmulationEnabled', { enabled: true });
  return page;
}

// The shared browser, when there is one; the page gets a context of its own
// there.
async function sharedBrowser(viewport) {
  const endpointFile = process.env.CORVANE_WEB_BROWSER;
  if (!endpointFile || !fs.existsSync(endpointFile)) return null;
  let browser;
  try {
    browser = await puppeteer.connect({
      browserWSEndpoint: fs.readFileSync(endpointFile, 'utf8'), defaultViewport: viewport,
    });
  } catch (error) {
    return null;
  }
  const context = await browser.createBrowserContext();
  return {
    newPage: () => pageInContext(context, null),
    close: async () => {
      await context.close();
      await browser.disconnect();
    },
  };
}

async function ownBrowser(chromium, profile, viewport) {
  const browser = await launchChromium(chromium, profile, viewport);
  return { newPage: () => browser.newPage(), close: () => browser.close() };
}

function viewportOf(screen) {
  return screen
    ? { width: Number(screen.split('x')[0]), height: Number(screen.split('x')[1]), hasTouch: true }
    : { width: 1024, height: 768 };
}

// Opens the address in a new page of the browser, says "ok", and answers
// each request line; the page's errors go to writeError, a line each.
async function drive(browser, url, lines, reply, writeError) {
  const state = { requests: [] };
  const page = await browser.newPage();
  page.on('console', (message) => {
    if (message.type() === 'error') writeError(message.text());
  });
  page.on('pageerror', (error) => writeError('page error: ' + error.message));
  // What the page asks of the network: data and blob addresses are the
  // page's own bytes.
  page.on('request', (request) => {
    const asked = request.url();
    if (asked !== url && !asked.startsWith('data:') && !asked.startsWith('blob:')) state.requests.push(asked);
  });
  await page.goto(url, { waitUntil: 'load' });
  reply('ok');
  for await (const line of lines) {
    if (line === '') continue;
    let result;
    try {
      result = await answer(page, JSON.parse(line), state);
      result = result === '' ? 'ok' : 'ok ' + result;
    } catch (error) {
      result = 'fail ' + String(error.message || error).split('\n')[0];
    }
    reply(result);
  }
}

async function main() {
  const [url, chromium, profile, screen] = process.argv.slice(2);
  const viewport = viewportOf(screen);
  const browser = (await sharedBrowser(viewport)) || (await ownBrowser(chromium, profile, viewport));
  try {
    const lines = readline.createInterface({ input: fs.createReadStream(null, { fd: 3 }) });
    await drive(browser, url, lines, (text) => fs.writeSync(3, text + '\n'), (text) => fs.writeSync(2, text + '\n'));
  } finally {
    await browser.close();
  }
}

module.exports = { drive, pageInContext, viewportOf };

if (require.main === module) {
  main().catch((error) => {
    fs.writeSync(2, 'driver: ' + (error.stack || error) + '\n');
    try { fs.writeSync(3, 'fail ' + String(error.message || error).split('\n')[0] + '\n'); } catch (ignored) {}
    process.exit(1);
  });
}
