// Keeps the site for use offline: every file is stored at the first visit;
// afterwards the network is asked first, so that a new build shows at once,
// and the stored copy answers when there is no network.
const CACHE = 'ampliq-site';
const FILES = ['./', 'index.html', 'ampliq.css', 'start.js', 'ampliq.mjs', 'ampliq.wasm',
               'manifest.webmanifest', 'icon-32.png', 'icon-128.png', 'icon-256.png', 'help.html'];

self.addEventListener('install', (event) => {
  event.waitUntil(caches.open(CACHE).then((cache) => cache.addAll(FILES)).then(() => self.skipWaiting()));
});

self.addEventListener('activate', (event) => {
  event.waitUntil(self.clients.claim());
});

self.addEventListener('fetch', (event) => {
  const request = event.request;
  if (request.method !== 'GET' || new URL(request.url).origin !== self.location.origin) return;
  event.respondWith(
    fetch(request)
      .then((response) => {
        if (response.ok) {
          const copy = response.clone();
          caches.open(CACHE).then((cache) => cache.put(request, copy));
        }
        return response;
      })
      .catch(() => caches.match(request, {ignoreSearch: true}).then((hit) => hit || Response.error())));
});
