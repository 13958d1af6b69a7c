// The step vocabulary: what a chain says (docs/levels.md), as free functions that
// every screen uses, levels, menus, popups and the photo scene alike. Steps that
// need to know more than their node take a small context: where chains run, whose
// sound settings play, which timeline `play("anim")` means, where nodes go home.
// A null node is skipped by every step.
#pragma once
#include <functional>
#include <map>
#include <string>

#include "engine/core/geometry.h"
#include "frame/chain.h"

namespace pv {
class Action;
class FiniteTimeAction;
class Node;
class ParticleSystem;
class Timeline;
}  // namespace pv

class Music;

// Where nodes belong, for the steps that send them back: the home a node was
// looked up at (or brought on to), and the bob a hint gave it.
struct NodeHomes {
  struct Bob {
    float x, y, seconds;
  };
  std::map<pv::Node*, pv::Vec2> homes;
  std::map<pv::Node*, Bob> bobs;
  // The recorded home, else where the node stands now.
  pv::Vec2 home(pv::Node* node) const;
};

// The tags of the actions the steps run: a slide home (grabbing the item again stops
// it) and a hint's bob.
inline constexpr int kSlideHomeTag = 0x1e71;
inline constexpr int kBobTag = 0x1e72;

struct StepContext {
  pv::Node* host = nullptr;             // chains run on it: stopping its actions (a leave) stops them
  Music* music = nullptr;               // sound(), stopEffects(): the screen's sound settings
  pv::Timeline* timeline = nullptr;     // play("anim"), pause("mark") name its animations
  NodeHomes* homes = nullptr;           // slideHome, bringOn, endHint, shake; null: where it stands, no bob kept
  pv::ParticleSystem* burst = nullptr;  // burst(), completion()
};

// Running steps: those before the first wait at once, the rest as one action on the host.
pv::Action* run(const StepContext& c, const Step& steps);
// The steps as one action, to run on a node; null when there are none.
pv::FiniteTimeAction* sequence(const Step& steps);
pv::Action* repeatForever(const Step& steps);

inline Step wait(double seconds) { return Step::wait(seconds); }
inline Step call(std::function<void()> fn) { return Step::call(std::move(fn)); }

Step show(pv::Node* node);
Step hide(pv::Node* node);
Step stopActions(pv::Node* node);
Step fade(pv::Node* node, float seconds, int opacity);
Step opacity(pv::Node* node, int value);
// Puts the node at `at` (in its parent's space) at once.
Step place(pv::Node* node, pv::Vec2 at);
Step moveTo(pv::Node* node, float seconds, pv::Vec2 to);
Step moveBy(pv::Node* node, float seconds, pv::Vec2 by);
Step scaleTo(pv::Node* node, float seconds, float scale);
Step rotateBy(pv::Node* node, float seconds, float degrees);
Step rotateTo(pv::Node* node, float seconds, float degrees);
// Show the node and turn it once around in 0.5 s (an item put down).
Step spinIn(pv::Node* node);
Step shakeRandom(pv::Node* node, float x, float y, float seconds);
Step pulse(pv::Node* node, float seconds, float scaleA, float scaleB);
Step texture(pv::Node* sprite, const std::string& file);
Step play(pv::Timeline* timeline, const std::string& anim, bool loop = false);
Step pause(pv::Timeline* timeline, const std::string& mark);

Step sound(const StepContext& c, const std::string& file, bool loop = false);
// A looping effect whose id is kept in `id` (to stop it alone later).
Step sound(const StepContext& c, const std::string& file, unsigned* id);
Step stopEffects(const StepContext& c);
// The hint bob; with homes, a slide home starts it again from there.
Step shake(const StepContext& c, pv::Node* node, float x = 0, float y = 7, float seconds = 0.25f);
// Show a pointing hand and bob it.
Step hint(const StepContext& c, pv::Node* hand, float x = 7, float y = 0, float seconds = 0.25f);
// Hide the hand, stop its bob and put it back home, so that the next hint bobs from
// there and not on top of this one.
Step endHint(const StepContext& c, pv::Node* hand);
// Back home in `seconds`; then `then`, on the node, so that grabbing it again cancels both.
Step slideHome(const StepContext& c, pv::Node* node, float seconds = 0.5f, Step then = {});
// moveBy, and its home moves with it (where a missed drag slides it).
Step bringOn(const StepContext& c, pv::Node* node, float seconds, pv::Vec2 by);
Step play(const StepContext& c, const std::string& anim, bool loop = false);
Step pause(const StepContext& c, const std::string& mark);
Step burst(const StepContext& c);
// "sounds/completion.mp3" and the burst.
Step completion(const StepContext& c);
