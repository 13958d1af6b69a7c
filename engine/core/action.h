// Actions: timed changes run on a node by the action manager.
//
// Time is kept as elapsed seconds in double precision, so a long chain of
// delays and call-backs fires each call-back in the frame its time is reached
// and never drifts; the time an action does not use in its last frame is
// handed on to the next one.
#pragma once
#include <vector>

#include "engine/core/ref.h"

namespace pv {

class Node;

class Action : public Ref {
 public:
  virtual void startWithTarget(Node* target) { target_ = target; done_ = false; }
  // Advances by dt seconds; returns the part of dt left over when it finished.
  virtual double step(double dt) = 0;
  virtual void stop() { target_ = nullptr; }
  bool isDone() const { return done_; }
  Node* getTarget() const { return target_; }
  int getTag() const { return tag_; }
  void setTag(int t) { tag_ = t; }

 protected:
  Node* target_ = nullptr;
  bool done_ = false;
  int tag_ = -1;
};

class FiniteTimeAction : public Action {
 public:
  double getDuration() const { return duration_; }
  // t from 0 to 1 over the duration.
  virtual void update(double t) = 0;

 protected:
  explicit FiniteTimeAction(double d) : duration_(d < 0 ? 0 : d) {}
  double duration_;
};

class ActionInterval : public FiniteTimeAction {
 public:
  void startWithTarget(Node* target) override;
  double step(double dt) override;
  double getElapsed() const { return elapsed_; }

 protected:
  explicit ActionInterval(double d) : FiniteTimeAction(d) {}
  double elapsed_ = 0;
};

class ActionInstant : public FiniteTimeAction {
 public:
  double step(double dt) override;

 protected:
  ActionInstant() : FiniteTimeAction(0) {}
};

// Runs the actions of every running node once a frame.
class ActionManager {
 public:
  static ActionManager& instance();
  void add(Action* action, Node* target);
  void remove(Action* action);
  void removeAllFromTarget(Node* target);
  void removeByTag(int tag, Node* target);
  void update(double dt);
  size_t targetCount() const { return targets_.size(); }

 private:
  std::vector<Node*> targets_;  // retained; nodes with at least one action
  bool updating_ = false;
};

// Tolerance for comparing accumulated frame time with a duration.
inline constexpr double kTimeEpsilon = 1e-7;

}  // namespace pv
