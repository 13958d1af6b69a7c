// Node has no XMLHttpRequest, which the browser build's HTTP client uses (through
// emscripten's fetch): this gives it one (xhr2, from package-lock.json), so that the
// game's HTTP path runs under node as in a page. Loaded with `node -r ./node_xhr.js`.
"use strict";
global.XMLHttpRequest = require("xhr2");
