// The web build (build/web/, made by scripts/build-web) played in a real headless Chromium:
// loading, the intro and the menu by touch, a stage cleared by touch, the save kept across a
// reload, two fingers at once in time attack, the back button, a hidden tab that comes back
// paused. Screenshots go to build/web-test/.
import { after, before, test } from "node:test";
import assert from "node:assert/strict";
import {
  appendFileSync, copyFileSync, existsSync, mkdirSync, mkdtempSync, readdirSync, readFileSync, rmSync,
} from "node:fs";
import { tmpdir } from "node:os";
import { dirname, join } from "node:path";
import { fileURLToPath } from "node:url";
import { packageSite } from "../../scripts/web/package.mjs";
import { serve } from "../../scripts/web/serve.mjs";
import { findChromium, openBrowser } from "./game.mjs";

const root = join(dirname(fileURLToPath(import.meta.url)), "..", "..");
const site = join(root, "build", "web");
const shots = join(root, "build", "web-test");
const chromiumPath = findChromium();
if (!existsSync(join(site, "index.html"))) throw new Error(`no web build in ${site}`);
if (!chromiumPath) throw new Error("no chromium on PATH");
mkdirSync(shots, { recursive: true });

let server, base;
before(async () => {
  server = await serve(site);
  base = `http://127.0.0.1:${server.address().port}/`;
});
after(() => server?.close());

const intro = "IntroPage/TapButton";
const main = "MenuHub/MainMenu";
const settings = "MenuHub/SettingsMenu";
const musicText = `${settings}/MusicRow/Text`;
// The hand that beats each hand, and the name of each hand's button.
const beats = { rock: "paper", paper: "scissors", scissors: "rock" };
const buttons = { rock: "Rock", paper: "Paper", scissors: "Scissors" };

// How many different colours a screenshot has (decoded by the page itself).
async function colourCount(game, png) {
  return game.page.evaluate(async (b64) => {
    const bytes = Uint8Array.from(atob(b64), (c) => c.charCodeAt(0));
    const bitmap = await createImageBitmap(new Blob([bytes], { type: "image/png" }));
    const canvas = new OffscreenCanvas(bitmap.width, bitmap.height);
    const g = canvas.getContext("2d");
    g.drawImage(bitmap, 0, 0);
    const px = g.getImageData(0, 0, bitmap.width, bitmap.height).data;
    const seen = new Set();
    for (let i = 0; i < px.length; i += 4) seen.add((px[i] << 16) | (px[i + 1] << 8) | px[i + 2]);
    return seen.size;
  }, png.toString("base64"));
}

// From a first frame to the main menu: the intro waits for its logo, then takes a tap.
async function toMainMenu(game) {
  await game.until((s) => s.get("IntroPage")?.activeInHierarchy, "the intro", 20000);
  await game.press(intro);
  await game.until((s) => s.get(main)?.activeInHierarchy && !s.get("Cover")?.activeInHierarchy,
    "the main menu");
}

// The page has written the save folder back to IndexedDB since the last change: the game
// asks for a flush in the frame of the change, so once the dump shows the change, a flush
// finished with none running or waiting means it reached the browser's storage.
async function savedInBrowser(game) {
  await game.page.waitForFunction(() => jkb.flushes() > 0 && !jkb.flushing(), null,
    { timeout: 10000, polling: 20 });
}

async function withGame(fn) {
  const game = await openBrowser(chromiumPath);
  try {
    await fn(game);
  } finally {
    await game.close();
  }
}

test("the site is at most 4 MB as sent, compressed, in all", () => {
  const files = readdirSync(site);
  for (const f of ["index.html", "sw.js", "manifest.webmanifest", "icon-192.png"])
    assert.ok(files.includes(f), `${f} is built`);
  for (const ext of ["js", "wasm", "data"])
    assert.ok(files.some((f) => new RegExp(`^jankenbeat\\.[0-9a-f]{16}\\.${ext}$`).test(f)),
      `the game's .${ext}, named by its hash, is built`);
  // What a browser that takes Brotli is sent: the .br copy where there is one.
  const sent = files.filter((f) => !/\.(br|gz)$/.test(f))
    .map((f) => (files.includes(f + ".br") ? f + ".br" : f));
  const total = sent.reduce((n, f) => n + readFileSync(join(site, f)).length, 0);
  assert.ok(total <= 4_000_000, `${total} bytes as sent`);
});

