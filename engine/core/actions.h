// The actions the game uses, and their eases.
#pragma once
#include <functional>
#include <initializer_list>
#include <vector>

#include "engine/core/action.h"
#include "engine/core/geometry.h"

namespace pv {

// Moves by an offset. Each update works from where the node is now, so changes made by others in
// the meantime are kept.
class MoveBy : public ActionInterval {
 public:
  static MoveBy* create(double d, Vec2 delta) { return pv::create<MoveBy>(d, delta); }
  MoveBy(double d, Vec2 delta) : ActionInterval(d), delta_(delta) {}
  void startWithTarget(Node* t) override;
  void update(double t) override;

 protected:
  Vec2 delta_, start_, previous_;
};

// Moves to a point, reached only if nothing else moves the node meanwhile, since the offset is
// fixed at start: from 30 to 100 it is 70.
class MoveTo : public MoveBy {
 public:
  static MoveTo* create(double d, Vec2 to) { return pv::create<MoveTo>(d, to); }
  MoveTo(double d, Vec2 to) : MoveBy(d, {}), to_(to) {}
  void startWithTarget(Node* t) override;

 private:
  Vec2 to_;
};

class ScaleTo : public ActionInterval {
 public:
  static ScaleTo* create(double d, float s) { return pv::create<ScaleTo>(d, s, s); }
  static ScaleTo* create(double d, float sx, float sy) { return pv::create<ScaleTo>(d, sx, sy); }
  ScaleTo(double d, float sx, float sy) : ActionInterval(d), endX_(sx), endY_(sy) {}
  void startWithTarget(Node* t) override;
  void update(double t) override;

 protected:
  float endX_, endY_, startX_ = 1, startY_ = 1, deltaX_ = 0, deltaY_ = 0;
};

// Multiplies the scale found at start, so a second run multiplies again: by 2 from 1 gives 2, then
// 4.
class ScaleBy : public ScaleTo {
 public:
  static ScaleBy* create(double d, float s) { return pv::create<ScaleBy>(d, s, s); }
  static ScaleBy* create(double d, float sx, float sy) { return pv::create<ScaleBy>(d, sx, sy); }
  ScaleBy(double d, float sx, float sy) : ScaleTo(d, sx, sy), byX_(sx), byY_(sy) {}
  void startWithTarget(Node* t) override;

 private:
  float byX_, byY_;
};

// Turns at most 180 degrees to reach the given angle; the stored rotation may end whole turns away
// from it.
class RotateTo : public ActionInterval {
 public:
  static RotateTo* create(double d, float deg) { return pv::create<RotateTo>(d, deg); }
  RotateTo(double d, float deg) : ActionInterval(d), end_(deg) {}
  void startWithTarget(Node* t) override;
  void update(double t) override;

 protected:
  float end_, start_ = 0, delta_ = 0;
};

// Turns by the full signed amount with no short way round, so 720 makes two turns.
class RotateBy : public RotateTo {
 public:
  static RotateBy* create(double d, float deg) { return pv::create<RotateBy>(d, deg); }
  RotateBy(double d, float deg) : RotateTo(d, deg), by_(deg) {}
  void startWithTarget(Node* t) override;

 private:
  float by_;
};

// Fades from the opacity found at start, and takes the full time however small the change.
class FadeTo : public ActionInterval {
 public:
  static FadeTo* create(double d, uint8_t o) { return pv::create<FadeTo>(d, o); }
  FadeTo(double d, uint8_t o) : ActionInterval(d), to_(o) {}
  void startWithTarget(Node* t) override;
  void update(double t) override;

 protected:
  uint8_t to_, from_ = 255;
};

// Does not set the opacity to 0 first: a node already at 255 stays there for the whole time.
struct FadeIn : FadeTo {
  static FadeIn* create(double d) { return pv::create<FadeIn>(d); }
  explicit FadeIn(double d) : FadeTo(d, 255) {}
};
struct FadeOut : FadeTo {
  static FadeOut* create(double d) { return pv::create<FadeOut>(d); }
  explicit FadeOut(double d) : FadeTo(d, 0) {}
};

// Works on a ProgressTimer; on another kind of node it only takes up its time.
class ProgressTo : public ActionInterval {
 public:
  static ProgressTo* create(double d, float percent) { return pv::create<ProgressTo>(d, percent); }
  ProgressTo(double d, float percent) : ActionInterval(d), to_(percent) {}
  void startWithTarget(Node* t) override;
  void update(double t) override;

