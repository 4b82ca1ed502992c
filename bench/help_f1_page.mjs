// F1 in the page with other help files: for each file, the web build is
// linked again with it embedded (AMPLIQ_WEB_HELP_FILE), the site served and
// opened in headless Chromium, F1 pressed, and timed from the key to the help
// window shown (or "Failed to launch help."); also the program's memory (its
// wasm memory, which never shrinks, and the JS heap) and the tab's renderer
// process's resident memory before F1 and at its peak. Medians of N runs
// (default 3), each in a new browser.
//
//   cmake --preset web -B build/web-help
//   node bench/help_f1_page.mjs build/web-help [N] FILE...
//
// FILE: res/help/ampliq.html, or what `python3 bench/help_files.py DIR`
// writes. Needs the web tests' tools: `npm ci --prefix tests/web`.
import {execFileSync} from 'node:child_process';
import fs from 'node:fs';
import path from 'node:path';
import {createRequire} from 'node:module';

import {launchChromium, serveSite} from '../tests/web/chromium.mjs';

const require = createRequire(new URL('../tests/web/package.json', import.meta.url));
const puppeteer = require('puppeteer-core');

const [buildDir, ...rest] = process.argv.slice(2);
if (!buildDir || rest.length === 0) {
  console.error('usage: help_f1_page.mjs WEB_BUILD_DIR [N] FILE...');
  process.exit(2);
}
const runs = /^\d+$/.test(rest[0]) ? Number(rest.shift()) : 3;
const site = path.join(buildDir, 'site');
// Emscripten's JS optimizer finds its modules there, as the web preset says.
const env = {...process.env, NODE_PATH: process.env.NODE_PATH || '/usr/share/nodejs'};

function link(file) {
  execFileSync('cmake', ['-DAMPLIQ_WEB_HELP_FILE=' + path.resolve(file), buildDir], {stdio: 'ignore', env});
  execFileSync('cmake', ['--build', buildDir, '--target', 'ampliq_offline', '-j3'], {stdio: 'ignore', env});
}

// The resident memory of the browser's renderers (the tab's process): now
// (VmRSS) or its peak (VmHWM).
function rendererMb(browserPid, field) {
  let peak = 0;
  for (const pid of fs.readdirSync('/proc').filter((name) => /^\d+$/.test(name))) {
    try {
      const cmdline = fs.readFileSync(`/proc/${pid}/cmdline`, 'utf8');
      if (!cmdline.includes('--type=renderer')) continue;
      // Only this browser's: its parent chain reaches the browser.
      let up = pid;
      for (let i = 0; i < 5 && up !== String(browserPid) && up !== '0'; ++i) {
        up = fs.readFileSync(`/proc/${up}/stat`, 'utf8').split(') ')[1].split(' ')[1];
      }
      if (up !== String(browserPid)) continue;
      const hwm = new RegExp(`${field}:\\s+(\\d+) kB`).exec(fs.readFileSync(`/proc/${pid}/status`, 'utf8'));
      if (hwm) peak = Math.max(peak, Number(hwm[1]) / 1024);
    } catch {
      // Gone meanwhile.
    }
  }
  return peak;
}

async function once(origin) {
  const browser = await launchChromium(puppeteer);
  try {
    const page = await browser.newPage();
    // The program's memory, as the module's instance exports it.
    await page.evaluateOnNewDocument(() => {
      window.benchMemories = [];
      const keep = (result) => {
        for (const value of Object.values((result.instance || result).exports)) {
          if (value instanceof WebAssembly.Memory) window.benchMemories.push(value);
        }
        return result;
      };
      for (const name of ['instantiate', 'instantiateStreaming']) {
        const original = WebAssembly[name];
        WebAssembly[name] = (...args) => original.apply(WebAssembly, args).then(keep);
      }
    });
    await page.goto(origin, {waitUntil: 'load'});
    await page.waitForFunction(() => {
      const w = document.querySelector('.window[data-handle="1"]');
      return w && !w.classList.contains('unshown') && document.activeElement &&
             document.activeElement.textContent === 'Close';
    }, {timeout: 30000});
    const before = rendererMb(browser.process().pid, 'VmRSS');
    await page.evaluate(() => {
      window.addEventListener('keydown', (event) => {
        if (event.key === 'F1') window.benchF1 = performance.now();
      }, {capture: true, once: true});
    });
    await page.keyboard.press('F1');
    const handle = await page.waitForFunction(() => {
      const help = document.querySelector('.help-window');
      if (help && !help.hidden) return {ms: performance.now() - window.benchF1, shown: 'help'};
      const box = document.querySelector('.message-box .message');
      if (box) return {ms: performance.now() - window.benchF1, shown: box.textContent};
      return null;
    }, {polling: 'raf', timeout: 300000});
    const result = await handle.jsonValue();
    // A frame later, so that what the window shows has been laid out.
    await page.evaluate(() => new Promise((r) => requestAnimationFrame(() => requestAnimationFrame(r))));
    const metrics = await page.metrics();
    result.heapMb = metrics.JSHeapUsedSize / 1048576;
    result.peakMb = rendererMb(browser.process().pid, 'VmHWM');
    result.beforeMb = before;
    // The program's memory never shrinks, so its size now is its peak.
    result.wasmMb = await page.evaluate(() => Math.max(0, ...window.benchMemories.map((m) => m.buffer.byteLength))) / 1048576;
    return result;
  } finally {
    await browser.close();
  }
}

const median = (values) => [...values].sort((a, b) => a - b)[Math.floor(values.length / 2)];
const server = await serveSite(site);
const origin = `http://127.0.0.1:${server.address().port}/`;
console.log(`Chromium, medians of ${runs}: F1 to window (ms); the program's memory (MB): its wasm memory ` +
            `(its peak), JS heap; the tab's renderer (MB): resident before F1, peak; what was shown`);
let over = 0;
for (const file of rest) {
  link(file);
  const results = [];
  for (let i = 0; i < runs; ++i) results.push(await once(origin));
  const ms = median(results.map((r) => r.ms));
  const peak = median(results.map((r) => r.peakMb));
  const heap = median(results.map((r) => r.heapMb));
  const wasm = median(results.map((r) => r.wasmMb));
  const before = median(results.map((r) => r.beforeMb));
  const shown = [...new Set(results.map((r) => r.shown))].join(' / ');
  const flag = ms > 1000 || wasm + heap > 150 ? '  OVER' : '';
  if (flag) over += 1;
  console.log(`${path.basename(file, '.html').padEnd(36)} ${ms.toFixed(0).padStart(6)} ${wasm.toFixed(1).padStart(6)} ` +
              `${heap.toFixed(1).padStart(5)} ${before.toFixed(0).padStart(5)} ${peak.toFixed(0).padStart(5)}  ${shown}${flag}`);
}
server.close();
console.log(`${over} of ${rest.length} over 1 s or 150 MB of wasm memory and JS heap (goal: none)`);