test("the page loads cleanly, shows the intro, and a tap leads to the main menu", () =>
  withGame(async (game) => {
    await game.load(`${base}?dump`);
    const page = game.page;
    // The page itself: the canvas fills the portrait window with nothing to scroll.
    const layout = await page.evaluate(() => {
      const c = document.getElementById("canvas");
      const r = c.getBoundingClientRect();
      const doc = document.scrollingElement;
      return {
        w: r.width, h: r.height, vw: innerWidth, vh: innerHeight,
        scrolls: doc.scrollHeight > doc.clientHeight || doc.scrollWidth > doc.clientWidth,
        select: getComputedStyle(document.body).userSelect,
        touchAction: getComputedStyle(c).touchAction,
      };
    });
    assert.deepEqual([layout.w, layout.h], [layout.vw, layout.vh]);
    assert.equal(layout.scrolls, false);
    assert.equal(layout.select, "none");
    assert.equal(layout.touchAction, "none");

    await game.until((s) => s.get("IntroPage")?.activeInHierarchy, "the intro", 20000);
    await game.readyToPress(intro); // the logo has come and gone, the title stands
    const shot = await page.screenshot({ path: join(shots, "intro.png") });
    assert.ok((await colourCount(game, shot)) > 50, "the intro is drawn, not one flat colour");

    await toMainMenu(game);
    assert.equal(await game.active("IntroPage"), false);
    // The sound device opened in the page and plays. (Whether it waited for the gesture
    // cannot be seen from here: DevTools' own calls count as gestures.)
    assert.equal(await page.evaluate(() => Module.SDL2?.audioContext?.state), "running");
    await game.readyToPress(`${main}/SettingsButton`); // the menu has come in
    await page.screenshot({ path: join(shots, "main-menu.png") });

    // The canvas follows the window: a turn to landscape and back.
    // (The canvas has a pixel for each device pixel.)
    const fills = () => {
      const c = document.getElementById("canvas");
      return c.width === innerWidth * devicePixelRatio && c.height === innerHeight * devicePixelRatio;
    };
    await page.setViewportSize({ width: 720, height: 405 });
    await page.waitForFunction(fills);
    assert.equal(await page.evaluate(() => innerWidth), 720);
    await page.setViewportSize({ width: 405, height: 720 });
    await page.waitForFunction(fills);
    assert.equal(await page.evaluate(() => document.getElementById("canvas").width), 810);
    await game.until((s) => s.get(main)?.activeInHierarchy, "the main menu after turning");
    assert.deepEqual(game.errors, [], "no console errors");
  }));

// Waits for PON of the single-player round under way and taps the hand that scores under
// the Normal rule (the one that beats the shown hand), or one that misses (the same hand).
async function answer(game, score, what) {
  // Watched in the page, so the answer follows the hand by a frame and a trip to the browser.
  const s = await game.untilText("SingleGame/Field/Beat/MidText", ["PON"], `PON of ${what}`,
    { timeout: 20000 });
  const shown = s.get("SingleGame/Field/TopHand").image.picture.replace("hand_red_", "");
  assert.equal(s.get("SingleGame/TopBand/ModeText").text.text, "Normal");
  await game.tap(`SingleGame/BottomBand/${buttons[score ? beats[shown] : shown]}`, s);
}
const score = (s) => s.get("SingleGame/TopBand/Score")?.text?.text;
const beat = (s) => s.get("SingleGame/Field/Beat/MidText")?.text?.text;
// The next round has begun (its JAN or KEN is called).
const nextRound = (s) => ["JAN", "KEN"].includes(beat(s));
const panelOpen = (s) => s.get("SingleGame/EndPanel")?.activeInHierarchy;

test("a stage is cleared by touch: ten hands answered as the rule asks", () =>
  withGame(async (game) => {
    // The last stage, the fastest: three seconds a round (the first takes six), with half a
    // second between the hand shown and the buttons closing. The answer goes a frame after
    // PON, as a quick player's would.
    await game.load(`${base}?dump&start=single:1:10&seed=7`);
    // A first game shows how to play; the close button leaves it.
    await game.press("TutorialOverlay/Card/BackButton");
    for (let point = 1; point <= 10; ++point) {
      await answer(game, true, `round ${point}`);
      await game.until((s) => score(s) === `${point}/10`, `point ${point}`, 5000);
      if (point === 1) await game.page.screenshot({ path: join(shots, "game.png") });
    }
    await game.until((s) => s.get("SingleGame/EndPanel")?.activeInHierarchy, "the end panel");
    assert.deepEqual(game.errors, []);
  }));

