/*
 * Turns chain steps into closures that touch their node, music or timeline when their beat runs,
 * not when the step is built. run() plays the leading beats at once and gives the host the rest as
 * one action; sequence() gives the whole chain as an action for a node. A step that starts an
 * action, such as fade or moveTo, is over at once, so a chain that must outlast it needs its own
 * wait. Homes and bobs kept in NodeHomes tie shake, bringOn, endHint and slideHome together.
 */
#include "frame/steps.h"

#include <algorithm>

#include "engine/core/actions.h"
#include "engine/core/sprite.h"
#include "engine/scene/particle.h"
#include "engine/scene/scene_reader.h"
#include "frame/animations.h"
#include "frame/music.h"

namespace {

// A beat gives up to two actions, its delay and then its call: beats (0, f) and (1.33, g) become
// call f, delay 1.33, call g.
std::vector<pv::FiniteTimeAction*> actionsOf(const std::vector<Step::Beat>& beats, size_t from) {
  std::vector<pv::FiniteTimeAction*> actions;
  for (size_t i = from; i < beats.size(); ++i) {
    if (beats[i].delay > 0) actions.push_back(pv::DelayTime::create(beats[i].delay));
    if (beats[i].fn) actions.push_back(pv::CallFunc::create(beats[i].fn));
  }
  return actions;
}

// A step on one node, skipped without it.
Step onNode(pv::Node* node, std::function<void(pv::Node*)> fn) {
  return call([node, fn = std::move(fn)] {
    if (node) fn(node);
  });
}

// Clamped before the cast, which would otherwise wrap: 300 gives 255 here, not 44.
uint8_t byte(int v) { return static_cast<uint8_t>(std::clamp(v, 0, 255)); }

}  // namespace

// The fallback is not recorded, so a node without a home gives a new answer whenever it has moved.
pv::Vec2 NodeHomes::home(pv::Node* node) const {
  auto it = homes.find(node);
  return it != homes.end() ? it->second : node->getPosition();
}

// ------------------------------------------------------------------ running

pv::Action* run(const StepContext& c, const Step& steps) {
  const auto& beats = steps.beats();
  size_t i = 0;
  // With delays 0, 0, 1.33, 0 the first two beats run inside this call; the last goes into the
  // sequence, since it must follow the wait.
  for (; i < beats.size() && beats[i].delay <= 0; ++i)
    if (beats[i].fn) beats[i].fn();
  // Null means nothing is left to stop: either no beat waits, or there is no host and the waiting
  // beats do not run.
  if (i == beats.size() || !c.host) return nullptr;
  return c.host->runAction(pv::Sequence::create(actionsOf(beats, i)));
}

pv::FiniteTimeAction* sequence(const Step& steps) {
  std::vector<pv::FiniteTimeAction*> actions = actionsOf(steps.beats(), 0);
  if (actions.empty()) return nullptr;
  return actions.size() == 1 ? actions[0] : pv::Sequence::create(actions);
}

pv::Action* repeatForever(const Step& steps) {
  pv::FiniteTimeAction* once = sequence(steps);
  return once ? pv::RepeatForever::create(once) : nullptr;
}

// ------------------------------------------------------------------ on a node

Step show(pv::Node* node) {
  return onNode(node, [](pv::Node* n) { n->setVisible(true); });
}

Step hide(pv::Node* node) {
  return onNode(node, [](pv::Node* n) { n->setVisible(false); });
}

Step stopActions(pv::Node* node) {
  return onNode(node, [](pv::Node* n) { n->stopAllActions(); });
}

Step fade(pv::Node* node, float seconds, int opacity) {
  return onNode(node, [seconds, opacity](pv::Node* n) { n->runAction(pv::FadeTo::create(seconds, byte(opacity))); });
}

Step opacity(pv::Node* node, int value) {
  return onNode(node, [value](pv::Node* n) { n->setOpacity(byte(value)); });
}

Step place(pv::Node* node, pv::Vec2 at) {
  return onNode(node, [at](pv::Node* n) { n->setPosition(at); });
}

Step moveTo(pv::Node* node, float seconds, pv::Vec2 to) {
  return onNode(node, [seconds, to](pv::Node* n) { n->runAction(pv::MoveTo::create(seconds, to)); });
}

Step moveBy(pv::Node* node, float seconds, pv::Vec2 by) {
  return onNode(node, [seconds, by](pv::Node* n) { n->runAction(pv::MoveBy::create(seconds, by)); });
}

Step scaleTo(pv::Node* node, float seconds, float scale) {
  return onNode(node, [seconds, scale](pv::Node* n) { n->runAction(pv::ScaleTo::create(seconds, scale)); });
}

Step rotateBy(pv::Node* node, float seconds, float degrees) {
  return onNode(node, [seconds, degrees](pv::Node* n) { n->runAction(pv::RotateBy::create(seconds, degrees)); });
}

Step rotateTo(pv::Node* node, float seconds, float degrees) {
  return onNode(node, [seconds, degrees](pv::Node* n) { n->runAction(pv::RotateTo::create(seconds, degrees)); });
}

Step spinIn(pv::Node* node) {
  return onNode(node, [](pv::Node* n) {
    n->setVisible(true);
    n->runAction(pv::RotateBy::create(0.5, 360));
  });
}

