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
    const [text, width, height] = await this.page.evaluate(() => {
      const c = document.getElementById("canvas");
      return [window.jkb.dumpScene(), c.width, c.height];
    });
    const dump = JSON.parse(text);
    const byPath = new Map(dump.objects.map((o) => [o.path, o]));
    byPath.time = dump.time;
    byPath.screen = [width, height]; // canvas pixels, as the dump's rectangles
    return byPath;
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

  // The centre of a scene object in the page's CSS pixels (the dump is in canvas pixels).
  async centre(path, s) {
    const o = (s ?? (await this.scene())).get(path);
    if (!o) throw new Error(`no object ${path}`);
    const ratio = await this.page.evaluate(() => {
      const c = document.getElementById("canvas");
      return c.clientWidth / c.width;
    });
    const [x, y, w, h] = o.rect;
    return { x: (x + w / 2) * ratio, y: (y + h / 2) * ratio };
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
  // the reading before (a page sliding in moves its buttons; some wait off the screen, or
  // below their place, before they come in). Then taps its centre.
  async press(path, how = "tap") {
    let lastRect = null;
    const s = await this.until((s) => {
      const o = s.get(path);
      const onScreen = o && o.rect[0] + o.rect[2] / 2 > 0 && o.rect[1] + o.rect[3] / 2 > 0 &&
        o.rect[0] + o.rect[2] / 2 < s.screen[0] && o.rect[1] + o.rect[3] / 2 < s.screen[1];
      const ready = onScreen && o.activeInHierarchy && !o.settling && o.button?.interactable !== false &&
        o.button?.reachable !== false;
      const rect = ready ? JSON.stringify([o.rect, o.scale]) : null;
      const still = rect !== null && rect === lastRect;
      lastRect = rect;
      return still;
    }, `${path} to take a tap`);
    await (how === "click" ? this.click(path, s) : this.tap(path, s));
  }
}