test("a game opened from the address starts with READY once its tutorial was seen, not paused", () =>
  withGame(async (game) => {
    // The page hides and shows its canvas as the game's window is made, before the first
    // frame: that is no reason to pause a game that opens at once.
    const address = `${base}?dump&start=single:1:1&seed=7`;
    await game.load(address);
    const before = await game.page.evaluate(() => jkb.flushes());
    await game.press("TutorialOverlay/Card/BackButton");
    await game.page.waitForFunction((n) => jkb.flushes() > n && !jkb.flushing(), before,
      { timeout: 10000, polling: 20 });
    await game.load(address);
    await game.untilText("SingleGame/Field/Beat/MidText", ["READY", "GO !", "JAN"], "READY or GO");
    await game.untilText("SingleGame/Field/Beat/MidText", ["JAN"], "the first JAN");
    const s = await game.scene();
    assert.equal(s.get("SingleGame/Pause/Overlay")?.activeInHierarchy, false, "not paused");
    assert.equal(s.get("TutorialOverlay")?.activeInHierarchy, false, "no tutorial again");
    assert.deepEqual(game.errors, []);
  }));

test("the stand-in video plays in the page and buys a retry with the score kept", () =>
  withGame(async (game) => {
    await game.load(`${base}?dump&start=single:1:0&seed=7&ads=ready`);
    await game.press("TutorialOverlay/Card/BackButton");
    for (let point = 1; point <= 2; ++point) {
      await answer(game, true, `round ${point}`);
      await game.until((s) => score(s) === `${point}`, `point ${point}`, 5000);
    }
    // Three hearts: the fourth miss ends the game.
    for (let miss = 1; miss <= 4; ++miss) {
      await answer(game, false, `miss ${miss}`);
      await game.until((s) => (miss < 4 ? nextRound(s) : panelOpen(s)) && score(s) === "2",
        miss < 4 ? `the round after miss ${miss}` : "the end panel", 10000);
    }
    await game.press("SingleGame/EndPanel/Card/Retry/RetryButton");
    await game.until((s) => s.get("AdVideo")?.activeInHierarchy, "the video");
    await game.until((s) => !s.get("AdVideo")?.activeInHierarchy && !panelOpen(s),
      "the video's end", 10000);
    assert.ok(game.lines.includes("The ad was successfully shown."));
    // The retried game goes on from the score it had, with its hearts back: four misses
    // would end it again, one does not.
    await answer(game, false, "a miss after the retry");
    await game.until((s) => nextRound(s) && !panelOpen(s), "the round after it", 10000);
    await answer(game, true, "a point after the retry");
    await game.until((s) => score(s) === "3", "point 3");
    assert.deepEqual(game.errors, []);
  }));

test("time attack: two fingers in one touch event both answer", () =>
  withGame(async (game) => {
    await game.load(`${base}?dump&start=timeattack:1&seed=7`);
    await game.press("TutorialOverlay/Card/BackButton");
    const page = "TimeAttackGame";
    const s = await game.until((s) =>
      ["PON", "PON !"].includes(s.get(`${page}/Bottom/CallLayer/Beat/MidText`)?.text?.text) &&
      s.get(`${page}/Middle/Card/Hand`)?.activeInHierarchy, "PON", 20000);
    const shown = s.get(`${page}/Middle/Card/Hand`).image.picture.replace(/^hand_[a-z]+_/, "");
    const right = beats[shown];
    const wrong = right === "rock" ? "paper" : "rock";
    // The top player's wrong hand first, then the bottom player's right one, in one event:
    // both are answered, in that order (a right answer first would close the other's turn).
    await game.touch([
      await game.centre(`${page}/Top/Player/Band/${buttons[wrong]}`, s),
      await game.centre(`${page}/Bottom/Player/Band/${buttons[right]}`, s),
    ]);
    const mark = (s, side) => s.get(`${page}/${side}/Player/Mark`);
    const after = await game.until((s) => mark(s, "Top")?.activeInHierarchy &&
      mark(s, "Bottom")?.activeInHierarchy, "both players' marks");
    assert.equal(mark(after, "Top").image.picture, "cross");
    assert.equal(mark(after, "Bottom").image.picture, "tick");
    assert.equal(after.get(`${page}/Top/Player/Score`).text.text, "0/10");
    assert.equal(after.get(`${page}/Bottom/Player/Score`).text.text, "1/10");
    await game.page.screenshot({ path: join(shots, "time-attack.png") });
    assert.deepEqual(game.errors, []);
  }));

