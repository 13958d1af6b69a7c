#include "frame/hint.h"

#include <algorithm>
#include <tuple>

#include "engine/core/action.h"
#include "engine/core/actions.h"
#include "engine/core/sprite.h"
#include "frame/level_frame.h"

namespace {

constexpr int kGestureTag = 0x41e7;
// Above the scene, its buttons and particles; below the black band and the popups.
constexpr int kHintZ = 8;
// The picture's fingertip: the middle of the finger's top (tools/drawings/menus.py draws it there).
constexpr pv::Vec2 kFingertip = {0.25f, 1.0f};

// Calls `fn` with each frame's time, for as long as its node lives.
class EveryFrame : public pv::Action {
 public:
  static EveryFrame* create(std::function<void(double)> fn) { return pv::create<EveryFrame>(std::move(fn)); }
  explicit EveryFrame(std::function<void(double)> fn) : fn_(std::move(fn)) {}
  double step(double dt) override {
    fn_(dt);
    return 0;
  }

 private:
  std::function<void(double)> fn_;
};

// A pointing hand of the art: what shows the player where to touch (not a bicycle's
// handlebar, nor the alarm clock's ringing hand "clockhandP", which points nowhere).
bool isHandName(const std::string& name) {
  auto starts = [&name](const char* p) { return name.rfind(p, 0) == 0; };
  return (starts("hand") && !starts("handle")) || starts("pointer") || starts("pointAt");
}

bool anyHandShown(const pv::Node* n, const pv::Node* mine) {
  if (n == mine || !n->isVisible() || n->getOpacity() == 0) return false;
  if (isHandName(n->getName())) return true;
  for (const pv::Node* c : n->getChildren())
    if (anyHandShown(c, mine)) return true;
  return false;
}


}  // namespace

TaskHint::~TaskHint() {
  if (pv::Sprite* hand = alive_.get()) hand->stopAllActions();
}

void TaskHint::attach(pv::Node* layer, View view) {
  layer_ = layer;
  view_ = std::move(view);
  tried_.assign(view_.rows ? view_.rows->size() : 0, false);
  if (view_.rows)
    for (const Task& t : *view_.rows)
      if (!t.keepsGate) crossed_.insert(t.gate);
  hand_ = pv::Sprite::create(kPicture);
  alive_ = hand_;
  hand_->setName(kName);
  hand_->setAnchorPoint(kFingertip);
  hand_->setVisible(false);
  layer_->addChild(hand_, kHintZ);
  hand_->runAction(EveryFrame::create([this](double dt) { tick(dt); }));
}

void TaskHint::touchBegan(pv::Vec2 world) {
  touching_ = true;
  missed_ = false;
  hide();
  if (!view_.rows || !view_.gates) return;
  // A tap on an open row is a try: the hint goes on to what has not been tried.
  for (size_t i = 0; i < view_.rows->size(); ++i) {
    const Task& t = (*view_.rows)[i];
    auto g = view_.gates->find(t.gate);
    if (t.kind != Task::Kind::Tap || !t.target || g == view_.gates->end() || !g->second) continue;
    if (!hits(t.target, world)) continue;
    tried_[i] = true;
    if (t.keepsGate) chosen_[t.gate] = true;
  }
}

void TaskHint::touchEnded() {
  touching_ = false;
  idle_ = 0;
  if (!view_.rows) return;
  for (const Task& t : *view_.rows)
    if (t.held) missed_ = true;  // the rows are about to run its miss or its lift
}

void TaskHint::leave() {
  left_ = true;
  hide();
}

void TaskHint::hide() {
  showing_ = false;
  cycle_ = 0;
  if (!hand_) return;
  hand_->stopActionByTag(kGestureTag);
  hand_->setVisible(false);
}

bool TaskHint::designHandUp() const {
  for (const pv::Node* c : layer_->getChildren())
    if (anyHandShown(c, hand_)) return true;
  return false;
}

pv::Vec2 TaskHint::centre(pv::Node* n, bool atHome) const {
  const pv::Size size = n->getContentSize();
  pv::Vec2 world = n->getNodeToWorldTransform().apply(pv::Rect(0, 0, size.width, size.height)).center();
  // An item on its way home after a miss: where it will be.
  if (pv::Node* parent = n->getParent(); atHome && parent && view_.home)
    world = world + parent->convertToWorldSpace(view_.home(n)) - parent->convertToWorldSpace(n->getPosition());
  return layer_->convertToNodeSpace(world);
}

