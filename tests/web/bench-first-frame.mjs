// Times the web build from page load to the game's first frame in headless Chromium: each
// run is a fresh browser profile (nothing cached, no service worker), and the time is the
// page's own clock from the start of navigation to the first frame drawn. With "slow" the
// page loads over an emulated phone link (1.6 Mbit/s down, 750 kbit/s up, 150 ms round
// trip) on a CPU slowed four times, as Chromium's DevTools emulate one. Prints each run, the
// bytes that came over the wire before the first frame (each file's, headers included; the
// sounds, fetched beside the game's start but not needed for its first frame, apart), when
// the sounds were in the game, and the medians.
//   node bench-first-frame.mjs [RUNS] [fast|slow]
import { dirname, join } from "node:path";
import { fileURLToPath } from "node:url";
import { serve } from "../../scripts/web/serve.mjs";
import { findChromium, openBrowser } from "./game.mjs";

const runs = Number(process.argv[2] ?? 7);
const slow = process.argv[3] === "slow";
const site = join(dirname(fileURLToPath(import.meta.url)), "..", "..", "build", "web");
const server = await serve(site);
const url = `http://127.0.0.1:${server.address().port}/`;
const chromiumPath = findChromium();
const times = [], soundTimes = [];
try {
  for (let i = 0; i < runs; ++i) {
    const game = await openBrowser(chromiumPath);
    try {
      const cdp = await game.page.context().newCDPSession(game.page);
      await cdp.send("Network.enable");
      // Each request's file and its bytes on the wire once it has finished.
      const names = new Map(), bytes = new Map();
      cdp.on("Network.requestWillBeSent", (e) =>
        names.set(e.requestId, new URL(e.request.url).pathname.slice(1) || "index.html"));
      cdp.on("Network.loadingFinished", (e) => bytes.set(e.requestId, e.encodedDataLength));
      if (slow) {
        await cdp.send("Network.emulateNetworkConditions", {
          offline: false, latency: 150,
          downloadThroughput: 1.6e6 / 8, uploadThroughput: 750e3 / 8,
        });
        await cdp.send("Emulation.setCPUThrottlingRate", { rate: 4 });
      }
      await game.page.goto(url);
      await game.page.waitForFunction(() => window.jkbFirstFrameMs !== undefined, null,
        { timeout: 120000, polling: 50 });
      const ms = await game.page.evaluate(() => window.jkbFirstFrameMs);
      times.push(ms);
      const files = [...bytes].map(([id, n]) => [names.get(id) ?? "?", n]);
      const later = (name) => /\.sounds$/.test(name);
      const wire = files.filter(([f]) => !later(f)).reduce((n, [, b]) => n + b, 0);
      console.log(`run ${i + 1}: first frame ${ms.toFixed(0)} ms after navigation start, ` +
        `${wire} bytes over the wire for it by then`);
      await game.page.waitForFunction(() => window.jkb.soundsIn(), null, { timeout: 120000, polling: 50 });
      const soundsMs = await game.page.evaluate(() => performance.now());
      soundTimes.push(soundsMs);
      console.log(`  the sounds in the game ${soundsMs.toFixed(0)} ms after navigation start`);
      if (i === 0)
        for (const [f, n] of files.sort())
          console.log(`  ${f.padEnd(40)} ${String(n).padStart(9)}${later(f) ? " (not needed for the first frame)" : ""}`);
    } finally {
      await game.close();
    }
  }
} finally {
  server.close();
}
times.sort((a, b) => a - b);
soundTimes.sort((a, b) => a - b);
const median = times[Math.floor(times.length / 2)];
console.log(`${slow ? "slow" : "fast"} link, median of ${runs}: ${median.toFixed(0)} ms ` +
  `(min ${times[0].toFixed(0)}, max ${times[times.length - 1].toFixed(0)})`);
console.log(`the sounds in the game, median: ${soundTimes[Math.floor(soundTimes.length / 2)].toFixed(0)} ms`);
