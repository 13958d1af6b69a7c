// Frame times of the page in chromium at 1280x720 (or W x H CSS pixels at a pixel ratio:
// 1024x768@2 is a tablet's 2048 x 1536, with the 2x pictures): the autoplay tour for
// SECONDS of game time, as the game itself measures them (PV_FRAME_STATS). A benchmark,
// not a test.
//   node bench_frames.js [SECONDS] [WxH@RATIO]
"use strict";
const lib = require("./lib");

async function main() {
  const seconds = Number(process.argv[2] || 60);
  const m = /^(\d+)x(\d+)(?:@(\d+(?:\.\d+)?))?$/.exec(process.argv[3] || "1280x720@1");
  if (!m) throw new Error("screen: WxH@RATIO");
  const [w, h, ratio] = [Number(m[1]), Number(m[2]), Number(m[3] || 1)];
  const server = await lib.startServer();
  const { browser, close } = await lib.launch(w, h);
  try {
    const { page, state } = await lib.openPage(browser, w, h, ratio);
    const t0 = Date.now();
    await page.goto(server.url + "?autoplay&frame-stats&until=" + seconds, { waitUntil: "load" });
    await lib.waitFor("the start card", () => page.evaluate(() => document.body.dataset.state === "ready"));
    const loaded = Date.now() - t0;
    await page.tap("#play");
    const line = await lib.waitFor("the frame times", () => state.lines.find((l) => l.startsWith("frame time:")),
                                   (seconds + 60) * 1000);
    const cpu = lib.treeCpu(browser.process().pid);
    // The game's memory: its WebAssembly heap at the end (it only grows, so its peak).
    const heap = await page.evaluate(() => (typeof HEAP8 !== "undefined" ? HEAP8.length : 0));
    console.log("first load to the start card: " + loaded + " ms");
    console.log("chromium " + w + "x" + h + " at ratio " + ratio + ": " + line + "; heap " +
                (heap / 1048576).toFixed(0) + " MB");
    console.log("chromium CPU: " + cpu.sum.toFixed(2) + " s for " + seconds + " s of play (" + cpu.n +
                " processes, the page load included)");
  } finally {
    await close();
    server.stop();
  }
}

main().catch((e) => {
  console.error("FAIL - " + (e && e.stack || e));
  process.exit(1);
});
