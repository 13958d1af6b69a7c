// In-process set-up for the menu screens: the level-frame fixture (shipped asset
// pack, launch values, no promotion host, frame stepping, the trace) plus ways to
// run a screen as the first scene and to touch its nodes.
#pragma once
#include <gtest/gtest.h>

#include <string>

#include "engine/core/director.h"
#include "engine/core/event.h"
#include "engine/run/script.h"
#include "menus/main_menu.h"
#include "menus/selection.h"
#include "promo/main_ad.h"
#include "tests/levelframe/frame_fixture.h"

namespace menutest {

class MenuTest : public frametest::FrameTest {
 protected:
  void TearDown() override {
    pv::Director::instance().onSceneStarted = nullptr;
    FrameTest::TearDown();
  }

  // Runs a fresh scene of the screen as the first scene: entered at once.
  template <class T>
  T* run(pv::Scene* (*make)()) {
    pv::Director::instance().end();  // a test may run several screens, each afresh
    pv::Scene* scene = make();
    // The runner traces scene switches; here the director's hook records them.
    switches.clear();
    pv::Director::instance().onSceneStarted = [this](pv::Scene* s) {
      switches.push_back({now(), s->getChildren().empty() ? "" : className(s->getChildren().front())});
    };
    pv::Director::instance().runWithScene(scene);
    start_ = now();
    step();
    return dynamic_cast<T*>(scene->getChildren().empty() ? nullptr : scene->getChildren().front());
  }
  MainMenu* runMenu() { return run<MainMenu>(&MainMenu::createScene); }
  GamePlaySceneSelection* runSelection() { return run<GamePlaySceneSelection>(&GamePlaySceneSelection::createScene); }

  // Game time since the screen was run.
  double since() const { return now() - start_; }
  void stepTo(double sinceStart) {
    while (since() + 1e-6 < sinceStart) step();
  }

  // The centre of a node's box in world space, by script path.
  static pv::Vec2 at(const std::string& path) {
    pv::Vec2 p;
    pv::ScriptPoint sp;
    sp.isPath = true;
    sp.path = path;
    EXPECT_TRUE(pv::resolveScriptPoint(sp, pv::Director::instance().getRunningScene(), &p)) << path;
    return p;
  }
  static bool tapAt(const std::string& path) { return tap(at(path)); }
  static pv::Node* node(const std::string& path) {
    return pv::resolveNodePath(pv::Director::instance().getRunningScene(), path);
  }

  // Plays of one animation of one timeline file so far.
  size_t plays(const std::string& timeline, const std::string& name) const {
    size_t n = 0;
    for (const auto& e : where("anim", "timeline", timeline))
      if (e["name"] == name) ++n;
    return n;
  }
  size_t effects(const std::string& file) const { return where("effect", "file", file).size(); }
  std::vector<std::string> urls() const {
    std::vector<std::string> out;
    for (const auto& e : of("url")) out.push_back(e["url"]);
    return out;
  }
  bool gate() { return kv().getBoolForKey("touchState", true); }

  struct Switch {
    double t;
    std::string name;
  };
  // Scenes that became the running one, the first included.
  std::vector<Switch> switches;
  double start_ = 0;
};

}  // namespace menutest
