// What the browser tests share: the page served on 127.0.0.1, Debian's chromium driven
// headless by puppeteer-core (it never fetches a browser), the game's trace read from
// the console, and PNG pixels.
"use strict";
const { spawn } = require("child_process");
const fs = require("fs");
const os = require("os");
const path = require("path");
const zlib = require("zlib");
const puppeteer = require("puppeteer-core");

const source = path.resolve(__dirname, "..", "..");
const site = process.env.PV_WEB_SITE || path.join(source, "build-web");

function startServer(dir = site) {
  return new Promise((resolve, reject) => {
    const p = spawn(process.execPath, [path.join(source, "scripts", "serve-web"), dir, "--port", "0"],
                    { stdio: ["ignore", "pipe", "inherit"] });
    p.stdout.setEncoding("utf8");
    p.stdout.once("data", (line) => {
      const m = /http:\/\/127\.0\.0\.1:\d+\//.exec(line);
      if (!m) return reject(new Error("server said: " + line));
      resolve({ url: m[0], stop: () => p.kill() });
    });
    p.once("exit", (code) => reject(new Error("server exited " + code)));
  });
}

// CPU seconds of a process and all its descendants alive now (user + system, theirs and
// of their waited children), from /proc.
function treeCpu(root) {
  const hz = 100;
  const procs = {};
  for (const d of fs.readdirSync("/proc")) {
    if (!/^\d+$/.test(d)) continue;
    try {
      const st = fs.readFileSync("/proc/" + d + "/stat", "utf8");
      const f = st.slice(st.lastIndexOf(")") + 2).split(" ");
      procs[d] = { ppid: f[1], cpu: (Number(f[11]) + Number(f[12]) + Number(f[13]) + Number(f[14])) / hz };
    } catch (e) { /* gone */ }
  }
  let sum = 0, n = 0;
  const walk = (pid) => {
    if (!procs[pid]) return;
    sum += procs[pid].cpu;
    ++n;
    for (const c of Object.keys(procs)) if (procs[c].ppid === String(pid)) walk(c);
  };
  walk(String(root));
  return { sum, n };
}

async function launch(width = 1280, height = 720) {
  const profile = fs.mkdtempSync(path.join(os.tmpdir(), "pv-chromium-"));
  const args = ["--headless=new", "--disable-gpu", "--disable-quic", "--no-first-run",
                "--disable-background-networking", "--disable-component-update", "--disable-sync",
                "--use-gl=angle", "--use-angle=swiftshader", "--enable-unsafe-swiftshader",
                "--autoplay-policy=user-gesture-required", "--user-data-dir=" + profile,
                "--window-size=" + width + "," + height];
  // Chromium's sandbox cannot start for root; for anyone else it stays on.
  if (process.getuid && process.getuid() === 0) args.push("--no-sandbox");
  const browser = await puppeteer.launch({
    executablePath: process.env.PV_CHROMIUM || "/usr/bin/chromium",
    headless: true, args, defaultViewport: null, protocolTimeout: 120000,
  });
  const close = async () => {
    // What this browser cost, for the test log (its helpers are not waited for by us).
    const cpu = treeCpu(browser.process().pid);
    console.log("chromium CPU: " + cpu.sum.toFixed(1) + " s over " + cpu.n + " processes");
    await browser.close().catch(() => {});
    fs.rmSync(profile, { recursive: true, force: true });
  };
  return { browser, close };
}

// A page with a touch screen of the given size (CSS pixels, at `ratio` device pixels
// each) whose console lines are kept: the game's trace lines (JSON) in `trace`,
// everything else in `lines`.
async function openPage(browser, width = 1280, height = 720, ratio = 1) {
  const page = await browser.newPage();
  await page.setViewport({ width, height, deviceScaleFactor: ratio, hasTouch: true, isMobile: false });
  const state = { trace: [], lines: [], errors: [] };
  page.on("console", (msg) => {
    const t = msg.text();
    if (t.startsWith("{\"t\":")) {
      try { state.trace.push(JSON.parse(t)); return; } catch (e) { /* not a trace line */ }
    }
    state.lines.push(t);
  });
  page.on("pageerror", (e) => state.errors.push(String(e)));
  return { page, state };
}

async function waitFor(what, test, timeoutMs = 60000) {
  const end = Date.now() + timeoutMs;
  for (;;) {
    const v = await test();
    if (v) return v;
    if (Date.now() > end) throw new Error("timed out waiting for " + what);
    await new Promise((r) => setTimeout(r, 100));
  }
}

// The game's own clock: a slow machine runs it slower than the wall clock, so waits
// for the game are counted on it (with a wall-clock deadline only as a last resort).
const gameTime = (page) => page.evaluate(() => Module.ccall("pv_game_time", "number", [], []));

async function untilGameTime(page, t, timeoutMs = 120000) {
  await waitFor("game time " + t, async () => (await gameTime(page)) >= t, timeoutMs);
}

// Lets `seconds` of game time pass.
async function settle(page, seconds) {
  await untilGameTime(page, (await gameTime(page)) + seconds);
}

