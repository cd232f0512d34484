// Lays out the web build's site from what the compiler made: the game's script, WebAssembly
// and data under names that carry a hash of their contents (so a browser or a cache never
// takes one build's file for another's), the page with the build's file list written in, the
// service worker with the same list and each file's SHA-256, the manifest and the icons, and
// beside every file that compresses a Brotli (.br) and a gzip (.gz) copy for scripts/serve-web
// to send to browsers that take them.
//
// The sounds are not in the compiled data (the first frame needs none of them): they are
// packed here into a file of their own, jankenbeat.HASH.sounds (the files one after
// another, their names and places listed in the page's build), which the page fetches after
// the first frame and the service worker keeps with the rest.
//   node scripts/web/package.mjs COMPILED_DIR SITE_DIR
import { createHash } from "node:crypto";
import { copyFileSync, mkdirSync, readFileSync, readdirSync, rmSync, writeFileSync } from "node:fs";
import { dirname, join } from "node:path";
import { fileURLToPath } from "node:url";
import { brotliCompressSync, constants, gzipSync } from "node:zlib";

const root = join(dirname(fileURLToPath(import.meta.url)), "..", "..");
const web = join(root, "web");

const sha256 = (bytes) => createHash("sha256").update(bytes).digest("hex");

// The page and the worker carry the build as a JSON value in place of "@JKB_BUILD@" (quotes
// included), and nowhere else.
function fillIn(template, build, what) {
  const marker = '"@JKB_BUILD@"';
  const parts = template.split(marker);
  if (parts.length !== 2) throw new Error(`${what}: expected one ${marker}, found ${parts.length - 1}`);
  return parts[0] + JSON.stringify(build) + parts[1];
}

// Writes name.br and name.gz beside a file when they are smaller than it.
function compress(site, name) {
  const bytes = readFileSync(join(site, name));
  const br = brotliCompressSync(bytes, {
    params: {
      [constants.BROTLI_PARAM_QUALITY]: constants.BROTLI_MAX_QUALITY,
      [constants.BROTLI_PARAM_SIZE_HINT]: bytes.length,
    },
  });
  const gz = gzipSync(bytes, { level: 9 });
  if (br.length < bytes.length) writeFileSync(join(site, name + ".br"), br);
  if (gz.length < bytes.length) writeFileSync(join(site, name + ".gz"), gz);
}

export function packageSite(compiled, site) {
  rmSync(site, { recursive: true, force: true });
  mkdirSync(site, { recursive: true });
  // The game's three files, named by their contents.
  const game = {};
  for (const [key, ext] of [["script", "js"], ["wasm", "wasm"], ["data", "data"]]) {
    const bytes = readFileSync(join(compiled, `jankenbeat.${ext}`));
    const sum = sha256(bytes);
    const name = `jankenbeat.${sum.slice(0, 16)}.${ext}`;
    writeFileSync(join(site, name), bytes);
    game[key] = { name, bytes: bytes.length, sha256: sum };
  }
  // The sounds, in name order, into one file; the page writes each into /assets/sounds.
  const soundDir = join(root, "assets", "sounds");
  const soundFiles = readdirSync(soundDir).filter((f) => f.endsWith(".ogg") || f === "LICENSE.txt").sort();
  const soundBytes = soundFiles.map((f) => readFileSync(join(soundDir, f)));
  const soundBlob = Buffer.concat(soundBytes);
  const soundSum = sha256(soundBlob);
  let at = 0;
  const entries = soundFiles.map((f, i) => {
    const entry = { name: f, start: at, end: at + soundBytes[i].length };
    at = entry.end;
    return entry;
  });
  game.sounds = { name: `jankenbeat.${soundSum.slice(0, 16)}.sounds`, bytes: soundBlob.length,
    sha256: soundSum };
  writeFileSync(join(site, game.sounds.name), soundBlob);
  const statics = ["manifest.webmanifest"];
  copyFileSync(join(web, "manifest.webmanifest"), join(site, "manifest.webmanifest"));
  for (const icon of readdirSync(join(web, "icons")).filter((f) => f.endsWith(".png")).sort()) {
    copyFileSync(join(web, "icons", icon), join(site, icon));
    statics.push(icon);
  }
  const staticFiles = statics.map((name) => {
    const bytes = readFileSync(join(site, name));
    return { name, bytes: bytes.length, sha256: sha256(bytes) };
  });

  // The build's id: a hash of everything it serves (the page's own template included).
  const pageTemplate = readFileSync(join(web, "index.html"), "utf8");
  const workerTemplate = readFileSync(join(web, "sw.js"), "utf8");
  const id = sha256([pageTemplate, workerTemplate, ...Object.values(game).map((f) => f.sha256),
    ...staticFiles.map((f) => f.sha256)].join("\n")).slice(0, 16);

  const pageBuild = { id, ...Object.fromEntries(Object.entries(game).map(
    ([k, f]) => [k, { name: f.name, bytes: f.bytes }])) };
  pageBuild.sounds.files = entries;
  const page = fillIn(pageTemplate, pageBuild, "web/index.html");
  writeFileSync(join(site, "index.html"), page);

  const files = [{ name: "index.html", bytes: Buffer.byteLength(page), sha256: sha256(page) },
    ...Object.values(game), ...staticFiles];
  writeFileSync(join(site, "sw.js"), fillIn(workerTemplate, { id, files }, "web/sw.js"));

  for (const name of readdirSync(site).filter((f) => !f.endsWith(".png"))) compress(site, name);
  return { id, files };
}

if (import.meta.url === `file://${process.argv[1]}`) {
  const [compiled, site] = process.argv.slice(2);
  if (!compiled || !site) {
    console.error("usage: node scripts/web/package.mjs COMPILED_DIR SITE_DIR");
    process.exit(2);
  }
  const { id } = packageSite(compiled, site);
  console.log(`package: build ${id} in ${site}`);
}
