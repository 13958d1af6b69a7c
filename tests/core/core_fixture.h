// Shared set-up for the engine core tests: a clean director, a running scene,
// frame stepping and a counter of live engine objects.
#pragma once
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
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
#include "engine/core/renderer.h"
#include "engine/core/sprite.h"
#include "engine/core/texture.h"
#include "engine/core/trace.h"
#include "tests/support/trace_recorder.h"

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

// Remembers what was drawn: boxes by label, and full-screen fills.
class RecordingRenderer : public pv::Renderer {
 public:
  struct Item {
    std::string label;
    pv::AffineTransform world;
    uint8_t opacity;
  };
  void drawTexture(const pv::Texture&, const pv::Rect&, pv::Size, const pv::AffineTransform& world, uint8_t opacity,
                   pv::Color3B) override {
    items.push_back({"<texture>", world, opacity});
  }
  void drawBox(const std::string& label, pv::Size, const pv::AffineTransform& world, uint8_t opacity,
               pv::Color3B) override {
    items.push_back({label, world, opacity});
  }
  void fillRect(const pv::Rect&, const pv::AffineTransform&, pv::Color3B, uint8_t opacity) override {
    fills.push_back(opacity);
  }
  std::vector<std::string> labels() const {
    std::vector<std::string> out;
    for (const auto& i : items) out.push_back(i.label);
    return out;
  }
  std::vector<Item> items;
  std::vector<uint8_t> fills;
};

// A sprite drawn as a labelled box of the given size (no picture needed).
inline pv::Sprite* box(const std::string& name, pv::Size size = {10, 10}) {
  auto* s = pv::Sprite::create();
  s->setName(name);
  s->setContentSize(size);
  return s;
}

// The fixture asset root (with its pictures.json) and a scratch folder searched after it.
class AssetTest : public CoreTest {
 protected:
  void SetUp() override {
    CoreTest::SetUp();
    char tmpl[] = "/tmp/pv-core-test-XXXXXX";
    ASSERT_NE(mkdtemp(tmpl), nullptr);
    scratch_ = tmpl;
    auto& fu = pv::FileUtils::instance();
    fu.reset();
    fu.setAssetRoot(coreFixtureDir());
    fu.addSearchPath(scratch_);
    pv::TextureCache::instance().removeAllTextures();
    pv::TextureCache::instance().reloadPlaceholders();
  }
  void TearDown() override {
    CoreTest::TearDown();
    std::error_code ec;
    std::filesystem::remove_all(scratch_, ec);
  }
  std::string scratch_;
};

}  // namespace pvtest
