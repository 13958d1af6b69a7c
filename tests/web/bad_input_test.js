// Bad input for the game in chromium, as natively: a browser that refuses IndexedDB or
// has none, a full one, a tiny storage quota, a hostile promotion server on 127.0.0.1, a broken asset pack and a missing one.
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
      return lib.writeHuge(res, 64);
    }
    res.writeHead(200, Object.assign({ "Content-Type": "text/plain" }, cors));
    res.end(Buffer.from([0, 255, 1, 254, 0x3c, 0x3e, 0x22, 10, 0x26, 0x23]).toString("latin1").repeat(300));
  });
  return new Promise((resolve) => server.listen(0, "127.0.0.1", () => resolve(server)));
}

// A browser that keeps nothing: storage refused (private mode, storage off) or no
// IndexedDB at all. The game plays with its values in memory and says so once.
async function noStorage(browser, site) {
  const cases = [
    { what: "refused IndexedDB", why: /SecurityError/, setup: () => {
      // As a browser with storage off: opening a database throws.
      Object.defineProperty(window, "indexedDB", { get() { return { open() { throw new DOMException("refused", "SecurityError"); } }; } });
    } },
    { what: "no IndexedDB at all", why: /no IndexedDB/, setup: () => {
      Object.defineProperty(window, "indexedDB", { value: undefined, configurable: true });
    } },
  ];
  for (const c of cases) {
    const { page, state } = await play(browser, site.url + "?trace", (p) => p.evaluateOnNewDocument(c.setup));
    await lib.waitFor("the main menu", () => lib.sceneEntered(state, "MainMenu"), 30000);
    const said = logs(state, /browser keeps no settings/);
    assert.strictEqual(said.length, 1, c.what + ": said once that the settings stay in memory");
    assert.match(said[0].text, c.why);
    await toggleSoundTwice(page, state);
    const kept = await page.evaluate(() => Module.ccall("pv_store_int", "number", ["string", "number"], ["currScene", -1]));
    assert.strictEqual(kept, 0, "values still live in memory");
    assert.deepStrictEqual(state.errors, []);
    await page.close();
    console.log("ok - " + c.what + ": the game plays on with its settings in memory, said once");
  }
}

// Changes to save: the menu's sound button twice, each change's save tried.
async function toggleSoundTwice(page, state) {
  await lib.settle(page, 4.5);
  const note = await lib.locate(page, "soundButton");
  for (let i = 0; i < 2; ++i) {
    const seen = state.trace.length;
    await lib.tapDesign(page, note);
    await lib.waitFor("the sound setting changed", () => state.trace.slice(seen).some(
        (e) => e.ev === "kv" && e.key === "soundState"), 5000);
    await lib.settle(page, 1.5);  // its save is tried
  }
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
  await toggleSoundTwice(page, state);
  const said = logs(state, /did not keep the settings/);
  assert.strictEqual(said.length, 1, "said once that the settings were not kept");
  assert.match(said[0].text, /QuotaExceededError/);
  assert.deepStrictEqual(state.errors, []);
  await page.close();
  console.log("ok - a full IndexedDB: the game plays on, its changes in memory, said once");
}

// A site whose storage quota is tiny: the browser aborts the database's writes and
// cannot keep the offline copy. Each is said once; the page plays from the network.
async function tinyQuota(browser) {
  const server = await lib.startServer();  // an origin of its own, nothing kept for it yet
  try {
    const { page, state } = await lib.openPage(browser);
    const cdp = await page.target().createCDPSession();
    await cdp.send("Storage.overrideQuotaForOrigin", { origin: server.url.replace(/\/$/, ""), quotaSize: 2048 });
    await page.goto(server.url + "?trace", { waitUntil: "load" });
    await lib.waitFor("the start card", () => page.evaluate(() => document.body.dataset.state === "ready"));
    await page.tap("#play");
    await lib.waitFor("the main menu", () => lib.sceneEntered(state, "MainMenu"), 30000);
    await toggleSoundTwice(page, state);
    const said = logs(state, /browser keeps no settings|browser did not keep the settings/);
    assert.strictEqual(said.length, 1, "said once that the settings are not kept: " + JSON.stringify(said));
    assert.match(said[0].text, /Quota|abort|ended the write/i);
    const offline = await lib.waitFor("the offline copy's failure", () => {
      const l = state.lines.filter((t) => /no offline play/.test(t));
      return l.length ? l : null;
    }, 30000);
    await lib.settle(page, 1);
    assert.strictEqual(state.lines.filter((t) => /no offline play/.test(t)).length, 1, "said once: " + offline[0]);
    assert.ok(state.trace.some((e) => e.ev === "kv" && e.key === "soundState"), "the game plays on");
    assert.deepStrictEqual(state.errors, []);
    await page.close();
    console.log("ok - a tiny quota: " + said[0].text + "; " + offline[0]);
  } finally {
    server.stop();
  }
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
    await noStorage(browser, site);
    await fullStorage(browser, site);
    await tinyQuota(browser);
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
