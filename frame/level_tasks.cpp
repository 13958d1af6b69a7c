// The rows of a task table, and the table: its gates, its turns and the touches given to its rows.
#include <algorithm>

#include "engine/core/actions.h"
#include "engine/core/log.h"
#include "engine/core/trace.h"
#include "engine/scene/particle.h"
#include "engine/scene/scene_reader.h"
#include "frame/task_table.h"

namespace {

Task row(Task::Kind kind, std::string gate, pv::Node* target) {
  Task t;
  t.kind = kind;
  t.gate = std::move(gate);
  t.target = target;
  return t;
}

}  // namespace

// The node that moves with the finger: the separate item or tool if the row has one, else the
// grabbed node itself. Tap rows don't get here, as began never marks them held.
pv::Node* follower(const Task& t) {
  if (t.kind == Task::Kind::Drag) return t.drag.item ? t.drag.item : t.drag.grab;
  return t.rub.tool ? t.rub.tool : t.rub.grab;
}

std::vector<Turn> inOrder(std::initializer_list<std::vector<Turn>> runs) {
  std::vector<Turn> out;
  for (const std::vector<Turn>& run : runs) out.insert(out.end(), run.begin(), run.end());
  return out;
}

// gate("cup", 2) gives "cup[2]".
std::string gate(const std::string& array, int k) { return array + "[" + std::to_string(k) + "]"; }

Task tap(std::string gate, pv::Node* target, Step action) {
  Task t = row(Task::Kind::Tap, std::move(gate), target);
  t.action = std::move(action);
  return t;
}

Task choice(std::string gate, pv::Node* target, Step action) {
  Task t = tap(std::move(gate), target, std::move(action));
  // began then leaves the gate open after the tap, so something else has to close it; in a series
  // that is the turn's task.
  t.keepsGate = true;
  return t;
}

Task drag(std::string gate, Drag d) {
  // The grab node is read here, before d is moved into the row.
  Task t = row(Task::Kind::Drag, std::move(gate), d.grab);
  t.drag = std::move(d);
  return t;
}

Task rub(std::string gate, Rub r) {
  Task t = row(Task::Kind::Rub, std::move(gate), r.grab);
  t.rub = std::move(r);
  return t;
}

// ------------------------------------------------------------------ the table

void TaskTable::tasks(std::vector<Task> rows, RowOrder order) {
  rows_ = std::move(rows);
  order_ = order;
  // try_emplace leaves a known gate as it is: one already open stays open, and a new one starts
  // closed.
  for (const Task& t : rows_) gates_.try_emplace(t.gate, false);
}

void TaskTable::declareGates(const std::vector<std::string>& names) {
  for (const std::string& n : names) gates_.try_emplace(n, false);
}

namespace {

// What a row does once its task is done.
Step& doneStep(Task& t) {
  // Returned by reference so that series can wrap the step in place.
  return t.kind == Task::Kind::Tap ? t.action : t.kind == Task::Kind::Drag ? t.drag.onLand : t.rub.onDone;
}

// The gates a turn's offer opens: its panel's, its load's, or its task's.
std::vector<std::string> turnGates(const Turn& turn) {
  if (!turn.choices.empty()) return {turn.choices.front().gate};
  std::vector<std::string> gates = {turn.task.gate};
  for (const Task& t : turn.load) gates.push_back(t.gate);
  return gates;
}

}  // namespace

