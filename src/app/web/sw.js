// The page's service worker: keeps one whole build of the game (the page, its code, its data
// and icons) in the browser's cache, so that the game starts and plays with the network off
// after the first visit. build-web.sh writes the build's name in below; a build with a new name
// is downloaded whole into a cache of its own (addAll takes all files or none), waits, and
// takes over when the page starts next (the page asks it to), never half of one and half of
// the other. Old builds' caches go when the new one takes over.
'use strict';
const BUILD = '@SKYHOP_BUILD@';
const CACHE = 'skyhop-' + BUILD;
const FILES = ['./', 'skyhop.js', 'skyhop.wasm', 'skyhop.data', 'manifest.webmanifest', 'icon-192.png', 'icon-512.png'];

self.addEventListener('install', (event) => {
  event.waitUntil(caches.open(CACHE).then((cache) => cache.addAll(FILES.map((f) => new Request(f, { cache: 'reload' })))));
});

self.addEventListener('message', (event) => {
  if (event.data === 'skyhop:take-over') self.skipWaiting();
});

self.addEventListener('activate', (event) => {
  event.waitUntil(caches.keys()
    .then((keys) => Promise.all(keys.filter((k) => k.startsWith('skyhop-') && k !== CACHE).map((k) => caches.delete(k))))
    .then(() => self.clients.claim()));
});

self.addEventListener('fetch', (event) => {
  const req = event.request;
  if (req.method !== 'GET') return;
  const url = new URL(req.url);
  if (url.origin !== self.location.origin) return;
  const scope = new URL(self.registration.scope);
  const name = url.pathname.startsWith(scope.pathname) ? url.pathname.slice(scope.pathname.length) : null;
  // The page under any query (?scene=..., ?fullscreen=0) is the one page.
  const file = req.mode === 'navigate' || name === '' || name === 'index.html' ? './' : name;
  if (!FILES.includes(file)) return;
  event.respondWith(caches.open(CACHE)
    .then((cache) => cache.match(file))
    .then((hit) => hit || fetch(req)));
});
