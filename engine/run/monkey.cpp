/*
 * Draws a stream of random input steps from one seeded generator. next() rolls the kind of step
 * and fills in its fields, taking points from target(), which picks a centre found by
 * namedTargets() or falls back to anywhere(). Every draw moves the generator on, so adding,
 * dropping or reordering draws changes the rest of a seed's stream.
 */
#include "engine/run/monkey.h"

#include <algorithm>
#include <vector>

#include "engine/core/director.h"
#include "engine/core/node.h"

namespace pv {

namespace {

// Centres of the named, shown nodes of a scene with something to touch, in design space.
std::vector<Vec2> namedTargets(Node* scene) {
  std::vector<Vec2> out;
  if (!scene) return out;
  // Breadth-first walk, indexed because push_back may move the storage. A hidden node is never
  // queued, so its whole subtree is left out.
  std::vector<Node*> queue{scene};
  for (size_t i = 0; i < queue.size(); ++i) {
    Node* n = queue[i];
    for (Node* c : n->getChildren())
      if (c->isVisible()) queue.push_back(c);
    Size s = n->getContentSize();
    // "yes" quits the game from its exit popup: aimed at, it would end most streams early.
    if (n == scene || n->getName().empty() || n->getName() == "yes" || s.width <= 0 || s.height <= 0) continue;
    Vec2 c = n->convertToWorldSpace({s.width / 2, s.height / 2});
    if (c.x >= 0 && c.x <= kDesignWidth && c.y >= 0 && c.y <= kDesignHeight) out.push_back(c);
  }
  return out;
}

// What the platform side may say, sensible or not.
struct Message {
  const char* name;
  const char* json;
};
constexpr Message kMessages[] = {
    {"onCloseReturn", ""},
    {"returnFromBanner", R"({"bundleid": "64"})"},
    {"returnFromBanner", R"({"bundleid": "99999"})"},
    {"returnFromBanner", R"({"bundleid": "-3"})"},
    {"returnFromBanner", R"({"bundleid": [1, 2]})"},
    {"noSuchMessage", R"({"a": 1})"},
    {"onCloseReturn", R"({"extra": "\u0000\u009b"})"},
};

}  // namespace

Vec2 Monkey::anywhere() {
  return {static_cast<float>(uniform(0, kDesignWidth)), static_cast<float>(uniform(0, kDesignHeight))};
}

Vec2 Monkey::target(Node* scene) {
  if (between(0, 1) == 0) {
    std::vector<Vec2> named = namedTargets(scene);
    if (!named.empty()) return named[static_cast<size_t>(between(0, static_cast<int>(named.size()) - 1))];
  }
  return anywhere();
}

MonkeyStep Monkey::next(Node* scene) {
  --left_;
  MonkeyStep s;
  const int roll = between(0, 99);
  // The point and the pause are drawn for every kind, even those that have no touch.
  s.a = target(scene);
  s.pause = uniform(0, 0.6);
  // The bounds are cumulative: of 100 rolls, 45 are taps, 20 drags, 8 rubs, 7 holds, 8 back keys,
  // 5 trips away and 7 bridge messages.
  if (roll < 45) {
    s.kind = MonkeyStep::Tap;
  } else if (roll < 65) {
    s.kind = MonkeyStep::Drag;
    s.b = target(scene);
    s.moves = between(1, 20);
    s.over = uniform(0.05, 1.0);
  } else if (roll < 73) {
    s.kind = MonkeyStep::Rub;
    s.b = target(scene);
    s.moves = between(5, 60);
    // Thirty moves a second, so 60 moves take 2 seconds.
    s.over = s.moves / 30.0;
  } else if (roll < 80) {
    s.kind = MonkeyStep::Hold;
    s.b = anywhere();
    s.moves = between(0, 5);
    s.over = uniform(0.05, 0.5);
  } else if (roll < 88) {
    s.kind = MonkeyStep::BackKeys;
    s.keys = between(1, 4);
  } else if (roll < 93) {
    s.kind = MonkeyStep::Away;
    s.away = uniform(0.1, 3.0);
  } else {
    s.kind = MonkeyStep::Bridge;
    const Message& m = kMessages[between(0, static_cast<int>(std::size(kMessages)) - 1)];
    s.name = m.name;
    s.json = m.json;
  }
  return s;
}

}  // namespace pv