// Chains the turns by extending each task's done step: with tasks on gates a and b, finishing a
// offers b, and finishing b runs after. Nothing here offers the first turn, so its gates must be
// opened elsewhere.
std::vector<Task> TaskTable::series(std::vector<Turn> turns, Step after) {
  std::vector<Task> rows;
  for (size_t i = 0; i < turns.size(); ++i) {
    Turn& turn = turns[i];
    // The offer is built now, while turn i + 1 is still whole; the next pass moves its parts away.
    const Step next = i + 1 < turns.size() ? offer(turns[i + 1]) : after;
    const std::string panel = turnGates(turn).front();
    const bool ownGate = panel != turn.task.gate;  // a tick that comes with the first choice
    for (Task& c : turn.choices) {
      // The task can't start before a choice is made, because its gate opens only with the choice.
      if (ownGate) c.action = {c.action, open(turn.task.gate)};
      rows.push_back(std::move(c));
    }
    if (!turn.load.empty()) {
      // Each row has closed its own gate when it is done; the load is done when none is left open.
      const std::vector<std::string> gates = turnGates(turn);
      const Step then = turn.then.withNext(next);
      // The task becomes one more row of the load. The gate names were collected above because its
      // own gate string moves away here.
      turn.load.insert(turn.load.begin(), std::move(turn.task));
      for (Task& t : turn.load) {
        Step& done = doneStep(t);
        // The lambda holds a copy of the old step, taken before the assignment; calling through
        // the reference would make the step run itself. With gates a and b, finishing a finds b
        // still open and stops there, and finishing b runs then.
        done = call([this, done, gates, then] {
          run(done);
          if (std::none_of(gates.begin(), gates.end(), [this](const std::string& g) { return isOpen(g); })) run(then);
        });
        rows.push_back(std::move(t));
      }
      continue;
    }
    Task t = std::move(turn.task);
    Step& done = doneStep(t);
    done = done.withNext(next);
    // The choices left the panel's gate open, so it is the finished task that closes it.
    if (ownGate) done = {close(panel), done};
    const std::string again = t.gate;
    rows.push_back(std::move(t));
    for (Task& r : turn.retries) {
      Step& tried = doneStep(r);
      // A finished retry opens the task's gate again, so the task can be attempted once more.
      tried = tried.withNext(open(again));
      rows.push_back(std::move(r));
    }
  }
  return rows;
}

Step TaskTable::offer(const Turn& turn) {
  Step opens;
  for (const std::string& g : turnGates(turn)) opens = {opens, open(g)};
  return {opens, turn.offer};
}

Turn TaskTable::together(std::vector<Task> rows, Step then, Step offer) {
  Turn turn;
  if (rows.empty()) return turn;
  turn.task = std::move(rows.front());
  // The first row is the turn's task and the rest its load. The return on an empty list also keeps
  // rows.begin() + 1 valid.
  turn.load.assign(std::make_move_iterator(rows.begin() + 1), std::make_move_iterator(rows.end()));
  turn.then = std::move(then);
  turn.offer = std::move(offer);
  return turn;
}

// The name is checked when the step is built, but the gate opens when the step runs. An unknown
// gate is left alone there, not created.
Step TaskTable::open(const std::string& gate) {
  namesGate(gate);
  return call([this, gate] {
    auto it = gates_.find(gate);
    if (it != gates_.end()) it->second = true;
  });
}

Step TaskTable::close(const std::string& gate) {
  namesGate(gate);
  return call([this, gate] {
    auto it = gates_.find(gate);
    if (it != gates_.end()) it->second = false;
  });
}

bool TaskTable::knowsGate(const std::string& gate) const { return gates_.count(gate) != 0; }

void TaskTable::reportUnknownGate(const std::string& gate) const {
  // A misspelt gate would leave the level waiting for good, or a check never true: say so.
  pv::traceMissing("gate", "level " + std::to_string(level_) + ": " + gate + " (no row declares it)");
}

void TaskTable::namesGate(const std::string& gate) {
  if (!built_) {
    // The rows may not be declared yet, so the name waits for checkNamedGates.
    namedGates_.push_back(gate);
  } else if (!knowsGate(gate)) {
    reportUnknownGate(gate);
  }
}

void TaskTable::checkNamedGates() {
  if (built_) return;
  built_ = true;
  // unique drops only neighbouring duplicates, so the names must be sorted first; each bad name is
  // then reported once.
  std::sort(namedGates_.begin(), namedGates_.end());
  namedGates_.erase(std::unique(namedGates_.begin(), namedGates_.end()), namedGates_.end());
  for (const std::string& g : namedGates_)
    if (!knowsGate(g)) reportUnknownGate(g);
  namedGates_.clear();
}

// An unknown gate is reported and counts as closed.
bool TaskTable::isOpen(const std::string& gate) const {
  auto it = gates_.find(gate);
  if (it == gates_.end()) reportUnknownGate(gate);
  return it != gates_.end() && it->second;
}

std::vector<std::string> TaskTable::openGates() const {
  std::vector<std::string> open;
  for (const auto& [name, isOpen] : gates_)
    if (isOpen) open.push_back(name);
  return open;
}

// The pointers lead into rows_ and stay good only until tasks() replaces the rows.
std::vector<const Task*> TaskTable::openRows() const {
  std::vector<const Task*> open;
  for (const Task& t : rows_)
    if (auto g = gates_.find(t.gate); g != gates_.end() && g->second) open.push_back(&t);
  return open;
}

