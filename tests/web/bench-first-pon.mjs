// Times the frames of a single-player game's first beats in headless Chromium: how long the
// browser's frame callback takes (the game's step, its drawing and whatever it prepares) in
// the frame that shows the first PON, against the PONs of the rounds after it, and the
// slowest frames from the first JAN, and from the stage's tap, to one second after the first
// PON. Each run is a fresh profile that goes through the menus by touch to stage 1 and plays
// a first game (the tutorial closed by touch), then reloads and opens the stage again with
// the tutorial seen, as a returning player does; both are timed. With "slow" the CPU is
// slowed four times, as Chromium's DevTools emulate a phone. Each frame of 16 ms or more (40 ms
// with the CPU slowed) is listed with what the game says it did. JKB_DEBUG=1 prints each call.
//   node bench-first-pon.mjs [RUNS] [fast|slow] [SITE]
import { dirname, join } from "node:path";
import { fileURLToPath } from "node:url";
import { serve } from "../../scripts/web/serve.mjs";
import { findChromium, openBrowser } from "./game.mjs";

const runs = Number(process.argv[2] ?? 5);
const slow = process.argv[3] === "slow";
const site = process.argv[4] ?? join(dirname(fileURLToPath(import.meta.url)), "..", "..", "build", "web");
const server = await serve(site);
const url = `http://127.0.0.1:${server.address().port}/?dump&seed=7`;
const beatText = "SingleGame/Field/Beat/MidText";

// Every frame callback's start and length, by the page's clock, from the page's first script on,
// with what the game says the frame did (jkb.frameWork: where its time went, what it made).
function timeFrames() {
  const frames = [];
  let begun = 0;
  window.jkbFrames = frames;
  Object.defineProperty(window, "Module", {
    configurable: true,
    get() { return this.jkbModule; },
    set(m) {
      m.preMainLoop = () => { begun = performance.now(); };
      m.postMainLoop = () => {
        const ms = performance.now() - begun;
        frames.push([begun, ms, window.jkb && window.jkb.frameWork ? window.jkb.frameWork() : null]);
      };
      this.jkbModule = m;
    },
  });
}

// Reads the call on the page every 50 ms until the PON of round `rounds` has been seen; gives
// for each PON the page's times of the last reading before it and the first one showing it,
// and the time of the last reading before the first JAN.
async function watchPons(game, rounds) {
  const pons = [];
  let last = null, before = 0;
  pons.jan = null;
  while (pons.length < rounds) {
    const [now, text] = await game.page.evaluate((path) => [performance.now(),
      JSON.parse(jkb.dumpScene()).objects.find((o) => o.path === path)?.text?.text], beatText);
    if (process.env.JKB_DEBUG && text !== last) console.log(now.toFixed(0), text); // each call as it comes
    if (text === "PON" && last !== "PON") pons.push([before, now]);
    if (text === "JAN" && pons.jan === null) pons.jan = before;
    last = text;
    before = now;
    await game.page.waitForTimeout(50);
  }
  return pons;
}

const slowest = (frames, from, to) =>
  Math.max(...frames.filter(([t]) => t >= from && t <= to).map(([, ms]) => ms));

// The frames from the stage's tap to a second after the first PON that took `longMs` or more,
// each with its time from the tap and what it did.
function longFrames(frames, opened, pons, longMs) {
  return frames.filter(([t, ms]) => t >= opened && t <= pons[0][1] + 1000 && ms >= longMs)
    .map(([t, ms, w]) => {
      const at = `${(t - opened).toFixed(0)} ms after the tap${t >= pons.jan ? " (beats)" : ""}`;
      if (!w) return `${ms.toFixed(1)} ms at ${at}`;
      return `${ms.toFixed(1)} ms at ${at}: events ${w.events}, step ${w.step}, draw ${w.draw}, ` +
        `prepare ${w.prepare}${w.preparedAll ? " (all the rest)" : ""}, decode ${w.decode}; made ` +
        `${w.pictures} pictures, ${w.texts} texts, ${w.sounds} sounds; ${w.prepareLeft} left`;
    });
}

async function timeGame(game, opened, what) {
  const pons = await watchPons(game, 4);
  await game.page.waitForTimeout(1000);
  const frames = await game.page.evaluate(() => window.jkbFrames);
  const ponFrame = ([from, to]) => slowest(frames, from - 17, to);
  const long = longFrames(frames, opened, pons, slow ? 40 : 16);
  if (long.length) console.log(`${what}: the long frames\n  ${long.join("\n  ")}`);
  return {
    first: ponFrame(pons[0]),
    later: Math.max(...pons.slice(1).map(ponFrame)),
    worst: slowest(frames, opened, pons[0][1] + 1000),
    beats: slowest(frames, pons.jan, pons[0][1] + 1000),
  };
}

// From the intro to stage 1 of the normal rule by touch; gives the page's time of the stage's tap.
async function openStage(game) {
  await game.page.goto(url);
  await game.firstFrame();
  for (const path of ["IntroPage/TapButton", "MenuHub/MainMenu/SingleButton",
    "MenuHub/SingleMenu/ModeMenu/NormalButton"]) await game.press(path);
  await game.press("MenuHub/SingleMenu/StageMenu/Viewport/Stages/Entry1");
  return game.page.evaluate(() => performance.now());
}

const chromiumPath = findChromium();
const results = { "first game": [], "returning": [] };
try {
  for (let i = 0; i < runs; ++i) {
    const game = await openBrowser(chromiumPath);
    try {
      await game.page.addInitScript(timeFrames);
      const cdp = await game.page.context().newCDPSession(game.page);
      if (slow) await cdp.send("Emulation.setCPUThrottlingRate", { rate: 4 });
      // A first game: the page opens behind the tutorial, which is closed by touch.
      const opened = await openStage(game);
      await game.press("TutorialOverlay/Card/BackButton");
      results["first game"].push(await timeGame(game, opened, `run ${i + 1}, first game`));
      // The same game again, its tutorial seen: READY and GO, then the beats.
      await game.page.waitForFunction(() => jkb.flushes() > 0 && !jkb.flushing());
      results.returning.push(await timeGame(game, await openStage(game), `run ${i + 1}, returning`));
    } catch (e) {
      console.log(game.lines.slice(-20), game.errors);
      throw e;
    } finally {
      await game.close();
    }
  }
} finally {
  server.close();
}
const median = (xs) => [...xs].sort((a, b) => a - b)[Math.floor(xs.length / 2)];
const ms = (x) => `${x.toFixed(1)} ms`;
for (const [what, list] of Object.entries(results)) {
  console.log(`${slow ? "CPU 4x slower" : "full speed"}, ${what}, median of ${runs}: ` +
    `first PON's frame ${ms(median(list.map((r) => r.first)))}, ` +
    `later PONs' slowest ${ms(median(list.map((r) => r.later)))}, ` +
    `slowest from the first JAN to 1 s after the first PON ${ms(median(list.map((r) => r.beats)))}, ` +
    `slowest from the stage's tap on ${ms(median(list.map((r) => r.worst)))}`);
  console.log(`  each run (first PON / later / from JAN / from the tap): ${list.map((r) =>
    [r.first, r.later, r.beats, r.worst].map((x) => x.toFixed(1)).join("/")).join(", ")}`);
}
