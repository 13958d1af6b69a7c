// The grown-up check's keypad in process: keys big enough and apart, the digits in
// order pass, and random tapping passes no more often than chance.
#include <random>

#include "bridge/grown_up_check.h"
#include "tests/menus/menu_fixture.h"

namespace {

constexpr const char* kLink = "https://www.harbingale.com/privacy-policy";

class GrownUpKeypad : public menutest::MenuTest {
 protected:
  void SetUp() override {
    MenuTest::SetUp();
    runMenu();
  }
  // Shows the check and answers its digits.
  std::string ask() {
    GrownUpCheck::ask(kLink);
    step();
    GrownUpCheck* check = GrownUpCheck::current();
    EXPECT_NE(check, nullptr);
    return check ? check->digits() : "";
  }
  size_t count(const char* state) const { return where("gate", "state", state).size(); }
  static pv::Vec2 key(int digit) { return at("grownUpCheck/digit" + std::to_string(digit)); }
};

TEST_F(GrownUpKeypad, TenKeysBigEnoughApartAndOnScreen) {
  ask();
  std::vector<pv::Rect> boxes;
  for (int d = 0; d < 10; ++d) {
    pv::Node* k = node("grownUpCheck/digit" + std::to_string(d));
    ASSERT_NE(k, nullptr) << d;
    pv::Rect box = k->getBoundingBox();  // the check's layer spans the screen unscaled
    EXPECT_GE(box.size.width, 60) << d;
    EXPECT_GE(box.size.height, 60) << d;
    EXPECT_GE(box.getMinX(), 0);
    EXPECT_LE(box.getMaxX(), pv::kDesignWidth);
    EXPECT_GE(box.getMinY(), 0);
    EXPECT_LE(box.getMaxY(), pv::kDesignHeight);
    for (const pv::Rect& other : boxes) EXPECT_FALSE(box.intersectsRect(other)) << d;
    boxes.push_back(box);
  }
  // The words show the digits asked for.
  GrownUpCheck* check = GrownUpCheck::current();
  for (int i = 0; i < GrownUpCheck::kDigits; ++i) {
    auto* w = dynamic_cast<pv::Sprite*>(node("grownUpCheck/word" + std::to_string(i)));
    ASSERT_NE(w, nullptr);
    EXPECT_NE(w->getTexture()->getPath().find(GrownUpCheck::wordPicture(check->digits()[i] - '0')), std::string::npos) << i;
  }
}

TEST_F(GrownUpKeypad, AWrongDigitAtAnyPlaceBringsAFreshChallenge) {
  for (int wrongAt = 0; wrongAt < GrownUpCheck::kDigits; ++wrongAt) {
    SCOPED_TRACE(wrongAt);
    std::string digits = ask();
    for (int i = 0; i < wrongAt; ++i) tap(key(digits[i] - '0'));
    size_t shown = count("shown");
    tap(key((digits[wrongAt] - '0' + 1) % 10));
    EXPECT_EQ(count("shown"), shown + 1);
    EXPECT_EQ(count("passed"), 0u);
    // The fresh digits, and only they, pass.
    std::string fresh = where("gate", "state", "shown").back()["digits"];
    for (char d : fresh) tap(key(d - '0'));
    EXPECT_EQ(count("passed"), 1u);
    EXPECT_EQ(GrownUpCheck::current(), nullptr);
    clearEvents();
  }
}

TEST_F(GrownUpKeypad, AKeyHeldOrSlidOverCountsOnce) {
  std::string digits = ask();
  auto& d = pv::EventDispatcher::instance();
  d.touchBegan(key(digits[0] - '0'));
  stepSeconds(5);
  // Sliding over the other keys while down types nothing.
  for (int k = 0; k < 10; ++k) {
    d.touchMoved(key(k));
    step();
  }
  d.touchEnded(key(9));
  stepSeconds(5);
  EXPECT_EQ(count("passed"), 0u);
  EXPECT_EQ(count("shown"), 1u);
  // The rest of the digits pass: the held key was the first.
  tap(key(digits[1] - '0'));
  tap(key(digits[2] - '0'));
  EXPECT_EQ(count("passed"), 1u);
}

// Mashing: seeded random taps, on the keys alone and anywhere on the screen. Each
// challenge passes by chance one time in a thousand; the measured share stays near it.
TEST_F(GrownUpKeypad, RandomTapsPassOneChallengeInAThousand) {
  struct Case {
    const char* what;
    bool keysOnly;
    int taps;
  } cases[] = {{"on the keys", true, 100000}, {"anywhere", false, 100000}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    clearEvents();
    std::mt19937 rng(20270104);
    ask();
    for (int i = 0; i < c.taps; ++i) {
      pv::Vec2 p = c.keysOnly ? key(std::uniform_int_distribution<int>(0, 9)(rng))
                              : pv::Vec2(std::uniform_real_distribution<float>(0, pv::kDesignWidth)(rng),
                                         std::uniform_real_distribution<float>(0, pv::kDesignHeight)(rng));
      tap(p);
      if (!GrownUpCheck::current()) ask();  // passed, or Back was hit
    }
    tapAt("grownUpCheck/back");
    // Challenges that ended at a wrong digit or a pass, not those Back closed.
    double passed = count("passed"), tries = double(count("shown")) - count("refused");
    printf("[ measure  ] random taps %s: %d taps, %.0f challenges, %.0f passed: 1 in %.0f challenges, 1 in %.0f taps\n",
           c.what, c.taps, tries, passed, passed ? tries / passed : 0, passed ? c.taps / passed : 0);
    ASSERT_GT(tries, 1000);
    // Chance is 1 in 1,000; six standard deviations above it fail.
    double expected = tries / 1000;
    EXPECT_LE(passed, expected + 6 * std::sqrt(expected) + 1);
  }
}

TEST_F(GrownUpKeypad, BackRefusesAndTheDigitsThenOpenNothing) {
  std::string digits = ask();
  pv::Vec2 second = key(digits[1] - '0'), third = key(digits[2] - '0');
  tap(key(digits[0] - '0'));
  tapAt("grownUpCheck/back");
  EXPECT_EQ(count("refused"), 1u);
  EXPECT_EQ(GrownUpCheck::current(), nullptr);
  tap(second);
  tap(third);
  EXPECT_EQ(count("passed"), 0u);
}

}  // namespace
