// A level's tasks as rows of a table, tested in order against each touch, given to
// the frame as the turns of a series, which keeps their order:
//
//   std::vector<Turn> turns = {
//       {tap("clockEnabled", clock, {hide(clockHand), play("girlCome"), wait(1.33)}), alarm},
//       {drag("plate0Enabled", {.grab = btn0, .item = plateWorking, .place = plate0,
//                               .onGrab = {...}, .onLand = {...}, .onMiss = {...}}), play("plate0Anim", true)},
//       {rub("machineEnabled", {.grab = machineRect, .tool = machine, .dirt = rect, ...}), hint(hand)},
//   };
//   tasks(series(std::move(turns)));
//
// A row acts when its gate is open and the touch hits its node (in the node's own
// space). Gates are named, held by the frame, opened by the series when their turn
// is offered and closed by the row that acts: a tap row at the touch, a drag when
// it lands, a rub when the dirt is gone. Later rows see the gates as the earlier
// ones left them.
#pragma once
#include <initializer_list>
#include <string>
#include <vector>

#include "frame/chain.h"

namespace pv {
class Node;
}

// A drag: the finger grabs `grab`, `item` follows it (in the item's parent space)
// and lands on the first move on which the world boxes of `item` and `place` meet.
// Released before that, `onMiss` runs and the gate stays open: the player tries again.
// Grabbing an item stops its slide home.
struct Drag {
  pv::Node* grab = nullptr;
  pv::Node* item = nullptr;   // the grabbed node itself when null
  pv::Node* place = nullptr;
  Step onGrab = {}, onLand = {}, onMiss = {};
};

// A rub: `tool` follows the finger; every move runs `onMove`, and every move on
// which it overlaps `dirt` counts. Each counted move runs `onRub`, plays `sound` on every `soundEvery`th count, and
// while `progress` is more opaque than `until` takes `step` off the opacity of each
// of `fading`; the first counted move after that ends the rub: the count goes back
// to 0, the gate closes and `onDone` runs. A negative `step` builds up instead (foam
// on a face): the opacities rise while `progress` is no more opaque than `until`.
// Moves that miss the dirt change nothing, and the opacities survive a release
// (`onLift`), so the player goes on later.
struct Rub {
  pv::Node* grab = nullptr;
  pv::Node* tool = nullptr;   // the grabbed node itself when null
  pv::Node* dirt = nullptr;
  pv::Node* progress = nullptr;
  std::vector<pv::Node*> fading = {};
  int until = 20;
  int step = 1;  // taken off per counted move; negative: added
  int soundEvery = 30;
  bool soundFirst = false;  // the sound on the first counted move too, then every soundEvery-th after it
  const char* sound = nullptr;
  Step onGrab = {}, onMove = {}, onRub = {}, onDone = {}, onLift = {};
};

struct Task {
  enum class Kind { Tap, Drag, Rub };
  Kind kind = Kind::Tap;
  std::string gate;
  pv::Node* target = nullptr;  // what the touch must hit
  Step action;                 // a tap's task
  bool keepsGate = false;      // a choice the player can make again; another row closes the gate
  bool last = false;           // no row after this one sees the touch it acted on
  Drag drag;
  Rub rub;
  // While the touch lasts.
  bool held = false;
  int rubCount = 0;
};

// Touch handling across the rows.
enum class RowOrder {
  EveryRow,  // every row in turn, each seeing the gates as the rows before left them
  FirstHit,  // only the first row that acts
};

// One task of a series, tasks done one after another (see LevelFrame::series):
// its row, and what offers the task to the player when its gate opens (a pointer
// loop, a hint). The row's own chain leaves the opening to the series; it may say
// where with nextTurn(), else the next turn is offered at its end.
struct Turn {
  Task task;
  Step offer;
  // A choice panel's cells, tested before `task` (its tick or cross): choice rows on
  // the panel's gate, which the offer opens. On that same gate `task` ends the panel
  // whenever the player likes; on a gate of its own it comes with the first choice
  // (every choice opens it) and closes the panel's gate when it acts.
  std::vector<Task> choices = {};
  // Wrong tries, tested after `task`: tap rows on its gate, which closes at their
  // touch and opens again where their chain says nextTurn() (at its end by default).
  std::vector<Task> retries = {};
  // A load (LevelFrame::together): rows offered with `task`, done in any order. The
  // turn is done when the last of them is: `then` runs straight after what that one
  // does at once, and the next turn is offered at its end (or at its nextTurn()).
  std::vector<Task> load = {};
  Step then = {};
};

// Turns in one list of which some runs come from a function of the level (level 5's
// fruits, two turns each): inOrder({{door, machine}, fruits(), {sponge, ...}}).
std::vector<Turn> inOrder(std::initializer_list<std::vector<Turn>> runs);

// The name of entry k of an array of gates: gate("itemEnabled", 2) is "itemEnabled[2]".
std::string gate(const std::string& array, int k);

// Rows, for a level's table.
Task tap(std::string gate, pv::Node* target, Step action);
// A tap that leaves its gate open (a choice made any number of times).
Task choice(std::string gate, pv::Node* target, Step action);
Task drag(std::string gate, Drag d);
Task rub(std::string gate, Rub r);
