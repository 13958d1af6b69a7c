// The frame's hint: a pointing hand that shows a child who has stopped, or just
// missed, what to do next. It reads the open task from the level's rows, so no
// level writes hint code:
//
//   - the task is the open row whose gate opened last (a panel's cells before its
//     cross until one is chosen, then the cross; untried rows before tried ones;
//     table order after that); in free play, once every open row has been tried,
//     the next button; with no row open, the photo button when it is shown;
//   - after 5 s without a touch, and at once after a drag released short or a rub
//     lifted early, the hand shows it: it taps a tap target, travels from a drag's
//     item to its place, rubs a rub's tool over its dirt; it starts again every 6 s;
//   - a touch, the task being done (its gate shut), a closed touch gate or the
//     level leaving hides it;
//   - while a hand of the level's own art is up (a shown node named hand…,
//     pointer…, pointAt… or …handP…), it waits, so that never two hands are up.
//
// The hand is the pack's "handHint.png", its fingertip at the picture's anchor; it
// is a node of the layer named "handHint", so the `nodes` trace shows it.
#pragma once
#include <functional>
#include <map>
#include <set>
#include <string>
#include <vector>

#include "engine/core/geometry.h"
#include "engine/core/ref.h"
#include "frame/tasks.h"

namespace pv {
class Node;
class Sprite;
}  // namespace pv

class TaskHint {
 public:
  static constexpr double kIdle = 5.0;    // seconds without a touch before it shows
  static constexpr double kRepeat = 6.0;  // one showing to the next
  static constexpr const char* kPicture = "handHint.png";
  static constexpr const char* kName = "handHint";

  // What the hint reads of the frame: its rows and gates, the home a dragged item
  // slides back to (in its parent's space), and whether touches reach the level.
  struct View {
    const std::vector<Task>* rows = nullptr;
    const std::map<std::string, bool, std::less<>>* gates = nullptr;
    std::function<pv::Vec2(pv::Node*)> home;
    std::function<bool()> touchable;
    pv::Node* nextButton = nullptr;  // free play: pointed at once everything open was tried
    pv::Node* capture = nullptr;     // a level without the popup: pointed at, when shown, once no task is open
  };

  TaskHint() = default;
  TaskHint(const TaskHint&) = delete;
  TaskHint& operator=(const TaskHint&) = delete;
  // The hand's watch calls back into this: it stops with it.
  ~TaskHint();

  // Adds the hand to `layer` (above the scene, below the band and the popups) and
  // starts watching.
  void attach(pv::Node* layer, View view);
  // The touch, in world space, before the rows see it.
  void touchBegan(pv::Vec2 world);
  // Before the rows see the release: a held drag or rub that ends here missed.
  void touchEnded();
  // The level leaves: the hand goes for good.
  void leave();

  pv::Sprite* hand() const { return hand_; }

 private:
  // A task the hand shows: where it starts and, for a drag or rub, where it goes.
  struct Shown {
    int row = -1;  // -1: the next button
    Task::Kind kind = Task::Kind::Tap;
    pv::Node* from = nullptr;
    pv::Node* to = nullptr;
    bool operator==(const Shown& o) const { return row == o.row && from == o.from && to == o.to; }
  };

  void tick(double dt);
  bool find(Shown& out);
  bool designHandUp() const;
  // In the layer's space; with `atHome` where a dragged item's slide home ends.
  pv::Vec2 centre(pv::Node* n, bool atHome) const;
  void show(const Shown& s);
  void hide();

  pv::Node* layer_ = nullptr;
  pv::Sprite* hand_ = nullptr;
  pv::WeakRef<pv::Sprite> alive_;  // the hand, while it lives
  View view_;
  bool touching_ = false;
  bool missed_ = false;  // show at once
  bool showing_ = false;
  bool left_ = false;
  double idle_ = 0, cycle_ = 0;
  long frame_ = 0;
  Shown shown_;
  bool haveShown_ = false;
  std::map<std::string, long, std::less<>> openedAt_;  // frame each open gate was first seen open
  std::vector<bool> tried_;                         // tap rows touched while open
  std::map<std::string, bool, std::less<>> chosen_;  // panels with a choice made since they opened
  std::set<std::string, std::less<>> crossed_;      // gates with a row that closes them (a panel's cross)
};
