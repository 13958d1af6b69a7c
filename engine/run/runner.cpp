/*
 * Carries a run from its options to its exit status. beginRun() resets the state, opens the trace,
 * settles the asset and data folders, reads the script and launches the application; runFrame()
 * then moves the game clock on by one animation interval per call until something ends the run,
 * and endRun() shuts the parts down. The options, the quit request and RunState live at file
 * scope, so a process plays one run at a time. Frames need a beginRun() that gave -1.
 */
#include "engine/run/runner.h"

#include <SDL2/SDL.h>

#include <algorithm>
#include <chrono>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <memory>
#include <vector>

#include "engine/audio/audio.h"
#include "engine/core/director.h"
#include "engine/core/event.h"
#include "engine/core/file_utils.h"
#include "engine/core/log.h"
#include "engine/core/sprite.h"
#include "engine/core/text.h"
#include "engine/core/trace.h"
#include "engine/net/http_client.h"
#include "engine/net/net_loop.h"
#include "engine/net/url_opener.h"
#include "engine/render/capture.h"
#include "engine/render/sdl_renderer.h"
#include "engine/render/window.h"
#include "engine/run/script.h"
#include "engine/run/frame_stats.h"
#include "engine/run/game_input.h"
#include "engine/run/node_state.h"
#include "engine/run/screenshots.h"
#include "engine/run/script_driver.h"
#include "engine/store/kv_store.h"

#ifndef PV_DEFAULT_ASSETS
#define PV_DEFAULT_ASSETS "assets"
#endif
#ifndef PV_ASSET_INSTALL_DIR
#define PV_ASSET_INSTALL_DIR "share/pennyvale/assets"
#endif

namespace fs = std::filesystem;

