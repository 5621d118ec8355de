// Offline play: the first visit keeps every file of this build, and later visits are served from that copy. A new
// build has a new version below, so the browser installs its files beside the old copy and then drops that.
// The page registers the worker once the game is on screen, so the files are already in the browser's HTTP cache:
// the install takes them from there (force-cache), and a phone downloads the game once, not twice.
'use strict';

const kVersion = '@INKFALL_WEB_VERSION@';
const kFiles = [@INKFALL_WEB_FILES@];
const kCache = 'inkfall-' + kVersion;

self.addEventListener('install', (event) => {
  const requests = kFiles.map((file) => new Request(file, { cache: 'force-cache' }));
  event.waitUntil(caches.open(kCache).then((cache) => cache.addAll(requests)).then(() => self.skipWaiting()));
});

self.addEventListener('activate', (event) => {
  event.waitUntil(
    caches.keys()
      .then((names) => Promise.all(names.filter((n) => n.startsWith('inkfall-') && n !== kCache).map((n) => caches.delete(n))))
      .then(() => self.clients.claim()));
});

self.addEventListener('fetch', (event) => {
  const request = event.request;
  if (request.method !== 'GET' || new URL(request.url).origin !== self.location.origin) return;
  // The query holds the game's options, not a different file: ?level=3 is the same page.
  event.respondWith(
    caches.open(kCache).then((cache) =>
      cache.match(request, { ignoreSearch: true }).then((cached) => cached || fetch(request))));
});