function sceneEntered(state, name) {
  return state.trace.find((e) => e.ev === "entered" && e.name === name);
}

// Design point (960x640, origin bottom-left) of the node at `path` in the running scene.
async function locate(page, nodePath) {
  const p = await page.evaluate((np) => {
    const x = Module.ccall("pv_locate", "number", ["string", "number"], [np, 0]);
    const y = Module.ccall("pv_locate", "number", ["string", "number"], [np, 1]);
    return [x, y];
  }, nodePath);
  if (!Number.isFinite(p[0]) || !Number.isFinite(p[1])) throw new Error("no node " + nodePath);
  return { x: p[0], y: p[1] };
}

// A finger on the screen at a design point.
async function tapDesign(page, pt) {
  const size = await page.evaluate(() => [innerWidth, innerHeight]);
  const x = pt.x * size[0] / 960, y = (640 - pt.y) * size[1] / 640;
  await page.touchscreen.tap(x, y);
  return { x, y };
}

// RGBA pixels of a PNG (8-bit RGB or RGBA, not interlaced: what chromium and the game write).
function decodePng(buf) {
  if (buf.readUInt32BE(0) !== 0x89504e47) throw new Error("not a PNG");
  let off = 8, w = 0, h = 0, type = 0;
  const idat = [];
  while (off < buf.length) {
    const len = buf.readUInt32BE(off), kind = buf.toString("ascii", off + 4, off + 8);
    const body = buf.subarray(off + 8, off + 8 + len);
    if (kind === "IHDR") {
      w = body.readUInt32BE(0); h = body.readUInt32BE(4); type = body[9];
      if (body[8] !== 8 || (type !== 2 && type !== 6) || body[12] !== 0) throw new Error("unsupported PNG");
    } else if (kind === "IDAT") idat.push(body);
    off += 12 + len;
  }
  const bpp = type === 6 ? 4 : 3, stride = w * bpp;
  const raw = zlib.inflateSync(Buffer.concat(idat));
  const out = Buffer.alloc(w * h * 4);
  let prev = Buffer.alloc(stride), cur = Buffer.alloc(stride);
  for (let y = 0; y < h; ++y) {
    const f = raw[y * (stride + 1)];
    const line = raw.subarray(y * (stride + 1) + 1, (y + 1) * (stride + 1));
    for (let i = 0; i < stride; ++i) {
      const a = i >= bpp ? cur[i - bpp] : 0, b = prev[i], c = i >= bpp ? prev[i - bpp] : 0;
      let v = line[i];
      if (f === 1) v += a;
      else if (f === 2) v += b;
      else if (f === 3) v += (a + b) >> 1;
      else if (f === 4) {
        const p = a + b - c, pa = Math.abs(p - a), pb = Math.abs(p - b), pc = Math.abs(p - c);
        v += pa <= pb && pa <= pc ? a : pb <= pc ? b : c;
      }
      cur[i] = v & 255;
    }
    for (let x = 0; x < w; ++x) {
      out[(y * w + x) * 4] = cur[x * bpp];
      out[(y * w + x) * 4 + 1] = cur[x * bpp + 1];
      out[(y * w + x) * 4 + 2] = cur[x * bpp + 2];
      out[(y * w + x) * 4 + 3] = bpp === 4 ? cur[x * bpp + 3] : 255;
    }
    [prev, cur] = [cur, prev];
  }
  return { w, h, data: out };
}

// Mean difference per channel (0-255) of two pictures compared on a coarse grid of cells.
function cellDifference(a, b, cells = 24) {
  let sum = 0, n = 0;
  for (let cy = 0; cy < cells; ++cy) {
    for (let cx = 0; cx < cells; ++cx) {
      const avg = (img) => {
        const x0 = Math.floor(cx * img.w / cells), x1 = Math.floor((cx + 1) * img.w / cells);
        const y0 = Math.floor(cy * img.h / cells), y1 = Math.floor((cy + 1) * img.h / cells);
        const s = [0, 0, 0];
        let k = 0;
        for (let y = y0; y < y1; y += 2) for (let x = x0; x < x1; x += 2) {
          const i = (y * img.w + x) * 4;
          s[0] += img.data[i]; s[1] += img.data[i + 1]; s[2] += img.data[i + 2]; ++k;
        }
        return s.map((v) => v / Math.max(1, k));
      };
      const pa = avg(a), pb = avg(b);
      for (let c = 0; c < 3; ++c) { sum += Math.abs(pa[c] - pb[c]); ++n; }
    }
  }
  return sum / n;
}

// A body of `chunks` quarter megabytes (past every size limit of the game), written
// as fast as the reader takes it.
function writeHuge(res, chunks) {
  const chunk = Buffer.alloc(256 * 1024, 0x41);
  let sent = 0;
  const more = () => {
    while (sent < chunks && res.write(chunk)) ++sent;
    if (sent < chunks) res.once("drain", more);
    else res.end();
  };
  more();
}

module.exports = { source, site, startServer, writeHuge, launch, treeCpu, openPage, waitFor, gameTime, untilGameTime, settle,
                   sceneEntered, locate, tapDesign,
                   decodePng, cellDifference };
