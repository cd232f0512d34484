// Drives the web build in Debian's Chromium through Playwright: one fresh browser profile per
// game, the scene read from the page's own dump (?dump), and touches sent as the touch
// screen sends them (Chrome's DevTools input, several fingers in one event where asked).
import { chromium } from "playwright-core";
import { execFileSync } from "node:child_process";
import { mkdtempSync, rmSync } from "node:fs";
import { tmpdir } from "node:os";
import { join } from "node:path";

// The phone the tests hold: a portrait touch screen of two device pixels to a CSS pixel.
export const phone = { width: 405, height: 720, pixelRatio: 2 };

export function findChromium() {
  for (const name of ["chromium", "chromium-browser"]) {
    try {
      return execFileSync("sh", ["-c", `command -v ${name}`]).toString().trim();
    } catch {
      // not this name
    }
  }
  return null;
}

export const chromiumFlags = [
  "--headless",
  "--disable-gpu",
  "--disable-quic",
  "--no-first-run",
  "--disable-background-networking",
  "--disable-component-update",
  "--disable-sync",
];

// A new browser with an empty profile (Playwright gives it as --user-data-dir), and its page.
// options: args (more Chromium switches), phone (another screen), permissions.
export async function openBrowser(executablePath, options = {}) {
  const screen = options.phone ?? phone;
  const profile = mkdtempSync(join(tmpdir(), "jkb-chromium-"));
  const context = await chromium.launchPersistentContext(profile, {
    executablePath,
    headless: true,
    args: [...chromiumFlags, ...(options.args ?? [])],
    // Chromium's sandbox cannot start as root; Playwright then adds --no-sandbox.
    chromiumSandbox: process.getuid?.() !== 0,
    viewport: { width: screen.width, height: screen.height },
    hasTouch: true,
    isMobile: true,
    deviceScaleFactor: screen.pixelRatio,
    permissions: options.permissions ?? [],
  });
  const page = context.pages()[0] ?? (await context.newPage());
  const game = new Game(page);
  game.close = async () => {
    await context.close();
    rmSync(profile, { recursive: true, force: true });
  };
  // Another tab of the same browser (same profile, same storage).
  game.newTab = async () => new Game(await context.newPage());
  return game;
}

// One reading of the page, taken in the page: the dump's text and the canvas's size.
function reading() {
  const c = document.getElementById("canvas");
  return { text: window.jkb.dumpScene(), width: c.width, height: c.height, css: c.clientWidth };
}

// A reading as a map of scene objects by path, with the dump's frame and time, the canvas's
// size and its CSS pixels to a canvas pixel. (Runs in the test and in the page alike.)
function byPath({ text, width, height, css }) {
  const dump = JSON.parse(text);
  const s = new Map(dump.objects.map((o) => [o.path, o]));
  s.frame = dump.frame;
  s.time = dump.time;
  s.screen = [width, height]; // canvas pixels, as the dump's rectangles
  s.ratio = css / width;
  return s;
}

// The button at path can take a finger now, as a player's eye would judge it (see press).
// memo keeps the reading before. (Runs in the page.)
function takesAFinger(s, path, memo) {
  const o = s.get(path);
  const onScreen = o && o.rect[0] + o.rect[2] / 2 > 0 && o.rect[1] + o.rect[3] / 2 > 0 &&
    o.rect[0] + o.rect[2] / 2 < s.screen[0] && o.rect[1] + o.rect[3] / 2 < s.screen[1];
  const ready = onScreen && o.activeInHierarchy && !o.settling && o.button?.interactable !== false &&
    o.button?.reachable !== false;
  const rect = ready ? JSON.stringify([o.rect, o.scale]) : null;
  const still = rect !== null && rect === memo.rect && s.frame !== memo.frame;
  memo.rect = rect;
  memo.frame = s.frame;
  return still;
}

// The text at path is one of texts (and, with also, the object at that path is shown).
// (Runs in the page.)
function showsText(s, { path, texts, also }) {
  return texts.includes(s.get(path)?.text?.text) && (!also || s.get(also)?.activeInHierarchy === true);
}

let waits = 0;

export class Game {
  constructor(page) {
    this.page = page;
    this.errors = [];
    this.lines = [];
    page.on("console", (m) => {
      this.lines.push(m.text());
      if (m.type() === "error") this.errors.push(m.text());
    });
    page.on("pageerror", (e) => this.errors.push(String(e)));
    page.on("response", (r) => {
      if (r.status() >= 400) this.errors.push(`${r.status()} ${r.url()}`);
    });
    this.cdp = null;
  }