test("a settings switch survives a reload (the save is kept in the browser)", () =>
  withGame(async (game) => {
    await game.load(`${base}?dump`);
    await toMainMenu(game);
    await game.press(`${main}/SettingsButton`);
    await game.until((s) => s.get(musicText)?.text?.text === "Music is ON", "the settings page");
    await game.press(`${settings}/MusicRow`);
    await game.until((s) => s.get(musicText)?.text?.text === "Music is OFF", "music off");
    // The write reaches IndexedDB on its own; no closing handshake is needed.
    await savedInBrowser(game);

    await game.page.reload();
    await game.firstFrame();
    await toMainMenu(game);
    await game.press(`${main}/SettingsButton`);
    await game.until((s) => s.get(musicText)?.text?.text === "Music is OFF",
      "music still off after the reload");
    assert.deepEqual(game.errors, []);
  }));

test("a bad save in the browser is kept aside, the game starts afresh and saves again", () =>
  withGame(async (game) => {
    await game.load(`${base}?dump`);
    // Bytes that are no save record, stored where the game keeps its save.
    await game.page.evaluate(() => {
      Module.FS.writeFile("/save/VEXOSF", "not a save record");
      Module.jkbPersist();
    });
    await savedInBrowser(game);
    await game.page.reload();
    await game.firstFrame();
    await toMainMenu(game);
    const files = await game.page.evaluate(() => Module.FS.readdir("/save"));
    assert.ok(files.includes("VEXOSF.bad"), `kept aside: ${files}`);
    assert.equal(game.errors.length, 1, `one error line: ${game.errors}`);
    assert.match(game.errors[0], /VEXOSF is not a usable save record/);

    // The record written since then is whole: the next visit reads it without a word.
    await game.press(`${main}/SettingsButton`);
    await game.press(`${settings}/MusicRow`);
    await game.until((s) => s.get(musicText)?.text?.text === "Music is OFF", "music off");
    await savedInBrowser(game);
    game.errors.length = 0;
    await game.page.reload();
    await game.firstFrame();
    await toMainMenu(game);
    await game.press(`${main}/SettingsButton`);
    await game.until((s) => s.get(musicText)?.text?.text === "Music is OFF", "music kept off");
    assert.deepEqual(game.errors, []);
  }));

test("the social button says the page is coming and leaves the game where it is", () =>
  withGame(async (game) => {
    const context = game.page.context();
    let tabs = 0;
    context.on("page", () => ++tabs);
    await game.load(`${base}?dump`);
    await toMainMenu(game);
    await game.press(`${main}/SettingsButton`);
    await game.press(`${settings}/AboutButton`);
    await game.press("MenuHub/AboutPage/VisitButton");
    await game.until((s) => s.get("Banner/Box/Text")?.text?.text === "Coming soon",
      "the banner");
    await game.page.waitForTimeout(500);
    assert.equal(tabs, 0, "no tab opened while the studio has no page");
    assert.ok(await game.active("MenuHub/AboutPage"));
    assert.deepEqual(game.errors, []);
  }));

test("the browser's back button and Escape are the game's back key, and the page stays", () =>
  withGame(async (game) => {
    await game.load(`${base}?dump`);
    await toMainMenu(game);
    await game.press(`${main}/SettingsButton`);
    await game.until((s) => s.get(settings)?.activeInHierarchy && !s.get(main)?.activeInHierarchy,
      "the settings page");
    const url = game.page.url();
    await game.page.goBack({ waitUntil: "commit" }).catch(() => {});
    await game.until((s) => s.get(main)?.activeInHierarchy && !s.get(settings)?.activeInHierarchy,
      "back on the main menu");
    assert.equal(game.page.url(), url);
    // Once more, with the mouse this time: the page keeps its own history entry on top.
    await game.press(`${main}/SettingsButton`, "click");
    await game.until((s) => s.get(settings)?.activeInHierarchy, "the settings page again");
    await game.page.goBack({ waitUntil: "commit" }).catch(() => {});
    await game.until((s) => s.get(main)?.activeInHierarchy && !s.get(settings)?.activeInHierarchy,
      "back on the main menu again");
    // A desktop's Escape key is the same back key.
    await game.press(`${main}/SettingsButton`);
    await game.until((s) => s.get(settings)?.activeInHierarchy && !s.get(main)?.activeInHierarchy,
      "the settings page a third time");
    await game.page.keyboard.press("Escape");
    await game.until((s) => s.get(main)?.activeInHierarchy && !s.get(settings)?.activeInHierarchy,
      "back on the main menu by Escape");
    assert.equal(game.page.url(), url);
    assert.deepEqual(game.errors, []);
  }));

