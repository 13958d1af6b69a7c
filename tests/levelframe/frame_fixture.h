// In-process set-up for the level frame and popup tests: the shipped asset pack,
// the launch values in an in-memory store, no promotion host, frame stepping, and
// a record of the trace.
#pragma once
#include <gtest/gtest.h>

#include <cxxabi.h>

#include <cstdlib>
#include <filesystem>
#include <functional>
#include <optional>
#include <string>
#include <typeinfo>
#include <vector>

#include "engine/core/director.h"
#include "engine/core/event.h"
#include "engine/core/file_utils.h"
#include "engine/core/log.h"
#include "engine/core/sprite.h"
#include "engine/core/texture.h"
#include "engine/core/trace.h"
#include "engine/net/http_client.h"
#include "engine/scene/asset_check.h"
#include "engine/store/kv_store.h"
#include "frame/level_frame.h"
#include "menus/level_up.h"
#include "menus/policy.h"
#include "promo/promotion.h"
#include "tests/support/frame_pump.h"
#include "tests/support/game_setup.h"
#include "tests/support/trace_recorder.h"

namespace frametest {

using Event = pvtest::TraceRecorder::Event;

class FrameTest : public ::testing::Test {
 protected:
  void SetUp() override {
    auto& files = pvtest::startOnShippedAssets();
    for (const std::string& p : pv::gameSearchPaths()) files.addSearchPath(p);
    writable_ = std::filesystem::temp_directory_path() /
                ("pv_frame_" + std::to_string(::getpid()) + "_" +
                 ::testing::UnitTest::GetInstance()->current_test_info()->name());
    std::filesystem::create_directories(writable_);
    files.setWritablePath(writable_.string());
    pv::TextureCache::instance().reloadPlaceholders();
    pv::KeyValueStore::instance().clearMemory();
    Policy::writeLaunchValues();
    Promotion::instance()->resetForTest();
    Promotion::instance()->setHost("");
    pv::seedRandom(1);
    trace_.emplace();
    t0_ = pv::Director::instance().gameTime();
  }

  void TearDown() override {
    auto& d = pv::Director::instance();
    d.end();
    pv::HttpClient::destroyInstance();
    trace_.reset();
    pv::FileUtils::instance().reset();
    pv::TextureCache::instance().reloadPlaceholders();
    std::error_code ec;
    std::filesystem::remove_all(writable_, ec);
  }

  static void step(int frames = 1) {
    auto& d = pv::Director::instance();
    for (int i = 0; i < frames; ++i) {
      d.advanceClock(d.getAnimationInterval());
      d.stepFrame();
    }
  }
  static void stepSeconds(double s) { step(static_cast<int>(s * 30 + 0.5)); }
  // Frames with real time between them, for answers from a local server.
  static bool pumpUntil(const std::function<bool()>& done, double seconds = 5) {
    return pvtest::pumpUntil(done, seconds, [] { step(); });
  }
  // Game time since the test began; trace events carry the same clock.
  double now() const { return pv::Director::instance().gameTime() - t0_; }

  // Began, a frame, ended; answers whether a listener claimed it.
  static bool tap(pv::Vec2 p) {
    auto& d = pv::EventDispatcher::instance();
    bool claimed = d.touchBegan(p);
    step();
    d.touchEnded(p);
    return claimed;
  }
  // Began, ten moves a frame apart evenly spaced towards `to`, ended a frame later.
  static void drag(pv::Vec2 from, pv::Vec2 to) {
    auto& d = pv::EventDispatcher::instance();
    d.touchBegan(from);
    for (int i = 1; i <= 10; ++i) {
      step();
      d.touchMoved(from + (to - from) * (i / 10.0f));
    }
    step();
    d.touchEnded(to);
  }
  // The centre of a node's box in world space.
  static pv::Vec2 centre(pv::Node* n) {
    pv::Rect box = n->getBoundingBox();
    pv::Vec2 c = box.center();
    return n->getParent() ? n->getParent()->convertToWorldSpace(c) : c;
  }
  // Steps until one of the level's gates is open, for at most `seconds`, and names it
  // ("nothing" when none opened); never may two be open at once.
  static std::string nextGate(const LevelFrame* level, double seconds = 9) {
    for (int f = 0; f < seconds * 30; ++f) {
      std::vector<std::string> open = level->openGates();
      EXPECT_LE(open.size(), 1u) << open.front() << " and " << open.back();
      if (!open.empty()) return open.front();
      step();
    }
    return "nothing";
  }
  // Whether the level-complete popup is up over the level.
  static bool showsPopup(const pv::Node* level) {
    for (pv::Node* child : level->getChildren())
      if (dynamic_cast<LevelUp*>(child)) return true;
    return false;
  }
  static void backKey() { pv::EventDispatcher::instance().keyReleased(pv::KeyCode::Back); }

  static std::string className(const pv::Node* n) {
    int status = 0;
    char* dem = abi::__cxa_demangle(typeid(*n).name(), nullptr, nullptr, &status);
    std::string name = status == 0 && dem ? dem : typeid(*n).name();
    std::free(dem);
    return name;
  }
  // The class of the running scene's main layer, as the trace names scenes.
  static std::string runningScene() {
    pv::Scene* s = pv::Director::instance().getRunningScene();
    if (!s || s->getChildren().empty()) return "";
    return className(s->getChildren().front());
  }

  std::vector<Event> of(const std::string& ev) const { return trace_->of(ev); }
  std::vector<Event> where(const std::string& ev, const std::string& key, const std::string& value) const {
    return trace_->where(ev, key, value);
  }
  void clearEvents() { trace_->events.clear(); }
  const std::vector<Event>& events() const { return trace_->events; }

  static pv::KeyValueStore& kv() { return pv::KeyValueStore::instance(); }

 private:
  std::filesystem::path writable_;
  std::optional<pvtest::TraceRecorder> trace_;  // from the end of SetUp to TearDown
  double t0_ = 0;
};

}  // namespace frametest
