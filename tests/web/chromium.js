// How the web tests start the system's Chromium: headless, quiet on the
// network, and never a browser downloaded.
'use strict';
const puppeteer = require('puppeteer-core');

function launchChromium(chromium, profile, viewport) {
  const args = ['--disable-gpu', '--disable-quic', '--no-first-run', '--disable-background-networking',
    '--disable-component-update', '--disable-sync'];
  if (process.getuid && process.getuid() === 0) args.push('--no-sandbox');
  return puppeteer.launch({ executablePath: chromium, headless: true, userDataDir: profile, args,
    defaultViewport: viewport });
}

module.exports = { launchChromium };