Step shakeRandom(pv::Node* node, float x, float y, float seconds) {
  return call([node, x, y, seconds] { Animations::shakeNodeRandom(node, x, y, seconds); });
}

Step pulse(pv::Node* node, float seconds, float scaleA, float scaleB) {
  return call([node, seconds, scaleA, scaleB] { Animations::scaleUpDown(node, seconds, scaleA, scaleB); });
}

Step texture(pv::Node* sprite, const std::string& file) {
  return call([sprite, file] { Animations::changeTexture(dynamic_cast<pv::Sprite*>(sprite), file); });
}

Step play(pv::Timeline* timeline, const std::string& anim, bool loop) {
  // Held weakly because the beat may run after the timeline is gone; it then does nothing.
  pv::WeakRef<pv::Timeline> tl(timeline);
  return call([tl, anim, loop] {
    if (pv::Timeline* t = tl.get()) t->play(anim, loop);
  });
}

Step pause(pv::Timeline* timeline, const std::string& mark) {
  pv::WeakRef<pv::Timeline> tl(timeline);
  return call([tl, mark] {
    if (pv::Timeline* t = tl.get()) t->pauseAtMark(mark);
  });
}

// ------------------------------------------------------------------ with a context

Step sound(const StepContext& c, const std::string& file, bool loop) {
  return call([m = c.music, file, loop] {
    if (m) m->playEffect(file, loop);
  });
}

// The id is written when the beat runs, so the pointer must still be valid then; without music the
// old value stays.
Step sound(const StepContext& c, const std::string& file, unsigned* id) {
  return call([m = c.music, file, id] {
    if (m) *id = m->playEffect(file, true);
  });
}

Step stopEffects(const StepContext& c) {
  return call([m = c.music] {
    if (m) m->stopAllEffect();
  });
}

Step shake(const StepContext& c, pv::Node* node, float x, float y, float seconds) {
  return call([homes = c.homes, node, x, y, seconds] {
    if (pv::Action* bob = Animations::shakeNode(node, x, y, seconds)) {
      // The tag lets slideHome find a running bob, and the stored figures let it start the same
      // one again.
      bob->setTag(kBobTag);
      if (homes) homes->bobs[node] = {x, y, seconds};
    }
  });
}

Step hint(const StepContext& c, pv::Node* hand, float x, float y, float seconds) {
  return {show(hand), shake(c, hand, x, y, seconds)};
}

Step endHint(const StepContext& c, pv::Node* hand) {
  // The bob must stop before the hand is placed, or it would carry the hand off its home again.
  // This stops every action on the hand, not the bob alone.
  return {hide(hand), stopActions(hand), call([homes = c.homes, hand] {
            if (hand && homes) hand->setPosition(homes->home(hand));
          })};
}

Step slideHome(const StepContext& c, pv::Node* node, float seconds, Step then) {
  return call([c, node, seconds, then] {
    if (!node) return;
    // Home is looked up when the slide starts, so a bringOn that ran after this step was built
    // counts.
    pv::FiniteTimeAction* move = pv::MoveTo::create(seconds, c.homes ? c.homes->home(node) : node->getPosition());
    Step next = then;
    // A bob moves by steps from wherever it is: left running, it would go on
    // bobbing about the point where the slide caught it, off its home.
    if (c.homes) {
      auto bob = c.homes->bobs.find(node);
      // The record outlives the bob, so the tag is tested too: a bob that was stopped on purpose
      // is not started again.
      if (bob != c.homes->bobs.end() && node->getActionByTag(kBobTag)) {
        node->stopActionByTag(kBobTag);
        // The bob comes after the caller's chain, including its waits, and so starts once the node
        // has reached home.
        next = {then, shake(c, node, bob->second.x, bob->second.y, bob->second.seconds)};
      }
    }
    pv::FiniteTimeAction* after = sequence(next);
    // An earlier slide still under way is replaced, so that two moves never pull at the node
    // together.
    node->stopActionByTag(kSlideHomeTag);
    pv::Action* slide = node->runAction(after ? pv::Sequence::create({move, after}) : move);
    slide->setTag(kSlideHomeTag);
  });
}

// The home shifts as soon as the beat runs, while the move takes its seconds: home (100, 50) with
// by (0, -30) is (100, 20) from then on, so a slide home begun midway heads for the new place.
Step bringOn(const StepContext& c, pv::Node* node, float seconds, pv::Vec2 by) {
  return {moveBy(node, seconds, by), call([homes = c.homes, node, by] {
            if (node && homes) homes->homes[node] = homes->home(node) + by;
          })};
}

Step play(const StepContext& c, const std::string& anim, bool loop) { return play(c.timeline, anim, loop); }

Step pause(const StepContext& c, const std::string& mark) { return pause(c.timeline, mark); }

Step burst(const StepContext& c) {
  // The burst is taken from the context as the step is built; changing the context later does not
  // reach steps already made.
  return call([p = c.burst] {
    if (p) p->resetSystem();
  });
}

Step completion(const StepContext& c) { return {sound(c, "sounds/completion.mp3"), burst(c)}; }
