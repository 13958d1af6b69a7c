// The grown-up check: before any link leaves the game, a small modal over the
// running scene asks a grown-up to hold a button for three seconds. A young
// child tapping around does not pass it; Back (or the back key) returns to the
// game. It stands between the game's request (traced `url`) and the desktop,
// and is traced as `gate` with `state` "shown", "passed" or "refused" and the
// link (`url`).
//
// Nodes, for scripts: "grownUpCheck" (the layer), its children "hold" (the
// button to hold, with the filling "holdBar") and "back".
#pragma once
#include <string>

#include "engine/core/event.h"
#include "engine/core/sprite.h"

class GrownUpCheck : public pv::Layer {
 public:
  // Becomes the URL opener's gate: every request shows the check.
  static void install();
  // Shows the check for `url` over the running scene; while one is up, another
  // request is logged and dropped.
  static void ask(const std::string& url);
  // The check on screen, or null.
  static GrownUpCheck* current();

  static constexpr double kHoldSeconds = 3.0;
  static constexpr int kZOrder = 10000;


  void onEnter() override;
  void onExit() override;

 protected:
  template <class T, class... Args>
  friend T* pv::create(Args&&... args);
  explicit GrownUpCheck(std::string url);
  ~GrownUpCheck() override;

 private:
  void build();
  bool touchBegan(pv::Touch* touch);
  void touchMoved(pv::Touch* touch);
  void touchEnded();
  bool onHold(pv::Vec2 world) const;
  void startHold();
  void stopHold();
  // Traces the outcome, hands a passed link on and takes the check down.
  void finish(bool passed);
  void removeListeners();

  std::string url_;
  bool holding_ = false, done_ = false;
  // Children of this layer: the button to hold, its filling bar, Back.
  pv::Node *hold_ = nullptr, *holdBar_ = nullptr, *back_ = nullptr;
  // Fixed-priority listeners are not the scene's: kept here and removed by hand.
  pv::RefPtr<pv::EventListenerTouchOneByOne> touch_;
  pv::RefPtr<pv::EventListenerKeyboard> keys_;
};
