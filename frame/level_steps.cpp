// The level frame's chains and its step vocabulary.
#include <algorithm>

#include "engine/core/actions.h"
#include "engine/core/log.h"
#include "engine/core/trace.h"
#include "engine/scene/particle.h"
#include "engine/scene/scene_reader.h"
#include "frame/level_frame.h"

// ------------------------------------------------------------------ chains

namespace {

std::vector<pv::FiniteTimeAction*> actionsOf(const std::vector<Step::Beat>& beats, size_t from) {
  std::vector<pv::FiniteTimeAction*> actions;
  for (size_t i = from; i < beats.size(); ++i) {
    if (beats[i].delay > 0) actions.push_back(pv::DelayTime::create(beats[i].delay));
    if (beats[i].fn) actions.push_back(pv::CallFunc::create(beats[i].fn));
  }
  return actions;
}

}  // namespace

pv::Action* LevelFrame::run(const Step& steps) {
  const auto& beats = steps.beats();
  size_t i = 0;
  for (; i < beats.size() && beats[i].delay <= 0; ++i)
    if (beats[i].fn) beats[i].fn();
  if (i == beats.size()) return nullptr;
  return runAction(pv::Sequence::create(actionsOf(beats, i)));
}

pv::FiniteTimeAction* LevelFrame::sequence(const Step& steps) {
  std::vector<pv::FiniteTimeAction*> actions = actionsOf(steps.beats(), 0);
  if (actions.empty()) return nullptr;
  return actions.size() == 1 ? actions[0] : pv::Sequence::create(actions);
}

pv::Action* LevelFrame::repeatForever(const Step& steps) {
  pv::FiniteTimeAction* once = sequence(steps);
  return once ? pv::RepeatForever::create(once) : nullptr;
}

Step LevelFrame::sound(const std::string& file, bool loop) {
  return call([this, file, loop] { playEffect(file, loop); });
}

Step LevelFrame::sound(const std::string& file, unsigned* id) {
  return call([this, file, id] { *id = playEffect(file, true); });
}

Step LevelFrame::stopEffects() {
  return call([this] { stopAllEffect(); });
}

Step LevelFrame::show(pv::Node* node) {
  return call([node] {
    if (node) node->setVisible(true);
  });
}

Step LevelFrame::hide(pv::Node* node) {
  return call([node] {
    if (node) node->setVisible(false);
  });
}

Step LevelFrame::stopActions(pv::Node* node) {
  return call([node] {
    if (node) node->stopAllActions();
  });
}

Step LevelFrame::shake(pv::Node* node, float x, float y, float seconds) {
  return call([this, node, x, y, seconds] {
    if (pv::Action* bob = shakeNode(node, x, y, seconds)) {
      bob->setTag(kBobTag);
      bobs_[node] = {x, y, seconds};
    }
  });
}

Step LevelFrame::shakeRandom(pv::Node* node, float x, float y, float seconds) {
  return call([this, node, x, y, seconds] { shakeNodeRandom(node, x, y, seconds); });
}

Step LevelFrame::pulse(pv::Node* node, float seconds, float scaleA, float scaleB) {
  return call([this, node, seconds, scaleA, scaleB] { scaleUpDown(node, seconds, scaleA, scaleB); });
}

Step LevelFrame::hint(pv::Node* hand, float x, float y, float seconds) { return {show(hand), shake(hand, x, y, seconds)}; }

Step LevelFrame::endHint(pv::Node* hand) {
  return {hide(hand), stopActions(hand), call([this, hand] {
            if (hand) hand->setPosition(home(hand));
          })};
}

Step LevelFrame::fade(pv::Node* node, float seconds, int opacity) {
  return call([node, seconds, opacity] {
    if (node) node->runAction(pv::FadeTo::create(seconds, static_cast<uint8_t>(std::clamp(opacity, 0, 255))));
  });
}

Step LevelFrame::opacity(pv::Node* node, int value) {
  return call([node, value] {
    if (node) node->setOpacity(static_cast<uint8_t>(std::clamp(value, 0, 255)));
  });
}

Step LevelFrame::moveTo(pv::Node* node, float seconds, pv::Vec2 to) {
  return call([node, seconds, to] {
    if (node) node->runAction(pv::MoveTo::create(seconds, to));
  });
}

