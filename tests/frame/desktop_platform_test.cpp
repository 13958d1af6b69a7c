// The desktop stand-in for the platform side: its settings and its timed answers.
#include <cstdio>
#include <cstdlib>
#include <fstream>

#include "keys/keys.h"
#include "frame_fixture.h"
#include "tests/support/temp_dir.h"

namespace frametest {
namespace {

// Exercises the timed answers that replace the phone's ad and photo services on a desktop. A test
// installs settings, sends a request through the platform bridge, then steps frames and watches
// for a callback, a stored value or silence. The environment variables, the director and the
// platform singletons are shared by the whole process, so the variables are unset around every
// test and the scheduled work is taken off the director at the end.
class DesktopPlatformTest : public FrameTest {
 protected:
  void SetUp() override {
    FrameTest::SetUp();
    for (const char* v : kVars) unsetenv(v);
  }
  void TearDown() override {
    for (const char* v : kVars) unsetenv(v);
    pv::Director::instance().unschedule("desktopPlatform");
    FrameTest::TearDown();
  }
  static constexpr const char* kVars[] = {"PV_BANNER_HEIGHT", "PV_BANNER_DELAY", "PV_INTERSTITIAL_CLOSE"};

  // Installs the stand-in and a target for `name`; returns the frames until it was called.
  int framesUntilCalled(const DesktopPlatform::Settings& s, const std::string& request, const std::string& name,
                        int limit) {
    DesktopPlatform::instance().install(s);
    auto* t = add(pv::Node::create());
    called = 0;
    PlatformBridge::instance().addCallback("g", name, t, [this](pv::Node*, const PlatformBridge::Params&) { ++called; });
    PlatformBridge::instance().sendMessage(request, {{"bundleid", "loadADMob"}});
    // Two signs end the wait: the callback ran, or the scaleY flag was stored, which is how a
    // banner report shows without a call. Frames count from 1, and -1 means the limit passed with
    // neither.
    for (int f = 1; f <= limit; ++f) {
      step();
      if (called || kv().getBoolForKey(keys::scaleY, false)) return f;
    }
    return -1;
  }
  int called = 0;
};

TEST_F(DesktopPlatformTest, SettingsFromTheEnvironment) {
  auto s = DesktopPlatform::settingsFromEnvironment();
  EXPECT_EQ(s.bannerHeight, 0);
  EXPECT_DOUBLE_EQ(s.bannerDelay, 1.0);
  EXPECT_LT(s.interstitialClose, 0);

  setenv("PV_BANNER_HEIGHT", "64", 1);
  setenv("PV_BANNER_DELAY", "0.5", 1);
  setenv("PV_INTERSTITIAL_CLOSE", "3", 1);
  s = DesktopPlatform::settingsFromEnvironment();
  EXPECT_EQ(s.bannerHeight, 64);
  EXPECT_DOUBLE_EQ(s.bannerDelay, 0.5);
  EXPECT_DOUBLE_EQ(s.interstitialClose, 3.0);

  // Bad values keep the defaults, with a log line each.
  for (const char* bad : {"abc", "-1", "12x", "1e9", "nan", "inf"}) {
    SCOPED_TRACE(bad);
    setenv("PV_BANNER_HEIGHT", bad, 1);
    setenv("PV_BANNER_DELAY", bad, 1);
    setenv("PV_INTERSTITIAL_CLOSE", bad, 1);
    // A new recorder for each bad value keeps the log count at three, one per variable. 12x must
    // be refused whole, not read as 12, and 1e9 is refused although it is a number.
    Events ev;
    s = DesktopPlatform::settingsFromEnvironment();
    EXPECT_EQ(s.bannerHeight, 0);
    EXPECT_DOUBLE_EQ(s.bannerDelay, 1.0);
    EXPECT_LT(s.interstitialClose, 0);
    EXPECT_EQ(ev.logs().size(), 3u);
  }
}

TEST_F(DesktopPlatformTest, BannerReportArrivesAfterTheDelay) {
  Events ev;
  // At 30 frames a second, a delay of 1.5 s ends on frame 45, well inside the 120 allowed.
  int f = framesUntilCalled({64, 1.5, -1}, "loadAdMobBanner", "returnFromBanner", 120);
  EXPECT_EQ(f, 45);
  EXPECT_EQ(kv().getIntegerForKey(keys::adData), 64);
  EXPECT_EQ(called, 0);  // a report, not a call
  auto in = ev.of("bridge_in");
  ASSERT_EQ(in.size(), 1u);
  EXPECT_STREQ(json_string_value(json_object_get(json_object_get(in[0], "params"), "bundleid")), "64");
}

TEST_F(DesktopPlatformTest, NoBannerHeightNoReport) {
  Events ev;
  // The delay of 0.1 s would be over by frame 3, so 90 silent frames show that a height of 0
  // cancels the report rather than delaying it.
  EXPECT_EQ(framesUntilCalled({0, 0.1, -1}, "loadAdMobBanner", "returnFromBanner", 90), -1);
  EXPECT_TRUE(ev.of("bridge_in").empty());
  EXPECT_EQ(DesktopPlatform::instance().pendingCount(), 0u);
}

TEST_F(DesktopPlatformTest, InterstitialCloseOnlyWhenSet) {
  EXPECT_EQ(framesUntilCalled({}, "loadAdMobInterstitial", "onCloseReturn", 300), -1);
  // 2.0 s is 60 frames. The helper zeroes the counter first, so the 1 below belongs to this run
  // alone.
  EXPECT_EQ(framesUntilCalled({0, 1, 2.0}, "loadAdMobInterstitial", "onCloseReturn", 300), 60);
  EXPECT_EQ(called, 1);
}

TEST_F(DesktopPlatformTest, OtherMessagesGetNoAnswer) {
  DesktopPlatform::instance().install({64, 0, 0});
  for (const char* m : {"showAd", "hideAd", "requestAdMobInterstitial"})
    PlatformBridge::instance().sendMessage(m);
  EXPECT_EQ(DesktopPlatform::instance().pendingCount(), 0u);
  DesktopPlatform::instance().receive("garbage");
  EXPECT_EQ(DesktopPlatform::instance().pendingCount(), 0u);
}

TEST_F(DesktopPlatformTest, SavePhotoAnswersWhetherThePhotoWasSaved) {
  // No capture in the writable folder yet: nothing to save, and the answer says so.
  pvtest::TempDir pictures;
  std::remove((pv::FileUtils::instance().getWritablePath() + "GalleryImageName.png").c_str());
  DesktopPlatform::Settings s;
  s.picturesFolder = pictures.path();
  DesktopPlatform::instance().install(s);
  PlatformBridge::instance().install();
  std::vector<std::string> answers;
  auto* t = add(pv::Node::create());
  PlatformBridge::instance().addCallback("g", "photoSaved", t, [&](pv::Node*, const PlatformBridge::Params& p) {
    // A lost parameter is recorded as a question mark, which matches neither expected answer.
    answers.push_back(p.count("saved") ? p.at("saved") : "?");
  });
  PlatformBridge::instance().sendMessage("savePhoto");
  step();
  step();
  // The unnamed stream closes at the end of this statement, so the file is complete before the
  // second request.
  std::ofstream(pv::FileUtils::instance().getWritablePath() + "GalleryImageName.png") << "png";
  PlatformBridge::instance().sendMessage("savePhoto");
  step();
  step();
  EXPECT_EQ(answers, (std::vector<std::string>{"0", "1"}));
}

}  // namespace
}  // namespace frametest
