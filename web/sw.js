// Keeps the page working offline: its files are kept on the first visit and
// always served from here; nothing else is fetched.
'use strict';
const CACHE = 'sueldara-1';
const FILES = ['./', 'index.html', 'app.js', 'style.css', 'sueldara.js', 'sueldara.wasm', 'manifest.webmanifest', 'icono.svg'];
self.addEventListener('install', (e) => {
  e.waitUntil(caches.open(CACHE).then((c) => c.addAll(FILES)).then(() => self.skipWaiting()));
});
self.addEventListener('activate', (e) => {
  e.waitUntil(caches.keys().then((keys) => Promise.all(keys.filter((k) => k !== CACHE).map((k) => caches.delete(k))))
    .then(() => self.clients.claim()));
});
self.addEventListener('fetch', (e) => {
  e.respondWith(caches.match(e.request, { ignoreSearch: true }).then((hit) => hit || fetch(e.request)));
});
