// A seeded stream of random input, aimed at whatever the running scene shows when
// each event comes: taps at random points and at named nodes, drags, rubs, touches
// left unfinished, bursts of the back key, trips to the background and back, and
// messages from the platform side, good and bad. The same seed gives the same
// stream against the same game, so a run that breaks can be played again.
#pragma once
#include <cstdint>
#include <random>
#include <string>

#include "engine/core/geometry.h"

namespace pv {

class Node;

struct MonkeyStep {
  enum Kind { Tap, Drag, Rub, Hold, BackKeys, Away, Bridge };
  Kind kind = Tap;
  Vec2 a, b;            // where the touch begins and where it goes
  int moves = 0;        // drag, rub and hold: move events
  double over = 0;      // seconds the moves take
  int keys = 0;         // back presses, in one go
  double away = 0;      // seconds in the background
  std::string name, json;  // bridge message
  double pause = 0;     // seconds before the next step
};

class Monkey {
 public:
  Monkey(uint64_t seed, int events) : seed_(seed), events_(events), rng_(seed), left_(events) {}
  bool done() const { return left_ <= 0; }
  int left() const { return left_; }
  int played() const { return events_ - left_; }
  uint64_t seed() const { return seed_; }
  // The next step, aimed at the nodes `scene` shows now.
  MonkeyStep next(Node* scene);

 private:
  double uniform(double lo, double hi) { return std::uniform_real_distribution<double>(lo, hi)(rng_); }
  int between(int lo, int hi) { return std::uniform_int_distribution<int>(lo, hi)(rng_); }
  Vec2 anywhere();
  // Half the time the centre of a shown, named node; else anywhere.
  Vec2 target(Node* scene);

  uint64_t seed_;
  int events_;
  std::mt19937_64 rng_;
  int left_;
};

}  // namespace pv
