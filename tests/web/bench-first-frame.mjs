// Times the web build from page load to the game's first frame in headless Chromium: each
// run is a fresh browser profile (nothing cached, no service worker), and the time is the
// page's own clock from the start of navigation to the first frame drawn. With "slow" the
// page loads over an emulated phone link (1.6 Mbit/s down, 750 kbit/s up, 150 ms round
// trip) on a CPU slowed four times, as Chromium's DevTools emulate one. Prints each run, the
// bytes that came over the wire, and the median.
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
const times = [];
try {
  for (let i = 0; i < runs; ++i) {
    const game = await openBrowser(chromiumPath);
    try {
      const cdp = await game.page.context().newCDPSession(game.page);
      await cdp.send("Network.enable");
      let wire = 0;
      cdp.on("Network.loadingFinished", (e) => (wire += e.encodedDataLength));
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
      console.log(`run ${i + 1}: first frame ${ms.toFixed(0)} ms after navigation start, ` +
        `${wire} bytes over the wire by then`);
    } finally {
      await game.close();
    }
  }
} finally {
  server.close();
}
times.sort((a, b) => a - b);
const median = times[Math.floor(times.length / 2)];
console.log(`${slow ? "slow" : "fast"} link, median of ${runs}: ${median.toFixed(0)} ms ` +
  `(min ${times[0].toFixed(0)}, max ${times[times.length - 1].toFixed(0)})`);
