// The level frame's task table, its chain vocabulary and its node look-ups.
#include <algorithm>

#include "engine/core/actions.h"
#include "engine/core/log.h"
#include "engine/core/trace.h"
#include "engine/scene/particle.h"
#include "engine/scene/scene_reader.h"
#include "frame/level_frame.h"

namespace {

// Tag of a slide home, so that grabbing the item again stops it.
constexpr int kSlideHomeTag = 0x1e71;
constexpr int kBobTag = 0x1e72;

Task row(Task::Kind kind, std::string gate, pv::Node* target) {
  Task t;
  t.kind = kind;
  t.gate = std::move(gate);
  t.target = target;
  return t;
}

pv::Node* follower(const Task& t) {
  if (t.kind == Task::Kind::Drag) return t.drag.item ? t.drag.item : t.drag.grab;
  return t.rub.tool ? t.rub.tool : t.rub.grab;
}

}  // namespace

std::string gate(const std::string& array, int k) { return array + "[" + std::to_string(k) + "]"; }

Task tap(std::string gate, pv::Node* target, Step action) {
  Task t = row(Task::Kind::Tap, std::move(gate), target);
  t.action = std::move(action);
  return t;
}

Task choice(std::string gate, pv::Node* target, Step action) {
  Task t = tap(std::move(gate), target, std::move(action));
  t.keepsGate = true;
  return t;
}

