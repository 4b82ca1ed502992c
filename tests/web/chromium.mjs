// The web tests' and benchmark's tools: a static server of the site on
// localhost, and the system's Chromium and Firefox ESR, headless, driven by
// puppeteer-core (Firefox over WebDriver BiDi).
import fs from 'node:fs';
import http from 'node:http';
import path from 'node:path';

const kTypes = {
  '.html': 'text/html; charset=utf-8',
  '.js': 'text/javascript',
  '.mjs': 'text/javascript',
  '.css': 'text/css',
  '.wasm': 'application/wasm',
  '.png': 'image/png',
  '.webmanifest': 'application/manifest+json',
  '.json': 'application/json',
};

// Serves the files of `root` (and nothing above it) on 127.0.0.1 at `port`
// (0: a free one); `server.address().port` tells which. `network.answer`,
// where given, may stand in for the host: for a path it returns null (serve
// the file), 'hang' (accept and never answer), 'refuse' (drop the
// connection) or {status, type, body}.
export function serveSite(root, port = 0, network = {}) {
  const base = path.resolve(root);
  const server = http.createServer((request, response) => {
    const url = new URL(request.url, 'http://localhost');
    const instead = network.answer ? network.answer(url.pathname) : null;
    if (instead === 'hang') return;
    if (instead === 'refuse') {
      request.socket.destroy();
      return;
    }
    if (instead) {
      response.writeHead(instead.status, {'Content-Type': instead.type, 'Cache-Control': 'no-cache'}).end(instead.body);
      return;
    }
    let file = path.resolve(base, `.${decodeURIComponent(url.pathname)}`);
    if (!file.startsWith(base)) {
      response.writeHead(403).end();
      return;
    }
    if (file === base || url.pathname.endsWith('/')) file = path.join(file, 'index.html');
    fs.readFile(file, (error, data) => {
      if (error) {
        response.writeHead(404).end();
        return;
      }
      const headers = {'Content-Type': kTypes[path.extname(file)] || 'application/octet-stream',
                       'Cache-Control': 'no-cache'};
      response.writeHead(200, headers).end(data);
    });
  });
  return new Promise((resolve) => server.listen(port, '127.0.0.1', () => resolve(server)));
}

// Chromium from the system's package, with no network of its own (this
// machine's closed network refuses it) and a new empty profile.
export async function launchChromium(puppeteer) {
  const profile = fs.mkdtempSync(path.join(process.env.TMPDIR || '/tmp', 'ampliq-chromium-'));
  const browser = await puppeteer.launch({
    executablePath: process.env.CHROMIUM || '/usr/bin/chromium',
    headless: true,
    userDataDir: profile,
    args: ['--no-sandbox', '--disable-gpu', '--disable-quic', '--no-first-run',
           '--disable-background-networking', '--disable-component-update', '--disable-sync',
           '--disable-dev-shm-usage'],
  });
  // Chromium may still be writing its profile as it goes.
  browser.on('disconnected', () => {
    try {
      fs.rmSync(profile, {recursive: true, force: true, maxRetries: 5});
    } catch {
      // Left in the temporary folder.
    }
  });
  return browser;
}

// Firefox ESR from the system's package, with a new empty profile and no
// network of its own. With `touch` its primary pointer is a finger (coarse,
// no hover), as a phone's, since it cannot emulate touch per page.
export async function launchFirefox(puppeteer, executablePath, touch) {
  const profile = fs.mkdtempSync(path.join(process.env.TMPDIR || '/tmp', 'ampliq-firefox-'));
  const prefs = {
    'app.update.enabled': false,
    'browser.shell.checkDefaultBrowser': false,
    'datareporting.policy.dataSubmissionEnabled': false,
    'network.captive-portal-service.enabled': false,
    'network.connectivity-service.enabled': false,
  };
  if (touch) {
    Object.assign(prefs, {'ui.primaryPointerCapabilities': 1, 'ui.allPointerCapabilities': 1,
                          'dom.w3c_touch_events.enabled': 1});
  }
  const browser = await puppeteer.launch({
    browser: 'firefox', executablePath, headless: true, userDataDir: profile, extraPrefsFirefox: prefs,
  });
  browser.on('disconnected', () => {
    try {
      fs.rmSync(profile, {recursive: true, force: true, maxRetries: 5});
    } catch {
      // Left in the temporary folder.
    }
  });
  return browser;
}
