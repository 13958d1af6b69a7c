// Shared set-up for the scene tests: the fixture pack as asset root, a clean
// director, and the trace events seen during a test.
#pragma once
#include <gtest/gtest.h>
#include <jansson.h>

#include <string>
#include <vector>

#include "engine/core/director.h"
#include "engine/core/file_utils.h"
#include "engine/core/log.h"
#include "engine/core/renderer.h"
#include "engine/core/sprite.h"
#include "engine/core/texture.h"
#include "engine/core/trace.h"
#include "engine/scene/asset_check.h"
#include "engine/scene/scene_reader.h"

namespace scenetest {

// One recorded trace event. The line is kept as text rather than as a json_t, so it outlives the
// object that the trace passed in, and each str() call parses it afresh.
struct Seen {
  std::string ev;
  std::string json;  // the whole line, compact
  // Gives integers in decimal and booleans as "true" or "false", so {"frame":990} yields "990". An
  // absent key, another JSON type or an unparsable line all yield "".
  std::string str(const char* key) const {
    json_t* o = json_loads(json.c_str(), 0, nullptr);
    json_t* v = o ? json_object_get(o, key) : nullptr;
    std::string s = v && json_is_string(v) ? json_string_value(v) : "";
    if (v && json_is_integer(v)) s = std::to_string(json_integer_value(v));
    if (v && json_is_boolean(v)) s = json_is_true(v) ? "true" : "false";
    // Frees the object that v points into, so the text has to be copied into s before this.
    json_decref(o);
    return s;
  }
};

class SceneTest : public ::testing::Test {
 protected:
  void SetUp() override {
    pv::setLogToStderr(false);
    pv::Director::instance().end();
    useAssetRoot(std::string(PV_SOURCE_DIR) + "/tests/scene/fixtures");
    // The observer is a plain function with a user pointer, hence the captureless lambda and
    // `this`. TearDown must detach it before the fixture is destroyed.
    pv::Trace::instance().setObserver(
        [](const char* ev, json_t* obj, void* self) {
          char* text = json_dumps(obj, JSON_COMPACT | JSON_SORT_KEYS);
          // json_dumps returns a malloc'd string, or null on failure, which is stored as an empty
          // line.
          static_cast<SceneTest*>(self)->events.push_back({ev ? ev : "", text ? text : ""});
          free(text);
        },
        this);
  }

  void TearDown() override {
    pv::Director::instance().end();
    pv::Trace::instance().setObserver(nullptr, nullptr);
    pv::FileUtils::instance().reset();
    pv::TextureCache::instance().removeAllTextures();
    pv::TextureCache::instance().reloadPlaceholders();
    pv::setLogToStderr(true);
  }

  // May be called again in mid-test to switch packs. Emptying the texture cache makes a name
  // loaded under the earlier root be looked up again under the new one.
  void useAssetRoot(const std::string& dir) {
    auto& fu = pv::FileUtils::instance();
    fu.reset();
    fu.setAssetRoot(dir);
    for (const auto& p : pv::gameSearchPaths()) fu.addSearchPath(p);
    pv::TextureCache::instance().removeAllTextures();
    pv::TextureCache::instance().reloadPlaceholders();
  }

  // Events of one kind, in order.
  std::vector<Seen> of(const std::string& ev) const {
    std::vector<Seen> out;
    for (const auto& e : events)
      if (e.ev == ev) out.push_back(e);
    return out;
  }
  // `missing` events as "kind:name".
  std::vector<std::string> missing() const {
    std::vector<std::string> out;
    for (const auto& e : of("missing")) out.push_back(e.str("kind") + ":" + e.str("name"));
    return out;
  }
  // Log lines that mention `text`.
  int logsMentioning(const std::string& text) const {
    // Counts events, not occurrences: a line holding the text twice adds one.
    int n = 0;
    for (const auto& e : of("log"))
      if (e.str("text").find(text) != std::string::npos) ++n;
    return n;
  }

  // `root` under a running scene, so its actions advance with stepFrame.
  pv::Scene* runWith(pv::Node* root) {
    auto* s = pv::Scene::create();
    s->addChild(root);
    pv::Director::instance().runWithScene(s);
    return s;
  }

  // Grows through the whole test, set-up included. Tests clear it just before the step whose
  // events they want to check alone.
  std::vector<Seen> events;
};

// Records what nodes draw.
struct RecordingRenderer : pv::Renderer {
  struct Fill {
    pv::Rect rect;
    pv::AffineTransform world;
    pv::Color3B color;
    uint8_t opacity;
  };
  std::vector<Fill> fills;
  std::vector<std::string> boxes;
  // Textured draws are only counted, while boxes keep their label and fills keep all their
  // arguments.
  int textures = 0;
  void drawTexture(const pv::Texture&, const pv::Rect&, pv::Size, const pv::AffineTransform&, uint8_t,
                   pv::Color3B) override {
    ++textures;
  }
  void drawBox(const std::string& label, pv::Size, const pv::AffineTransform&, uint8_t, pv::Color3B) override {
    boxes.push_back(label);
  }
  void fillRect(const pv::Rect& r, const pv::AffineTransform& world, pv::Color3B color, uint8_t opacity) override {
    fills.push_back({r, world, color, opacity});
  }
};

}  // namespace scenetest
