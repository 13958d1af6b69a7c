// A level's task table as a value: its rows (frame/tasks.h), its named gates, the
// turns of its series and the touches given to its rows. The level frame has one;
// chains its rows run go through the step context it is given.
#pragma once
#include <map>
#include <string>
#include <vector>

#include "engine/core/geometry.h"
#include "frame/steps.h"
#include "frame/tasks.h"

class TaskTable {
 public:
  // `level`: the number the missing events name; `steps`: where the rows' chains run
  // and whose sound settings a rub's sound plays by.
  TaskTable(int level, StepContext steps) : level_(level), steps_(steps) {}

  // The rows, tested in this order against each touch; their gates start closed.
  void tasks(std::vector<Task> rows, RowOrder order = RowOrder::EveryRow);
  // Gates no row names but a chain opens (a level's own checks read them with isOpen).
  void declareGates(const std::vector<std::string>& names);
  // The rows of tasks done one after another (see LevelFrame::series).
  std::vector<Task> series(std::vector<Turn> turns, Step after = {});
  // Opens the turn's gate (a panel's: its cells') and makes its offer.
  Step offer(const Turn& turn);
  // A turn of rows offered at once and done in any order.
  static Turn together(std::vector<Task> rows, Step then = {}, Step offer = {});
  Step open(const std::string& gate);
  Step close(const std::string& gate);

  // Whether a gate is open; one no row declares is reported as `missing`.
  bool isOpen(const std::string& gate) const;
  // The gates open now, in name order.
  std::vector<std::string> openGates() const;
  // The rows whose gates are open now, in table order: what a touch can do.
  std::vector<const Task*> openRows() const;
  // Once the level has declared its rows: a gate named so far that no row declares
  // is reported, as is one named after this.
  void checkNamedGates();

  // The rows and the gates as they are, for what watches the table (the hint).
  const std::vector<Task>& rows() const { return rows_; }
  const std::map<std::string, bool, std::less<>>& gates() const { return gates_; }

  // The touch, in world space: rows hit when it begins, items it holds as it moves.
  void began(pv::Vec2 world);
  void moved(pv::Vec2 world);
  void ended();

 private:
  pv::Action* run(const Step& steps) { return ::run(steps_, steps); }
  void rubbed(Task& t);
  bool knowsGate(const std::string& gate) const;
  // An open or close step names a gate: checked once the level is built, or at once after.
  void namesGate(const std::string& gate);
  void reportUnknownGate(const std::string& gate) const;

  int level_;
  StepContext steps_;
  std::vector<Task> rows_;
  RowOrder order_ = RowOrder::EveryRow;
  std::map<std::string, bool, std::less<>> gates_;
  std::vector<std::string> namedGates_;
  bool built_ = false;
};

// The box a touch must land in (a row's target, a drag's place), in the node's own
// space: its rectangle, grown about its middle to at least kFinger design px each
// way, so that a small picture is still a target for a finger of four.
inline constexpr float kFinger = 60;
pv::Rect hitBox(pv::Node* node);
// The same in world space (design px).
pv::Rect worldHitBox(pv::Node* node);
// The hit test of every row: `world` lies inside the node's hit box.
bool hits(pv::Node* node, pv::Vec2 world);
// A node's rectangle in world space.
pv::Rect worldBox(pv::Node* node);
// The drop test of every drag (and a rub's test of its dirt): the item's world box
// meets the place's hit box.
bool meets(pv::Node* a, pv::Node* b);
// What moves under the finger for a drag or rub row (its item or tool, else what it grabs).
pv::Node* follower(const Task& t);
// A dragged item under the finger: it takes the world point, carried into its
// parent's space, as its position.
void follow(pv::Node* item, pv::Vec2 world);
