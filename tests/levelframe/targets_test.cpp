// Targets for small fingers: each level is played in process by its own tour, and
// just before each of its touches every open row is held to the sizes a finger of
// four needs: the hit boxes of what a touch must hit (a tap's target, a drag's item,
// a rub's tool) and of a drag's place are at least 60 x 60 design px, and no two
// open targets' hit boxes overlap, so a touch between them is never the wrong one's.
#include <gtest/gtest.h>

#include <algorithm>
#include <set>
#include <sstream>
#include <string>
#include <vector>

#include "app/level_table.h"
#include "engine/run/script.h"
#include "frame/level_frame.h"
#include "tests/levelframe/frame_fixture.h"
#include "tests/levelframe/tour_touches.h"

namespace {

constexpr float kFinger = 60;  // design px, whatever the frame grows boxes to

std::string box(const pv::Rect& r) {
  std::ostringstream o;
  o << r.size.width << " x " << r.size.height << " at " << r.getMidX() << ", " << r.getMidY();
  return o.str();
}

class Targets : public frametest::FrameTest, public ::testing::WithParamInterface<int> {
 protected:
  // The tour's commands run as the script runner runs them: at their times, each
  // gesture's moves on its frames.
  void play(const pv::ScriptCommand& c) {
    const double dt = pv::Director::instance().getAnimationInterval();
    pv::Vec2 a, b;
    auto& events = pv::EventDispatcher::instance();
    auto at = [this](double t) {
      while (now() + 1e-6 < t) step();
    };
    const double start = now();
    if (!point(c.p1, &a)) return;
    if (c.op == pv::ScriptOp::Tap) {
      events.touchBegan(a);
      at(start + dt);
      events.touchEnded(a);
    } else if (c.op == pv::ScriptOp::Drag) {
      if (!point(c.p2, &b)) return;
      events.touchBegan(a);
      const int n = std::max(1, c.steps);
      const double over = std::max(c.over, dt);
      for (int i = 1; i <= n; ++i) {
        at(start + over * i / n);
        events.touchMoved(a + (b - a) * (static_cast<float>(i) / n));
      }
      at(start + pv::gestureLength(c, dt));
      events.touchEnded(b);
    } else if (c.op == pv::ScriptOp::Rub) {
      if (!point(c.p2, &b)) return;
      events.touchBegan(a);
      const int n = std::max(0, c.moves);
      const double stepT = (c.hasOver ? c.over : dt * (n + 1)) / (n + 1);
      at(start + stepT);
      events.touchMoved(b);
      for (int i = 0; i < n; ++i) {
        const float off = i % 2 == 0 ? 4.0f : -4.0f;
        at(start + stepT * (i + 2));
        events.touchMoved({b.x + off, b.y + off / 2});
      }
      at(start + pv::gestureLength(c, dt));
      events.touchEnded(b);
    }
  }

  static bool point(const pv::ScriptPoint& p, pv::Vec2* out) {
    *out = p.xy;
    return !p.isPath || pv::resolveScriptPoint(p, pv::Director::instance().getRunningScene(), out);
  }

  static LevelFrame* levelOf(pv::Scene* scene) {
    for (pv::Node* c : scene->getChildren())
      if (auto* l = dynamic_cast<LevelFrame*>(c)) return l;
    return nullptr;
  }

  // What is wrong with the open rows now.
  static std::vector<std::string> faults(const LevelFrame& level) {
    struct Target {
      pv::Node* node;
      std::string what;
    };
    std::vector<Target> touched;
    std::vector<std::string> out;
    std::set<pv::Node*> seen;
    for (const Task* t : level.openRows()) {
      if (!t->target) continue;
      std::vector<Target> sized = {{t->target, t->gate + " " + t->target->getName()}};
      if (t->kind == Task::Kind::Drag && t->drag.place)
        sized.push_back({t->drag.place, t->gate + " place " + t->drag.place->getName()});
      for (const Target& s : sized) {
        const pv::Rect r = worldHitBox(s.node);
        if (r.size.width + 0.5f < kFinger || r.size.height + 0.5f < kFinger) out.push_back(s.what + ": " + box(r));
      }
      if (seen.insert(t->target).second) touched.push_back(sized.front());
    }
    for (size_t i = 0; i < touched.size(); ++i)
      for (size_t j = i + 1; j < touched.size(); ++j) {
        const pv::Rect a = worldHitBox(touched[i].node), b = worldHitBox(touched[j].node);
        const bool overlap = a.getMinX() < b.getMaxX() && b.getMinX() < a.getMaxX() && a.getMinY() < b.getMaxY() &&
                             b.getMinY() < a.getMaxY();
        if (overlap) out.push_back(touched[i].what + " (" + box(a) + ") overlaps " + touched[j].what + " (" + box(b) + ")");
      }
    return out;
  }
};

TEST_P(Targets, EveryOpenTargetIsBigEnoughAndApartFromTheOthers) {
  const pvtest::LevelTour tour(GetParam());
  pv::ScriptParseResult parsed = pv::parseScript(tour.script, "tour");
  ASSERT_TRUE(parsed.ok());
  pv::Scene* scene = levelSceneFactory(static_cast<unsigned>(GetParam()))();
  pv::Director::instance().runWithScene(scene);
  LevelFrame* level = levelOf(scene);
  ASSERT_NE(level, nullptr);
  double lastRan = 0;
  std::set<std::string> reported;
  for (const pv::ScriptCommand& c : parsed.commands) {
    const double due = c.timing == pv::ScriptTiming::At ? c.time : c.timing == pv::ScriptTiming::After ? lastRan + c.time : lastRan;
    while (now() + 1e-6 < due) step();
    const bool touch = c.op == pv::ScriptOp::Tap || c.op == pv::ScriptOp::Drag || c.op == pv::ScriptOp::Rub;
    if (touch && pv::Director::instance().getRunningScene() == scene) {
      for (const std::string& f : faults(*level))
        if (reported.insert(f.substr(0, f.find(':'))).second) ADD_FAILURE() << "level " << GetParam() << ", line " << c.line << ": " << f;
      play(c);
    }
    lastRan = now();
  }
}

INSTANTIATE_TEST_SUITE_P(EveryLevel, Targets, ::testing::Range(1, static_cast<int>(levelCount()) + 1),
                         [](const ::testing::TestParamInfo<int>& info) { return "Level" + std::to_string(info.param); });

}  // namespace