bool TaskHint::find(Shown& out) {
  if (!view_.rows || !view_.gates) return false;
  const std::vector<Task>& rows = *view_.rows;
  // Gates as they are now: when each opened, and which panels had a choice since.
  for (const auto& [gate, open] : *view_.gates) {
    if (open) {
      openedAt_.try_emplace(gate, frame_);
    } else if (openedAt_.erase(gate)) {
      chosen_.erase(gate);
    }
  }
  int best = -1;
  std::tuple<long, int, int> bestKey;
  for (size_t i = 0; i < rows.size(); ++i) {
    const Task& t = rows[i];
    auto opened = openedAt_.find(t.gate);
    if (!t.target || opened == openedAt_.end()) continue;
    // 0: a panel's cross once a choice is made; 1: not tried yet; 2: tried.
    const bool panelDone = !t.keepsGate && chosen_.count(t.gate);
    const bool choiceDone = t.keepsGate && chosen_.count(t.gate) && crossed_.count(t.gate);
    const int rank = panelDone ? 0 : tried_[i] || choiceDone ? 2 : 1;
    std::tuple<long, int, int> key = {-opened->second, rank, static_cast<int>(i)};
    if (best < 0 || key < bestKey) {
      best = static_cast<int>(i);
      bestKey = key;
    }
  }
  if (best < 0) {
    // Nothing left to do in the scene but the photo (level 10's end card).
    pv::Node* photo = view_.capture;
    if (!photo || !photo->getParent() || !photo->isVisible()) return false;
    out = {-1, Task::Kind::Tap, photo, nullptr};
    return true;
  }
  if (std::get<1>(bestKey) == 2 && view_.nextButton) {
    out = {-1, Task::Kind::Tap, view_.nextButton, nullptr};
    return true;
  }
  const Task& t = rows[static_cast<size_t>(best)];
  out = {best, t.kind, t.target, t.kind == Task::Kind::Drag ? t.drag.place : t.kind == Task::Kind::Rub ? t.rub.dirt : nullptr};
  return true;
}

void TaskHint::tick(double dt) {
  ++frame_;
  Shown now;
  const bool found = !left_ && find(now);
  if (!found || touching_ || (view_.touchable && !view_.touchable()) || designHandUp()) {
    hide();
    idle_ = 0;
    haveShown_ = false;
    return;
  }
  if (!haveShown_ || !(now == shown_)) {
    // Another task: it waits its own time (unless the child just missed).
    hide();
    idle_ = 0;
    shown_ = now;
    haveShown_ = true;
  }
  if (showing_) {
    cycle_ += dt;
    if (cycle_ + 1e-9 >= kRepeat) show(shown_);
    return;
  }
  idle_ += dt;
  if (missed_ || idle_ + 1e-9 >= kIdle) show(shown_);
}

void TaskHint::show(const Shown& s) {
  // Just missed: a dragged item may still be sliding home.
  const bool atHome = missed_ && s.row >= 0 && s.kind != Task::Kind::Tap &&
                      follower((*view_.rows)[static_cast<size_t>(s.row)]) == s.from;
  missed_ = false;
  showing_ = true;
  cycle_ = 0;
  hand_->stopActionByTag(kGestureTag);
  const pv::Vec2 a = centre(s.from, atHome);
  hand_->setPosition(a);
  hand_->setScale(1.0f);
  hand_->setVisible(true);
  std::vector<pv::FiniteTimeAction*> steps;
  if (s.kind == Task::Kind::Tap || !s.to) {
    // Three presses: lift, press down a little smaller.
    for (int i = 0; i < 3; ++i) {
      steps.push_back(pv::Spawn::create({pv::MoveBy::create(0.2, {0, 16}), pv::ScaleTo::create(0.2, 1.0f)}));
      steps.push_back(pv::Spawn::create({pv::MoveBy::create(0.2, {0, -16}), pv::ScaleTo::create(0.2, 0.9f)}));
    }
    steps.push_back(pv::ScaleTo::create(0.1, 1.0f));
  } else {
    const pv::Vec2 b = centre(s.to, false);
    if (s.kind == Task::Kind::Drag) {
      // From the item to its place, twice.
      for (int i = 0; i < 2; ++i) {
        steps.push_back(pv::DelayTime::create(0.35));
        steps.push_back(pv::EaseSineInOut::create(pv::MoveTo::create(1.0, b)));
        steps.push_back(pv::DelayTime::create(0.4));
        steps.push_back(pv::CallFunc::create([this, a] { hand_->setPosition(a); }));
      }
    } else {
      // To the dirt, scrub over it, back to the tool.
      steps.push_back(pv::DelayTime::create(0.35));
      steps.push_back(pv::EaseSineInOut::create(pv::MoveTo::create(0.6, b)));
      for (int i = 0; i < 3; ++i) {
        steps.push_back(pv::MoveTo::create(0.18, b + pv::Vec2{-28, 6}));
        steps.push_back(pv::MoveTo::create(0.18, b + pv::Vec2{28, -6}));
      }
      steps.push_back(pv::MoveTo::create(0.18, b));
      steps.push_back(pv::DelayTime::create(0.3));
      steps.push_back(pv::CallFunc::create([this, a] { hand_->setPosition(a); }));
    }
  }
  pv::Action* gesture = hand_->runAction(pv::Sequence::create(steps));
  gesture->setTag(kGestureTag);
}
