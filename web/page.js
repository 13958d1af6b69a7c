// The page around the game: the start card (browsers keep sound off until a tap), the
// back button, fullscreen, offline play, and the game's arguments from the address.
"use strict";
(function () {
  var canvas = document.getElementById("canvas");
  var status = document.getElementById("status");
  var play = document.getElementById("play");

  // The address may choose a level or, for a test server on this machine only, a
  // promotion host; nothing else from it reaches the game.
  function gameArguments() {
    var q = new URLSearchParams(location.search);
    var args = ["--frame-size", Math.max(480, innerWidth) + "x" + Math.max(320, innerHeight)];
    var level = q.get("level");
    if (level && /^([1-9]|10)$/.test(level)) args.push("--level", level);
    var promo = q.get("promo-host") || window.PV_PROMO_HOST;
    if (promo) {
      try {
        var u = new URL(promo);
        var local = /^(127\.0\.0\.1|localhost|\[::1\])$/.test(u.hostname);
        if ((u.protocol === "http:" || u.protocol === "https:") && (local || promo === window.PV_PROMO_HOST))
          args.push("--promo-host", promo);
        else console.warn("promotion host " + promo + " ignored: only this machine's may come from the address");
      } catch (e) { console.warn("promotion host " + promo + " is no address"); }
    }
    if (q.has("autoplay")) args.push("--autoplay");
    // One of the pack's own autoplay scripts (a level played by itself), by name only.
    var tour = q.get("tour");
    if (tour && /^(tour|level([1-9]|10))$/.test(tour)) args.push("--script", "/assets/autoplay/" + tour + ".txt");
    if (q.has("seed") && /^\d{1,9}$/.test(q.get("seed"))) args.push("--seed", q.get("seed"));
    if (q.has("verbose")) args.push("--verbose");
    if (q.has("trace")) args.push("--trace", "-");
    if (q.has("until") && /^\d{1,4}$/.test(q.get("until"))) args.push("--until", q.get("until"));
    return args;
  }

  window.Module = {
    canvas: canvas,
    noInitialRun: true,
    // ?frame-stats: the run's frame times on the console when it ends (make bench-web).
    preRun: [function () { if (/[?&]frame-stats\b/.test(location.search)) ENV.PV_FRAME_STATS = "1"; }],
    setStatus: function (text) {
      var m = /\((\d+(\.\d+)?)\/(\d+)\)/.exec(text || "");
      if (m) status.textContent = "Loading… " + Math.round(100 * m[1] / m[3]) + " %";
    },
    onRuntimeInitialized: function () {
      picturesForScreen();
      status.textContent = "";
      play.hidden = false;
      document.body.dataset.state = "ready";
    },
    onExit: function (code) {
      document.body.dataset.state = "ended";
      document.getElementById("ended").hidden = false;
    },
    print: function (t) { console.log(t); },
    printErr: function (t) { console.warn(t); }
  };

  // A screen of more than 1.5 times the design (960 x 640) in its own pixels (the
  // canvas's, at the pixel ratio capped at 2 as web/library/pixel_ratio.js does) shows
  // the 2x pictures, as natively. They are not in the first load: such a screen fetches
  // them once the game is there and the game reads what it shows again; any other
  // screen never downloads them.
  var twice = null;
  function picturesForScreen() {
    var ratio = Math.min(2, window.devicePixelRatio || 1);
    if (twice || !(innerWidth * ratio > 1440 || innerHeight * ratio > 960)) return;
    twice = Promise.all([fetch("pennyvale-2x.json").then(function (r) {
      if (!r.ok) throw new Error("HTTP " + r.status);
      return r.json();
    }), fetch("pennyvale-2x.data").then(function (r) {
      if (!r.ok) throw new Error("HTTP " + r.status);
      return r.arrayBuffer();
    })]).then(function (got) {
      var files = got[0].files, data = new Uint8Array(got[1]);
      if (!files.length || files[files.length - 1][2] !== data.length) throw new Error("the set does not match its index");
      files.forEach(function (f) { Module.FS.writeFile(f[0], data.subarray(f[1], f[2])); });
      Module._pv_pictures_arrived();
      if (navigator.serviceWorker) navigator.serviceWorker.ready.then(function (reg) {
        if (reg.active) reg.active.postMessage({ keep: ["pennyvale-2x.json", "pennyvale-2x.data"] });
      });
    }).catch(function (e) { console.warn("the 2x pictures could not be loaded (" + e.message + "): 1x shown"); });
  }
  addEventListener("resize", function () { if (document.body.dataset.state === "playing") picturesForScreen(); });

  // A page that cannot load the game says so instead of waiting for ever.
  addEventListener("error", function (e) {
    if (document.body.dataset.state === "playing" || document.body.dataset.state === "ended") return;
    document.body.dataset.state = "failed";
    status.textContent = "The game could not be loaded. Check the connection and reload the page.";
    play.hidden = true;
  });

  play.addEventListener("click", function () {
    document.getElementById("start").hidden = true;
    document.body.dataset.state = "playing";
    canvas.focus();
    // One history entry of our own: the browser's back button comes to the game as its back key.
    history.pushState({ game: true }, "");
    Module.callMain(gameArguments());
    var ctx = Module.SDL2 && Module.SDL2.audioContext;
    if (ctx && ctx.state === "suspended") ctx.resume();
  });
  document.getElementById("again").addEventListener("click", function () { location.reload(); });

  addEventListener("popstate", function () {
    if (document.body.dataset.state !== "playing") return;
    history.pushState({ game: true }, "");
    Module._pv_back_key();
  });
  addEventListener("pagehide", function () {
    if (document.body.dataset.state === "playing") Module._pv_page_hidden();
  });
  // Any later tap may wake sound the browser put to sleep.
  addEventListener("pointerdown", function () {
    var ctx = Module.SDL2 && Module.SDL2.audioContext;
    if (ctx && ctx.state === "suspended") ctx.resume();
  });

  document.getElementById("fullscreen").addEventListener("click", function () {
    var el = document.documentElement;
    var req = el.requestFullscreen || el.webkitRequestFullscreen;
    if (req) {
      var p = req.call(el);
      if (p && p.then && screen.orientation && screen.orientation.lock)
        p.then(function () { return screen.orientation.lock("landscape"); }).catch(function () {});
    }
    canvas.focus();
  });

  // Offline play needs every file kept: what the browser could not keep is said once.
  var saidOffline = false;
  function noOffline(why) {
    if (saidOffline) return;
    saidOffline = true;
    console.warn("no offline play: " + why);
  }
  if ("serviceWorker" in navigator && location.protocol !== "file:") {
    navigator.serviceWorker.addEventListener("message", function (e) {
      var m = e.data || {};
      if (m.pvOffline === false)
        noOffline("the browser could not keep " + m.left.join(", ") + " (" + m.why + ")");
    });
    navigator.serviceWorker.register("sw.js").then(function (reg) {
      var w = reg.installing;
      if (w) w.addEventListener("statechange", function () {
        if (w.state === "redundant") noOffline("the offline copy could not be installed");
      });
    }).catch(function (e) { noOffline(String(e)); });
  }
})();
