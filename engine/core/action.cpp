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

void ActionManager::add(Action* action, Node* target) {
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
  if (dt > 0) {
    updating_ = true;
    // Actions and targets added while we run wait for the next frame: count
    // each target's actions before any call-back can add to a later target.
    size_t nTargets = targets_.size();
    static std::vector<size_t> counts;
    counts.resize(nTargets);
    for (size_t i = 0; i < nTargets; ++i) counts[i] = targets_[i]->actions_.size();
    for (size_t i = 0; i < nTargets; ++i) {
      Node* node = targets_[i];
      if (!node->running_) continue;
      size_t n = counts[i];
      for (size_t j = 0; j < n && j < node->actions_.size(); ++j) {
        Action* a = node->actions_[j];
        if (!a) continue;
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
    updating_ = false;
  }
  // Compact: drop emptied slots, and targets that have nothing left to run or
  // that nobody else holds (a node that was never added can never run).
  std::vector<Node*> keep;
  std::vector<Node*> drop;
  keep.reserve(targets_.size());
  for (Node* node : targets_) {
    auto& list = node->actions_;
    list.erase(std::remove(list.begin(), list.end(), nullptr), list.end());
    if (list.empty() || (node->referenceCount() == 1 && !node->running_)) {
      drop.push_back(node);
    } else {
      keep.push_back(node);
    }
  }
  targets_.swap(keep);
  for (Node* node : drop) {
    node->inActionList_ = false;
    removeAllFromTarget(node);
    node->actions_.clear();
    node->release();
  }
}

}  // namespace pv
