// scripts/serve-web sends a file's compressed copy (FILE.br, FILE.gz) with its
// Content-Encoding when the request takes that encoding, else the file itself, and
// never a copy older than its file.
//   node serve_test.js
"use strict";
const assert = require("assert");
const fs = require("fs");
const http = require("http");
const os = require("os");
const path = require("path");
const zlib = require("zlib");
const lib = require("./lib");

function get(url, acceptEncoding) {
  return new Promise((resolve, reject) => {
    const headers = acceptEncoding === null ? {} : { "Accept-Encoding": acceptEncoding };
    http.get(url, { headers }, (res) => {
      const parts = [];
      res.on("data", (d) => parts.push(d));
      res.on("end", () => resolve({ status: res.statusCode, headers: res.headers, body: Buffer.concat(parts) }));
    }).on("error", reject);
  });
}

function decode(encoding, body) {
  if (encoding === "br") return zlib.brotliDecompressSync(body);
  if (encoding === "gzip") return zlib.gunzipSync(body);
  return body;
}

async function main() {
  const dir = fs.mkdtempSync(path.join(os.tmpdir(), "pv-serve-"));
  const text = Buffer.from("var game = 1;\n".repeat(400));
  fs.writeFileSync(path.join(dir, "index.html"), "<!doctype html>");
  for (const f of ["both.js", "gz.js", "stale.js"]) fs.writeFileSync(path.join(dir, f), text);
  fs.writeFileSync(path.join(dir, "both.js.br"), zlib.brotliCompressSync(text));
  fs.writeFileSync(path.join(dir, "both.js.gz"), zlib.gzipSync(text));
  fs.writeFileSync(path.join(dir, "gz.js.gz"), zlib.gzipSync(text));
  // A copy left from before the file was rewritten.
  fs.writeFileSync(path.join(dir, "stale.js.gz"), zlib.gzipSync(Buffer.from("old")));
  const past = new Date(Date.now() - 3600e3);
  fs.utimesSync(path.join(dir, "stale.js.gz"), past, past);
  const server = await lib.startServer(dir);
  try {
    const cases = [
      ["both.js", "gzip, deflate, br", "br"],
      ["both.js", "gzip", "gzip"],
      ["both.js", "br;q=0, gzip;q=0.5", "gzip"],
      ["both.js", "identity", ""],
      ["both.js", null, ""],
      ["gz.js", "br, gzip", "gzip"],
      ["stale.js", "gzip", ""],
    ];
    for (const [file, accept, expected] of cases) {
      const r = await get(server.url + file, accept);
      const what = file + " for " + JSON.stringify(accept);
      assert.strictEqual(r.status, 200, what);
      assert.strictEqual(r.headers["content-encoding"] || "", expected, what);
      assert.strictEqual(r.headers["content-type"], "text/javascript", what);
      assert.match(r.headers.vary || "", /Accept-Encoding/, what);
      assert.strictEqual(Number(r.headers["content-length"]), r.body.length, what);
      assert.ok(decode(expected, r.body).equals(text), what + ": the file's own bytes");
    }
    console.log("ok - serve-web: " + cases.length + " requests, each copy as the request takes it");
  } finally {
    server.stop();
    fs.rmSync(dir, { recursive: true, force: true });
  }
}

main().catch((e) => {
  console.error("FAIL - " + (e && e.stack || e));
  process.exit(1);
});
