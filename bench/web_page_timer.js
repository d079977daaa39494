// Times web programs in headless Chromium: for each page, the milliseconds
// from the start of its navigation to the first frame that shows what is
// awaited: the title "done", or a dark pixel of the client area in the 12 x
// 12 pixels from X,Y (the pixels reach the canvas before that frame is
// painted). One browser serves
// every run, as a recipient's browser is already running; each run is a new
// tab. Prints one line "PAGE MS" a run.
//   node web_page_timer.js CHROMIUM RUNS (title|pixel:X,Y) PAGE...
'use strict';
const path = require('path');
const puppeteer = require(path.join(__dirname, '../tests/web/node_modules/puppeteer-core'));

const [chromium, runs, awaited, ...pages] = process.argv.slice(2);

function watch(awaitedThing) {
  window.__shown = new Promise((resolve) => {
    const pixel = awaitedThing.startsWith('pixel:') ? awaitedThing.slice(6).split(',').map(Number) : null;
    const check = () => {
      if (pixel) {
        const canvas = document.querySelector('[data-client] canvas');
        const frame = document.querySelector('section');
        if (canvas && frame && frame.style.display === 'block' && canvas.width > pixel[0]) {
          const data = canvas.getContext('2d').getImageData(pixel[0], pixel[1], 12, 12).data;
          for (let i = 0; i < data.length; i += 4) {
            if (data[i] + data[i + 1] + data[i + 2] < 3 * 128) return resolve(performance.now());
          }
        }
      } else if (document.title === 'done') {
        return resolve(performance.now());
      }
      requestAnimationFrame(check);
    };
    requestAnimationFrame(check);
  });
}

(async () => {
  const args = ['--disable-gpu', '--disable-quic', '--no-first-run', '--disable-background-networking',
    '--disable-component-update', '--disable-sync'];
  if (process.getuid() === 0) args.push('--no-sandbox');
  const browser = await puppeteer.launch({ executablePath: chromium, headless: true, args });
  try {
    for (let run = 0; run < Number(runs); ++run) {
      for (const page of pages) {
        const tab = await browser.newPage();
        await tab.evaluateOnNewDocument(watch, awaited);
        await tab.goto('file://' + path.resolve(page));
        const ms = await tab.evaluate(() => window.__shown);
        console.log(`${page} ${ms.toFixed(1)}`);
        await tab.close();
      }
    }
  } finally {
    await browser.close();
  }
})();
