// The page at the device's pixel ratio: the canvas holds the CSS size times the ratio
// (at most 2) in pixels, a finger lands where it touches, and a screen of more than
// 1.5 times the design in its own pixels fetches the 2x pictures after the first load
// and shows them; any other screen never asks for them. At ratio 2 the menu's pixels
// match the native renderer's at the same frame size and game time, and offline the
// service worker's copy of the 2x set keeps them sharp.
//   node pixel_ratio_test.js NATIVE_GAME
"use strict";
const assert = require("assert");
const { execFileSync } = require("child_process");
const fs = require("fs");
const os = require("os");
const path = require("path");
const lib = require("./lib");

const nativeGame = process.argv[2];
const twiceSet = /\/pennyvale-2x\.(data|json)$/;
const pictureScale = (page, name) =>
  page.evaluate((n) => Module.ccall("pv_picture_scale", "number", ["string"], [n]), name);

// The page at `width` x `height` CSS pixels and `ratio`, played to the main menu.
async function menuAt(browser, url, width, height, ratio) {
  const { page, state } = await lib.openPage(browser, width, height, ratio);
  const asked = [];
  page.on("request", (r) => asked.push(r.url()));
  await page.goto(url, { waitUntil: "load" });
  await lib.waitFor("the start card", () => page.evaluate(() => document.body.dataset.state === "ready"));
  await page.tap("#play");
  const menu = await lib.waitFor("the main menu", () => lib.sceneEntered(state, "MainMenu"), 30000);
  return { page, state, asked, menu };
}

// The native game's frames at these game times, `width` x `height`, as decoded PNGs.
function nativeFrames(work, width, height, times) {
  const script = path.join(work, "menu.txt");
  fs.writeFileSync(script, times.map((t, i) => "at " + t.toFixed(4) + " shot " + path.join(work, i + ".png")).join("\n") +
                   "\nafter 0.1 quit\n");
  execFileSync(nativeGame, ["--headless", "--frame-size", width + "x" + height, "--seed", "1", "--data",
                            path.join(work, "d"), "--script", script], { stdio: "ignore" });
  return times.map((t, i) => lib.decodePng(fs.readFileSync(path.join(work, i + ".png"))));
}

async function main() {
  const server = await lib.startServer();
  const { browser, close } = await lib.launch(1280, 720);
  const work = fs.mkdtempSync(path.join(os.tmpdir(), "pv-ratio-"));
  try {
    const cases = [
      // CSS size, ratio, the canvas's pixels, whether the 2x pictures are shown.
      { w: 1280, h: 720, ratio: 1, canvas: [1280, 720], twice: false },
      { w: 1024, h: 768, ratio: 2, canvas: [2048, 1536], twice: true },
      { w: 800, h: 450, ratio: 3, canvas: [1600, 900], twice: true },     // capped at 2
      { w: 640, h: 400, ratio: 2, canvas: [1280, 800], twice: false },    // a small window on a dense screen
    ];
    for (const c of cases) {
      const what = c.w + "x" + c.h + " at ratio " + c.ratio;
      const { page, state, asked, menu } = await menuAt(browser, server.url + "?trace", c.w, c.h, c.ratio);
      const canvas = await page.evaluate(() => {
        const el = document.getElementById("canvas"), r = el.getBoundingClientRect();
        return [el.width, el.height, r.width, r.height];
      });
      assert.deepStrictEqual(canvas, [...c.canvas, c.w, c.h], what + ": the canvas's pixels and CSS size");
      if (c.twice)
        await lib.waitFor("the 2x pictures", async () => (await pictureScale(page, "menu/bg.png")) === 2, 30000);
      else {
        await lib.settle(page, 2);
        assert.strictEqual(await pictureScale(page, "menu/bg.png"), 1, what + ": the menu at 1x");
      }
      assert.strictEqual(asked.some((u) => twiceSet.test(u)), c.twice, what + ": the 2x pictures asked for");

      // A finger on the Play button lands on it (design point within 1 px), the map comes.
      await lib.untilGameTime(page, menu.t + 4.2);
      const play = await lib.locate(page, "playBtn");
      const seen = state.trace.length;
      await lib.tapDesign(page, play);
      await lib.waitFor("the level map", () => lib.sceneEntered(state, "GamePlaySceneSelection"), 20000);
      const began = state.trace.slice(seen).find((e) => e.ev === "touch" && e.phase === "began");
      assert.ok(began && Math.abs(began.x - play.x) <= 1 && Math.abs(began.y - play.y) <= 1,
                what + ": touched at " + began.x + "," + began.y + " for " + play.x + "," + play.y);
      assert.deepStrictEqual(state.errors, []);
      await page.close();
      console.log("ok - " + what + ": canvas " + c.canvas.join("x") + ", pictures at " + (c.twice ? "2x" : "1x") +
                  ", the finger lands");
    }

    // A tablet's 2048 x 1536: the menu's pixels against the native game's at that size,
    // once the 2x pictures are in, at one game time.
    const { page, menu } = await menuAt(browser, server.url + "?trace", 1024, 768, 2);
    await lib.waitFor("the 2x pictures", async () => (await pictureScale(page, "menu/bg.png")) === 2, 30000);
    await lib.untilGameTime(page, Math.max(menu.t + 4.2, await lib.gameTime(page) + 0.5));
    const from = await lib.gameTime(page);
    const shot = lib.decodePng(await page.screenshot({ type: "png" }));
    const to = await lib.gameTime(page);
    assert.deepStrictEqual([shot.w, shot.h], [2048, 1536]);
    const dt = 1 / 30, times = [];
    for (let t = Math.round(from / dt) * dt; t <= to + 1e-6 && times.length < 40; t += dt) times.push(t);
    const diff = Math.min(...nativeFrames(work, 2048, 1536, times).map((n) => lib.cellDifference(shot, n)));
    console.log("menu pixels at 2048x1536: mean cell difference " + diff.toFixed(2) + " of 255");
    assert.ok(diff < 8, "the browser draws the 2x menu as the native renderer does (difference " + diff + ")");

    // The service worker keeps the 2x set once the page has it: offline, the tablet is sharp still.
    await lib.waitFor("the 2x set kept for offline play", () => page.evaluate(async () => {
      for (const k of await caches.keys()) {
        const c = await caches.open(k);
        if (await c.match("pennyvale-2x.data") && await c.match("pennyvale-2x.json")) return true;
      }
      return false;
    }), 30000);
    await page.setOfflineMode(true);
    await page.goto(server.url + "?trace", { waitUntil: "load" });
    await lib.waitFor("the start card offline", () => page.evaluate(() => document.body.dataset.state === "ready"));
    await page.tap("#play");
    await lib.waitFor("the 2x pictures offline", async () => (await pictureScale(page, "menu/bg.png")) === 2, 30000);
    console.log("ok - offline, the 2x pictures come from the service worker's copy");
    await page.close();
  } finally {
    await close();
    server.stop();
    fs.rmSync(work, { recursive: true, force: true });
  }
}

main().catch((e) => {
  console.error(e);
  process.exit(1);
});
