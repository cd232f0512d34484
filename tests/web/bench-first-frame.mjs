// Times the web build from page load to the game's first frame in headless Chromium: each
// run is a fresh browser profile (nothing cached), and the time is the page's own clock from
// the start of navigation to the first frame drawn. Prints each run and the median.
//   node bench-first-frame.mjs [RUNS]
import { dirname, join } from "node:path";
import { fileURLToPath } from "node:url";
import { serve } from "../../scripts/web/serve.mjs";
import { findChromium, openBrowser } from "./game.mjs";

const runs = Number(process.argv[2] ?? 7);
const site = join(dirname(fileURLToPath(import.meta.url)), "..", "..", "build", "web");
const server = await serve(site);
const url = `http://127.0.0.1:${server.address().port}/`;
const chromiumPath = findChromium();
const times = [];
try {
  for (let i = 0; i < runs; ++i) {
    const game = await openBrowser(chromiumPath);
    try {
      await game.load(url);
      const ms = await game.page.evaluate(() => window.jkbFirstFrameMs);
      times.push(ms);
      console.log(`run ${i + 1}: first frame ${ms.toFixed(0)} ms after navigation start`);
    } finally {
      await game.close();
    }
  }
} finally {
  server.close();
}
times.sort((a, b) => a - b);
const median = times[Math.floor(times.length / 2)];
console.log(`median of ${runs}: ${median.toFixed(0)} ms (min ${times[0].toFixed(0)}, ` +
  `max ${times[times.length - 1].toFixed(0)})`);