  // Loads the page and waits for the game's first frame; resolves to the milliseconds taken.
  async load(url) {
    const start = Date.now();
    await this.page.goto(url);
    await this.firstFrame();
    return Date.now() - start;
  }

  async firstFrame() {
    await this.page.waitForFunction(
      () => document.getElementById("loading").style.display === "none",
      null,
      { timeout: 30000 },
    );
  }

  // Every scene object by path, as the game sees it now.
  async scene() {
    return byPath(await this.page.evaluate(reading));
  }

  async active(path) {
    return (await this.scene()).get(path)?.activeInHierarchy === true;
  }

  async text(path) {
    return (await this.scene()).get(path)?.text?.text;
  }

  // Polls the scene until pred(scene) holds; fails with what after timeout milliseconds.
  async until(pred, what, timeout = 15000) {
    const end = Date.now() + timeout;
    for (;;) {
      const s = await this.scene();
      if (pred(s)) return s;
      if (Date.now() > end) throw new Error(`timed out waiting for ${what}`);
      await this.page.waitForTimeout(30);
    }
  }

  // Reads the scene in the page itself at every frame the browser draws, until
  // check(scene, arg, memo) holds (check runs in the page: it sees only its arguments; memo
  // is kept from one reading to the next), and gives that reading: for moments a player meets
  // at once, with no round trip to the test between a change and its reading. Fails with
  // what after timeout milliseconds.
  async untilInPage(check, arg, what, timeout = 15000) {
    const sources = { check: check.toString(), byPath: byPath.toString(), reading: reading.toString() };
    const id = `${Date.now()}-${++waits}`; // this wait's own memo in the page
    try {
      const handle = await this.page.waitForFunction(({ id, sources, arg }) => {
        const waiting = (window.jkbWaiting ??= new Map());
        let w = waiting.get(id);
        if (!w) {
          const f = (src) => (0, eval)(`(${src})`);
          w = { check: f(sources.check), byPath: f(sources.byPath), reading: f(sources.reading), memo: {} };
          waiting.set(id, w);
        }
        if (!window.jkb?.dumpScene) return null;
        const r = w.reading();
        if (!w.check(w.byPath(r), arg, w.memo)) return null;
        waiting.delete(id);
        return r;
      }, { id, sources, arg }, { polling: "raf", timeout });
      return byPath(await handle.jsonValue());
    } catch (e) {
      if (e.name === "TimeoutError") throw new Error(`timed out waiting for ${what}`);
      throw e;
    }
  }

  // The centre of a scene object in the page's CSS pixels (the dump is in canvas pixels).
  async centre(path, s) {
    s ??= await this.scene();
    const o = s.get(path);
    if (!o) throw new Error(`no object ${path}`);
    const [x, y, w, h] = o.rect;
    return { x: (x + w / 2) * s.ratio, y: (y + h / 2) * s.ratio };
  }

  // Fingers down together in one touch event, then up together in another.
  async touch(points) {
    this.cdp ??= await this.page.context().newCDPSession(this.page);
    const touchPoints = points.map((p, i) => ({ x: p.x, y: p.y, id: i + 1 }));
    await this.cdp.send("Input.dispatchTouchEvent", { type: "touchStart", touchPoints });
    await this.cdp.send("Input.dispatchTouchEvent", { type: "touchEnd", touchPoints: [] });
  }

  async tap(path, s) {
    await this.touch([await this.centre(path, s)]);
  }

  // A mouse click, as on a desktop.
  async click(path, s) {
    const { x, y } = await this.centre(path, s);
    await this.page.mouse.click(x, y);
  }

  // Waits until the button at path can take a finger, as a player's eye would judge it: shown
  // and taking presses, the topmost thing under its centre (the game's own hit test, from the
  // dump), no entering animation playing on it or above it, and standing where it stood in
  // the frame before (a page sliding in moves its buttons; some wait off the screen, or
  // below their place, before they come in). Read in the page at every frame, so the tap
  // follows the reading by one trip to the browser. Then taps its centre.
  async press(path, how = "tap") {
    const s = await this.readyToPress(path);
    await (how === "click" ? this.click(path, s) : this.tap(path, s));
  }

  // Waits until the button at path can take a finger (as press does), and gives that reading.
  async readyToPress(path) {
    return this.untilInPage(takesAFinger, path, `${path} to take a tap`);
  }

  // Waits in the page until the text at path is one of texts (with also: and the object at
  // that path is shown), and gives that reading.
  async untilText(path, texts, what, { also, timeout } = {}) {
    return this.untilInPage(showsText, { path, texts, also }, what, timeout);
  }
}