test("a hidden tab stands still, and the game in play comes back paused", () =>
  withGame(async (game) => {
    await game.load(`${base}?dump&start=single:1:1&seed=7`);
    await game.press("TutorialOverlay/Card/BackButton");
    await game.until((s) => s.get("SingleGame/Field/Beat/MidText")?.text?.text === "JAN",
      "the first beat");
    // The tab is hidden as a browser hides it: the page's visibility and its event.
    const setHidden = (hidden) =>
      game.page.evaluate((hidden) => {
        Object.defineProperty(document, "hidden", { configurable: true, get: () => hidden });
        Object.defineProperty(document, "visibilityState", {
          configurable: true, get: () => (hidden ? "hidden" : "visible"),
        });
        document.dispatchEvent(new Event("visibilitychange"));
      }, hidden);
    await setHidden(true);
    const t0 = (await game.scene()).time;
    await game.page.waitForTimeout(600);
    assert.equal((await game.scene()).time, t0, "no game time passes while hidden");
    await setHidden(false);

    const paused = (s) => [...s].some(([path, o]) => path.startsWith("SingleGame/") &&
      o.activeInHierarchy && o.text?.text === "Paused");
    const s = await game.until(paused, "the Paused overlay");
    const beat = s.get("SingleGame/Field/Beat/MidText").text.text;
    await game.page.waitForTimeout(1500);
    const held = await game.scene();
    assert.ok(paused(held));
    assert.equal(held.get("SingleGame/Field/Beat/MidText").text.text, beat, "the beat waits");

    const goOn = [...held.keys()].find((p) => p.startsWith("SingleGame/") &&
      p.endsWith("/GoOnButton") && held.get(p).activeInHierarchy);
    await game.press(goOn);
    await game.until((s) => !paused(s) &&
      s.get("SingleGame/Field/Beat/MidText")?.text?.text === "PON", "the game going on");
    assert.deepEqual(game.errors, []);
  }));

// --- The page as an installed, offline web app ---

const compiled = join(root, "build", "web-cmake");

// Its own server on its own port, so a test can take the site away (offline) or swap it.
async function ownServer(dir = site) {
  const s = await serve(dir);
  return { server: s, url: `http://127.0.0.1:${s.address().port}/` };
}

// The page is controlled by this build's service worker, with its cache filled.
async function controlled(game) {
  await game.page.waitForFunction(async () => {
    const reg = await navigator.serviceWorker.getRegistration();
    return !!navigator.serviceWorker.controller && reg?.active?.state === "activated";
  }, null, { timeout: 30000, polling: 100 });
  return game.page.evaluate(() => caches.keys());
}

test("installable as Chromium judges it: the manifest parses cleanly, a service worker controls the page", () =>
  withGame(async (game) => {
    await game.load(`${base}?dump`);
    const cdp = await game.page.context().newCDPSession(game.page);
    const manifest = await cdp.send("Page.getAppManifest");
    assert.deepEqual(manifest.errors, [], "the manifest parses without errors");
    const m = JSON.parse(manifest.data);
    assert.equal(m.name, "Jan Ken Beat");
    assert.ok(["standalone", "fullscreen"].includes(m.display));
    assert.equal(m.orientation, "portrait");
    assert.equal(m.background_color, "#4d71b7");
    const sizes = m.icons.map((i) => `${i.sizes} ${i.purpose}`);
    for (const want of ["192x192 any", "512x512 any", "512x512 maskable"])
      assert.ok(sizes.includes(want), `an icon ${want}: ${sizes}`);
    // Each icon is served and is a PNG of its stated size.
    for (const icon of m.icons) {
      const size = await game.page.evaluate(async (src) => {
        const bitmap = await createImageBitmap(await (await fetch(src)).blob());
        return `${bitmap.width}x${bitmap.height}`;
      }, icon.src);
      assert.equal(size, icon.sizes, icon.src);
    }
    const keys = await controlled(game);
    assert.deepEqual(keys, [`jankenbeat-${await game.page.evaluate(() => jkb.build)}`]);
    const { installabilityErrors } = await cdp.send("Page.getInstallabilityErrors");
    assert.deepEqual(installabilityErrors, [], "Chromium finds nothing in the way of installing");
    // The loading page wears the game's own blue, not another that jumps at the first frame.
    assert.equal(await game.page.evaluate(() => getComputedStyle(document.body).backgroundColor),
      "rgb(77, 113, 183)");
    assert.deepEqual(game.errors, []);
  }));

