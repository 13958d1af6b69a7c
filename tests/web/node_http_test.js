// The browser build's HTTP path under node (its XMLHttpRequest from xhr2): the start-up
// popup's catalogue and pictures, and the promotion server's bad answers, played by the
// web build as by the native one. Each case runs both against the same server; their
// traces must hold the same events (the answers may land a frame apart, so the events
// are compared as sets, without times). A server that never answers is the one known
// difference: a page cannot see a connection being made, so its connect time-out runs
// until the answer's headers, where curl's ends at the connection; and a refused
// connection, whose reason is curl's own words natively.
//   node node_http_test.js NATIVE_GAME
"use strict";
const assert = require("assert");
const { execFile } = require("child_process");
const fs = require("fs");
const http = require("http");
const os = require("os");
const path = require("path");
const lib = require("./lib");

const nativeGame = process.argv[2];
const exitPath = "/harbingale_extra/universal/back_exit.xml";
const startPath = "/harbingale_extra/universal/start_universal_landscape.txt";
const png = fs.readFileSync(path.join(lib.source, "assets", "icon.png"));

// Answers by path: a string or buffer (200), a status number, "silent", "huge".
function server(answers) {
  const s = http.createServer((req, res) => {
    let a = answers[req.url.split("?")[0]];
    if (typeof a === "function") a = a(s);
    if (a === undefined || typeof a === "number") return res.writeHead(a || 404).end();
    if (a === "silent") return;  // takes the request, never answers
    res.writeHead(200, { "Content-Type": "application/octet-stream" });
    if (a === "huge") return lib.writeHuge(res, 24);
    res.end(a);
  });
  return new Promise((resolve) => s.listen(0, "127.0.0.1", () => resolve(s)));
}

function run(file, args, cwd, nodeArgs) {
  return new Promise((resolve) => {
    const cmd = nodeArgs ? process.execPath : file;
    const argv = nodeArgs ? [...nodeArgs, file, ...args] : args;
    execFile(cmd, argv, { cwd, maxBuffer: 64 << 20 }, (err, stdout, stderr) =>
      resolve({ code: err ? err.code : 0, stdout, stderr }));
  });
}

// The trace's events as comparable lines: no time or frame, the data folder named alike.
function events(stdout, data) {
  return stdout.split("\n").filter((l) => l.startsWith("{")).map((l) => {
    const e = JSON.parse(l);
    delete e.t;
    delete e.f;
    return JSON.stringify(e).split(data).join("DATA");
  }).filter((l) => !/"text":"assets: /.test(l)).sort();
}

const garbage = Buffer.from([0, 255, 1, 254, 0x3c, 0x3e, 0x22, 10, 0x26, 0x23, 0x7c, 0x3d]).toString("latin1").repeat(200);
const catalogue = (s, thumb, ad) => {
  const host = "http://127.0.0.1:" + s.address().port;
  return "adA=on|adB=off|useCase=3|load=7|show=2|apps=com.x.a,com.x.b,com.x.c,com.x.d|thumb=" + host + thumb +
         "|app=com.x.promo|ad=" + host + ad;
};
const cases = [
  { what: "catalogues with their pictures", answers: {
    [exitPath]: (s) => "<ids>com.x.a,com.x.b</ids><img>http://127.0.0.1:" + s.address().port + "/e.png</img>",
    [startPath]: (s) => catalogue(s, "/t.png", "/a.png"), "/e.png": png, "/t.png": png, "/a.png": png },
    // The start-up popup comes in with the ad picture downloaded.
    expect: [/"ev":"download_done".*"ok":true/, /"key":"downloadAdImageComplete","value":true/,
             /"timeline":"mainAd.csb","name":"adIncoming"/, /"ev":"texture","node":"ad","file":"DATA\/adImage.png"/] },
  { what: "pictures that are not PNG or not there", answers: {
    [exitPath]: (s) => "<ids>com.x.a</ids><img>http://127.0.0.1:" + s.address().port + "/gone.png</img>",
    [startPath]: (s) => catalogue(s, "/t.png", "/a.png"), "/t.png": "<html>not a picture</html>", "/a.png": 404 },
    expect: [/"ev":"download_done".*"ok":false/] },
  { what: "garbage", answers: { [exitPath]: garbage, [startPath]: garbage }, expect: [/"ev":"http_done".*"code":200/] },
  { what: "errors", answers: { [exitPath]: 500, [startPath]: 404 }, expect: [/"code":500/, /"code":404/] },
  { what: "too large", answers: { [exitPath]: "huge", [startPath]: "huge" }, expect: [/body larger than 4194304 bytes/] },
];

async function main() {
  const work = fs.mkdtempSync(path.join(os.tmpdir(), "pv-node-http-"));
  try {
    for (const c of cases) {
      const s = await server(c.answers);
      const host = "http://127.0.0.1:" + s.address().port;
      const runs = {};
      for (const side of ["native", "web"]) {
        const data = path.join(work, side + "-" + cases.indexOf(c));
        const args = ["--headless", "--seed", "3", "--until", "12", "--promo-host", host, "--data", data, "--trace", "-"];
        const r = side === "native" ? await run(nativeGame, args)
          : await run("pennyvale.js", args, lib.site, ["-r", path.join(__dirname, "node_xhr.js"), "--no-experimental-fetch"]);
        assert.strictEqual(r.code, 0, side + " run of " + c.what + " failed: " + r.stderr.slice(-2000));
        runs[side] = events(r.stdout, data);
      }
      s.close();
      const only = (a, b) => a.filter((l) => !b.includes(l));
      assert.deepStrictEqual({ nativeOnly: only(runs.native, runs.web), webOnly: only(runs.web, runs.native) },
                             { nativeOnly: [], webOnly: [] }, c.what + ": the same events");
      assert.deepStrictEqual(runs.web, runs.native, c.what + ": as often");
      assert.ok(runs.web.some((l) => l.includes('"ev":"http_done"')), c.what + ": the catalogues were answered");
      for (const re of c.expect) assert.ok(runs.web.some((l) => re.test(l)), c.what + ": " + re);
      console.log("ok - " + c.what + ": " + runs.web.length + " events, the same natively and in the web build");
    }
    // A node without one: each request fails with its reason, the game goes on.
    const bare = path.join(work, "bare");
    const r = await run("pennyvale.js", ["--headless", "--until", "8", "--promo-host", "http://127.0.0.1:9", "--data",
                                         bare, "--trace", "-"], lib.site, ["--no-experimental-fetch"]);
    assert.strictEqual(r.code, 0, "a run without XMLHttpRequest: " + r.stderr.slice(-2000));
    const lines = events(r.stdout, bare);
    assert.strictEqual(lines.filter((l) => /"ev":"http_done".*"code":0/.test(l)).length, 2);
    assert.strictEqual(lines.filter((l) => /failed: no XMLHttpRequest here/.test(l)).length, 2);
    console.log("ok - no XMLHttpRequest at all: both requests fail with their reason, the game goes on");
  } finally {
    fs.rmSync(work, { recursive: true, force: true });
  }
}

main().catch((e) => {
  console.error("FAIL - " + (e && e.stack || e));
  process.exit(1);
});
