// After a grab that does not do its task (a drag let go at once, a drag dropped
// away from its place, a rub lifted early), a level looks as it did before the
// grab: every item visible, sized, placed and pictured as it was, except what the
// rub has faded. Each level's playthrough is played up to each of its drags and
// rubs; the scene a few seconds after the gesture is held, node by node, against
// the scene of a run in which the player waited instead, at the same game time.
// A node that an animation replayed after the miss may stand where its track puts
// it, but is held to being shown, as opaque and as pictured as in the other run (a
// tool left hidden after an early lift is caught, whatever hint plays on it).
#include <gtest/gtest.h>

#include <jansson.h>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <map>
#include <memory>
#include <set>
#include <sstream>
#include <string>
#include <vector>

#include "app/level_table.h"
#include "engine/run/script.h"
#include "tests/support/game_run.h"
#include "tests/support/level_playthrough.h"
#include "tests/support/scene_nodes.h"
#include "tests/levelframe/tour_touches.h"

namespace {

// Long enough for a missed item to slide home and a lifted tool to settle; then the
// scene is taken every other frame for a while, so that an item bobbing to a hint in
// another phase is not told from one at rest in the same place.
constexpr double kSettle = 3.0;
constexpr int kSamples = 60;
constexpr double kSampleEvery = 2.0 / 30;

using pvtest::NodeState;
using pvtest::resolve;
using pvtest::statesOf;

using pvtest::point;
using pvtest::seconds;

// What a node showed over the samples: each value's range, or the values taken.
struct Span {
  std::string path;
  bool seen = false;  // visible with all its parents in some sample
  std::vector<bool> visible;
  std::vector<std::string> pictures;
  double lo[6], hi[6];  // x, y, sx, sy, rotation, opacity
};

std::vector<Span> spans(const pvtest::Trace& trace) {
  std::vector<Span> out;
  for (const pvtest::TraceLine* line : trace.all("nodes")) {
    std::vector<NodeState> nodes = statesOf(*line);
    if (out.empty()) out.resize(nodes.size());
    if (nodes.size() != out.size()) return {};  // nodes came or went: held apart below
    std::map<std::string, bool> shown;  // breadth first: parents come first
    for (size_t i = 0; i < nodes.size(); ++i) {
      const NodeState& n = nodes[i];
      Span& s = out[i];
      auto slash = n.path.rfind('/');
      auto parent = slash == std::string::npos ? shown.end() : shown.find(n.path.substr(0, slash));
      bool seen = n.visible && n.opacity > 0 && (parent == shown.end() || parent->second);
      shown.emplace(n.path, seen);
      s.seen = s.seen || seen;
      double v[6] = {n.x, n.y, n.sx, n.sy, n.rotation, static_cast<double>(n.opacity)};
      if (s.path.empty()) {
        s.path = n.path;
        for (int k = 0; k < 6; ++k) s.lo[k] = s.hi[k] = v[k];
      }
      for (int k = 0; k < 6; ++k) {
        s.lo[k] = std::min(s.lo[k], v[k]);
        s.hi[k] = std::max(s.hi[k], v[k]);
      }
      if (std::find(s.visible.begin(), s.visible.end(), n.visible) == s.visible.end()) s.visible.push_back(n.visible);
      if (std::find(s.pictures.begin(), s.pictures.end(), n.picture) == s.pictures.end())
        s.pictures.push_back(n.picture);
    }
  }
  return out;
}

// The names of the nodes an animation of a scene file moves (the tracks with a key
// within its frames): what the level plays after a miss (a hint that shows the way
// again) moves them on purpose.
std::set<std::string> animatedBy(const std::string& file, const std::string& name) {
  std::set<std::string> out;
  json_error_t err;
  json_t* doc = json_load_file((std::string(PV_SOURCE_DIR) + "/assets/scenes/" + file).c_str(), 0, &err);
  json_t* timeline = json_object_get(doc, "timeline");
  double start = -1, end = -1;
  size_t i;
  json_t* v;
  json_array_foreach(json_object_get(timeline, "animations"), i, v) {
    if (name == json_string_value(json_object_get(v, "name"))) {
      start = json_number_value(json_object_get(v, "start"));
      end = json_number_value(json_object_get(v, "end"));
    }
  }
  json_array_foreach(json_object_get(timeline, "tracks"), i, v) {
    size_t j;
    json_t* key;
    json_array_foreach(json_object_get(v, "keys"), j, key) {
      double f = json_number_value(json_object_get(key, "frame"));
      if (f >= start && f <= end) out.insert(json_string_value(json_object_get(v, "node")));
    }
  }
  json_decref(doc);
  return out;
}

// Animations played in one run after `from` that the other did not play then.
std::set<std::string> playedOnlyIn(const pvtest::Trace& run, const pvtest::Trace& other, double from) {
  auto played = [from](const pvtest::Trace& t) {
    std::multiset<std::pair<std::string, std::string>> out;
    for (const pvtest::TraceLine* a : t.all("anim"))
      if (a->t >= from - 1e-6) out.insert({a->str("timeline"), a->str("name")});
    return out;
  };
  auto mine = played(run), theirs = played(other);
  std::set<std::string> nodes;
  for (const auto& a : mine)
    if (theirs.count(a) < mine.count(a))
      for (const std::string& n : animatedBy(a.first, a.second)) nodes.insert(n);
  return nodes;
}

// Whether `path` is a node a track names (a path of names read from its end, as in
// scripts) or lies under one.
bool underAny(const std::string& path, const std::set<std::string>& tracked) {
  const std::string full = path + "/";
  for (const std::string& t : tracked)
    for (size_t at = full.find("/" + t + "/"); at != std::string::npos; at = full.find("/" + t + "/", at + 1))
      return true;
  return false;
}

// What the scene after the gesture shows that the scene after waiting never did.
std::vector<std::string> differences(const pvtest::Trace& waitedRun, const pvtest::Trace& grabbedRun, bool rubbed,
                                     double gestureAt) {
  const std::set<std::string> replayed = playedOnlyIn(grabbedRun, waitedRun, gestureAt);
  std::vector<Span> waited = spans(waitedRun), grabbed = spans(grabbedRun);
  if (waited.empty() || waited.size() != grabbed.size())
    return {"the scene has " + std::to_string(grabbed.size()) + " nodes instead of " + std::to_string(waited.size())};
  static const char* const kWhat[] = {"x", "y", "scale x", "scale y", "rotation", "opacity"};
  static const double kSlack[] = {1, 1, 0.01, 0.01, 0.5, 1};
  // An item bobbing to its hint may bob another way after a miss (as the design asks):
  // where it stands is the middle of its bob, within a bob of where it stood.
  constexpr double kBob = 10;
  std::vector<std::string> out;
  for (size_t i = 0; i < waited.size(); ++i) {
    const Span& a = waited[i];
    const Span& b = grabbed[i];
    std::ostringstream d;
    if (a.path != b.path) d << " is " << b.path;
    // What nobody sees may be anywhere.
    if (!a.seen && !b.seen) continue;
    // The frame's hint shows at once after a miss, by design, and only later to one who waited.
    if (a.path.size() >= 9 && a.path.compare(a.path.size() - 9, 9, "/handHint") == 0) continue;
    // What an animation replays after the miss may stand, grow and turn as its track
    // says; shown or hidden, faded and pictured it must be as it was.
    const bool moves = underAny(a.path, replayed);
    // A pointing hand the miss replays shows the way again (level 7's packet), where
    // the one who waited saw it go at the end of its travel.
    if (moves && pvtest::isHintHand(a.path)) continue;
    for (bool v : b.visible)
      if (std::find(a.visible.begin(), a.visible.end(), v) == a.visible.end()) d << (v ? " shown" : " hidden");
    for (const std::string& p : b.pictures)
      if (std::find(a.pictures.begin(), a.pictures.end(), p) == a.pictures.end()) d << " shows " << p;
    // A rub fades (or builds up) what it works on, and that stays.
    for (int k = moves ? 5 : 0; k < (rubbed ? 5 : 6); ++k) {
      const double mid = (b.lo[k] + b.hi[k]) / 2;
      const bool off = k < 2 ? mid < a.lo[k] - kBob || mid > a.hi[k] + kBob
                             : b.lo[k] < a.lo[k] - kSlack[k] || b.hi[k] > a.hi[k] + kSlack[k];
      if (off) d << " " << kWhat[k] << " " << b.lo[k] << ".." << b.hi[k] << " not " << a.lo[k] << ".." << a.hi[k];
    }
    if (!d.str().empty()) out.push_back(a.path + d.str());
  }
  return out;
}

using Gesture = pvtest::TourTouch;

class LeftAsFound : public ::testing::TestWithParam<int> {
 protected:
  void SetUp() override {
    tour_ = std::make_unique<pvtest::LevelTour>(GetParam());
    lines_ = tour_->lines;
    touches_ = tour_->touches;
    for (const Gesture& g : touches_)
      if (g.cmd.op != pv::ScriptOp::Tap) gestures_.push_back(g);
  }

