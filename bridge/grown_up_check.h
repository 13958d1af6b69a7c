// The grown-up check: before any link leaves the game, a small modal over the
// running scene asks a grown-up to hold a button for three seconds. A young
// child tapping around does not pass it; Back (or the back key) returns to the
// game. It stands between the game's request (traced `url`) and the desktop,
// and is traced as `gate` with `state` "shown", "passed" or "refused" and the
// link (`url`).
//
// The words for the grown-up name where the link goes ("the privacy policy page",
// "more games from Harbingale"), never the raw link. When the desktop cannot open a
// link it was handed (no opener, the opener fails), the check comes back to say so
// (`gate` state "failed") with an OK button, instead of the link vanishing.
//
// Nodes, for scripts: "grownUpCheck" (the layer), its children "hold" (the
// button to hold, with the filling "holdBar"), "back", "where" (where the link
// goes), and when a link failed "notOpened" and "ok".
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
  // Where a link goes, in words for a grown-up, and the picture saying it.
  enum class Destination { PrivacyPolicy, MoreGames, StoreGame, WebPage };
  static Destination destinationOf(const std::string& url);
  static const char* wordsFor(Destination d);
  static const char* pictureFor(Destination d);
  // Shows that `url` could not be opened (over the running scene).
  static void tellNotOpened(const std::string& url);

  static constexpr double kHoldSeconds = 3.0;
  static constexpr int kZOrder = 10000;


  void onEnter() override;
  void onExit() override;

 protected:
  template <class T, class... Args>
  friend T* pv::create(Args&&... args);
  GrownUpCheck(std::string url, bool failed);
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

  static GrownUpCheck* show(const std::string& url, bool failed);

  std::string url_;
  bool failed_ = false;  // the "could not open" card: only OK (or Back) closes it
  bool holding_ = false, done_ = false;
  // Children of this layer: the button to hold, its filling bar, Back; OK on the failed card.
  pv::Node *hold_ = nullptr, *holdBar_ = nullptr, *back_ = nullptr, *ok_ = nullptr;
  // Fixed-priority listeners are not the scene's: kept here and removed by hand.
  pv::RefPtr<pv::EventListenerTouchOneByOne> touch_;
  pv::RefPtr<pv::EventListenerKeyboard> keys_;
};
