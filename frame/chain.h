// A chain: what a task does at once and then after its delays, written as one list
// of steps, as the level's task rows read ("1.33 s → lip, completion, burst; 2 s → idle").
//
//   run({hide(clockHand), play("girlCome"), sound(kWakeUp),
//        wait(1.33), sound(kWater), play("basketShower", true)});
//
// The steps before the first wait happen at once; the rest run as one action on the
// layer, so leaving by home stops them. A named beat is a Step made of steps.
#pragma once
#include <functional>
#include <initializer_list>
#include <vector>

class Step {
 public:
  // Wait `delay` seconds, then run `fn` (either may be empty). A beat marked
  // `nextTurn` stands where a series puts the offer of the turn that follows.
  struct Beat {
    double delay = 0;
    std::function<void()> fn;
    bool nextTurn = false;
  };

  Step() = default;
  // Steps one after another.
  Step(std::initializer_list<Step> steps) {
    for (const Step& s : steps) beats_.insert(beats_.end(), s.beats_.begin(), s.beats_.end());
  }
  static Step wait(double seconds) { return Step(Beat{seconds, {}}); }
  static Step call(std::function<void()> fn) { return Step(Beat{0, std::move(fn)}); }
  // Where the next turn is offered (see LevelFrame::series); nothing on its own.
  static Step nextTurn() { return Step(Beat{0, {}, true}); }

  // These steps with `next` where the first nextTurn() stands, or after the last
  // step when there is none; other nextTurn() marks are dropped.
  Step withNext(const Step& next) const {
    Step out;
    bool placed = false;
    for (const Beat& b : beats_) {
      if (!b.nextTurn) {
        out.beats_.push_back(b);
      } else if (!placed) {
        out.beats_.insert(out.beats_.end(), next.beats_.begin(), next.beats_.end());
        placed = true;
      }
    }
    if (!placed) out.beats_.insert(out.beats_.end(), next.beats_.begin(), next.beats_.end());
    return out;
  }

  const std::vector<Beat>& beats() const { return beats_; }
  bool empty() const { return beats_.empty(); }

 private:
  explicit Step(Beat b) { beats_.push_back(std::move(b)); }
  std::vector<Beat> beats_;
};