test("after one visit the game starts and plays offline; a second tab plays too but does not save", () =>
  withGame(async (game) => {
    const { server, url } = await ownServer();
    try {
      await game.load(`${url}?dump`);
      await controlled(game);
      await toMainMenu(game);
      await game.press(`${main}/SettingsButton`);
      await game.press(`${settings}/MusicRow`);
      await game.until((s) => s.get(musicText)?.text?.text === "Music is OFF", "music off");
    } finally {
      server.close();
      server.closeAllConnections?.();
    }
    // No server any more, and the browser told it is offline.
    await game.page.context().setOffline(true);
    await game.page.goto(`${url}?dump&start=single:1:1&seed=7`);
    await game.firstFrame();
    await game.press("TutorialOverlay/Card/BackButton");
    await answer(game, true, "an offline round");
    await game.until((s) => score(s) === "1/10", "a point offline", 5000);

    // A second tab of the same browser while the first is open: it reads the save, plays, and
    // says once that its progress is not kept; the first tab's record is what stays.
    const second = await game.newTab();
    await second.load(`${url}?dump`);
    assert.equal(await second.page.evaluate(() => jkb.ownsSave()), false);
    await second.until((s) => s.get("Banner/Box/Text")?.text?.text === "Progress will not be saved",
      "the not-saving banner in the second tab");
    await toMainMenu(second);
    await second.press(`${main}/SettingsButton`);
    await second.until((s) => s.get(musicText)?.text?.text === "Music is OFF",
      "the first tab's setting read by the second");
    await second.press(`${settings}/MusicRow`);
    await second.until((s) => s.get(musicText)?.text?.text === "Music is ON", "music on in tab 2");
    await second.page.close();
    await game.page.goto(`${url}?dump`);
    await game.firstFrame();
    assert.equal(await game.page.evaluate(() => jkb.ownsSave()), true);
    await toMainMenu(game);
    await game.press(`${main}/SettingsButton`);
    await game.until((s) => s.get(musicText)?.text?.text === "Music is OFF",
      "the owner's setting kept");
    assert.deepEqual(game.errors, []);
    assert.equal(second.errors.length, 1, `one line in the second tab: ${second.errors}`);
    assert.match(second.errors[0], /Progress will not be saved: another tab of the game has the save/);
  }));

test("a rebuilt site is taken on the next visit, with only its own cache left", () =>
  withGame(async (game) => {
    // Another build: the same game with its script changed by a comment.
    const next = mkdtempSync(join(tmpdir(), "jkb-rebuilt-"));
    const nextSite = join(next, "site");
    for (const f of ["jankenbeat.js", "jankenbeat.wasm", "jankenbeat.data"])
      copyFileSync(join(compiled, f), join(next, f));
    appendFileSync(join(next, "jankenbeat.js"), "\n// rebuilt\n");
    const rebuilt = packageSite(next, nextSite).id;
    const { server, url } = await ownServer();
    try {
      await game.load(`${url}?dump`);
      const first = await game.page.evaluate(() => jkb.build);
      assert.notEqual(first, rebuilt);
      await controlled(game);
      server.setRoot(nextSite);
      const tab = await game.newTab();
      await game.page.close();
      await tab.load(`${url}?dump`);
      assert.equal(await tab.page.evaluate(() => jkb.build), rebuilt, "the new build's page");
      await tab.until((s) => s.get("IntroPage")?.activeInHierarchy, "the intro", 20000);
      await tab.page.waitForFunction(async (id) => {
        const keys = await caches.keys();
        return keys.length === 1 && keys[0] === `jankenbeat-${id}`;
      }, rebuilt, { timeout: 30000, polling: 100 });
      assert.deepEqual(tab.errors, []);
    } finally {
      server.close();
      rmSync(next, { recursive: true, force: true });
    }
  }));