namespace pv {
namespace {

RunOptions g_options;
BridgeReceiver g_bridge;
bool g_quit = false;
int g_quitCode = 0;
std::string g_autoplayText, g_autoplayName;
std::function<void()> g_autoplayProvider;
std::vector<std::string> g_startLines;

// Game seconds; frameBody() applies it to a headless run without `until`, unless its script ends
// with quit.
constexpr double kHeadlessLimit = 600.0;

}  // namespace

const RunOptions& runOptions() { return g_options; }

// Raises a flag that frameBody() reads at the top of the next frame, so the current one finishes.
// A script's own failure status is read first and wins over `code`.
void requestQuit(int code) {
  g_quit = true;
  g_quitCode = code;
}

void setBridgeReceiver(BridgeReceiver r) { g_bridge = std::move(r); }

void deliverBridgeMessage(const std::string& name, const std::string& paramsJson) {
  if (g_bridge)
    g_bridge(name, paramsJson);
  else
    log("bridge message %s with no receiver", printable(name).c_str());
}

void setAutoplayScript(const std::string& text, const std::string& name) {
  g_autoplayText = text;
  g_autoplayName = name;
}

void setAutoplayProvider(std::function<void()> provider) { g_autoplayProvider = std::move(provider); }


// Depends on the options and the writable path, so the answer is settled once beginRun() has set
// both. The writable path has to end in a separator, as the name is appended directly.
std::string screenshotDir() {
  return g_options.shotsDir.empty() ? FileUtils::instance().getWritablePath() + "shots" : g_options.shotsDir;
}

namespace {

std::unique_ptr<SdlRenderer> g_renderer;
bool g_headless = true;

// Creates the renderer on first use: a headless run that takes no picture gets none. A failed
// creation leaves the pointer null, and the next call tries again. The director's frame size must
// be set before the first call.
SdlRenderer* frameRenderer() {
  if (!g_renderer) {
    Size fs = Director::instance().getFrameSize();
    g_renderer = g_headless ? SdlRenderer::createOffscreen(static_cast<int>(fs.width), static_cast<int>(fs.height))
                            : SdlRenderer::createWindow(static_cast<int>(fs.width), static_cast<int>(fs.height));
  }
  return g_renderer.get();
}

// For /opt/game/bin/play it tries /opt/game/bin/assets, /opt/game/assets and then the install
// folder under /opt/game; the first that is a folder wins. Without a readable /proc/self/exe, or
// with none of them there, the built-in default is returned unchecked.
std::string defaultAssets() {
  std::error_code ec;
  fs::path exe = fs::read_symlink("/proc/self/exe", ec);
  if (!ec) {
    // Beside a build, or where make install put it (bin/../share/pennyvale/assets).
    fs::path dir = exe.parent_path();
    for (fs::path p : {dir / "assets", dir.parent_path() / "assets", dir.parent_path() / PV_ASSET_INSTALL_DIR})
      if (fs::is_directory(p, ec)) return p.string();
  }
  return PV_DEFAULT_ASSETS;
}

// Why an --assets folder cannot be played with; empty when it can (or none was named).
std::string unusablePack(const std::string& dir) {
  if (dir.empty()) return "";
  std::error_code ec;
  fs::file_status st = fs::status(dir, ec);
  if (!fs::exists(st)) return "no such folder";
  if (!fs::is_directory(st)) return "it is not a folder";
  fs::directory_iterator it(dir, ec);
  if (ec) return ec.message();
  if (it == fs::directory_iterator()) return "the folder is empty";
  return "";
}

}  // namespace

namespace {

// What a run keeps between its frames.
struct RunState {
  Application* app = nullptr;
  std::unique_ptr<ScriptDriver> driver;
  InputHandlers input;
  int windowExit = -1;
  int exitCode = 0;
  // True from the end of a successful beginRun() until the run stops; gates runFrame() and
  // deliverInput().
  bool running = false;
};
RunState g_run;

}  // namespace

int beginRun(Application& app, const RunOptions& opts) {
  g_options = opts;
  g_quit = false;
  g_quitCode = 0;
  g_headless = opts.headless;
  g_run = RunState{};
  g_run.app = &app;
  newRunInForeground();
  seedRandom(opts.seed);

  std::string traceWhy;
  if (!opts.trace.empty() && !Trace::instance().open(opts.trace, &traceWhy)) {
    fprintf(gameStderr(), "cannot write the trace to %s: %s\n", printable(opts.trace).c_str(), traceWhy.c_str());
    return 2;
  }

  for (const std::string& line : g_startLines) log("%s", line.c_str());
  g_startLines.clear();

  // The asset root comes before the script: the autoplay tour is built from the assets.
  auto& files = FileUtils::instance();
  if (std::string why = unusablePack(opts.assets); !why.empty()) {
    fprintf(gameStderr(), "cannot use the asset pack %s: %s\n", printable(opts.assets).c_str(), why.c_str());
    // The trace is open by now, so this exit writes the quit event and closes it itself, as
    // endRun() does for a run that started.
    TraceEvent("quit").integer("code", 2).emit();
    Trace::instance().close();
    return 2;
  }
  files.setAssetRoot(opts.assets.empty() ? defaultAssets() : opts.assets);
  log("assets: %s", files.getAssetRoot().c_str());
  // Set before the cleanup, the default screenshot folder and the store below, which use this
  // path.
  if (!opts.data.empty()) files.setWritablePath(opts.data);
  // What runs killed while writing left behind (a photo, a picture being downloaded).
  int stale = FileUtils::removeStaleTemporaries(files.getWritablePath());
  std::error_code noShots;
  if (fs::is_directory(screenshotDir(), noShots)) stale += FileUtils::removeStaleTemporaries(screenshotDir());
  if (stale) log("removed %d unfinished file%s of an earlier run", stale, stale == 1 ? "" : "s");
  if (opts.autoplay && opts.script.empty() && g_autoplayProvider) g_autoplayProvider();

  // The script is read first: a bad one ends the run before anything starts.
  if (!opts.script.empty() || (opts.autoplay && !g_autoplayText.empty())) {
    ScriptParseResult parsed = !opts.script.empty() ? loadScript(opts.script)
                                                     : parseScript(g_autoplayText, g_autoplayName);
    if (!parsed.ok()) {
      fprintf(gameStderr(), "%s\n", parsed.error.c_str());
      TraceEvent("quit").integer("code", 3).emit();
      Trace::instance().close();
      return 3;
    }
    g_run.driver = std::make_unique<ScriptDriver>(std::move(parsed), app);
  }

  KeyValueStore::instance().open(files.getWritablePath());
  Audio::instance().init(!opts.headless);
  // A window hands links (passed by the game's check) to the desktop; a headless
  // run only when asked. --no-links or PV_LINKS=off keeps every link in the game.
  UrlOpener::setEnabled(!opts.headless || opts.openLinks);
  const char* linksSetting = getenv("PV_LINKS");
  const std::string links = linksSetting ? linksSetting : "";
  if (!links.empty() && links != "off" && links != "on")
    warn("PV_LINKS=%s is neither off nor on; links stay %s", printable(links).c_str(), opts.noLinks ? "off" : "on");
  // Either switch is enough: PV_LINKS=on does not undo noLinks.
  UrlOpener::setLinksOff(opts.noLinks || links == "off");

  auto& director = Director::instance();
  director.setFrameSize(opts.frameSize);
  // In place before the launch below, so that scenes started there are traced too.
  director.onSceneStarted = [](Scene* s) { TraceEvent("scene").str("name", sceneName(s)).emit(); };
  director.onSceneEntered = [](Scene* s) { TraceEvent("entered").str("name", sceneName(s)).emit(); };

  InputHandlers& input = g_run.input;
  if (!opts.headless) {
    if (!frameRenderer()) {
      fprintf(gameStderr(), "cannot open a window (%s); try --headless\n", SDL_GetError());
      return 2;
    }
    setupGameWindow(g_renderer->window(), files.fullPathForFilename("icon.png"), opts.fullscreen);
    input.touchBegan = [](Vec2 p) { gameTouch("began", p); };
    input.touchMoved = [](Vec2 p) { gameTouch("moved", p); };
    input.touchEnded = [](Vec2 p) { gameTouch("ended", p); };
    input.backKey = [] { gameBackKey(); };
    input.background = [] { enterBackground(*g_run.app); };
    input.dropped = [] { inputReachesGame(); };
    input.foreground = [] { enterForeground(*g_run.app); };
    // frameBody() polls after its own checks, so the run stops at the next frame.
    input.quit = [] { g_run.windowExit = 0; };
    input.exposed = [] {
      if (SdlRenderer* r = frameRenderer()) r->invalidate();
    };
  }

  app.applicationDidFinishLaunching();
  // Runs the commands already due before the clock first moves, on what the launch set up.
  if (g_run.driver) g_run.driver->tick(&frameRenderer);
  g_run.running = true;
  return -1;
}

// The ends are tested in order and the first one met gives the status. Then the clock moves, the
// scene steps, input and script act, and drawing comes last, so the picture shows what they did.
static bool frameBody() {
  const RunOptions& opts = g_options;
  auto& director = Director::instance();
  ScriptDriver* driver = g_run.driver.get();
  const double dt = director.getAnimationInterval();
  auto stop = [](int code) {
    g_run.exitCode = code;
    g_run.running = false;
    return false;
  };
  if (driver && driver->exitCode() >= 0) return stop(driver->exitCode());
  if (g_quit) return stop(g_quitCode);
  if (g_run.windowExit >= 0) return stop(g_run.windowExit);
  // The 0 becomes 2 in endRun().
  if (!Trace::instance().failure().empty()) return stop(0);  // said when the run ends
  // Stop at the last frame that does not pass the limit.
  double next = director.gameTime() + dt;
  // With `until` 1 and frames of 1/30 s, the 30th frame lands on 1.0 and runs; the next would
  // reach 1.033 and stops the run. The 1e-9 absorbs rounding in the summed clock.
  if (opts.until >= 0 && next > opts.until + 1e-9) return stop(0);
  if (opts.headless && opts.until < 0 && !(driver && driver->endsWithQuit()) && next > kHeadlessLimit + 1e-9)
    return stop(0);
  director.advanceClock(dt);

  // A stopped game skips its step while clock and script go on, so a script can bring it back to
  // the foreground.
  if (!director.isAnimationStopped()) director.stepFrame();
  KeyValueStore::instance().retryPending();
  if (!opts.headless) pollEvents(g_run.input);
  if (driver) driver->tick(&frameRenderer);

  // renderFrame() also completes the captures asked for so far.
  if (!opts.headless || ScreenCapture::hasPending()) {
    SdlRenderer* r = frameRenderer();
    // A stopped window is not redrawn; a headless run gets here with a capture waiting and draws
    // even when stopped.
    if (r && (!director.isAnimationStopped() || opts.headless)) r->renderFrame();
  }
  logLibraryOutput();
  return true;
}


bool runFrame() {
  if (!g_run.running) return false;
  if (!frameStatsOn()) return frameBody();
  auto start = std::chrono::steady_clock::now();
  bool more = frameBody();
  if (more) addFrameTime(std::chrono::duration<float, std::milli>(std::chrono::steady_clock::now() - start).count());
  return more;
}

// Real time paces a window. Headless time is virtual, except while a network
// transfer is under way: then frames keep to the clock, so that an answer
// lands at the game time it would on a device.
void logAtStart(const std::string& line) { g_startLines.push_back(line); }

bool framesOnClock() { return !g_options.headless || net::busy(); }

void deliverInput() {
  if (g_run.running && !g_options.headless) pollEvents(g_run.input);
}

// Order matters: the driver may still trace a monkey line, queued screenshots are waited for, and
// the captures left are cancelled since no frame will complete them, all before the renderer goes.
int endRun() {
  g_run.running = false;
  int exitCode = g_run.exitCode;
  if (g_run.driver) g_run.driver->runEnds();
  finishScreenshots();
  logLibraryOutput();
  reportFrameStats();
  ScreenCapture::cancelAll();
  HttpClient::destroyInstance();
  Director::instance().end();
  g_renderer.reset();
  Audio::instance().shutdown();
  KeyValueStore::instance().close();
  logLibraryOutput();
  // Last: what the shutdown says (requests dropped, changes the store could not
  // keep) comes before it.
  TraceEvent("quit").integer("code", exitCode).emit();
  Trace::instance().close();
  // Looked at after close(), so a failure in the last writes counts too. A status other than 0 is
  // kept: a failed expect-scene still exits with 4.
  if (!Trace::instance().failure().empty()) {
    fprintf(gameStderr(), "cannot write the trace to %s: %s\n", printable(g_options.trace).c_str(),
            Trace::instance().failure().c_str());
    if (exitCode == 0) exitCode = 2;
  }
  g_run.driver.reset();
  return exitCode;
}

}  // namespace pv
