// The script driver: the input script run against the game, command by command,
// gestures spread over frames, the monkey's streams, shots and screenshots.
#include "engine/run/script_driver.h"

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <optional>
#include <vector>

#include "engine/core/director.h"
#include "engine/core/event.h"
#include "engine/core/file_utils.h"
#include "engine/core/log.h"
#include "engine/core/sprite.h"
#include "engine/core/text.h"
#include "engine/core/trace.h"
#include "engine/render/sdl_renderer.h"
#include "engine/run/game_input.h"
#include "engine/run/monkey.h"
#include "engine/run/node_state.h"
#include "engine/run/screenshots.h"
#include "engine/store/kv_store.h"

namespace pv {

// What the driver keeps between frames; its members as they have always been.
class ScriptDriver::State {
 public:
  State(ScriptParseResult script, Application& app) : s_(std::move(script)), app_(app) {}

  // The last command can be taken while its gesture or monkey stream still plays, so all three are
  // asked.
  bool finished() const { return next_ >= s_.commands.size() && phases_.empty() && !monkey_; }
  bool endsWithQuit() const { return !s_.commands.empty() && s_.commands.back().op == ScriptOp::Quit; }
  // -1 to go on, else the exit status.
  int exitCode() const { return exit_; }
  // The run ends: a stream still running says how far it got (the game may have
  // quit under it, by the exit popup's "yes").
  void runEnds() {
    if (monkey_) endMonkey();
  }

  // Runs everything due at the current game time.
  void tick(SdlRenderer* (*frame)()) {
    frame_ = frame;
    double now = Director::instance().gameTime();
    // One pass delivers due phases, plays one monkey step or starts one command, so several
    // commands can run in a frame. The guard bounds a tick whose steps take no time; what is left
    // waits for the next tick. A failure sets exit_ and ends the loop.
    for (int guard = 0; guard < 100000 && exit_ < 0; ++guard) {
      if (!phases_.empty()) {
        runPhases(now);
        if (!phases_.empty()) return;
        // A gesture counts as done when its last phase is out, so an `after` behind it starts
        // counting here. Under a monkey, monkeyStep() sets the time when the stream ends.
        if (!monkey_) lastRan_ = now;
        continue;
      }
      if (monkey_) {
        if (now + 1e-6 < monkeyAt_) return;
        monkeyStep(now);
        continue;
      }
      if (next_ >= s_.commands.size()) return;
      const ScriptCommand& c = s_.commands[next_];
      // With lastRan_ at 2.0, `after 1.5` is due at 3.5 and `at 1` at once, its time being past.
      // Commands keep their order: a later one waits for this one.
      double due = c.timing == ScriptTiming::At ? c.time : c.timing == ScriptTiming::After ? lastRan_ + c.time : lastRan_;
      if (now + 1e-6 < due) return;
      ++next_;
      run(c, now);
      if (phases_.empty()) lastRan_ = now;
    }
  }

 private:
  // A touch event waiting for game time `at`. runPhases() looks at the front alone, so phases have
  // to be queued in time order.
  struct Phase {
    double at;
    enum Kind { Began, Moved, Ended } kind;
    Vec2 p;
  };

  // One step of the running monkey, or its end: a touch it left held is let go
  // and the script goes on from here.
  void monkeyStep(double now) {
    double dt = Director::instance().getAnimationInterval();
    // The return comes before the end test, so a stream that ends while the game is away still
    // brings it back.
    if (away_) {
      away_ = false;
      enterForeground(app_);
    }
    if (monkey_->done()) {
      if (EventDispatcher::instance().touchActive()) touch(Phase::Ended, last_);
      endMonkey();
      lastRan_ = now;
      return;
    }
    MonkeyStep m = monkey_->next(Director::instance().getRunningScene());
    double end = now;
    switch (m.kind) {
      case MonkeyStep::Tap:
        touch(Phase::Began, m.a);
        phases_.push_back({now + dt, Phase::Ended, m.a});
        end = now + dt;
        break;
      case MonkeyStep::Drag:
      case MonkeyStep::Rub:
      case MonkeyStep::Hold: {
        touch(Phase::Began, m.a);
        // A drag from x 0 to 100 with 4 moves over 0.4 s gets moves at 0.1, 0.2, 0.3 and 0.4 s to
        // x 25, 50, 75 and 100.
        for (int i = 1; i <= m.moves; ++i) {
          float k = static_cast<float>(i) / m.moves;
          // A rub goes to its point, then back and forth a few pixels around it.
          Vec2 p = m.kind == MonkeyStep::Rub && i > 1 ? m.b + Vec2{i % 2 ? 4.0f : -4.0f, 0} : m.a + (m.b - m.a) * k;
          if (m.kind == MonkeyStep::Rub && i == 1) p = m.b;
          phases_.push_back({now + m.over * i / m.moves, Phase::Moved, p});
        }
        end = now + m.over;
        // A hold queues no release: the touch stays down after this step, and the end of the
        // stream lets it go if it is still active.
        if (m.kind != MonkeyStep::Hold) {
          end += dt;
          phases_.push_back({end, Phase::Ended, m.moves ? phases_.back().p : m.a});
        }
        break;
      }
      case MonkeyStep::BackKeys:
        for (int i = 0; i < m.keys; ++i) gameBackKey();
        break;
      case MonkeyStep::Away:
        enterBackground(app_);
        away_ = true;
        end = now + m.away;
        break;
      case MonkeyStep::Bridge:
        deliverBridgeMessage(m.name, m.json);
        break;
    }
    monkeyAt_ = end + m.pause;
  }

