// Shared set-up for the engine core tests: a clean director, a running scene,
// frame stepping and a counter of live engine objects.
#pragma once
#include <gtest/gtest.h>

#include <jansson.h>

#include <map>
#include <string>
#include <vector>

#include "engine/core/action.h"
#include "engine/core/actions.h"
#include "engine/core/director.h"
#include "engine/core/event.h"
#include "engine/core/file_utils.h"
#include "engine/core/log.h"
#include "engine/core/node.h"
#include "engine/core/sprite.h"
#include "engine/core/texture.h"
#include "engine/core/trace.h"

namespace pvtest {

inline std::string coreFixtureDir() { return std::string(PV_SOURCE_DIR) + "/tests/core/fixtures"; }

class CoreTest : public ::testing::Test {
 protected:
  void SetUp() override {
    pv::setLogToStderr(false);
    pv::Director::instance().end();
    liveAtStart_ = pv::Ref::liveCount();
  }

  void TearDown() override {
    auto& d = pv::Director::instance();
    d.end();
    d.onSceneStarted = nullptr;
    d.onSceneEntered = nullptr;
    d.startAnimation();
    d.setFrameSize({1280, 720});
    d.setAnimationInterval(1.0 / 30);
    pv::Trace::instance().setObserver(nullptr, nullptr);
    pv::FileUtils::instance().reset();
    pv::TextureCache::instance().removeAllTextures();
    pv::TextureCache::instance().reloadPlaceholders();
    pv::setLogToStderr(true);
  }

  // A running scene with no transition.
  pv::Scene* runScene() {
    auto* s = pv::Scene::create();
    pv::Director::instance().runWithScene(s);
    return s;
  }

  // A plain node under the running scene, so its actions advance.
  pv::Node* runningNode(pv::Vec2 pos = {}) {
    pv::Scene* s = pv::Director::instance().getRunningScene();
    if (!s) s = runScene();
    auto* n = pv::Node::create();
    n->setPosition(pos);
    s->addChild(n);
    return n;
  }

  static void step(int frames = 1) {
    for (int i = 0; i < frames; ++i) pv::Director::instance().stepFrame();
  }

  size_t liveAtStart_ = 0;
};

// Collects the string fields of the trace events of one kind.
struct TraceRecorder {
  explicit TraceRecorder(std::string ev) : wanted(std::move(ev)) {
    pv::Trace::instance().setObserver(&TraceRecorder::observe, this);
  }
  ~TraceRecorder() { pv::Trace::instance().setObserver(nullptr, nullptr); }
  TraceRecorder(const TraceRecorder&) = delete;
  TraceRecorder& operator=(const TraceRecorder&) = delete;

  static void observe(const char* ev, json_t* obj, void* user) {
    auto* self = static_cast<TraceRecorder*>(user);
    if (!ev || self->wanted != ev) return;
    std::map<std::string, std::string> fields;
    const char* key;
    json_t* v;
    json_object_foreach(obj, key, v) {
      if (json_is_string(v)) fields[key] = json_string_value(v);
    }
    self->events.push_back(std::move(fields));
  }

  std::string wanted;
  std::vector<std::map<std::string, std::string>> events;
};

}  // namespace pvtest
