// Shared set-up for the application-frame tests: a clean director with a
// running scene, the project's asset pack, an in-memory store, the bridge with
// a recording platform side, and a recorder of every trace event.
#pragma once
#include <gtest/gtest.h>
#include <jansson.h>

#include <string>
#include <vector>

#include "bridge/desktop_platform.h"
#include "bridge/platform_bridge.h"
#include "engine/core/director.h"
#include "engine/core/event.h"
#include "engine/core/file_utils.h"
#include "engine/core/log.h"
#include "engine/core/sprite.h"
#include "engine/core/texture.h"
#include "engine/core/trace.h"
#include "engine/run/runner.h"
#include "engine/store/kv_store.h"
#include "tests/support/game_setup.h"

namespace frametest {

// Every trace event while it lives, as JSON objects.
class Events {
 public:
  // The trace is given this object's address, so the recorder must stay where it is while it is
  // registered.
  Events() { pv::Trace::instance().setObserver(&Events::observe, this); }
  ~Events() {
    // Unregistered first, so that no event can arrive while the stored objects are being released.
    pv::Trace::instance().setObserver(nullptr, nullptr);
    clear();
  }
  // A copy would hold the same JSON pointers and release them a second time, and the trace would
  // not know its address.
  Events(const Events&) = delete;
  Events& operator=(const Events&) = delete;

  void clear() {
    for (json_t* e : all_) json_decref(e);
    all_.clear();
  }
  // The pointers are borrowed: they are valid until clear() or the end of the recorder, and
  // callers must not release them.
  std::vector<json_t*> of(const std::string& ev) const {
    std::vector<json_t*> out;
    for (json_t* e : all_)
      if (ev == json_string_value(json_object_get(e, "ev"))) out.push_back(e);
    return out;
  }
  // Names of the bridge messages sent, in order.
  std::vector<std::string> sent() const {
    std::vector<std::string> out;
    for (json_t* e : of("bridge_out")) out.push_back(json_string_value(json_object_get(e, "name")));
    return out;
  }
  std::vector<std::string> logs() const {
    std::vector<std::string> out;
    for (json_t* e : of("log")) out.push_back(json_string_value(json_object_get(e, "text")));
    return out;
  }
  bool logged(const std::string& text) const {
    for (const auto& l : logs())
      if (l == text) return true;
    return false;
  }
  // "key=value" of every kv write, in order.
  std::vector<std::string> writes() const {
    std::vector<std::string> out;
    for (json_t* e : of("kv")) {
      // JSON_ENCODE_ANY lets a bare value such as true or 64 be encoded; the returned string is
      // freed below.
      char* v = json_dumps(json_object_get(e, "value"), JSON_ENCODE_ANY);
      out.push_back(std::string(json_string_value(json_object_get(e, "key"))) + "=" + v);
      free(v);
    }
    return out;
  }
  size_t count() const { return all_.size(); }

 private:
  static void observe(const char*, json_t* obj, void* user) {
    // A deep copy gives the recorder its own object, independent of what the trace does with the
    // original; clear() drops that reference.
    static_cast<Events*>(user)->all_.push_back(json_deep_copy(obj));
  }
  std::vector<json_t*> all_;
};

// Director, texture cache, store and bridge are shared by the whole process, so they are reset
// before and after each test. A derived fixture calls this SetUp before its own set-up and this
// TearDown after its own clean-up. Time moves just when a test calls step().
class FrameTest : public ::testing::Test {
 protected:
  void SetUp() override {
    pvtest::startOnShippedAssets();
    auto& d = pv::Director::instance();
    d.setFrameSize({1280, 720});
    d.setAnimationInterval(1.0 / 30);
    d.startAnimation();
    pv::TextureCache::instance().removeAllTextures();
    pv::TextureCache::instance().reloadPlaceholders();
    auto& kv = pv::KeyValueStore::instance();
    // Closed before it is cleared, so the tests work on memory alone and start without any keys.
    kv.close();
    kv.clearMemory();
    auto& bridge = PlatformBridge::instance();
    bridge.removeAllCallbacks();
    bridge.install();
    // Captures this fixture, so TearDown has to replace it before the fixture is destroyed.
    bridge.setPlatformSide([this](const std::string& encoded) { platformGot.push_back(encoded); });
    scene = pv::Scene::create();
    d.runWithScene(scene);
  }

  void TearDown() override {
    auto& d = pv::Director::instance();
    // The scene ends first; the callbacks and the platform side go next, since both may point into
    // this fixture or its nodes. `scene` must not be used afterwards.
    d.end();
    PlatformBridge::instance().removeAllCallbacks();
    PlatformBridge::instance().setPlatformSide({});
    pv::setBridgeReceiver({});
    pv::KeyValueStore::instance().clearMemory();
    pv::FileUtils::instance().reset();
    pv::TextureCache::instance().removeAllTextures();
    pv::TextureCache::instance().reloadPlaceholders();
    pv::setLogToStderr(true);
  }

  static void step(int frames = 1) {
    for (int i = 0; i < frames; ++i) {
      // The clock is moved by one interval before the frame runs, so each frame sees exactly 1/30
      // s whatever the real time, and events fall on predictable frames.
      pv::Director::instance().advanceClock(pv::Director::instance().getAnimationInterval());
      pv::Director::instance().stepFrame();
    }
  }
  // Frames for `seconds` of game time.
  static int frames(double seconds) { return static_cast<int>(seconds * 30 + 0.5); }

  // A node of `T` added to the running scene.
  template <class T>
  T* add(T* node) {
    scene->addChild(node);
    return node;
  }

  pv::KeyValueStore& kv() { return pv::KeyValueStore::instance(); }

  pv::Scene* scene = nullptr;
  std::vector<std::string> platformGot;
};

}  // namespace frametest
