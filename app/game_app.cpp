#include "app/game_app.h"

#include "keys/keys.h"
#include "app/level_table.h"
#include "bridge/desktop_platform.h"
#include "bridge/grown_up_check.h"
#include "bridge/platform_bridge.h"
#include "engine/core/director.h"
#include "engine/core/file_utils.h"
#include "engine/core/log.h"
#include "engine/core/sprite.h"
#include "engine/store/kv_store.h"
#include "menus/policy.h"

void GameApp::applicationDidFinishLaunching() {
  auto& director = pv::Director::instance();
  // The runner owns the window (or the headless target) and the GL context
  // settings; the 960 x 640 design area is stretched to fill the frame in x and
  // y independently, with no letterbox.
  director.setDisplayStats(false);
  director.setAnimationInterval(1.0 / 30);

  auto& files = pv::FileUtils::instance();
  for (const char* dir : {"Armatures", "misc", "scenes", "sounds", "starsPop", "promotion"}) files.addSearchPath(dir);

  installSceneLinks();
  PlatformBridge::instance().install();
  DesktopPlatform::instance().install(DesktopPlatform::settingsFromEnvironment());
  // No link leaves the game before a grown-up has passed the check.
  GrownUpCheck::install();

  int level = pv::runOptions().level;
  if (level != 0) {
    // A start at a level still begins the run in the launch state.
    pv::KeyValueStore::instance().setBoolForKey(keys::isAdLoaded, false);
    Policy::writeLaunchValues();
    if (SceneFactory factory = levelSceneFactory(static_cast<unsigned>(level))) {
      director.runWithScene(factory());
      return;
    }
    pv::log("no level %d; starting from the first scene", level);
  }

  pv::Scene* first = Policy::createScene();
  pv::KeyValueStore::instance().setBoolForKey(keys::isAdLoaded, false);
  director.runWithScene(first);
}

void GameApp::applicationDidEnterBackground() { pv::Director::instance().stopAnimation(); }

void GameApp::applicationWillEnterForeground() { pv::Director::instance().startAnimation(); }
