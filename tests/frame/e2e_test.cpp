// The frame seen from outside: headless runs of the game against its trace.
#include <gmock/gmock.h>

#include <cstdlib>
#include <map>

#include "engine/store/kv_store.h"
#include "tests/support/game_run.h"

namespace frametest {
namespace {

using pvtest::RunResult;
using pvtest::TempDir;
using pvtest::Trace;
using pvtest::TraceLine;

// Level 5's home button, where every level-5 screen has it.
constexpr const char* kLevel5Home = "57.5 555";

// A headless run with the platform stand-in's settings in the environment.
RunResult run(const std::string& script, const std::vector<std::string>& args, const std::string& data,
              const std::map<std::string, std::string>& env = {}) {
  // The variables are set in the test's own process for the game to inherit, and removed straight
  // after the run so that the next run starts without them.
  for (const auto& [k, v] : env) setenv(k.c_str(), v.c_str(), 1);
  RunResult r = pvtest::runGame(script, args, data);
  for (const auto& [k, v] : env) unsetenv(k.c_str());
  return r;
}

// The first line of `ev` (with `key` = `value`) at or after `from`.
const TraceLine* firstFrom(const Trace& tr, double from, const std::string& ev, const char* key = nullptr,
                           const std::string& value = "") {
  // Lines are searched in trace order, so the first hit is the earliest. The 1e-9 margin keeps a
  // line stamped at `from` itself from being lost to floating-point rounding.
  for (const TraceLine* l : tr.where(ev, key, value))
    if (l->t >= from - 1e-9) return l;
  return nullptr;
}
double timeFrom(const Trace& tr, double from, const std::string& ev, const char* key = nullptr,
                const std::string& value = "") {
  const TraceLine* l = firstFrom(tr, from, ev, key, value);
  // -1 stands for "no such line". It lies far from any expected time, so a missing line fails an
  // EXPECT_NEAR, and a test can also compare with it to prove absence.
  return l ? l->t : -1;
}
// When the card gives the banner back after a level entered at `t0`: the exit popup
// attached on entering sends its own "showAd" (and "hideAd") at t0 itself.
double cardShowAd(const Trace& tr, double t0) { return timeFrom(tr, t0 + 1e-3, "bridge_out", "name", "showAd"); }

// "key=value" of the kv writes in [from, to).
std::vector<std::string> writes(const Trace& tr, double from, double to) {
  std::vector<std::string> out;
  for (const TraceLine* l : tr.all("kv")) {
    // Both ends are moved by the same 1e-9, so the range stays half-open: a write at `from` counts
    // and one at `to` does not. To catch the writes of a single instant, callers pass an end 1 ms
    // later.
    if (l->t < from - 1e-9 || l->t >= to - 1e-9) continue;
    // The values are bare booleans and integers; without JSON_ENCODE_ANY jansson encodes just
    // arrays and objects and would return null here.
    char* v = json_dumps(json_object_get(l->obj, "value"), JSON_ENCODE_ANY);
    out.push_back(l->str("key") + "=" + v);
    // json_dumps hands over a malloc'ed string that the caller must free.
    free(v);
  }
  return out;
}

// Each test gets its own data directory. Runs within one test share it unless they bring their
// own, which is how a second run finds the store left by the first. Without an executable game
// binary the tests are skipped, not failed.
class FrameRunTest : public ::testing::Test {
 protected:
  void SetUp() override {
    if (access(pvtest::gameBinary().c_str(), X_OK) != 0) GTEST_SKIP() << "no game binary at " << pvtest::gameBinary();
  }
  TempDir data;
};

TEST_F(FrameRunTest, CardWithStoredDefaults) {
  RunResult r = run("", {"--level", "5", "--until", "7"}, data.path());
  ASSERT_EQ(r.status, 0) << r.stderrText;
  const Trace& tr = r.trace;
  double t0 = tr.timeOf("scene", "name", "GamePlaySceneSecond");
  ASSERT_GE(t0, 0) << tr.text();
  // With the launch values load=5 and show=1, the load request follows show + 1 = 2 s after entry
  // and the bar is full at load + 1 = 6 s.
  EXPECT_NEAR(timeFrom(tr, t0, "bridge_out", "name", "requestAdMobInterstitial"), t0, 1e-6);
  EXPECT_NEAR(timeFrom(tr, t0, "bridge_out", "name", "loadAdMobInterstitial"), t0 + 2.0, 1e-6);
  // The bar starts at 1 s and fills in 5 s; then the banner comes back and,
  // 0.2 s later, the card goes.
  EXPECT_NEAR(cardShowAd(tr, t0), t0 + 6.0, 1e-6);
  EXPECT_NEAR(timeFrom(tr, t0, "log", "text", "i am back form hell"), t0 + 6.0, 1e-6);
  EXPECT_NEAR(timeFrom(tr, t0, "log", "text", "ad card removed"), t0 + 6.2, 1e-6);
  auto loading = tr.where("kv", "key", "isOnLoading");
  // Two writes in the whole run: true when the card goes up, and false when the bar is full at 6.0
  // s, which is before the card is removed at 6.2 s.
  ASSERT_EQ(loading.size(), 2u);
  EXPECT_TRUE(loading[0]->boolean("value"));
  EXPECT_NEAR(loading[0]->t, t0, 1e-6);
  EXPECT_FALSE(loading[1]->boolean("value"));
  EXPECT_NEAR(loading[1]->t, t0 + 6.0, 1e-6);
}

// One pacing case: the stored settings, then the expected times in seconds after the level is
// entered, and the log line that marks the banner's return.
struct Pacing {
  int useCase, load, show;
  double askAt, bannerBackAt, goneAt;
  const char* backLine;
};

TEST_F(FrameRunTest, CardPacingCasesOnTheNextLevelEntered) {
  // Cases 1 and 7 follow the stored values: the request comes at show + 1, the banner at load + 1
  // and the removal 0.2 s later. For load 3 and show 4 that is 5.0, 4.0 and 4.2, so the request
  // goes out after the card has gone. Case 3 ignores both values, uses fixed times and logs
  // another line.
  const Pacing cases[] = {
      {1, 3, 4, 5.0, 3.0 + 1.0, 4.2, "i am back form hell"},
      {3, 5, 1, 0.2, 0.4, 0.4, "i am back form another hell"},
      {7, 2, 0, 1.0, 3.0, 3.2, "i am back form hell"},  // unknown cases pace as 2
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(::testing::Message() << "useCase " << c.useCase);
    TempDir dir;
    // The launch rewrites these keys, so they are set at 0.5 s, when the first card is already
    // running on the launch values. That card is gone at 6.2 s; the taps at 7 and 11 then leave
    // the level and enter it again, and the second card reads the new settings.
    std::string script = "at 0.5 kv useCase int " + std::to_string(c.useCase) + "\nkv load int " +
                         std::to_string(c.load) + "\nkv show int " + std::to_string(c.show) + "\nat 7 tap " +
                         kLevel5Home + "\nat 11 tap @bg/Button_4\nat 18 quit\n";
    RunResult r = run(script, {"--level", "5"}, dir.path());
    ASSERT_EQ(r.status, 0) << r.stderrText;
    const Trace& tr = r.trace;
    auto levels = tr.where("scene", "name", "GamePlaySceneSecond");
    ASSERT_EQ(levels.size(), 2u) << tr.text();
    // Times are measured from the second entry, as the first card ran with the launch values.
    double t0 = levels[1]->t;
    EXPECT_NEAR(timeFrom(tr, t0, "bridge_out", "name", "requestAdMobInterstitial"), t0, 1e-6);
    EXPECT_NEAR(timeFrom(tr, t0, "bridge_out", "name", "loadAdMobInterstitial"), t0 + c.askAt, 1e-6);
    EXPECT_NEAR(cardShowAd(tr, t0), t0 + c.bannerBackAt, 1e-6);
    EXPECT_NEAR(timeFrom(tr, t0, "log", "text", c.backLine), t0 + c.bannerBackAt, 1e-6);
    EXPECT_NEAR(timeFrom(tr, t0, "log", "text", "ad card removed"), t0 + c.goneAt, 1e-6);
    // One removal for each of the two cards: the first with default pacing, the second with this
    // case's.
    EXPECT_EQ(tr.where("log", "text", "ad card removed").size(), 2u);
  }
}

TEST_F(FrameRunTest, CloseReturnFromTheStandInTakesTheCardDown) {
  RunResult r = run("", {"--level", "5", "--until", "8"}, data.path(), {{"PV_INTERSTITIAL_CLOSE", "1"}});
  ASSERT_EQ(r.status, 0) << r.stderrText;
  const Trace& tr = r.trace;
  EXPECT_NEAR(tr.timeOf("bridge_out", "name", "loadAdMobInterstitial"), 2.0, 1e-6);
  EXPECT_NEAR(tr.timeOf("bridge_in", "name", "onCloseReturn"), 3.0, 1e-6);
  EXPECT_NEAR(tr.timeOf("log", "text", "i am called onCloseReturn"), 3.0, 1e-6);
  EXPECT_NEAR(tr.timeOf("log", "text", "ad card removed"), 3.0, 1e-6);
  // Gone once, and the timed end no longer runs.
  EXPECT_EQ(tr.where("log", "text", "ad card removed").size(), 1u);
  // This line belongs to the timed end at 6.0 s. The run lasts until 8 s, so its absence shows
  // that the timer went with the card.
  EXPECT_EQ(tr.first("log", "text", "i am back form hell"), nullptr);
}

TEST_F(FrameRunTest, CloseReturnCountsOnlyOnceItIsRegistered) {
  // The handler is registered along with the load request at 2.0 s. The message at 1 s therefore
  // finds no one, while the one at 2.5 s takes the card down.
  RunResult r = run("at 1 bridge onCloseReturn {}\nat 2.5 bridge onCloseReturn {}\nat 8 quit\n", {"--level", "5"},
                    data.path());
  ASSERT_EQ(r.status, 0) << r.stderrText;
  const Trace& tr = r.trace;
  // Arrival is traced whether or not a handler exists, so both messages appear here although one
  // close is logged.
  EXPECT_EQ(tr.where("bridge_in", "name", "onCloseReturn").size(), 2u);
  auto closes = tr.where("log", "text", "i am called onCloseReturn");
  ASSERT_EQ(closes.size(), 1u);
  // The handler runs shortly after the message is injected, hence a time strictly later than 2.5 s
  // but within a tenth of a second.
  EXPECT_GT(closes[0]->t, 2.5);
  EXPECT_LT(closes[0]->t, 2.6);
  EXPECT_EQ(tr.where("log", "text", "ad card removed").size(), 1u);
}

TEST_F(FrameRunTest, RefusedBridgeTextChangesNothingAndTheGameGoesOn) {
  // An array and an object are refused as parameter values, while a number written as a string is
  // accepted. The script goes on after a refused line, and the run still ends with status 0.
  RunResult r = run(
      "at 1 bridge returnFromAD {\"bundleid\": [64]}\n"
      "at 1.2 bridge returnFromAD {\"bundleid\": {\"px\": 64}}\n"
      "at 1.5 bridge returnFromAD {\"bundleid\": \"64\"}\n"
      "at 7 quit\n",
      {"--level", "5"}, data.path());
  ASSERT_EQ(r.status, 0) << r.stderrText;
  EXPECT_THAT(r.stderrText, ::testing::HasSubstr(
                                "error: on line 1: parameter \"bundleid\" is not a string or an integer\n"));
  const Trace& tr = r.trace;
  // Only the well-formed report is stored.
  auto heights = tr.where("kv", "key", "adData");
  ASSERT_EQ(heights.size(), 2u);  // the launch value, then the report
  EXPECT_NEAR(heights[1]->t, 1.5, 1e-6);
  EXPECT_EQ(heights[1]->integer("value"), 64);
  // This line is logged when a banner report is taken in, so one occurrence means that neither
  // refused message got that far.
  EXPECT_EQ(tr.where("log", "text", "breaked here").size(), 1u);
  // The card keeps its default end of 6.2 s, so the reports have not disturbed its timers.
  EXPECT_NEAR(tr.timeOf("log", "text", "ad card removed"), 6.2, 1e-6);
}

TEST_F(FrameRunTest, TouchGateAcrossASceneSwitch) {
  // The "after" times count from the previous command: the gate is closed at 7, the first tap
  // comes at 7.1, the gate opens at 7.6 and the second tap comes at 7.7. All of it happens after
  // the card has gone at 6.2 s.
  std::string script = std::string("at 7 kv touchState bool false\n") + "after 0.1 tap " + kLevel5Home +
                       "\n"
                       "after 0.5 kv touchState bool true\n"
                       "after 0.1 tap " +
                       kLevel5Home + "\nat 9 expect-scene GamePlaySceneSelection\nat 9.5 quit\n";
  RunResult r = run(script, {"--level", "5"}, data.path());
  ASSERT_EQ(r.status, 0) << r.stderrText << r.trace.text();
  const Trace& tr = r.trace;
  auto began = tr.where("touch", "phase", "began");
  ASSERT_EQ(began.size(), 2u);
  EXPECT_FALSE(began[0]->boolean("claimed"));  // gate closed: not claimed, nothing happens
  auto scenes = tr.all("scene");
  // The level and the selection screen. A first tap that got through would have caused the switch
  // before the gate was opened again.
  ASSERT_EQ(scenes.size(), 2u);
  double left = scenes[1]->t;
  EXPECT_NEAR(left, began[1]->t, 1e-6);
  // The leave closes the gate; constructing the next layer opens it again.
  std::vector<std::string> gate;
  // The window starts at the second tap, which leaves out the script's own touchState writes at 7
  // and 7.6 s, and ends just after the switch so that the new layer's write is included.
  for (const auto& w : writes(tr, began[1]->t, left + 1e-3))
    if (w.rfind("touchState=", 0) == 0) gate.push_back(w);
  // More writes may follow as further layers are built; the order of the first two is what counts.
  ASSERT_GE(gate.size(), 2u);
  EXPECT_EQ(gate[0], "touchState=false");
  EXPECT_EQ(gate[1], "touchState=true");
}

TEST_F(FrameRunTest, SoundToggleCarriesIntoTheNextScene) {
  // The level's card is gone before the tap at 7 s. The tap at 11 s lands on the button of the
  // next scene, which expect-scene confirms first.
  std::string script = std::string("at 7 tap @soundButton\n") + "at 7.5 tap " + kLevel5Home +
                       "\nat 11 expect-scene GamePlaySceneSelection\ntap @soundButton\nat 12 quit\n";
  RunResult r = run(script, {"--level", "5"}, data.path());
  ASSERT_EQ(r.status, 0) << r.stderrText << r.trace.text();
  const Trace& tr = r.trace;
  auto volumes = tr.all("music_volume");
  // Collects the volumes set in [from, to), with the same rounding margin as writes().
  auto at = [&](double from, double to) {
    std::vector<double> out;
    for (const TraceLine* v : volumes)
      if (v->t >= from - 1e-9 && v->t < to - 1e-9) out.push_back(v->number("value"));
    return out;
  };
  // The level and its exit popup are both sound-aware layers: each sets the volume as it comes.
  EXPECT_EQ(at(0, 0.001), (std::vector<double>{1.0, 1.0}));
  EXPECT_EQ(at(7, 7.4), std::vector<double>{0.0});      // switched off
  // The next scene reads it (its popups are sound-aware layers too, so it may set it more than once).
  auto next = at(7.5, 10.9);
  EXPECT_FALSE(next.empty());
  EXPECT_THAT(next, ::testing::Each(0.0));
  EXPECT_EQ(at(11, 12), std::vector<double>{1.0});      // and on again there
  // Switching off writes this one key and nothing else in the window.
  EXPECT_EQ(writes(tr, 7, 7.4), std::vector<std::string>{"soundState=false"});
  auto on = writes(tr, 11, 12);
  // Looser than the check at 7 s: other keys may be written in this second too.
  EXPECT_THAT(on, ::testing::Contains("soundState=true"));
  EXPECT_TRUE(tr.where("music", nullptr, "").empty());  // muted and unmuted, never restarted
}

TEST_F(FrameRunTest, LaunchRewritesWhatThePreviousRunLeft) {
  // The first run leaves the launch keys at values other than those the launch writes, so a key
  // that is not rewritten would show. isOnLoading is added as a key that the launch leaves alone.
  RunResult before = run(
      "kv scaleY bool true\nkv adData int 64\nkv soundState bool false\nkv effectState bool false\n"
      "kv firstStart bool false\nkv touchState bool false\nkv bannerAllowed bool true\nkv useCase int 3\n"
      "kv load int 9\nkv show int 4\nkv isOnLoading bool true\nkv isAdLoaded bool true\nquit\n",
      {"--level", "5"}, data.path());
  ASSERT_EQ(before.status, 0) << before.stderrText;

  // Without --level the game takes its normal way in, through Policy and Splash, on the same data
  // directory.
  RunResult r = run("", {"--until", "6"}, data.path());
  ASSERT_EQ(r.status, 0) << r.stderrText;
  const Trace& tr = r.trace;
  // The exact order is checked. The leading touchState comes from building the first layer, before
  // the launch values are written, which is why that key appears twice.
  EXPECT_EQ(writes(tr, 0, 0.001),
            (std::vector<std::string>{"touchState=true", "scaleY=false", "adData=0", "soundState=true",
                                      "effectState=true", "firstStart=true", "touchState=true", "bannerAllowed=false",
                                      "useCase=2", "load=5", "show=1", "isAdLoaded=false"}));
  EXPECT_NEAR(tr.timeOf("scene", "name", "Policy"), 0, 1e-9);
  EXPECT_NEAR(tr.timeOf("scene", "name", "Splash"), 0.4, 1e-6);
  // The first scene still heard the old setting; the splash hears the music again.
  auto volumes = tr.all("music_volume");
  ASSERT_GE(volumes.size(), 2u);
  // The first layer read soundState while it was still false from the previous run; the launch
  // values came just after.
  EXPECT_EQ(volumes[0]->number("value"), 0.0);
  EXPECT_EQ(volumes[1]->number("value"), 1.0);
  EXPECT_NEAR(volumes[1]->t, 0.4, 1e-6);

  // Opened once the game has ended, to check what reached the disk. Each fallback differs from the
  // expected value, so a key missing from the store fails as well.
  pv::KeyValueStore store;
  ASSERT_TRUE(store.open(data.path()));
  EXPECT_FALSE(store.getBoolForKey("scaleY", true));
  EXPECT_EQ(store.getIntegerForKey("adData", -1), 0);
  EXPECT_TRUE(store.getBoolForKey("soundState", false));
  EXPECT_TRUE(store.getBoolForKey("effectState", false));
  EXPECT_TRUE(store.getBoolForKey("firstStart", false));
  EXPECT_TRUE(store.getBoolForKey("touchState", false));
  EXPECT_FALSE(store.getBoolForKey("bannerAllowed", true));
  EXPECT_EQ(store.getIntegerForKey("useCase", -1), 2);
  EXPECT_EQ(store.getIntegerForKey("load", -1), 5);
  EXPECT_EQ(store.getIntegerForKey("show", -1), 1);
  EXPECT_FALSE(store.getBoolForKey("isAdLoaded", true));
  // Keys the launch does not list keep what they had.
  EXPECT_TRUE(store.getBoolForKey("isOnLoading", false));
}

TEST_F(FrameRunTest, LevelStartWritesTheLaunchValuesFirst) {
  RunResult before = run("kv soundState bool false\nkv useCase int 3\nquit\n", {"--level", "2"}, data.path());
  ASSERT_EQ(before.status, 0) << before.stderrText;
  RunResult r = run("", {"--level", "7", "--until", "1"}, data.path());
  ASSERT_EQ(r.status, 0) << r.stderrText;
  const Trace& tr = r.trace;
  // A start with --level goes straight to the level, without the Policy scene.
  EXPECT_EQ(tr.first("scene", "name", "Policy"), nullptr);
  const TraceLine* level = tr.first("scene");
  ASSERT_NE(level, nullptr);
  EXPECT_EQ(level->str("name"), "GamePlaySceneFourth");
  auto w = writes(tr, 0, 0.001);
  // The level adds writes of its own in the same instant, so just the first 11 are compared. Here
  // isAdLoaded leads the list, while a normal launch writes it last.
  ASSERT_GE(w.size(), 11u);
  EXPECT_EQ(std::vector<std::string>(w.begin(), w.begin() + 11),
            (std::vector<std::string>{"isAdLoaded=false", "scaleY=false", "adData=0", "soundState=true",
                                      "effectState=true", "firstStart=true", "touchState=true", "bannerAllowed=false",
                                      "useCase=2", "load=5", "show=1"}));
  // The launch values are in place before the level's layers are built, so the very first volume
  // is already on, although the previous run left the sound off.
  EXPECT_EQ(tr.all("music_volume").front()->number("value"), 1.0);
}

TEST_F(FrameRunTest, BannerReportSqueezesTheNextLevel) {
  // The launch sets bannerAllowed to false, so it is switched on at 1 s, in time for the end of
  // the first card at 6.0 s. The level is left at 7 s, after the report at 6.5 s.
  std::string script = std::string("at 1 kv bannerAllowed bool true\nat 7 tap ") + kLevel5Home +
                       "\nat 11 tap @bg/Button_4\nat 18 quit\n";
  RunResult r = run(script, {"--level", "5"}, data.path(), {{"PV_BANNER_HEIGHT", "64"}, {"PV_BANNER_DELAY", "0.5"}});
  ASSERT_EQ(r.status, 0) << r.stderrText;
  const Trace& tr = r.trace;
  // The first card's end asks for a banner; the stand-in reports it 0.5 s later.
  EXPECT_NEAR(tr.timeOf("bridge_out", "name", "loadAdMobBanner"), 6.0, 1e-6);
  const TraceLine* report = tr.first("bridge_in", "name", "returnFromBanner");
  ASSERT_NE(report, nullptr);
  EXPECT_NEAR(report->t, 6.5, 1e-6);
  // The height is stored before the flag, so whoever sees scaleY as true finds the height already
  // there.
  EXPECT_EQ(writes(tr, 6.5, 6.501), (std::vector<std::string>{"adData=64", "scaleY=true"}));
  EXPECT_NEAR(timeFrom(tr, 6.5, "bridge_out", "name", "hideAd"), 6.5, 1e-6);
  EXPECT_NEAR(tr.timeOf("log", "text", "breaked here"), 6.5, 1e-6);
  // The level entered next is squeezed when its card goes.
  auto levels = tr.where("scene", "name", "GamePlaySceneSecond");
  ASSERT_EQ(levels.size(), 2u);
  double t0 = levels[1]->t;
  // The factor is the share of the height left over by the banner: (720 - 64) / 720 = 656 / 720 =
  // 0.911111.
  const TraceLine* squeeze = firstFrom(tr, t0 + 6.0, "log", "text", "scale of scene 0.911111");
  ASSERT_NE(squeeze, nullptr) << tr.text();
  EXPECT_NEAR(squeeze->t, t0 + 6.0, 1e-6);
  EXPECT_NEAR(timeFrom(tr, t0 + 6.0, "log", "text", "device scene height 720"), t0 + 6.0, 1e-6);
  EXPECT_NEAR(timeFrom(tr, t0 + 6.0, "bridge_out", "name", "showAd"), t0 + 6.0, 1e-6);
  // The first report is still stored, so the second card's end shows the banner it has and asks
  // for none.
  EXPECT_EQ(timeFrom(tr, t0, "bridge_out", "name", "loadAdMobBanner"), -1);  // no new request
}

TEST_F(FrameRunTest, NoBannerHeightNoReport) {
  RunResult r = run("at 1 kv bannerAllowed bool true\nat 9 quit\n", {"--level", "5"}, data.path());
  ASSERT_EQ(r.status, 0) << r.stderrText;
  // The request does go out at 6.0 s. With the default delay of 1 s an answer would be due at 7.0
  // s, well before the run ends at 9 s.
  EXPECT_NEAR(r.trace.timeOf("bridge_out", "name", "loadAdMobBanner"), 6.0, 1e-6);
  EXPECT_TRUE(r.trace.all("bridge_in").empty());
}

}  // namespace
}  // namespace frametest