test("a lost WebGL context pauses a game in play, and the game draws again when it comes back", () =>
  withGame(async (game) => {
    await game.load(`${base}?dump&start=single:1:1&seed=7`);
    await game.press("TutorialOverlay/Card/BackButton");
    await game.until((s) => beat(s) === "JAN", "the first beat");
    const lose = await game.page.evaluateHandle(() =>
      document.getElementById("canvas").getContext("webgl2")?.getExtension("WEBGL_lose_context") ??
      document.getElementById("canvas").getContext("webgl")?.getExtension("WEBGL_lose_context"));
    await game.page.evaluate((ext) => ext.loseContext(), lose);
    await game.page.waitForFunction(() => document.getElementById("canvas").getContext("webgl2")?.isContextLost() ??
      document.getElementById("canvas").getContext("webgl").isContextLost());
    const t0 = (await game.scene()).time;
    await game.page.waitForTimeout(400);
    assert.equal((await game.scene()).time, t0, "no game time passes while nothing can be drawn");
    await game.page.evaluate((ext) => ext.restoreContext(), lose);
    const paused = (s) => [...s].some(([path, o]) => path.startsWith("SingleGame/") &&
      o.activeInHierarchy && o.text?.text === "Paused");
    await game.until(paused, "the Paused overlay after the context came back");
    await game.until((s) => s.time > t0 + 0.3, "frames again");
    const shot = await game.page.screenshot({ path: join(shots, "context-restored.png") });
    assert.ok((await colourCount(game, shot)) > 50, "the game is drawn again, not a flat page");
    assert.ok(game.lines.includes("The screen was lost and is drawn again."));
    assert.deepEqual(game.errors, []);
  }));

test("without WebGL the game fills the screen and takes taps where it draws", async () => {
  const game = await openBrowser(chromiumPath, {
    args: ["--disable-webgl"], phone: { width: 390, height: 844, pixelRatio: 3 },
  });
  try {
    await game.load(`${base}?dump`);
    assert.ok(game.lines.some((l) => /software renderer/.test(l)), "drawn by the 2D path");
    await game.until((s) => s.get("IntroPage")?.activeInHierarchy, "the intro", 20000);
    const s = await game.scene();
    // The screen the game lays out is the canvas, and the canvas covers the window.
    const [w, h] = s.screen;
    assert.deepEqual(s.get("Background")?.rect.slice(2).map(Math.round) ?? [w, h], [w, h]);
    assert.deepEqual(await game.page.evaluate(() => {
      const r = document.getElementById("canvas").getBoundingClientRect();
      return [r.width, r.height];
    }), [390, 844]);
    await game.readyToPress(intro); // the logo has come and gone, the title stands
    const shot = await game.page.screenshot({ path: join(shots, "intro-without-webgl.png") });
    // Drawn across the screen: the bottom right quarter holds more than one colour.
    const quarter = await game.page.screenshot({ clip: { x: 195, y: 422, width: 195, height: 422 } });
    assert.ok((await colourCount(game, shot)) > 50);
    assert.ok((await colourCount(game, quarter)) > 10, "the lower right is drawn too");
    await toMainMenu(game);
    await game.press(`${main}/SettingsButton`);
    await game.until((s) => s.get(settings)?.activeInHierarchy, "the settings page by touch");
    assert.deepEqual(game.errors, []);
  } finally {
    await game.close();
  }
});

test("at the main menu a first back press says how to leave, and a second leaves the page", () =>
  withGame(async (game) => {
    await game.page.goto("about:blank");
    await game.load(`${base}?dump`);
    await toMainMenu(game);
    await game.page.goBack({ waitUntil: "commit" }).catch(() => {});
    await game.until((s) => s.get("Banner/Box/Text")?.text?.text === "Press back again to leave" &&
      s.get("Banner")?.activeInHierarchy, "the leave banner");
    assert.match(game.page.url(), /^http/);
    await game.page.goBack({ waitUntil: "commit" }).catch(() => {});
    await game.page.waitForURL("about:blank", { timeout: 10000 });
  }));

