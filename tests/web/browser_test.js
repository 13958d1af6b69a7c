// The game in Debian's chromium, played as a child would on a tablet: the page from
// 127.0.0.1, a tap on the start card, the main menu (its pixels against the native
// renderer's at the same game time), the page's files served compressed, a hidden tab
// silent and deaf to taps, the fullscreen button off every game button, Play, level 1's
// first task by touch, the browser's back button as the back key, then a reload that
// finds the store's values kept.
//   node browser_test.js NATIVE_GAME
"use strict";
const assert = require("assert");
const { execFileSync } = require("child_process");
const fs = require("fs");
const os = require("os");
const path = require("path");
const lib = require("./lib");

const nativeGame = process.argv[2];
const { gameTime, untilGameTime, settle } = lib;
const storeInt = (page, key) =>
  page.evaluate((k) => Module.ccall("pv_store_int", "number", ["string", "number"], [k, -1]), key);

// What the page plays, buffer by buffer: SDL's audio node is wrapped so that each buffer
// it fills is measured (its loudest sample) with whether the tab was hidden then.
function listen() {
  window.pvHeard = [];
  const create = AudioContext.prototype.createScriptProcessor;
  AudioContext.prototype.createScriptProcessor = function (...args) {
    const node = create.apply(this, args);
    let handler = null;
    const measure = (e) => {
      let peak = 0;
      for (let c = 0; c < e.outputBuffer.numberOfChannels; ++c)
        for (const v of e.outputBuffer.getChannelData(c)) peak = Math.max(peak, Math.abs(v));
      window.pvHeard.push({ hidden: document.hidden, peak });
    };
    Object.defineProperty(node, "onaudioprocess", {
      get() { return handler; },
      set(f) {
        if (handler) node.removeEventListener("audioprocess", handler);
        handler = f ? (e) => { f.call(node, e); measure(e); } : null;
        if (handler) node.addEventListener("audioprocess", handler);
      },
    });
    return node;
  };
}

// Buffers heard from index `from` on that pass `test`, once `count` of them are there.
async function heard(page, from, count, what) {
  return lib.waitFor(what, async () => {
    const h = await page.evaluate((f) => window.pvHeard.slice(f), from);
    return h.length >= count ? h : null;
  }, 60000);
}

// The page's fullscreen button, in design units, overlaps no button of the running scene.
async function fullscreenClear(page, where) {
  const r = await page.evaluate(() => {
    const b = document.getElementById("fullscreen").getBoundingClientRect();
    const shown = getComputedStyle(document.getElementById("fullscreen")).display !== "none";
    const boxes = JSON.parse(Module.ccall("pv_buttons", "string", [], []));
    const sx = 960 / innerWidth, sy = 640 / innerHeight;
    return { shown, boxes, mine: [b.left * sx, 640 - b.bottom * sy, b.width * sx, b.height * sy] };
  });
  assert.ok(r.shown, "the fullscreen button is there");
  assert.ok(r.boxes.length > 0, where + ": the scene's buttons are found");
  const [x, y, w, h] = r.mine;
  for (const [bx, by, bw, bh] of r.boxes)
    assert.ok(x >= bx + bw || bx >= x + w || y >= by + bh || by >= y + h,
              where + ": the fullscreen button " + JSON.stringify(r.mine) + " covers a game button " +
              JSON.stringify([bx, by, bw, bh]));
}

async function startGame(page, state, url, firstScene = "Policy") {
  await page.goto(url, { waitUntil: "load" });
  await lib.waitFor("the start card", () => page.evaluate(() => document.body.dataset.state === "ready"));
  assert.strictEqual(await page.evaluate(() => getComputedStyle(document.getElementById("start")).display), "flex");
  await page.tap("#play");
  await lib.waitFor("the first scene", () => lib.sceneEntered(state, firstScene), 30000);
}