  // Ends the script at once through exit_; frameBody() returns the code at the start of its next
  // frame. 3 stands for a path without a match, 4 for a wrong scene.
  void fail(const ScriptCommand& c, const std::string& msg, int code) {
    fprintf(gameStderr(), "%s\n", scriptMessage(s_.fileName, c, msg).c_str());
    exit_ = code;
  }

  // False means fail() has been called, so callers just leave. Paths are looked up when the
  // command runs, so the node has to exist then, not at the script's start.
  bool point(const ScriptCommand& c, const ScriptPoint& p, Vec2& out) {
    if (!p.isPath) {
      out = p.xy;
      return true;
    }
    if (resolveScriptPoint(p, Director::instance().getRunningScene(), &out)) return true;
    fail(c, "no node matches @" + p.path, 3);
    return false;
  }

  // Remembers the point because `up` has none of its own.
  void touch(Phase::Kind k, Vec2 p) {
    gameTouch(k == Phase::Began ? "began" : k == Phase::Moved ? "moved" : "ended", p);
    last_ = p;
  }

  // A `monkey` line in the trace: how many of its events the stream played.
  void endMonkey() {
    TraceEvent("monkey")
        .integer("seed", static_cast<long long>(monkey_->seed()))
        .integer("played", monkey_->played())
        .integer("left", monkey_->left())
        .emit();
    monkey_.reset();
  }

  std::optional<Monkey> monkey_;
  double monkeyAt_ = 0;
  bool away_ = false;  // the monkey sent the game to the background

  void runPhases(double now) {
    // Phases that fall between two frames go out together: with moves 0.01 s apart and 1/30 s
    // frames, the first frame delivers three.
    while (!phases_.empty() && now + 1e-6 >= phases_.front().at) {
      Phase ph = phases_.front();
      phases_.erase(phases_.begin());
      touch(ph.kind, ph.p);
      if (ph.kind == Phase::Began && !phases_.empty()) break;  // one phase a frame at most after began
    }
  }

