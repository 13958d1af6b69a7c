// Bad input for the game in chromium, as natively: a browser that refuses IndexedDB,
// a hostile promotion server on 127.0.0.1, a broken asset pack and a missing one.
// The game goes on (or the page says it cannot load), says what went wrong, never crashes.
"use strict";
const assert = require("assert");
const fs = require("fs");
const http = require("http");
const os = require("os");
const path = require("path");
const lib = require("./lib");

const logs = (state, re) => state.trace.filter((e) => e.ev === "log" && re.test(e.text));

async function play(browser, url, setup) {
  const { page, state } = await lib.openPage(browser);
  if (setup) await setup(page);
  await page.goto(url, { waitUntil: "load" });
  await lib.waitFor("the start card", () => page.evaluate(() => document.body.dataset.state === "ready"));
  await page.tap("#play");
  return { page, state };
}

// A promotion server that answers the game's two catalogue requests the way it is told.
function hostileServer(answers) {
  const server = http.createServer((req, res) => {
    const how = Object.keys(answers).find((p) => req.url.startsWith(p));
    const cors = { "Access-Control-Allow-Origin": "*" };
    if (!how) return res.writeHead(404, cors).end();
    const kind = answers[how];
    if (kind === "silent") return;  // accepts and never answers
    if (kind === "huge") {
      res.writeHead(200, Object.assign({ "Content-Type": "text/plain" }, cors));
      const chunk = Buffer.alloc(256 * 1024, 0x41);
      let sent = 0;
      const more = () => {
        while (sent < 64 && res.write(chunk)) ++sent;
        if (sent < 64) res.once("drain", more);
        else res.end();
      };
      return more();
    }
    res.writeHead(200, Object.assign({ "Content-Type": "text/plain" }, cors));
    res.end(Buffer.from([0, 255, 1, 254, 0x3c, 0x3e, 0x22, 10, 0x26, 0x23]).toString("latin1").repeat(300));
  });
  return new Promise((resolve) => server.listen(0, "127.0.0.1", () => resolve(server)));
}

async function refusedStorage(browser, site) {
  const { page, state } = await play(browser, site.url + "?trace", (p) => p.evaluateOnNewDocument(() => {
    // As a browser with storage off: opening a database throws.
    Object.defineProperty(window, "indexedDB", { get() { return { open() { throw new DOMException("refused", "SecurityError"); } }; } });
  }));
  await lib.waitFor("the main menu", () => lib.sceneEntered(state, "MainMenu"), 30000);
  const said = logs(state, /browser keeps no settings/);
  assert.strictEqual(said.length, 1, "said once that the settings stay in memory");
  assert.match(said[0].text, /SecurityError/);
  const kept = await page.evaluate(() => Module.ccall("pv_store_int", "number", ["string", "number"], ["currScene", -1]));
  assert.strictEqual(kept, 0, "values still live in memory");
  assert.deepStrictEqual(state.errors, []);
  await page.close();
  console.log("ok - refused IndexedDB: the game plays on with its settings in memory, said once");
}

async function fullStorage(browser, site) {
  const { page, state } = await play(browser, site.url + "?trace", (p) => p.evaluateOnNewDocument(() => {
    // As a full disk once the game is under way: every write to the database is refused.
    const put = IDBObjectStore.prototype.put;
    IDBObjectStore.prototype.put = function (...args) {
      if (window.pvFull) throw new DOMException("full", "QuotaExceededError");
      return put.apply(this, args);
    };
  }));
  await lib.waitFor("the main menu", () => lib.sceneEntered(state, "MainMenu"), 30000);
  await page.evaluate(() => { window.pvFull = true; });
  // Changes to save: the menu's sound button twice, a save after each.
  await lib.settle(page, 4.5);
  const note = await lib.locate(page, "soundButton");
  for (let i = 0; i < 2; ++i) {
    const seen = state.trace.length;
    await lib.tapDesign(page, note);
    await lib.waitFor("the sound setting changed", () => state.trace.slice(seen).some(
        (e) => e.ev === "kv" && e.key === "soundState"), 5000);
    await lib.settle(page, 1.5);  // its save is tried
  }
  const said = logs(state, /did not keep the settings/);
  assert.strictEqual(said.length, 1, "said once that the settings were not kept");
  assert.match(said[0].text, /QuotaExceededError/);
  assert.deepStrictEqual(state.errors, []);
  await page.close();
  console.log("ok - a full IndexedDB: the game plays on, its changes in memory, said once");
}

