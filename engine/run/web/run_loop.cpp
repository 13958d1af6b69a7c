// The frame loop in a browser: the page's animation frames call the run, one game
// frame when the clock says one is due (no thread ever waits, no ASYNCIFY). The store's
// folder is read from the browser's storage before the run begins, a hidden tab is the
// game's background, and the program exits with the run's status once the last save is done.
#include <SDL.h>
#include <emscripten.h>
#include <emscripten/html5.h>

#include <algorithm>
#include <cctype>
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <string>

#include "engine/core/director.h"
#include "engine/core/file_utils.h"
#include "engine/core/sprite.h"
#include "engine/core/texture.h"
#include "engine/core/widgets.h"
#include "engine/run/frame_pacer.h"
#include "engine/run/runner.h"
#include "engine/run/script.h"
#include "engine/store/kv_store.h"
#include "engine/store/web/browser_storage.h"

namespace pv {
namespace {

// A headless run steps virtual frames for this long, then lets the event loop run.
constexpr double kHeadlessSliceMs = 10;

Application* g_app = nullptr;
RunOptions g_opts;
FramePacer g_pacer(1.0 / 30);
FramePacer::Clock::time_point g_due{};

void finish() {
  emscripten_cancel_main_loop();
  int code = endRun();
  web::finishStorage([code] { emscripten_force_exit(code); });
}

void tick() {
  if (!framesOnClock()) {
    g_pacer.reset();
    double until = emscripten_get_now() + kHeadlessSliceMs;
    do {
      if (!runFrame()) return finish();
    } while (!framesOnClock() && emscripten_get_now() < until);
    web::storageTick();
    return;
  }
  if (FramePacer::Clock::now() < g_due) return;
  if (!runFrame()) return finish();
  g_due = g_pacer.next(FramePacer::Clock::now());
  web::storageTick();
}

// The same window events a desktop sends when the window is hidden or shown; handled
// at once, since a hidden tab gets no more frames.
EM_BOOL onVisibility(int, const EmscriptenVisibilityChangeEvent* e, void*) {
  SDL_Event ev{};
  ev.type = SDL_WINDOWEVENT;
  ev.window.event = e->hidden ? SDL_WINDOWEVENT_HIDDEN : SDL_WINDOWEVENT_SHOWN;
  SDL_PushEvent(&ev);
  deliverInput();
  if (e->hidden) web::saveNow();
  return EM_FALSE;
}

void begin(const std::string& refused) {
  // Said in the run's log, which opens in beginRun().
  if (!refused.empty()) logAtStart(refused);
  KeyValueStore::instance().setFileChanged([] { web::saveSoon(); });
  int code = beginRun(*g_app, g_opts);
  if (code >= 0) {
    web::finishStorage([code] { emscripten_force_exit(code); });
    return;
  }
  g_pacer = FramePacer(Director::instance().getAnimationInterval());
  if (!g_opts.headless)
    emscripten_set_visibilitychange_callback(nullptr, EM_FALSE, onVisibility);  // in place of SDL's own
  emscripten_set_main_loop(tick, 0, 0);
}

}  // namespace

// The page's back button and its page-hide: the same back key and save as natively.
extern "C" EMSCRIPTEN_KEEPALIVE void pv_back_key() {
  SDL_Event ev{};
  ev.type = SDL_KEYDOWN;
  ev.key.keysym.sym = SDLK_ESCAPE;
  ev.key.keysym.scancode = SDL_SCANCODE_ESCAPE;
  SDL_PushEvent(&ev);
}

extern "C" EMSCRIPTEN_KEEPALIVE void pv_page_hidden() { web::saveNow(); }

// For the page's tests, which touch the screen where a node is and read the store:
// a node's design point (axis 0: x, 1: y), NaN when there is none.
extern "C" EMSCRIPTEN_KEEPALIVE double pv_locate(const char* path, int axis) {
  ScriptPoint p;
  p.isPath = true;
  p.path = path ? path : "";
  Vec2 out;
  if (!resolveScriptPoint(p, Director::instance().getRunningScene(), &out)) return std::nan("");
  return axis == 0 ? out.x : out.y;
}

// The page has written the 2x pictures into the pack's folder (fetched once the game
// runs, on a screen that shows them): what is on screen is read again at 2x.
extern "C" EMSCRIPTEN_KEEPALIVE void pv_pictures_arrived() { TextureCache::instance().picturesArrived(); }

// For the page's tests: the scale a held picture was read at, 0 when it is not held.
extern "C" EMSCRIPTEN_KEEPALIVE double pv_picture_scale(const char* name) {
  const Texture* t = TextureCache::instance().getTextureForKey(name ? name : "");
  return t ? t->getScale() : 0;
}

// The boxes (design units: x, y, width, height) of the buttons a player sees in the
// running scene: the widgets, and the sprites the scenes name as buttons (home, next,
// soundButton, playBtn...), for the test that keeps the page's own button off them.
// A JSON array, valid until the next call.
extern "C" EMSCRIPTEN_KEEPALIVE const char* pv_buttons() {
  static std::string out;
  out = "[";
  auto isButton = [](Node* n) {
    if (dynamic_cast<MenuItem*>(n) || dynamic_cast<Button*>(n)) return true;
    std::string name = n->getName();
    std::transform(name.begin(), name.end(), name.begin(), [](unsigned char c) { return std::tolower(c); });
    return name == "home" || name == "next" || name.find("btn") != std::string::npos ||
           name.find("button") != std::string::npos;
  };
  auto walk = [&](auto&& self, Node* n) -> void {
    if (!n->isVisible()) return;
    if (isButton(n) && n->getParent()) {
      Rect b = n->getBoundingBox();
      Vec2 a = n->getParent()->convertToWorldSpace(b.origin);
      Vec2 c = n->getParent()->convertToWorldSpace(Vec2(b.getMaxX(), b.getMaxY()));
      if (out.size() > 1) out += ",";
      char box[160];
      snprintf(box, sizeof box, "[%.1f,%.1f,%.1f,%.1f]", std::min(a.x, c.x), std::min(a.y, c.y), std::fabs(c.x - a.x),
               std::fabs(c.y - a.y));
      out += box;
    }
    for (Node* child : n->getChildren()) self(self, child);
  };
  if (Node* scene = Director::instance().getRunningScene()) walk(walk, scene);
  out += "]";
  return out.c_str();
}

extern "C" EMSCRIPTEN_KEEPALIVE double pv_game_time() { return Director::instance().gameTime(); }

extern "C" EMSCRIPTEN_KEEPALIVE int pv_store_int(const char* key, int def) {
  return KeyValueStore::instance().getIntegerForKey(key ? key : "", def);
}

int runApplication(Application& app, const RunOptions& opts) {
  g_app = &app;
  g_opts = opts;
  bool node = EM_ASM_INT({ return typeof process === "object" && typeof window === "undefined" ? 1 : 0; });
  std::string dir = opts.data.empty() ? FileUtils::instance().getWritablePath() : opts.data;
  // The photo is kept in the store's folder (and offered as a download).
  setenv("PV_PICTURES_DIR", dir.c_str(), 0);
  if (node && !opts.data.empty()) {
    // Under node the folder of --data is the disk folder, named as the host names it.
    char* abs = reinterpret_cast<char*>(static_cast<intptr_t>(
        EM_ASM_INT({ return allocateUTF8(require("path").resolve(UTF8ToString($0))); }, opts.data.c_str())));
    dir = abs;
    free(abs);
    g_opts.data = dir;
    setenv("PV_PICTURES_DIR", dir.c_str(), 0);
    web::loadStorage(dir, true, begin);
  } else if (node) {
    begin("");  // a folder in memory, gone with the run
  } else {
    web::loadStorage(dir, false, begin);
  }
  emscripten_exit_with_live_runtime();
  return 0;
}

}  // namespace pv