  // Gestures send Began now and queue the rest for runPhases(); other commands are done on return,
  // but for the monkey, which tick() steps.
  void run(const ScriptCommand& c, double now) {
    double dt = Director::instance().getAnimationInterval();
    Vec2 a, b;
    switch (c.op) {
      case ScriptOp::Tap:
        if (!point(c, c.p1, a)) return;
        touch(Phase::Began, a);
        phases_.push_back({now + gestureLength(c, dt), Phase::Ended, a});
        break;
      case ScriptOp::Down:
        if (point(c, c.p1, a)) touch(Phase::Began, a);
        break;
      case ScriptOp::Move:
        if (point(c, c.p1, a)) touch(Phase::Moved, a);
        break;
      case ScriptOp::Up:
        touch(Phase::Ended, last_);
        break;
      case ScriptOp::Drag: {
        // Both points are found before the touch begins, so a missing second node leaves no touch
        // held.
        if (!point(c, c.p1, a) || !point(c, c.p2, b)) return;
        touch(Phase::Began, a);
        int n = std::max(1, c.steps);
        double over = std::max(c.over, dt);
        for (int i = 1; i <= n; ++i) {
          double at = now + over * i / n;
          phases_.push_back({at, Phase::Moved, a + (b - a) * (static_cast<float>(i) / n)});
        }
        phases_.push_back({now + gestureLength(c, dt), Phase::Ended, b});
        break;
      }
      case ScriptOp::Rub: {
        if (!point(c, c.p1, a) || !point(c, c.p2, b)) return;
        touch(Phase::Began, a);
        int n = std::max(0, c.moves);
        // With 3 moves, no `over` and 1/30 s frames, over is 4/30 and stepT 1/30: b is reached
        // after one frame, then offsets of +4, -4 and +4 in x follow on frames 2, 3 and 4.
        double over = c.hasOver ? c.over : dt * (n + 1);
        double stepT = over / (n + 1);
        phases_.push_back({now + stepT, Phase::Moved, b});
        for (int i = 0; i < n; ++i) {
          float off = (i % 2 == 0) ? 4.0f : -4.0f;
          phases_.push_back({now + stepT * (i + 2), Phase::Moved, Vec2{b.x + off, b.y + off / 2}});
        }
        phases_.push_back({now + gestureLength(c, dt), Phase::Ended, b});
        break;
      }
      case ScriptOp::KeyBack:
        gameBackKey();
        break;
      case ScriptOp::Background:
        enterBackground(app_);
        break;
      case ScriptOp::Foreground:
        enterForeground(app_);
        break;
      case ScriptOp::Bridge:
        deliverBridgeMessage(c.bridgeName, c.bridgeJson);
        break;
      case ScriptOp::Kv: {
        auto& kv = KeyValueStore::instance();
        if (c.kvType == ScriptKvType::Bool) kv.setBoolForKey(c.kvKey, c.kvBool);
        else if (c.kvType == ScriptKvType::Int) kv.setIntegerForKey(c.kvKey, c.kvInt);
        else kv.setStringForKey(c.kvKey, c.kvString);
        break;
      }
      case ScriptOp::Shot: {
        SdlRenderer* r = frame_ ? frame_() : nullptr;
        // Stays set when there is no renderer; a good save clears it. A failed shot warns and the
        // run goes on.
        std::string why = "no frame to save";
        if (r) {
          // Drawn now, so the picture shows what commands earlier in this tick did.
          r->renderFrame();
          if (r->savePng(c.file, &why)) why.clear();
        }
        if (!why.empty()) warn("shot %s failed: %s", printable(c.file).c_str(), printable(why).c_str());
        break;
      }
      case ScriptOp::Screenshot: {
        SdlRenderer* r = frame_ ? frame_() : nullptr;
        if (r) {
          r->renderFrame();
          saveScreenshot(*r, c.file);
        } else {
          log("screenshot %s failed", printable(c.file).c_str());
        }
        break;
      }
      case ScriptOp::Monkey:
        monkey_.emplace(c.seed, c.events);
        // The first step plays in this same tick.
        monkeyAt_ = now;
        break;
      case ScriptOp::ExpectScene: {
        std::string have = sceneName(Director::instance().getRunningScene());
        if (have != c.scene) fail(c, "expected scene " + c.scene + ", running " + have, 4);
        break;
      }
      case ScriptOp::Nodes:
        TraceEvent("nodes").json("nodes", describeNodes(Director::instance().getRunningScene())).emit();
        break;
      case ScriptOp::Quit:
        // exit_ stays -1, so commands due right after this one still run before the next frame
        // stops the run.
        requestQuit(0);
        break;
    }
  }

  ScriptParseResult s_;
  Application& app_;
  size_t next_ = 0;
  // Starts at 0, so a first `after` counts from game time 0.
  double lastRan_ = 0;
  std::vector<Phase> phases_;
  Vec2 last_;
  int exit_ = -1;
  SdlRenderer* (*frame_)() = nullptr;
};

ScriptDriver::ScriptDriver(ScriptParseResult script, Application& app)
    : s_(std::make_unique<State>(std::move(script), app)) {}
// Defaulted here, where State is complete, because deleting it needs its definition.
ScriptDriver::~ScriptDriver() = default;
bool ScriptDriver::finished() const { return s_->finished(); }
bool ScriptDriver::endsWithQuit() const { return s_->endsWithQuit(); }
int ScriptDriver::exitCode() const { return s_->exitCode(); }
void ScriptDriver::runEnds() { s_->runEnds(); }
void ScriptDriver::tick(SdlRenderer* (*frame)()) { s_->tick(frame); }

}  // namespace pv