Step LevelFrame::place(pv::Node* node, pv::Vec2 at) {
  return call([node, at] {
    if (node) node->setPosition(at);
  });
}

Step LevelFrame::moveBy(pv::Node* node, float seconds, pv::Vec2 by) {
  return call([node, seconds, by] {
    if (node) node->runAction(pv::MoveBy::create(seconds, by));
  });
}

Step LevelFrame::scaleTo(pv::Node* node, float seconds, float scale) {
  return call([node, seconds, scale] {
    if (node) node->runAction(pv::ScaleTo::create(seconds, scale));
  });
}

Step LevelFrame::rotateBy(pv::Node* node, float seconds, float degrees) {
  return call([node, seconds, degrees] {
    if (node) node->runAction(pv::RotateBy::create(seconds, degrees));
  });
}

Step LevelFrame::rotateTo(pv::Node* node, float seconds, float degrees) {
  return call([node, seconds, degrees] {
    if (node) node->runAction(pv::RotateTo::create(seconds, degrees));
  });
}

Step LevelFrame::spinIn(pv::Node* node) {
  return call([node] {
    if (!node) return;
    node->setVisible(true);
    node->runAction(pv::RotateBy::create(0.5, 360));
  });
}

Step LevelFrame::slideHome(pv::Node* node, float seconds, Step then) {
  return call([this, node, seconds, then] {
    if (!node) return;
    pv::FiniteTimeAction* move = pv::MoveTo::create(seconds, home(node));
    Step next = then;
    // A bob moves by steps from wherever it is: left running, it would go on
    // bobbing about the point where the slide caught it, off its home.
    auto bob = bobs_.find(node);
    if (bob != bobs_.end() && node->getActionByTag(kBobTag)) {
      node->stopActionByTag(kBobTag);
      next = {then, shake(node, bob->second.x, bob->second.y, bob->second.seconds)};
    }
    pv::FiniteTimeAction* after = sequence(next);
    node->stopActionByTag(kSlideHomeTag);
    pv::Action* slide = node->runAction(after ? pv::Sequence::create({move, after}) : move);
    slide->setTag(kSlideHomeTag);
  });
}

Step LevelFrame::texture(pv::Node* sprite, const std::string& file) {
  return call([this, sprite, file] { changeTexture(dynamic_cast<pv::Sprite*>(sprite), file); });
}

Step LevelFrame::burst() {
  return call([this] { burstParticle->resetSystem(); });
}

Step LevelFrame::completion() { return {sound("sounds/completion.mp3"), burst()}; }

Step LevelFrame::open(const std::string& gate) {
  namesGate(gate);
  return call([this, gate] {
    auto it = gates_.find(gate);
    if (it != gates_.end()) it->second = true;
  });
}

Step LevelFrame::close(const std::string& gate) {
  namesGate(gate);
  return call([this, gate] {
    auto it = gates_.find(gate);
    if (it != gates_.end()) it->second = false;
  });
}

Step LevelFrame::play(const std::string& anim, bool loop) { return play(sceneTimeline, anim, loop); }

Step LevelFrame::play(pv::Timeline* timeline, const std::string& anim, bool loop) {
  if (timeline) checkDeclared("animation", timeline->getFileName(), anim);
  pv::WeakRef<pv::Timeline> tl(timeline);
  return call([tl, anim, loop] {
    if (pv::Timeline* t = tl.get()) t->play(anim, loop);
  });
}

Step LevelFrame::pause(const std::string& mark) { return pause(sceneTimeline, mark); }

Step LevelFrame::pause(pv::Timeline* timeline, const std::string& mark) {
  if (timeline) checkDeclared("frame", timeline->getFileName(), mark);
  pv::WeakRef<pv::Timeline> tl(timeline);
  return call([tl, mark] {
    if (pv::Timeline* t = tl.get()) t->pauseAtMark(mark);
  });
}

Step LevelFrame::popup() {
  return call([this] { endWithPopup(); });
}

Step LevelFrame::bringOn(pv::Node* node, float seconds, pv::Vec2 by) {
  return {moveBy(node, seconds, by), call([this, node, by] {
            if (node) homes_[node] = home(node) + by;
          })};
}