Task drag(std::string gate, Drag d) {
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

void LevelFrame::tasks(std::vector<Task> rows, RowOrder order) {
  rows_ = std::move(rows);
  order_ = order;
  for (const Task& t : rows_) gates_.try_emplace(t.gate, false);
}

void LevelFrame::declareGates(const std::vector<std::string>& names) {
  for (const std::string& n : names) gates_.try_emplace(n, false);
}

namespace {

// What a row does once its task is done.
Step& doneStep(Task& t) {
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

std::vector<Task> LevelFrame::series(std::vector<Turn> turns, Step after) {
  std::vector<Task> rows;
  for (size_t i = 0; i < turns.size(); ++i) {
    Turn& turn = turns[i];
    const Step next = i + 1 < turns.size() ? offer(turns[i + 1]) : after;
    const std::string panel = turnGates(turn).front();
    const bool ownGate = panel != turn.task.gate;  // a tick that comes with the first choice
    for (Task& c : turn.choices) {
      if (ownGate) c.action = {c.action, open(turn.task.gate)};
      rows.push_back(std::move(c));
    }
    if (!turn.load.empty()) {
      // Each row has closed its own gate when it is done; the load is done when none is left open.
      const std::vector<std::string> gates = turnGates(turn);
      const Step then = turn.then.withNext(next);
      turn.load.insert(turn.load.begin(), std::move(turn.task));
      for (Task& t : turn.load) {
        Step& done = doneStep(t);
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
    if (ownGate) done = {close(panel), done};
    const std::string again = t.gate;
    rows.push_back(std::move(t));
    for (Task& r : turn.retries) {
      Step& tried = doneStep(r);
      tried = tried.withNext(open(again));
      rows.push_back(std::move(r));
    }
  }
  return rows;
}

Step LevelFrame::offer(const Turn& turn) {
  Step opens;
  for (const std::string& g : turnGates(turn)) opens = {opens, open(g)};
  return {opens, turn.offer};
}

Turn LevelFrame::together(std::vector<Task> rows, Step then, Step offer) {
  Turn turn;
  if (rows.empty()) return turn;
  turn.task = std::move(rows.front());
  turn.load.assign(std::make_move_iterator(rows.begin() + 1), std::make_move_iterator(rows.end()));
  turn.then = std::move(then);
  turn.offer = std::move(offer);
  return turn;
}

bool LevelFrame::knowsGate(const std::string& gate) const { return gates_.count(gate) != 0; }

void LevelFrame::reportUnknownGate(const std::string& gate) const {
  // A misspelt gate would leave the level waiting for good, or a check never true: say so.
  pv::traceMissing("gate", "level " + std::to_string(levelNumber()) + ": " + gate + " (no row declares it)");
}

void LevelFrame::namesGate(const std::string& gate) {
  if (!built_) {
    namedGates_.push_back(gate);
  } else if (!knowsGate(gate)) {
    reportUnknownGate(gate);
  }
}

void LevelFrame::checkNamedGates() {
  if (built_) return;
  built_ = true;
  std::sort(namedGates_.begin(), namedGates_.end());
  namedGates_.erase(std::unique(namedGates_.begin(), namedGates_.end()), namedGates_.end());
  for (const std::string& g : namedGates_)
    if (!knowsGate(g)) reportUnknownGate(g);
  namedGates_.clear();
}

bool LevelFrame::isOpen(const std::string& gate) const {
  auto it = gates_.find(gate);
  if (it == gates_.end()) reportUnknownGate(gate);
  return it != gates_.end() && it->second;
}

std::vector<std::string> LevelFrame::openGates() const {
  std::vector<std::string> open;
  for (const auto& [name, isOpen] : gates_)
    if (isOpen) open.push_back(name);
  return open;
}

void LevelFrame::rowsBegan(pv::Vec2 world) {
  for (Task& t : rows_) {
    if (!gates_[t.gate] || !hits(t.target, world)) continue;
    if (t.kind == Task::Kind::Tap) {
      if (!t.keepsGate) gates_[t.gate] = false;
      run(t.action);
    } else {
      t.held = true;
      if (pv::Node* item = follower(t)) item->stopActionByTag(kSlideHomeTag);
      run(t.kind == Task::Kind::Drag ? t.drag.onGrab : t.rub.onGrab);
    }
    if (t.last || order_ == RowOrder::FirstHit) break;
  }
}

void LevelFrame::rowsMoved(pv::Vec2 world) {
  for (Task& t : rows_) {
    if (!t.held) continue;
    pv::Node* item = follower(t);
    follow(item, world);
    if (t.kind == Task::Kind::Rub) run(t.rub.onMove);
    if (t.kind == Task::Kind::Drag) {
      // A drop counts on the first move that touches the place; the release after it finds nothing to do.
      if (!meets(item, t.drag.place)) continue;
      t.held = false;
      gates_[t.gate] = false;
      run(t.drag.onLand);
    } else if (meets(item, t.rub.dirt)) {
      rubbed(t);
    }
  }
}

void LevelFrame::rubbed(Task& t) {
  const Rub& r = t.rub;
  run(r.onRub);
  ++t.rubCount;
  const int paced = r.soundFirst ? t.rubCount - 1 : t.rubCount;
  if (r.sound && r.soundEvery > 0 && paced % r.soundEvery == 0) playEffect(r.sound, false);
  const int now = r.progress ? r.progress->getOpacity() : 0;
  if (r.progress && (r.step < 0 ? now <= r.until : now > r.until)) {
    for (pv::Node* n : r.fading)
      if (n) n->setOpacity(static_cast<uint8_t>(std::clamp(n->getOpacity() - r.step, 0, 255)));
    return;
  }
  t.rubCount = 0;
  t.held = false;
  gates_[t.gate] = false;
  run(r.onDone);
}

void LevelFrame::rowsEnded() {
  for (Task& t : rows_) {
    if (!t.held) continue;
    t.held = false;
    run(t.kind == Task::Kind::Drag ? t.drag.onMiss : t.rub.onLift);
  }
}

std::vector<Task> LevelFrame::pictureChoices(const std::string& gate, const std::string& panel, int count,
                                             pv::Node* target, const std::string& folder, const std::string& click) {
  std::vector<Task> rows;
  for (int i = 0; i < count; ++i) {
    const std::string n = std::to_string(i);
    rows.push_back(choice(gate, node(panel + "/" + n), {sound(click), texture(target, folder + n + ".png")}));
  }
  return rows;
}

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

// ------------------------------------------------------------------ looking up and testing

pv::Node* LevelFrame::node(const std::string& path) {
  if (!artDeclares(art_.nodes, path)) checkDeclared("node", settings_.sceneFile, path);
  pv::Node* n = pv::findChild(sceneRoot, path);
  if (n) homes_.try_emplace(n, n->getPosition());
  return n;
}

pv::Timeline* LevelFrame::runTimeline(const std::string& file, pv::Node* target, bool paused) {
  // The level keeps it as long as the level lives: its field and its steps outlive
  // the node's actions (a missing node, a node whose actions are stopped).
  auto* tl = static_cast<pv::Timeline*>(keep(pv::SceneReader::createTimeline(file)));
  if (!target) return tl;  // nothing to run it on; its steps still find it
  target->runAction(tl);
  if (paused) tl->gotoFrameAndPause(0);
  return tl;
}

void LevelFrame::checkDeclared(const char* kind, const std::string& file, const std::string& name) const {
  if (std::string(kind) != "node" && std::string(kind) != "spot") {
    auto it = std::find_if(art_.timelines.begin(), art_.timelines.end(),
                           [&](const TimelineArt& t) { return t.file == file; });
    const bool known = it != art_.timelines.end() &&
                       artDeclares(std::string(kind) == "frame" ? it->marks : it->animations, name);
    if (known) return;
  }
  // The art list is the contract the pack is checked against: a name outside it is a fault of the level.
  pv::traceMissing(kind, file + ": " + name + " (not in level " + std::to_string(levelNumber()) + "'s art list)");
}

bool LevelFrame::hits(pv::Node* node, pv::Vec2 world) {
  if (!node) return false;
  pv::Size size = node->getContentSize();
  return pv::Rect(0, 0, size.width, size.height).containsPoint(node->convertToNodeSpace(world));
}

pv::Rect LevelFrame::worldBox(pv::Node* node) {
  pv::Size size = node->getContentSize();
  return node->getNodeToWorldTransform().apply(pv::Rect(0, 0, size.width, size.height));
}

bool LevelFrame::meets(pv::Node* a, pv::Node* b) { return a && b && worldBox(a).intersectsRect(worldBox(b)); }

pv::Vec2 LevelFrame::spot(const std::string& path, const std::string& name) {
  const std::string named = path + ":" + name;
  if (!artDeclares(art_.spots, named)) checkDeclared("spot", settings_.sceneFile, named);
  pv::Node* n = path.empty() ? sceneRoot : pv::findChild(sceneRoot, path);
  if (!n) return {};
  if (const pv::Vec2* at = n->getSpot(name)) return *at;
  pv::traceMissing("spot", std::string(settings_.sceneFile) + ": " + named);
  return {};
}

Step LevelFrame::bringOn(pv::Node* node, float seconds, pv::Vec2 by) {
  return {moveBy(node, seconds, by), call([this, node, by] {
            if (node) homes_[node] = home(node) + by;
          })};
}

pv::Vec2 LevelFrame::home(pv::Node* node) const {
  auto it = homes_.find(node);
  return it != homes_.end() ? it->second : node->getPosition();
}

void LevelFrame::follow(pv::Node* item, pv::Vec2 world) {
  if (!item) return;
  pv::Node* parent = item->getParent();
  item->setPosition(parent ? parent->convertToNodeSpace(world) : world);
}