async function main() {
  const server = await lib.startServer();
  const { browser, close } = await lib.launch();
  const work = fs.mkdtempSync(path.join(os.tmpdir(), "pv-web-"));
  let state;
  try {
    const opened = await lib.openPage(browser);
    const page = opened.page;
    state = opened.state;
    const url = server.url + "?trace";
    await page.evaluateOnNewDocument(listen);
    const encodings = {};
    page.on("response", (r) => {
      const name = new URL(r.url()).pathname.slice(1);
      if (/^pennyvale\.(wasm|data|js)$/.test(name)) encodings[name] = r.headers()["content-encoding"] || "";
    });

    await startGame(page, state, url);
    assert.ok(state.trace.some((e) => e.ev === "log" && /no settings\.sqlite yet/.test(e.text)),
              "a first visit starts with an empty store");
    const menu = await lib.waitFor("the main menu", () => lib.sceneEntered(state, "MainMenu"), 30000);

    // The menu takes touches 4 s after it came in. Its pixels at one game time, against
    // the native game's offscreen frame at the same time.
    await untilGameTime(page, menu.t + 4.2);
    // The frame in the screenshot was drawn between the two readings of the clock:
    // the native frames of that stretch are drawn and the closest one counts.
    const from = await gameTime(page);
    const shot = await page.screenshot({ type: "png" });
    const to = await gameTime(page);
    const dt = 1 / 30, times = [];
    for (let t = Math.round(from / dt) * dt; t <= to + 1e-6 && times.length < 40; t += dt) times.push(t);
    const script = path.join(work, "menu.txt");
    fs.writeFileSync(script, times.map((t, i) => "at " + t.toFixed(4) + " shot " + path.join(work, i + ".png")).join("\n") +
                     "\nafter 0.1 quit\n");
    execFileSync(nativeGame, ["--headless", "--frame-size", "1280x720", "--seed", "1", "--data", path.join(work, "d"),
                              "--script", script], { stdio: "ignore" });
    const web = lib.decodePng(shot);
    assert.strictEqual(web.w, 1280);
    assert.strictEqual(web.h, 720);
    let diff = Infinity;
    times.forEach((t, i) => {
      diff = Math.min(diff, lib.cellDifference(web, lib.decodePng(fs.readFileSync(path.join(work, i + ".png")))));
    });
    console.log("menu pixels: mean cell difference " + diff.toFixed(2) + " of 255 (game time " + from.toFixed(2) +
                " to " + to.toFixed(2) + ")");
    assert.ok(diff < 8, "the browser draws the menu as the native renderer does (difference " + diff + ")");

    // The manifest's icons are there at the sizes it says; the maskable one is ground to
    // its edges (a home screen's mask cuts its corners away).
    const manifest = JSON.parse(fs.readFileSync(path.join(lib.site, "pennyvale.webmanifest"), "utf8"));
    const sizes = manifest.icons.map((i) => i.sizes + " " + i.purpose);
    for (const want of ["192x192 any", "512x512 any", "512x512 maskable"]) assert.ok(sizes.includes(want), want);
    for (const icon of manifest.icons) {
      const png = fs.readFileSync(path.join(lib.site, icon.src));
      assert.strictEqual(png.readUInt32BE(16) + "x" + png.readUInt32BE(20), icon.sizes, icon.src);
      if (icon.purpose === "maskable") assert.strictEqual(lib.decodePng(png).data[3], 255, "the maskable icon's corner is opaque");
    }

    // The page's files came compressed, as make web wrote them beside the files.
    for (const f of ["pennyvale.wasm", "pennyvale.data", "pennyvale.js"])
      assert.match(encodings[f] || "", /^(br|gzip)$/, f + " is served compressed (" + encodings[f] + ")");
    await fullscreenClear(page, "main menu");

    // Another tab in front is the game's background, this one again its foreground. The
    // menu's music is heard before and after, and nothing while the tab is hidden; a tap
    // there reaches nothing (dropped), so the privacy note does not come in.
    const showTab = (hidden) => page.evaluate((h) => {
      Object.defineProperty(document, "hidden", { value: h, configurable: true });
      Object.defineProperty(document, "visibilityState", { value: h ? "hidden" : "visible", configurable: true });
      document.dispatchEvent(new Event("visibilitychange"));
    }, hidden);
    const loud = (h) => h.filter((b) => b.peak > 0.01).length;
    let buffers = await page.evaluate(() => window.pvHeard.length);
    assert.ok(loud(await heard(page, buffers, 20, "the menu's music")) > 0, "the music is heard");
    let seen = state.trace.length;
    await showTab(true);
    await lib.waitFor("the background", () => state.trace.slice(seen).some((e) => e.ev === "background"), 5000);
    buffers = await page.evaluate(() => window.pvHeard.length);
    await lib.tapDesign(page, await lib.locate(page, "privacyBtn"));
    // Two buffers may have been filled before the pause.
    const hidden = (await heard(page, buffers, 30, "buffers of the hidden tab")).slice(2);
    assert.ok(hidden.every((b) => b.hidden), "all filled while hidden");
    assert.strictEqual(loud(hidden), 0, "silent in a hidden tab: " + JSON.stringify(hidden.map((b) => b.peak)));
    assert.ok(!state.trace.slice(seen).some((e) => e.ev === "touch"), "no touch reaches the game in the background");
    assert.ok(state.trace.slice(seen).some((e) => e.ev === "log" && /input in the background is dropped/.test(e.text)));
    await showTab(false);
    await lib.waitFor("the foreground", () => state.trace.slice(seen).some((e) => e.ev === "foreground"), 5000);
    assert.strictEqual(state.trace.slice(seen).filter((e) => e.ev === "background").length, 1);
    buffers = await page.evaluate(() => window.pvHeard.length);
    assert.ok(loud(await heard(page, buffers, 20, "the music again")) > 0, "the music goes on in the foreground");
    const away = state.trace.slice(seen, state.trace.findIndex((e, i) => i >= seen && e.ev === "foreground"));
    assert.ok(!away.some((e) => e.ev === "effect" || e.ev === "anim"), "the tap in the background did nothing");

    // A link behind the grown-up check: the privacy note's link, the digits its "shown"
    // event gives tapped on its keypad, and the page opens in a new tab.
    await lib.tapDesign(page, await lib.locate(page, "privacyBtn"));
    await settle(page, 1.2);
    await lib.tapDesign(page, await lib.locate(page, "modal/link"));
    const shown = await lib.waitFor("the grown-up check",
      () => state.trace.find((e) => e.ev === "gate" && e.state === "shown"), 30000);
    assert.match(shown.digits, /^[0-9]{3}$/);
    await settle(page, 1);
    const tabs = (await browser.pages()).length;
    for (const digit of shown.digits.slice(0, 2)) {
      await lib.tapDesign(page, await lib.locate(page, "grownUpCheck/digit" + digit));
      await settle(page, 0.2);
    }
    // The last digit passes as the finger lands. The taps before it left the page free to
    // open a tab at once: it may be there and have the focus while the finger is still
    // down, so the lift goes to the game once it is in front again.
    const last = await lib.locate(page, "grownUpCheck/digit" + shown.digits[2]);
    const size = await page.evaluate(() => [innerWidth, innerHeight]);
    await page.touchscreen.touchStart(last.x * size[0] / 960, (640 - last.y) * size[1] / 640);
    await lib.waitFor("the digits to pass the check", () =>
      state.trace.some((e) => e.ev === "gate" && e.state === "passed"), 60000);
    await page.bringToFront();
    await page.touchscreen.touchEnd();
    await lib.waitFor("the link's tab", async () => (await browser.pages()).length > tabs, 60000);
    assert.ok(state.trace.some((e) => e.ev === "gate" && e.state === "passed"));
    for (const p of await browser.pages()) if (p !== page) await p.close();
    await page.bringToFront();
    await settle(page, 1);
    await lib.tapDesign(page, await lib.locate(page, "modal/btnOk"));
    await settle(page, 1.5);

    // The browser's back button is the game's back key: the exit popup comes in.
    seen = state.trace.length;
    await page.goBack();
    await lib.waitFor("the exit popup", () =>
      state.trace.slice(seen).some((e) => e.ev === "anim" && e.timeline === "exitMenu.csb" && e.name === "exitIn"), 10000);
    await settle(page, 1.5);
    await lib.tapDesign(page, await lib.locate(page, "text/no"));
    await settle(page, 1.5);

    // Play, then level 1 on the level map, by touch.
    await lib.tapDesign(page, await lib.locate(page, "playBtn"));
    const map = await lib.waitFor("the level map", () => lib.sceneEntered(state, "GamePlaySceneSelection"), 20000);
    await untilGameTime(page, map.t + 2.6);
    await fullscreenClear(page, "level map");
    await lib.tapDesign(page, await lib.locate(page, "bg/Button_0"));
    const level = await lib.waitFor("level 1", () => lib.sceneEntered(state, "GamePlaySceneFirst"), 20000);
    // The interstitial card covers the level for about 6.2 s.
    await untilGameTime(page, level.t + 7);
    await fullscreenClear(page, "level 1");
    seen = state.trace.length;
    await lib.tapDesign(page, await lib.locate(page, "clock"));
    await lib.waitFor("the alarm clock to wake her", () => state.trace.slice(seen).some(
        (e) => e.ev === "anim" && e.name === "girlCome"), 10000);
    const began = state.trace.slice(seen).find((e) => e.ev === "touch" && e.phase === "began");
    assert.ok(began && began.claimed, "the finger on the clock was taken by the level");
    assert.strictEqual(await storeInt(page, "currScene"), 1);

    // Wait for the batched save, then come back: the store is read before the first scene.
    await settle(page, 1.5);
    state.trace.length = 0;
    await startGame(page, state, url);
    assert.ok(!state.trace.some((e) => e.ev === "log" && /no settings\.sqlite yet/.test(e.text)),
              "the second visit finds the stored settings");
    assert.strictEqual(await storeInt(page, "currScene"), 1, "the level reached last time is kept");
    assert.deepStrictEqual(state.errors, []);

    // Offline after the first visit: the service worker serves the page's own copy.
    await page.setOfflineMode(true);
    state.trace.length = 0;
    await startGame(page, state, url);
    await lib.waitFor("the main menu offline", () => lib.sceneEntered(state, "MainMenu"), 30000);
    await page.setOfflineMode(false);
    assert.deepStrictEqual(state.errors, []);
    console.log("ok - the page: start card, menu pixels, tab switch, a link in a new tab, back button, Play, level 1's first task, store kept, offline");

    // The photo: level 10 played by itself up to the photo scene, whose save button
    // offers the picture as a download (and keeps it in the store's folder).
    const downloads = path.join(work, "downloads");
    fs.mkdirSync(downloads);
    const cdp = await page.target().createCDPSession();
    await cdp.send("Browser.setDownloadBehavior", { behavior: "allow", downloadPath: downloads });
    state.trace.length = 0;
    await startGame(page, state, server.url + "?trace&level=10&tour=level10", "GamePlaySceneSeventh");
    await lib.waitFor("the photo scene", () => lib.sceneEntered(state, "GamePlaySceneSnapShot"), 300000);
    await settle(page, 2);
    await fullscreenClear(page, "the photo scene");
    await lib.tapDesign(page, await lib.locate(page, "save"));
    const photo = await lib.waitFor("the photo's download", () =>
      fs.readdirSync(downloads).find((f) => f.endsWith(".png")), 15000);
    const bytes = fs.readFileSync(path.join(downloads, photo));
    assert.strictEqual(bytes.readUInt32BE(0), 0x89504e47, "a PNG file");
    const pic = lib.decodePng(bytes);
    assert.ok(pic.w >= 480 && pic.h >= 320, "the photo is a picture of the game (" + pic.w + "x" + pic.h + ")");
    assert.ok(state.trace.some((e) => e.ev === "log" && /photo gallery: saved/.test(e.text)), "kept in the store's folder");
    assert.deepStrictEqual(state.errors, []);
    console.log("ok - the photo: offered as a download (" + photo + ", " + pic.w + "x" + pic.h + ")");

    // Every other level's own buttons (home, sound, next, camera, its item columns) as it
    // starts: none under the fullscreen button.
    const levels = ["GamePlaySceneSpa", "GamePlaySceneMakeUp", "GamePlaySceneDressUp", "GamePlaySceneSecond",
                    "GamePlaySceneThird", "GamePlaySceneFourth", "GamePlaySceneFifth", "GamePlaySceneSixth"];
    for (let i = 0; i < levels.length; ++i) {
      state.trace.length = 0;
      await startGame(page, state, server.url + "?trace&level=" + (i + 2), levels[i]);
      await settle(page, 1);
      await fullscreenClear(page, "level " + (i + 2));
    }
    assert.deepStrictEqual(state.errors, []);
    console.log("ok - the fullscreen button covers no button of any level");
  } catch (e) {
    console.log("page console:\n" + (state ? state.lines.slice(-40).join("\n") : ""));
    throw e;
  } finally {
    await close();
    server.stop();
    fs.rmSync(work, { recursive: true, force: true });
  }
}

main().catch((e) => {
  console.error("FAIL - " + (e && e.stack || e));
  process.exit(1);
});
