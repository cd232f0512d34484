// The game's service worker: after the first visit the page, the game's script, its
// WebAssembly and its data come from a cache of this build's own, so the game starts and
// plays with no network. The packaging step fills in the build below: its id (a hash of its
// files' contents) and each file with its SHA-256.
//
// One build's files only: the cache is named after the build, filled at install with every
// file checked against its hash (a file of another build, fetched while the site changed
// under us, fails the install rather than joining the cache), and the caches of older
// builds are removed when this one takes over. The page itself is asked from the network
// first, so a rebuilt site is taken on the next visit; its other files carry their hash in
// their names and never change.
"use strict";
const build = "@JKB_BUILD@";
const cacheName = "jankenbeat-" + build.id;
const pageTimeoutMs = 4000;

function hex(buffer) {
  return [...new Uint8Array(buffer)].map((b) => b.toString(16).padStart(2, "0")).join("");
}

// The page is fetched afresh. The other files carry their hash in their names and never change,
// so the copies the page's own load left in the browser's HTTP cache are taken first: a first
// visit on a phone link then downloads the game once, not twice. Each is checked all the same,
// and one that does not match is fetched afresh before the install gives up.
async function fetchChecked(name, sha256) {
  let problem;
  for (const cache of name === "index.html" ? ["no-store"] : ["default", "no-store"]) {
    const response = await fetch(name, { cache });
    if (!response.ok) throw new Error(`${name}: ${response.status}`);
    const body = await response.clone().arrayBuffer();
    if (hex(await crypto.subtle.digest("SHA-256", body)) === sha256) return response;
    problem = new Error(`${name} is not this build's (the site changed)`);
  }
  throw problem;
}

self.addEventListener("install", (event) => {
  event.waitUntil((async () => {
    const responses = await Promise.all(
      build.files.map(async (f) => [f.name, await fetchChecked(f.name, f.sha256)]));
    const cache = await caches.open(cacheName);
    // Every file arrived whole and checked: only now does any of them go in.
    await Promise.all(responses.map(([name, r]) => cache.put(name, r)));
    await self.skipWaiting();
  })());
});

self.addEventListener("activate", (event) => {
  event.waitUntil((async () => {
    for (const name of await caches.keys())
      if (name.startsWith("jankenbeat-") && name !== cacheName) await caches.delete(name);
    await self.clients.claim();
  })());
});

// The page: the network's when it answers in time (a newer build is then what loads), this
// build's copy otherwise.
async function page(request) {
  const cache = await caches.open(cacheName);
  try {
    const fresh = await Promise.race([
      fetch(request, { cache: "no-store" }),
      new Promise((_, fail) => setTimeout(() => fail(new Error("timeout")), pageTimeoutMs)),
    ]);
    if (fresh.ok) return fresh;
  } catch {
    // offline or too slow: the cached page below
  }
  return (await cache.match("index.html")) ?? Response.error();
}

self.addEventListener("fetch", (event) => {
  const request = event.request;
  if (request.method !== "GET") return;
  const url = new URL(request.url);
  if (url.origin !== location.origin) return;
  const scope = new URL(self.registration.scope);
  if (request.mode === "navigate" || url.pathname === scope.pathname ||
      url.pathname === scope.pathname + "index.html") {
    event.respondWith(page(request));
    return;
  }
  // Everything else of this build from its cache (the names carry their hashes); anything
  // not in it from the network, as without a service worker.
  event.respondWith((async () => {
    const cache = await caches.open(cacheName);
    return (await cache.match(url.pathname.slice(scope.pathname.length))) ?? fetch(request);
  })());
});
