// The grown-up check: before any link leaves the game, a small modal over the
// running scene shows three digits written as words ("seven, two, five") and a
// keypad of the ten digits; the digits tapped in order pass. Reading is what a
// child of four cannot do: holding or mashing passes nothing (a wrong digit shows
// a fresh challenge, so random taps pass one challenge in a thousand). Back (or
// the back key) returns to the game. It stands between the game's request
// (traced `url`) and the desktop, and is traced as `gate` with `state` "shown"
// (with the challenge's `digits`, again for each fresh one), "passed" or
// "refused" and the link (`url`).
//
// The words for the grown-up name where the link goes ("the privacy policy page",
// "more games from Harbingale"), never the raw link. When the desktop cannot open a
// link it was handed (no opener, the opener fails), the check comes back to say so
// (`gate` state "failed") with an OK button, instead of the link vanishing.
//
// Nodes, for scripts: "grownUpCheck" (the layer), its children "digit0" to
// "digit9" (the keys), "word0" to "word2" (the challenge), "back", "where" (where
// the link goes), and when a link failed "notOpened" and "ok".
#pragma once
#include <array>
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

  static constexpr int kDigits = 3;
  static constexpr int kZOrder = 10000;
  // The language of the challenge's words: a folder of the word pictures
  // ("grownUp/en/word7.png"), a column of the table they are drawn from
  // (tools/drawings/grown_up.py).
  static constexpr const char* kLanguage = "en";
  static std::string wordPicture(int digit);

  // The challenge on screen, as the trace gives it ("725").
  std::string digits() const;

  void onEnter() override;
  void onExit() override;

 protected:
  template <class T, class... Args>
  friend T* pv::create(Args&&... args);
  GrownUpCheck(std::string url, bool failed);
  ~GrownUpCheck() override;

 private:
  void build();
  void buildKeypad(pv::Vec2 centre);
  bool touchBegan(pv::Touch* touch);
  bool hits(const pv::Node* n, pv::Vec2 world) const;
  void press(int digit);
  // New digits from the game's random source, shown and traced.
  void freshChallenge();
  // Traces the outcome, hands a passed link on and takes the check down.
  void finish(bool passed);
  void removeListeners();

  static GrownUpCheck* show(const std::string& url, bool failed);

  std::string url_;
  bool failed_ = false;  // the "could not open" card: only OK (or Back) closes it
  bool done_ = false;
  std::array<int, kDigits> digits_{};
  int entered_ = 0;  // digits of the challenge tapped so far
  // Children of this layer: the keys, the words, a tick on each word tapped, Back; OK on the failed card.
  std::array<pv::Node*, 10> keys_{};
  std::array<pv::Sprite*, kDigits> words_{};
  std::array<pv::Node*, kDigits> ticks_{};
  pv::Node *back_ = nullptr, *ok_ = nullptr;
  // Fixed-priority listeners are not the scene's: kept here and removed by hand.
  pv::RefPtr<pv::EventListenerTouchOneByOne> touch_;
  pv::RefPtr<pv::EventListenerKeyboard> backKey_;
};
