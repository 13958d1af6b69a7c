// Frame times of the page in chromium at 1280x720: the autoplay tour for SECONDS of game
// time, as the game itself measures them (PV_FRAME_STATS). A benchmark, not a test.
//   node bench_frames.js [SECONDS]
"use strict";
const lib = require("./lib");

async function main() {
  const seconds = Number(process.argv[2] || 60);
  const server = await lib.startServer();
  const { browser, close } = await lib.launch(1280, 720);
  try {
    const { page, state } = await lib.openPage(browser, 1280, 720);
    const t0 = Date.now();
    await page.goto(server.url + "?autoplay&frame-stats&until=" + seconds, { waitUntil: "load" });
    await lib.waitFor("the start card", () => page.evaluate(() => document.body.dataset.state === "ready"));
    const loaded = Date.now() - t0;
    await page.tap("#play");
    const line = await lib.waitFor("the frame times", () => state.lines.find((l) => l.startsWith("frame time:")),
                                   (seconds + 60) * 1000);
    const cpu = lib.treeCpu(browser.process().pid);
    console.log("first load to the start card: " + loaded + " ms");
    console.log("chromium " + line);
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
