// The page's start in headless Chromium and Firefox ESR, from navigation to
// the Close button focused, against a plain HTML page with the same controls
// and no script (bench/web/plain.html), in the same run and browser: medians
// of N (default 21) and their ratio. Also the whole site's size, gzip-compressed, as a browser
// would transfer it from a host that compresses.
//
//   node bench/web_start.mjs build/web/site [N]
//
// Needs the web tests' tools: `npm ci --prefix tests/web`.
import fs from 'node:fs';
import os from 'node:os';
import path from 'node:path';
import zlib from 'node:zlib';
import {createRequire} from 'node:module';

import {launchChromium, launchFirefox, serveSite} from '../tests/web/chromium.mjs';

const require = createRequire(new URL('../tests/web/package.json', import.meta.url));
const puppeteer = require('puppeteer-core');

const site = process.argv[2] || 'build/web/site';
const runs = Number(process.argv[3] || 21);

// The site and the reference page side by side, served from one folder.
const dir = fs.mkdtempSync(path.join(os.tmpdir(), 'ampliq-bench-'));
for (const file of fs.readdirSync(site)) fs.copyFileSync(path.join(site, file), path.join(dir, file));
fs.copyFileSync(new URL('web/plain.html', import.meta.url), path.join(dir, 'plain.html'));

const server = await serveSite(dir);
const origin = `http://127.0.0.1:${server.address().port}/`;
async function once(browser, url) {
  // A new context each time: no cache, no service worker, as a first visit.
  const context = await browser.createBrowserContext();
  const page = await context.newPage();
  const start = process.hrtime.bigint();
  await page.goto(url, {waitUntil: 'domcontentloaded'});
  await page.waitForFunction(
    () => document.activeElement && document.activeElement.textContent === 'Close',
    {polling: 'raf', timeout: 30000});
  const ms = Number(process.hrtime.bigint() - start) / 1e6;
  await context.close();
  return ms;
}

const median = (values) => [...values].sort((a, b) => a - b)[Math.floor(values.length / 2)];
const browsers = [['Chromium', () => launchChromium(puppeteer)]];
const firefoxPath = process.env.FIREFOX || '/usr/bin/firefox-esr';
if (fs.existsSync(firefoxPath)) browsers.push(['Firefox', () => launchFirefox(puppeteer, firefoxPath, false)]);
const results = [];
for (const [name, launch] of browsers) {
  const browser = await launch();
  const ours = [];
  const plain = [];
  for (let i = 0; i < runs; ++i) {
    // Interleaved, so that the machine's load falls on both alike.
    plain.push(await once(browser, `${origin}plain.html`));
    ours.push(await once(browser, origin));
  }
  await browser.close();
  results.push([name, median(ours), median(plain)]);
}
server.close();

let raw = 0;
let gzipped = 0;
for (const file of fs.readdirSync(site)) {
  const data = fs.readFileSync(path.join(site, file));
  raw += data.length;
  gzipped += zlib.gzipSync(data, {level: 9}).length;
}
fs.rmSync(dir, {recursive: true, force: true});

for (const [name, m, r] of results) {
  console.log(`${name}: page start to Close focused, median of ${runs}: ${m.toFixed(1)} ms`);
  console.log(`${name}: plain HTML page, same controls, median of ${runs}: ${r.toFixed(1)} ms`);
  console.log(`${name}: ratio: ${(m / r).toFixed(2)} (goal: at most 1.5)`);
}
console.log(`site: ${(raw / 1024).toFixed(1)} KB, gzip -9: ${(gzipped / 1024).toFixed(1)} KB (goal: at most 300 KB)`);