 private:
  float to_, from_ = 0;
};

class DelayTime : public ActionInterval {
 public:
  static DelayTime* create(double d) { return pv::create<DelayTime>(d); }
  explicit DelayTime(double d) : ActionInterval(d) {}
  // Does nothing; the length alone holds back the next step of a Sequence.
  void update(double) override {}
};

// Runs a function once per start; an empty one is skipped. In a Sequence it takes no time, so the
// next step begins in the same update.
class CallFunc : public ActionInstant {
 public:
  static CallFunc* create(std::function<void()> fn) { return pv::create<CallFunc>(std::move(fn)); }
  explicit CallFunc(std::function<void()> fn) : fn_(std::move(fn)) {}
  void update(double) override;

 private:
  std::function<void()> fn_;
};

// Each action starts when the one before it ends.
class Sequence : public ActionInterval {
 public:
  static Sequence* create(std::initializer_list<FiniteTimeAction*> actions) {
    return pv::create<Sequence>(std::vector<FiniteTimeAction*>(actions));
  }
  static Sequence* create(const std::vector<FiniteTimeAction*>& actions) { return pv::create<Sequence>(actions); }
  // Retains the children until the destructor. A child carries its own target and start values, so
  // one object cannot serve in two running actions at once.
  explicit Sequence(const std::vector<FiniteTimeAction*>& actions);
  ~Sequence() override;
  void startWithTarget(Node* t) override;
  void update(double t) override;
  void stop() override;

 private:
  std::vector<FiniteTimeAction*> actions_;  // retained
  std::vector<double> ends_;                // end time of each step
  size_t next_ = 0;                         // first step not yet finished
  bool started_ = false;                    // actions_[next_] has been started
};

// All actions start together; it lasts as long as the longest.
class Spawn : public ActionInterval {
 public:
  static Spawn* create(std::initializer_list<FiniteTimeAction*> actions) {
    return pv::create<Spawn>(std::vector<FiniteTimeAction*>(actions));
  }
  explicit Spawn(const std::vector<FiniteTimeAction*>& actions);
  ~Spawn() override;
  void startWithTarget(Node* t) override;
  void update(double t) override;
  void stop() override;

 private:
  std::vector<FiniteTimeAction*> actions_;
  // Per child; keeps a finished one from being updated or stopped again while longer ones run.
  std::vector<bool> finished_;
};

// Runs a child a fixed number of times, restarting it between rounds so it reads new start values;
// a MoveBy of 10 run three times moves 30.
class Repeat : public ActionInterval {
 public:
  static Repeat* create(FiniteTimeAction* a, unsigned times) { return pv::create<Repeat>(a, times); }
  Repeat(FiniteTimeAction* a, unsigned times);
  ~Repeat() override;
  void startWithTarget(Node* t) override;
  void update(double t) override;
  void stop() override;

 private:
  FiniteTimeAction* inner_;
  unsigned times_, done_count_ = 0;
};

// Derives from Action and has no duration, so it cannot go inside a Sequence, Spawn, Repeat or
// ease; it is run on a node directly.
class RepeatForever : public Action {
 public:
  static RepeatForever* create(FiniteTimeAction* a) { return pv::create<RepeatForever>(a); }
  explicit RepeatForever(FiniteTimeAction* a);
  ~RepeatForever() override;
  void startWithTarget(Node* t) override;
  // Restarts the child within the same frame while time is left, up to 1000 rounds. It does not
  // set done_, so the action goes on until it is stopped.
  double step(double dt) override;
  void stop() override;

 private:
  FiniteTimeAction* inner_;
};

// Reshapes the time of an inner action.
class EaseAction : public ActionInterval {
 public:
  ~EaseAction() override;
  void startWithTarget(Node* t) override;
  void update(double t) override;
  void stop() override;

 protected:
  explicit EaseAction(FiniteTimeAction* inner);
  // Maps linear time to eased time; not called once t reaches 1.
  virtual double ease(double t) const = 0;
  FiniteTimeAction* inner_;
};

// A new ease needs a line below and an ease() definition in actions.cpp.
#define PV_EASE(NAME)                                                                 \
  class NAME : public EaseAction {                                                    \
   public:                                                                            \
    static NAME* create(FiniteTimeAction* a) { return pv::create<NAME>(a); }          \
    explicit NAME(FiniteTimeAction* a) : EaseAction(a) {}                             \
                                                                                      \
   protected:                                                                         \
    double ease(double t) const override;                                             \
  };
PV_EASE(EaseExponentialInOut)
PV_EASE(EaseBounceInOut)
PV_EASE(EaseCubicInOut)
PV_EASE(EaseCubicIn)
PV_EASE(EaseSineInOut)
#undef PV_EASE

namespace ease {
// Plain curves from 0 to 1, usable without an action. cubicIn only starts slowly, while the others
// are symmetric about the middle.
double exponentialInOut(double t);
double bounceInOut(double t);
double cubicInOut(double t);
double cubicIn(double t);
}  // namespace ease

}  // namespace pv