test("the screen is kept on during a game, not under the pause overlay nor on the menus", () =>
  withGame(async (game) => {
    // A phone grants the screen lock to a visible page; headless Chromium asks, so grant it.
    const cdp = await game.page.context().newCDPSession(game.page);
    await cdp.send("Browser.grantPermissions", {
      origin: base.replace(/\/$/, ""), permissions: ["wakeLockScreen"],
    });
    await game.load(`${base}?dump&start=single:1:1&seed=7`);
    const awake = () => game.page.evaluate(() => jkb.awake());
    await game.press("TutorialOverlay/Card/BackButton");
    await game.until((s) => beat(s) === "JAN", "the first beat");
    await game.page.waitForFunction(() => jkb.awake().wanted && jkb.awake().held, null, { timeout: 5000 });
    const pause = [...(await game.scene()).keys()].find((p) => p.startsWith("SingleGame/") &&
      p.endsWith("PauseButton"));
    await game.press(pause);
    await game.page.waitForFunction(() => !jkb.awake().wanted && !jkb.awake().held, null, { timeout: 5000 });
    const held = await game.scene();
    const leave = [...held.keys()].find((p) => p.startsWith("SingleGame/") &&
      /Leave|Quit|Menu/.test(p.split("/").pop()) && p.endsWith("Button") && held.get(p).activeInHierarchy);
    assert.ok(leave, "the overlay's leave button");
    await game.press(leave);
    await game.until((s) => !s.get("SingleGame")?.activeInHierarchy, "the menus");
    assert.equal((await awake()).wanted, false);
    assert.deepEqual(game.errors, []);
  }));

test("a change just before the tab closes or reloads is kept (the save is flushed as the page goes)", () =>
  withGame(async (game) => {
    await game.load(`${base}?dump`);
    await toMainMenu(game);
    await game.press(`${main}/SettingsButton`);
    await game.press(`${settings}/MusicRow`);
    await game.until((s) => s.get(musicText)?.text?.text === "Music is OFF", "music off");
    const tab = await game.newTab();
    await game.page.close({ runBeforeUnload: true });
    await tab.load(`${base}?dump`);
    await toMainMenu(tab);
    await tab.press(`${main}/SettingsButton`);
    await tab.until((s) => s.get(musicText)?.text?.text === "Music is OFF", "music still off");
    // And a reload the moment after a change.
    await tab.press(`${settings}/MusicRow`);
    await tab.untilText(musicText, ["Music is ON"], "music on");
    await tab.page.reload();
    await tab.firstFrame();
    await toMainMenu(tab);
    await tab.press(`${main}/SettingsButton`);
    await tab.until((s) => s.get(musicText)?.text?.text === "Music is ON", "music still on after the reload");
    assert.deepEqual(tab.errors, []);
  }));

test("the load shows its progress, and a file that fails to arrive can be tried again", () =>
  withGame(async (game) => {
    let refused = 0;
    await game.page.route(/\.data$/, (route) => (++refused === 1 ? route.abort() : route.continue()));
    await game.page.goto(`${base}?dump`);
    await game.page.waitForFunction(() =>
      getComputedStyle(document.getElementById("retry")).display !== "none", null, { timeout: 30000 });
    const status = await game.page.textContent("#status");
    assert.match(status, /could not be loaded.*try again/i);
    await game.page.click("#retry");
    await game.firstFrame();
    assert.equal(refused, 2, "the data asked for again");
    await game.until((s) => s.get("IntroPage")?.activeInHierarchy, "the intro", 20000);
    game.errors = game.errors.filter((e) => !/ERR_FAILED|net::/.test(e));
    assert.deepEqual(game.errors, []);
  }));

test("the sounds arrive after the first frame, one failed fetch of them is tried again, and every one decodes", () =>
  withGame(async (game) => {
    let asked = 0;
    await game.page.route(/\.sounds$/, (route) => (++asked === 1 ? route.abort() : route.continue()));
    const said = [];
    game.page.on("console", (m) => said.push(m.text()));
    await game.load(`${base}?dump`);
    const soundsRead = async () => JSON.parse(await game.page.evaluate(() => jkb.dumpScene())).soundsRead;
    // The game runs and takes taps before the sounds are in.
    await toMainMenu(game);
    await game.page.waitForFunction(() => jkb.soundsIn(), null, { timeout: 30000 });
    // The second try may be answered by the service worker, which has them by then.
    assert.ok(asked >= 1, "the sounds were asked for and refused");
    assert.ok(said.some((t) => /^The sounds could not be loaded .* tries again in 2 s\.$/.test(t)), said.join("\n"));
    const files = await game.page.evaluate(() => Module.FS.readdir("/assets/sounds").filter((f) => f.endsWith(".ogg")));
    assert.ok(files.length >= 20, `${files.length} sounds in the folder`);
    // Read one a frame once they are in: every one of the game's, with no error.
    const deadline = Date.now() + 20000;
    while ((await soundsRead()) < files.length && Date.now() < deadline) await game.page.waitForTimeout(50);
    assert.equal(await soundsRead(), files.length);
    game.errors = game.errors.filter((e) => !/ERR_FAILED|net::/.test(e));
    assert.deepEqual(game.errors, []);
  }));
