/*
 * Changes node properties over time: leaf actions record start values in startWithTarget() and
 * compute the value for a fraction t in update(), while containers turn their own t into a local
 * one for their children. Children of Sequence, Spawn, Repeat and the eases get update() and not
 * step(), so their own elapsed_ does not advance; RepeatForever steps its child instead. A
 * call-back can stop the running tree, which clears target_, so these four containers hold a
 * reference to themselves and test target_ after running a child.
 */
#include "engine/core/actions.h"

#include <algorithm>
#include <cmath>

#include "engine/core/node.h"
#include "engine/core/widgets.h"

namespace pv {

// Moves add to the position, so two moves on one node combine.
void MoveBy::startWithTarget(Node* t) {
  ActionInterval::startWithTarget(t);
  start_ = previous_ = t->getPosition();
}
void MoveBy::update(double t) {
  if (!target_) return;
  Vec2 cur = target_->getPosition();
  // Anything that moved the node since the last update shifts the start. With delta 100, halfway
  // at 50 and pushed to 60, the start becomes 10 and the end 110.
  start_ += cur - previous_;
  Vec2 p = start_ + delta_ * static_cast<float>(t);
  target_->setPosition(p);
  previous_ = p;
}
void MoveTo::startWithTarget(Node* t) {
  MoveBy::startWithTarget(t);
  delta_ = to_ - t->getPosition();
}

void ScaleTo::startWithTarget(Node* t) {
  ActionInterval::startWithTarget(t);
  startX_ = t->getScaleX();
  startY_ = t->getScaleY();
  deltaX_ = endX_ - startX_;
  deltaY_ = endY_ - startY_;
}
void ScaleTo::update(double t) {
  if (target_) target_->setScale(startX_ + deltaX_ * static_cast<float>(t), startY_ + deltaY_ * static_cast<float>(t));
}
void ScaleBy::startWithTarget(Node* t) {
  ScaleTo::startWithTarget(t);
  // The base class set deltas for an absolute end; these replace them. Scale 2 by 1.5 gives a
  // delta of 1 and ends at 3.
  deltaX_ = startX_ * byX_ - startX_;
  deltaY_ = startY_ * byY_ - startY_;
}

void RotateTo::startWithTarget(Node* t) {
  ActionInterval::startWithTarget(t);
  start_ = t->getRotation();
  // The short way round.
  float diff = std::fmod(end_ - start_, 360.0f);
  // fmod leaves a value between -360 and 360: from 350 to 10 it is -340, which becomes +20, so the
  // node ends at 370.
  if (diff > 180) diff -= 360;
  if (diff < -180) diff += 360;
  delta_ = diff;
}
void RotateTo::update(double t) {
  if (target_) target_->setRotation(start_ + delta_ * static_cast<float>(t));
}
void RotateBy::startWithTarget(Node* t) {
  ActionInterval::startWithTarget(t);
  start_ = t->getRotation();
  delta_ = by_;
}

void FadeTo::startWithTarget(Node* t) {
  ActionInterval::startWithTarget(t);
  from_ = t->getOpacity();
}
void FadeTo::update(double t) {
  // The difference is taken as int and may be negative; 255 to 0 at half time is 127.5, rounded to
  // 128.
  if (target_) target_->setOpacity(static_cast<uint8_t>(std::lround(from_ + (to_ - from_) * t)));
}

void ProgressTo::startWithTarget(Node* t) {
  ActionInterval::startWithTarget(t);
  auto* p = dynamic_cast<ProgressTimer*>(t);
  from_ = p ? p->getPercentage() : 0;
}
void ProgressTo::update(double t) {
  if (auto* p = dynamic_cast<ProgressTimer*>(target_)) p->setPercentage(from_ + (to_ - from_) * static_cast<float>(t));
}

void CallFunc::update(double) {
  if (fn_) fn_();
}

// --- Sequence ---------------------------------------------------------------

static double totalDuration(const std::vector<FiniteTimeAction*>& v) {
  double d = 0;
  for (auto* a : v) d += a->getDuration();
  return d;
}

// Stores running end times: durations 1, 0 and 2 give ends 1, 1 and 3.
Sequence::Sequence(const std::vector<FiniteTimeAction*>& actions) : ActionInterval(totalDuration(actions)) {
  double end = 0;
  for (auto* a : actions) {
    if (!a) continue;
    a->retain();
    actions_.push_back(a);
    end += a->getDuration();
    ends_.push_back(end);
  }
}

Sequence::~Sequence() {
  for (auto* a : actions_) a->release();
}

// No child is started here. A child starts when its turn comes, so a MoveTo reads the position
// left by the steps before it.
void Sequence::startWithTarget(Node* t) {
  ActionInterval::startWithTarget(t);
  next_ = 0;
  started_ = false;
}

void Sequence::update(double t) {
  // Absolute time into the sequence: each step starts exactly at the previous end.
  bool atEnd = t >= 1.0;
  // At the end the time tests below are bypassed, so rounding cannot leave the last step
  // unfinished.
  double now = t * duration_;
  RefPtr<Sequence> keep(this);  // a call-back may stop us
  while (next_ < actions_.size() && target_) {
    FiniteTimeAction* a = actions_[next_];
    double start = next_ == 0 ? 0 : ends_[next_ - 1];
    if (!started_) {
      if (!atEnd && now + kTimeEpsilon < start) break;
      a->startWithTarget(target_);
      started_ = true;
    }
    // One update may run through several steps: with ends 1, 1 and 3, time 1 finishes the first
    // two and gives the third a fraction of 0.
    if (!atEnd && now + kTimeEpsilon < ends_[next_]) {
      double d = a->getDuration();
      a->update(d > 0 ? (now - start) / d : 1.0);
      break;
    }
    a->update(1.0);
    if (!target_) return;  // stopped from inside the step
    a->stop();
    ++next_;
    started_ = false;
  }
}

void Sequence::stop() {
  // Only the step in progress needs stopping; finished ones were stopped in update() and later
  // ones have not started.
  if (started_ && next_ < actions_.size()) actions_[next_]->stop();
  started_ = false;
  ActionInterval::stop();
}

// --- Spawn ------------------------------------------------------------------

static double longest(const std::vector<FiniteTimeAction*>& v) {
  double d = 0;
  for (auto* a : v) d = std::max(d, a->getDuration());
  return d;
}

Spawn::Spawn(const std::vector<FiniteTimeAction*>& actions) : ActionInterval(longest(actions)) {
  for (auto* a : actions) {
    if (!a) continue;
    a->retain();
    actions_.push_back(a);
  }
}
Spawn::~Spawn() {
  for (auto* a : actions_) a->release();
}
void Spawn::startWithTarget(Node* t) {
  ActionInterval::startWithTarget(t);
  finished_.assign(actions_.size(), false);
  for (auto* a : actions_) a->startWithTarget(t);
}
void Spawn::update(double t) {
  RefPtr<Spawn> keep(this);
  double now = t * duration_;
  for (size_t i = 0; i < actions_.size() && target_; ++i) {
    if (finished_[i]) continue;
    double d = actions_[i]->getDuration();
    // With lengths 1 and 2, t 0.75 means time 1.5: the first child gets 1 and is finished, the
    // second gets 0.75. Zero-length children finish in the first update.
    double local = (t >= 1.0 || d <= 0) ? 1.0 : std::min(1.0, now / d);
    actions_[i]->update(local);
    if (local >= 1.0 && target_) {
      finished_[i] = true;
      actions_[i]->stop();
    }
  }
}
void Spawn::stop() {
  for (size_t i = 0; i < actions_.size(); ++i)
    if (i < finished_.size() && !finished_[i]) actions_[i]->stop();
  ActionInterval::stop();
}

// --- Repeat -----------------------------------------------------------------

Repeat::Repeat(FiniteTimeAction* a, unsigned times) : ActionInterval(a->getDuration() * times), inner_(a), times_(times) {
  inner_->retain();
}
Repeat::~Repeat() { inner_->release(); }
void Repeat::startWithTarget(Node* t) {
  ActionInterval::startWithTarget(t);
  done_count_ = 0;
  inner_->startWithTarget(t);
}
void Repeat::update(double t) {
  RefPtr<Repeat> keep(this);
  // Position counted in rounds: t 0.5 of 5 rounds is 2.5, so two rounds are completed and the
  // third gets 0.5.
  double pos = t >= 1.0 ? times_ : t * times_;
  while (done_count_ < times_ && pos + kTimeEpsilon >= done_count_ + 1.0) {
    inner_->update(1.0);
    if (!target_) return;
    inner_->stop();
    ++done_count_;
    if (done_count_ < times_) inner_->startWithTarget(target_);
  }
  // The tolerance can complete a round slightly early, which would make the difference negative.
  if (done_count_ < times_) inner_->update(std::max(0.0, pos - done_count_));
}
void Repeat::stop() {
  if (done_count_ < times_) inner_->stop();
  ActionInterval::stop();
}

RepeatForever::RepeatForever(FiniteTimeAction* a) : inner_(a) { inner_->retain(); }
RepeatForever::~RepeatForever() { inner_->release(); }
void RepeatForever::startWithTarget(Node* t) {
  Action::startWithTarget(t);
  inner_->startWithTarget(t);
}
double RepeatForever::step(double dt) {
  RefPtr<RepeatForever> keep(this);
  double left = dt;
  // Bounded so very short rounds cannot spin forever.
  for (int guard = 0; guard < 1000 && target_; ++guard) {
    // The unused time of a finished round goes into the next, so rounds do not drift.
    left = inner_->step(left);
    if (!target_ || !inner_->isDone()) break;
    inner_->stop();
    inner_->startWithTarget(target_);
    // A round that takes no time runs once a frame.
    if (inner_->getDuration() <= kTimeEpsilon) break;
    if (left <= kTimeEpsilon && inner_->getDuration() > 0) {
      // Start the next round now, so leading call-backs fire in this frame.
      inner_->step(0);
      break;
    }
  }
  return 0;
}
void RepeatForever::stop() {
  inner_->stop();
  Action::stop();
}

// --- Eases ------------------------------------------------------------------

EaseAction::EaseAction(FiniteTimeAction* inner) : ActionInterval(inner->getDuration()), inner_(inner) {
  inner_->retain();
}
EaseAction::~EaseAction() { inner_->release(); }
void EaseAction::startWithTarget(Node* t) {
  ActionInterval::startWithTarget(t);
  inner_->startWithTarget(t);
}
// The last update is exactly 1 whatever the curve returns, so an inner Sequence or Spawn runs to
// its end.
void EaseAction::update(double t) { inner_->update(t >= 1.0 ? 1.0 : ease(t)); }
void EaseAction::stop() {
  inner_->stop();
  ActionInterval::stop();
}

namespace ease {
double exponentialInOut(double t) {
  // The formulas below miss the ends by about 0.0005, so 0 and 1 are returned outright.
  if (t <= 0 || t >= 1) return t <= 0 ? 0 : 1;
  t *= 2;
  if (t < 1) return 0.5 * std::pow(2.0, 10 * (t - 1));
  return 0.5 * (-std::pow(2.0, -10 * (t - 1)) + 2);
}
// Four parabolas that meet at 1, with low points 0, 0.75, 0.9375 and 0.984375; input 1 gives 1.
static double bounceTime(double t) {
  if (t < 1 / 2.75) return 7.5625 * t * t;
  if (t < 2 / 2.75) {
    t -= 1.5 / 2.75;
    return 7.5625 * t * t + 0.75;
  }
  if (t < 2.5 / 2.75) {
    t -= 2.25 / 2.75;
    return 7.5625 * t * t + 0.9375;
  }
  t -= 2.625 / 2.75;
  return 7.5625 * t * t + 0.984375;
}
double bounceInOut(double t) {
  // The first half is the bounce mirrored: 0.25 gives about 0.117 and 0.75 about 0.883.
  if (t < 0.5) return (1 - bounceTime(1 - t * 2)) * 0.5;
  return bounceTime(t * 2 - 1) * 0.5 + 0.5;
}
double cubicInOut(double t) {
  // Two cubic halves joined at 0.5: 0.25 gives 0.0625, 0.75 gives 0.9375.
  t *= 2;
  if (t < 1) return 0.5 * t * t * t;
  t -= 2;
  return 0.5 * (t * t * t + 2);
}
double cubicIn(double t) { return t * t * t; }
}  // namespace ease

double EaseExponentialInOut::ease(double t) const { return ease::exponentialInOut(t); }
double EaseBounceInOut::ease(double t) const { return ease::bounceInOut(t); }
double EaseCubicInOut::ease(double t) const { return ease::cubicInOut(t); }
double EaseCubicIn::ease(double t) const { return ease::cubicIn(t); }
double EaseSineInOut::ease(double t) const { return -0.5 * (std::cos(3.14159265358979323846 * t) - 1); }

}  // namespace pv