void TaskTable::began(pv::Vec2 world) {
  // Where the hit boxes of open targets overlap, the touch is the nearest one's.
  std::vector<pv::Node*> hit;
  // The targets are gathered before any step runs, so the choice of the nearest rests on the gates
  // as they were when the touch came. A node with several rows is listed once.
  for (const Task& t : rows_)
    if (gates_[t.gate] && hits(t.target, world) && std::find(hit.begin(), hit.end(), t.target) == hit.end())
      hit.push_back(t.target);
  // Measured to the centre of the node's own box, not the one widened for fingers: with centres 30
  // and 50 away, the first node wins.
  auto away = [world](pv::Node* n) { return worldBox(n).center().distance(world); };
  pv::Node* nearest = hit.empty() ? nullptr : *std::min_element(hit.begin(), hit.end(), [&](pv::Node* a, pv::Node* b) {
    return away(a) < away(b);
  });
  for (Task& t : rows_) {
    if (!gates_[t.gate] || !hits(t.target, world)) continue;
    // Only targets that lost to the nearest are skipped; one that was not hit in the first pass is
    // let through.
    if (t.target != nearest && std::find(hit.begin(), hit.end(), t.target) != hit.end()) continue;
    if (t.kind == Task::Kind::Tap) {
      // Closed before the action runs, so the action may open it again, and a load's check for
      // open gates no longer counts this row.
      if (!t.keepsGate) gates_[t.gate] = false;
      run(t.action);
    } else {
      t.held = true;
      // A slide home still running would pull the item away from the finger.
      if (pv::Node* item = follower(t)) item->stopActionByTag(kSlideHomeTag);
      run(t.kind == Task::Kind::Drag ? t.drag.onGrab : t.rub.onGrab);
    }
    // Otherwise the loop goes on, so several rows can answer the same touch.
    if (t.last || order_ == RowOrder::FirstHit) break;
  }
}

void TaskTable::moved(pv::Vec2 world) {
  for (Task& t : rows_) {
    if (!t.held) continue;
    pv::Node* item = follower(t);
    follow(item, world);
    if (t.kind == Task::Kind::Rub) run(t.rub.onMove);
    if (t.kind == Task::Kind::Drag) {
      // A drop counts on the first move that touches the place; the release after it finds nothing to do.
      if (!meets(item, t.drag.place)) continue;
      // Both are settled before onLand, so a release can't also run onMiss and onLand may open the
      // gate again.
      t.held = false;
      gates_[t.gate] = false;
      run(t.drag.onLand);
    } else if (meets(item, t.rub.dirt)) {
      rubbed(t);
    }
  }
}

void TaskTable::rubbed(Task& t) {
  const Rub& r = t.rub;
  run(r.onRub);
  ++t.rubCount;
  // With soundEvery 3 the sound comes on rubs 3, 6 and 9, or on 1, 4 and 7 with soundFirst.
  const int paced = r.soundFirst ? t.rubCount - 1 : t.rubCount;
  if (r.sound && r.soundEvery > 0 && paced % r.soundEvery == 0) ::run(steps_, sound(steps_, r.sound));
  const int now = r.progress ? r.progress->getOpacity() : 0;
  // A positive step fades out and a negative one fades in. If progress is itself in fading, then
  // from 255 with step 5 and until 0, 51 rubs bring it to 0 and the 52nd finishes. A fade-in needs
  // until below 255, where the opacity is clamped. Without progress the first rub finishes.
  if (r.progress && (r.step < 0 ? now <= r.until : now > r.until)) {
    for (pv::Node* n : r.fading)
      if (n) n->setOpacity(static_cast<uint8_t>(std::clamp(n->getOpacity() - r.step, 0, 255)));
    return;
  }
  // The count starts over in case the gate is opened again.
  t.rubCount = 0;
  t.held = false;
  gates_[t.gate] = false;
  run(r.onDone);
}

// A row still held here was not finished. Its gate stays open, so it can be grabbed again, and a
// rub keeps its count and the fading done so far.
void TaskTable::ended() {
  for (Task& t : rows_) {
    if (!t.held) continue;
    t.held = false;
    run(t.kind == Task::Kind::Drag ? t.drag.onMiss : t.rub.onLift);
  }
}