  std::string before(const Gesture& g) const { return tour_->before(g); }

  // The playthrough with the scene taken just before each of `at`, in the same frame.
  std::string probing(const std::vector<Gesture>& at) const {
    std::string probe;
    size_t next = 0;
    for (int l = 1; l <= static_cast<int>(lines_.size()); ++l) {
      const std::string& line = lines_[l - 1];
      if (next < at.size() && at[next].cmd.line == l) {
        const Gesture& g = at[next++];
        probe += g.timing + "nodes\n" + line.substr(line.find(g.cmd.name)) + "\n";
      } else {
        probe += line + "\n";
      }
    }
    return probe;
  }

  pvtest::RunResult run(const std::string& script) {
    pvtest::TempDir data;
    return pvtest::runGame(script + "quit\n", {"--level", std::to_string(GetParam()), "--seed", "7"}, data.path());
  }

  std::unique_ptr<pvtest::LevelTour> tour_;
  std::vector<std::string> lines_;
  std::vector<Gesture> touches_;   // every tap, drag and rub
  std::vector<Gesture> gestures_;  // the drags and rubs
};

TEST_P(LeftAsFound, AfterAGrabThatDoesNotDoItsTask) {
  if (gestures_.empty()) GTEST_SKIP() << "no drags or rubs in this level";
  // One run with the scene taken just before each drag and rub, same frame.
  const std::string probe = probing(gestures_);
  pvtest::RunResult probed = run(probe);
  ASSERT_EQ(probed.status, 0) << probed.stderrText;
  std::vector<const pvtest::TraceLine*> scenes = probed.trace.all("nodes");
  ASSERT_EQ(scenes.size(), gestures_.size());

  for (size_t k = 0; k < gestures_.size(); ++k) {
    const Gesture& g = gestures_[k];
    std::vector<NodeState> found = statesOf(*scenes[k]);
    const NodeState* from = g.cmd.p1.isPath ? resolve(found, g.cmd.p1.path) : nullptr;
    const NodeState* to = g.cmd.p2.isPath ? resolve(found, g.cmd.p2.path) : nullptr;
    double ax = from ? from->cx : g.cmd.p1.xy.x, ay = from ? from->cy : g.cmd.p1.xy.y;
    double bx = to ? to->cx : g.cmd.p2.xy.x, by = to ? to->cy : g.cmd.p2.xy.y;
    // Away from the place: back past where the item was taken.
    double dx = ax - bx, dy = ay - by, len = std::max(1.0, std::hypot(dx, dy));
    double wx = std::clamp(ax + dx / len * 90, 20.0, 940.0), wy = std::clamp(ay + dy / len * 90, 20.0, 620.0);

    std::string at = "at " + seconds(scenes[k]->t + kSettle) + " nodes\n";
    for (int i = 1; i < kSamples; ++i) at += "after " + seconds(kSampleEvery) + " nodes\n";
    pvtest::RunResult waited = run(before(g) + at);
    ASSERT_EQ(waited.status, 0) << waited.stderrText;
    ASSERT_EQ(waited.trace.all("nodes").size(), static_cast<size_t>(kSamples));

    struct Miss {
      const char* what;
      std::string gesture;
    };
    std::vector<Miss> misses = {{"let go at once", "tap " + point(ax, ay)}};
    if (g.cmd.op == pv::ScriptOp::Drag)
      misses.push_back({"dropped away from its place", "drag " + point(ax, ay) + " " + point(wx, wy)});
    else
      misses.push_back({"lifted early", "rub " + point(ax, ay) + " " + point(bx, by) + " moves 4"});
    for (const Miss& m : misses) {
      pvtest::RunResult grabbed = run(before(g) + g.timing + m.gesture + "\n" + at);
      ASSERT_EQ(grabbed.status, 0) << grabbed.stderrText;
      ASSERT_EQ(grabbed.trace.all("nodes").size(), static_cast<size_t>(kSamples));
      std::vector<std::string> d =
          differences(waited.trace, grabbed.trace, g.cmd.op == pv::ScriptOp::Rub, scenes[k]->t);
      std::string all;
      for (const std::string& s : d) all += "\n  " + s;
      EXPECT_TRUE(d.empty()) << "level " << GetParam() << ", line " << g.cmd.line << " (" << g.cmd.text << "), "
                             << m.what << ":" << all;
    }
  }
}

// The hint hands shown in one scene taken.
std::vector<std::string> handsShown(const pvtest::TraceLine& scene) {
  std::vector<NodeState> nodes = statesOf(scene);
  std::vector<std::string> hands;
  for (const NodeState* h : pvtest::handsShown(nodes)) hands.push_back(h->path);
  return hands;
}

// A hint hand goes when its task is done: whenever the player is to touch, at most
// the hand of that touch is up, and none once the level is played through.
TEST_P(LeftAsFound, NoHintHandIsLeftUpAfterItsTask) {
  pvtest::RunResult probed = run(probing(touches_) + "after " + seconds(kSettle) + " nodes\n");
  ASSERT_EQ(probed.status, 0) << probed.stderrText;
  std::vector<const pvtest::TraceLine*> scenes = probed.trace.all("nodes");
  ASSERT_EQ(scenes.size(), touches_.size() + 1);
  for (size_t k = 0; k < scenes.size(); ++k) {
    std::vector<std::string> hands = handsShown(*scenes[k]);
    std::string all;
    for (const std::string& h : hands) all += "\n  " + h;
    const bool end = k == touches_.size();
    EXPECT_LE(hands.size(), end ? 0u : 1u)
        << "level " << GetParam() << (end ? std::string(", played through") : ", line " + std::to_string(touches_[k].cmd.line) + " (" + touches_[k].cmd.text + ")")
        << ":" << all;
  }
}

INSTANTIATE_TEST_SUITE_P(EveryLevel, LeftAsFound, ::testing::Range(1, static_cast<int>(levelCount()) + 1),
                         [](const ::testing::TestParamInfo<int>& info) { return "Level" + std::to_string(info.param); });

}  // namespace
