// A small static server for the web build: the files of one folder, on the loopback address
// only, with the types browsers need (application/wasm for streaming compilation). A file
// with a precompressed copy beside it (name.br, name.gz, made by the packaging step) is sent
// compressed to a browser that accepts that encoding. The game's files carry their hash in
// their names and are kept by browsers for good; everything else (the page, the service
// worker, the manifest) is asked for afresh each time, so a rebuilt game is what the next
// visit gets.
import { createServer } from "node:http";
import { createReadStream, statSync } from "node:fs";
import { extname, join, resolve, sep } from "node:path";

const types = {
  ".html": "text/html; charset=utf-8",
  ".js": "text/javascript; charset=utf-8",
  ".mjs": "text/javascript; charset=utf-8",
  ".wasm": "application/wasm",
  ".data": "application/octet-stream",
  ".png": "image/png",
  ".json": "application/json",
  ".webmanifest": "application/manifest+json",
};
const hashed = /^jankenbeat\.[0-9a-f]{16}\.(js|wasm|data|sounds)$/;

function fileSize(path) {
  try {
    const st = statSync(path);
    return st.isFile() ? st.size : -1;
  } catch {
    return -1;
  }
}

// The encodings a request accepts, by name (q=0 refuses one).
function accepted(header = "") {
  const names = new Set();
  for (const part of header.split(",")) {
    const [name, ...params] = part.trim().toLowerCase().split(";");
    const q = params.map((p) => p.trim()).find((p) => p.startsWith("q="));
    if (name && !(q && Number(q.slice(2)) === 0)) names.add(name);
  }
  return names;
}

// Starts serving root on host:port (port 0: any free one); resolves to the server.
// server.setRoot(dir) serves another folder from then on (a test's rebuilt site).
export function serve(root, port = 0, host = "127.0.0.1") {
  let base = resolve(root);
  const server = createServer((req, res) => {
    let path;
    try {
      path = decodeURIComponent(new URL(req.url, "http://x").pathname);
    } catch {
      res.writeHead(400).end("bad request");
      return;
    }
    if (path.endsWith("/")) path += "index.html";
    const file = resolve(join(base, path));
    // Nothing outside the folder, whatever the address says.
    if (file !== base && !file.startsWith(base + sep)) {
      res.writeHead(403).end("forbidden");
      return;
    }
    const plainSize = fileSize(file);
    if (plainSize < 0) {
      res.writeHead(404).end("not found");
      return;
    }
    const name = file.slice(file.lastIndexOf(sep) + 1);
    const headers = {
      "Content-Type": types[extname(file)] || "application/octet-stream",
      "Cache-Control": hashed.test(name) ? "public, max-age=31536000, immutable" : "no-cache",
      Vary: "Accept-Encoding",
    };
    let send = file, size = plainSize;
    const encodings = accepted(req.headers["accept-encoding"]);
    for (const [encoding, suffix] of [["br", ".br"], ["gzip", ".gz"]]) {
      const n = encodings.has(encoding) ? fileSize(file + suffix) : -1;
      if (n >= 0) {
        send = file + suffix;
        size = n;
        headers["Content-Encoding"] = encoding;
        break;
      }
    }
    headers["Content-Length"] = size;
    res.writeHead(200, headers);
    if (req.method === "HEAD") res.end();
    else createReadStream(send).pipe(res);
  });
  server.setRoot = (dir) => {
    base = resolve(dir);
  };
  return new Promise((ok, fail) => {
    server.once("error", fail);
    server.listen(port, host, () => ok(server));
  });
}

if (import.meta.url === `file://${process.argv[1]}`) {
  const [root = "build/web", port = "8080"] = process.argv.slice(2);
  const server = await serve(root, Number(port));
  console.log(`Serving ${resolve(root)} at http://127.0.0.1:${server.address().port}/`);
}
