// Offline play: the first visit keeps every file of this build, and later visits are served from that copy. A new
// build has a new version below, so the browser installs its files beside the old copy and then drops that.
'use strict';

const kVersion = '@INKFALL_WEB_VERSION@';
const kFiles = [@INKFALL_WEB_FILES@];
const kCache = 'inkfall-' + kVersion;

self.addEventListener('install', (event) => {
  event.waitUntil(caches.open(kCache).then((cache) => cache.addAll(kFiles)).then(() => self.skipWaiting()));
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