async function hostilePromotion(browser, site) {
  const cases = [
    { exit: "huge", start: "silent", expect: [/body larger than 4194304 bytes/, /no answer within 4 s/] },
    { exit: "garbage", start: "garbage", expect: [] },
  ];
  for (const c of cases) {
    const server = await hostileServer({ "/harbingale_extra/universal/back_exit.xml": c.exit,
                                         "/harbingale_extra/universal/start_universal_landscape.txt": c.start });
    const host = "http://127.0.0.1:" + server.address().port;
    const { page, state } = await play(browser, site.url + "?trace&promo-host=" + encodeURIComponent(host));
    await lib.waitFor("both catalogue answers", () => state.trace.filter((e) => e.ev === "http_done").length >= 2, 30000);
    await lib.waitFor("the main menu", () => lib.sceneEntered(state, "MainMenu"), 30000);
    for (const re of c.expect) assert.strictEqual(logs(state, re).length, 1, "logged " + re);
    const done = state.trace.filter((e) => e.ev === "http_done");
    if (c.exit === "garbage") assert.ok(done.every((e) => e.code === 200), "garbage came as complete answers");
    await lib.settle(page, 1);
    assert.deepStrictEqual(state.errors, []);
    await page.close();
    server.close();
    console.log("ok - hostile promotion server (" + c.exit + ", " + c.start + "): the game goes on");
  }
}

async function brokenPack(browser) {
  const dir = fs.mkdtempSync(path.join(os.tmpdir(), "pv-site-"));
  fs.cpSync(lib.site, dir, { recursive: true });
  // The main menu's scene file, overwritten with noise inside the pack.
  const js = fs.readFileSync(path.join(dir, "pennyvale.js"), "utf8");
  const m = /"filename":"\/assets\/scenes\/main\.csb","start":(\d+),"end":(\d+)/.exec(js);
  assert.ok(m, "the pack lists the menu's scene");
  const data = fs.readFileSync(path.join(dir, "pennyvale.data"));
  for (let i = Number(m[1]); i < Number(m[2]); ++i) data[i] = (i * 131) & 255;
  fs.writeFileSync(path.join(dir, "pennyvale.data"), data);
  const server = await lib.startServer(dir);
  let other = null;
  try {
    const { page, state } = await play(browser, server.url + "?trace");
    await lib.waitFor("the main menu", () => lib.sceneEntered(state, "MainMenu"), 30000);
    await lib.settle(page, 1);
    assert.ok(state.trace.some((e) => e.ev === "missing"), "the broken scene is reported missing");
    assert.deepStrictEqual(state.errors, []);
    await page.close();
    console.log("ok - a broken scene file in the pack: reported missing, the game goes on");

    // No pack at all: the page says it cannot load. (A new origin: the first one keeps
    // the pack it saw for offline play.)
    fs.rmSync(path.join(dir, "pennyvale.data"));
    other = await lib.startServer(dir);
    const p2 = await lib.openPage(browser);
    await p2.page.goto(other.url, { waitUntil: "load" });
    await lib.waitFor("the failure card", () => p2.page.evaluate(() => document.body.dataset.state === "failed"), 20000);
    assert.match(await p2.page.$eval("#status", (e) => e.textContent), /could not be loaded/);
    await p2.page.close();
    console.log("ok - a missing pack: the page says the game could not be loaded");
  } finally {
    server.stop();
    if (other) other.stop();
    fs.rmSync(dir, { recursive: true, force: true });
  }
}

async function main() {
  const site = await lib.startServer();
  const { browser, close } = await lib.launch();
  try {
    await refusedStorage(browser, site);
    await fullStorage(browser, site);
    await hostilePromotion(browser, site);
    await brokenPack(browser);
  } finally {
    await close();
    site.stop();
  }
}

main().catch((e) => {
  console.error("FAIL - " + (e && e.stack || e));
  process.exit(1);
});
