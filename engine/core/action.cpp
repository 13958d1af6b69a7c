#include "engine/core/action.h"

#include <algorithm>

#include "engine/core/node.h"

namespace pv {

void ActionInterval::startWithTarget(Node* target) {
  FiniteTimeAction::startWithTarget(target);
  elapsed_ = 0;
}

double ActionInterval::step(double dt) {
  elapsed_ += dt;
  bool finished = elapsed_ + kTimeEpsilon >= duration_;
  double t = finished ? 1.0 : elapsed_ / duration_;
  update(t);
  if (!finished) return 0;
  done_ = true;
  return std::max(0.0, elapsed_ - duration_);
}

double ActionInstant::step(double dt) {
  update(1);
  done_ = true;
  return dt;
}

ActionManager& ActionManager::instance() {
  static ActionManager m;
  return m;
}

namespace {
// Actions added while the manager is stepping; they first run next frame.
std::vector<Action*>& freshActions() {
  static auto* v = new std::vector<Action*>();
  return *v;
}
bool isFresh(const Action* a) {
  auto& f = freshActions();
  return !f.empty() && std::find(f.begin(), f.end(), a) != f.end();
}
// Whether a target has nothing left to run, or only the manager holds it
// (a node that was never added, or was dropped without clean-up, can never run).
bool finishedWith(Node* node, std::vector<Action*>& list) {
  list.erase(std::remove(list.begin(), list.end(), nullptr), list.end());
  return list.empty() || (node->referenceCount() == 1 && !node->isRunning());
}
}  // namespace

void ActionManager::add(Action* action, Node* target) {
  if (updating_) freshActions().push_back(action);
  action->retain();
  target->actions_.push_back(action);
  if (!target->inActionList_) {
    target->inActionList_ = true;
    target->retain();
    targets_.push_back(target);
  }
  action->startWithTarget(target);
}

void ActionManager::remove(Action* action) {
  Node* target = action->getTarget();
  if (!target) return;
  auto& list = target->actions_;
  auto it = std::find(list.begin(), list.end(), action);
  if (it == list.end()) return;
  *it = nullptr;  // compacted after the update loop
  action->stop();
  action->release();
}

void ActionManager::removeAllFromTarget(Node* target) {
  for (Action*& a : target->actions_) {
    if (!a) continue;
    Action* dead = a;
    a = nullptr;
    dead->stop();
    dead->release();
  }
}

void ActionManager::removeByTag(int tag, Node* target) {
  for (Action*& a : target->actions_) {
    if (a && a->getTag() == tag) {
      Action* dead = a;
      a = nullptr;
      dead->stop();
      dead->release();
      return;
    }
  }
}

void ActionManager::update(double dt) {
  // One pass over the targets: step each one's actions, then compact its list
  // and the target list in place. Targets added meanwhile sit past nTargets.
  std::vector<Node*> drop;
  updating_ = dt > 0;
  size_t nTargets = targets_.size();
  size_t kept = 0;
  for (size_t i = 0; i < nTargets; ++i) {
    Node* node = targets_[i];
    if (updating_ && node->running_) {
      for (size_t j = 0; j < node->actions_.size(); ++j) {
        Action* a = node->actions_[j];
        if (!a || isFresh(a)) continue;
        a->retain();
        a->step(dt);
        if (a->isDone() && j < node->actions_.size() && node->actions_[j] == a) {
          node->actions_[j] = nullptr;
          a->stop();
          a->release();
        }
        a->release();
      }
    }
    if (finishedWith(node, node->actions_))
      drop.push_back(node);
    else
      targets_[kept++] = node;
  }
  updating_ = false;
  freshActions().clear();
  for (size_t i = nTargets; i < targets_.size(); ++i) targets_[kept++] = targets_[i];
  targets_.resize(kept);
  // A call-back later in the frame may have given a dropped target new work.
  for (Node* node : drop) {
    if (!finishedWith(node, node->actions_)) {
      targets_.push_back(node);
      continue;
    }
    node->inActionList_ = false;
    removeAllFromTarget(node);
    node->actions_.clear();
    node->release();
  }
}

}  // namespace pv
