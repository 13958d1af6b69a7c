// The exit popup in the game itself: level 1 carries it, scripts drive it.
#include <gtest/gtest.h>

#include <sys/wait.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>

#include "tests/promo/promo_fixtures.h"
#include "tests/support/game_run.h"
#include "tests/support/http_server.h"

namespace {

using promotest::kExitPath;
using promotest::kStartPath;

// Headless runs step virtual time far faster than a server answers, so the runs
// that wait for the network go at the real pace: a window on SDL's dummy drivers.
struct RealTimeRun {
  // Stays -1 when the game did not exit by itself, for example when a signal ended it, so it
  // cannot be taken for exit code 0.
  int status = -1;
  pvtest::Trace trace;
};
// Writes the script into the data directory, runs the game through the shell and reads the trace
// once it has ended. The directory must exist, and it also holds what the game stores, so a second
// call with the same one continues from the first. Values stand in single quotes in the command
// and must not contain one themselves.
RealTimeRun runRealTime(const std::string& script, const std::vector<std::string>& args, const std::string& data) {
  std::string scriptFile = data + "/script.txt", traceFile = data + "/trace.jsonl";
  std::ofstream(scriptFile) << script;
  std::string cmd = "SDL_VIDEODRIVER=dummy SDL_AUDIODRIVER=dummy '" + pvtest::gameBinary() + "' --data '" + data +
                    "' --script '" + scriptFile + "' --trace '" + traceFile + "'";
  for (const std::string& a : args) cmd += " '" + a + "'";
  // The game's output is dropped, so a failed run shows only in the exit status and the trace.
  cmd += " > /dev/null 2>&1";
  int rc = std::system(cmd.c_str());
  RealTimeRun r;
  r.status = WIFEXITED(rc) ? WEXITSTATUS(rc) : -1;
  r.trace = pvtest::Trace(traceFile);
  return r;
}

// Keeps the order of the trace, so a link's index tells which tap opened it.
std::vector<std::string> urls(const pvtest::Trace& t) {
  std::vector<std::string> out;
  for (const pvtest::TraceLine* l : t.all("url")) out.push_back(l->str("url"));
  return out;
}

TEST(ExitPopupGame, YesEndsTheRunAfterTheOpeningBlock) {
  pvtest::TempDir data;
  // An "after" line counts from the line before it. The card opens at 1 s, yes is ignored at 1.5
  // s, back closes it at 2 s, and the second opening at 4 s puts the working yes at 4.5 s.
  pvtest::RunResult r = pvtest::runGame(R"(
at 0.5 tap 800 100
at 1 key back
after 0.5 tap @text/yes
at 2 key back
at 3.5 tap 800 100
at 4 key back
after 0.5 tap @text/yes
after 5 expect-scene NoSuchScene
)",
                                        {"--level", "1"}, data.path());
  // The script's last line expects a scene that does not exist, at 9.5 s. A run that yes had not
  // ended would get there and fail.
  ASSERT_EQ(r.status, 0) << r.stderrText;
  const pvtest::TraceLine* quit = r.trace.first("quit");
  ASSERT_NE(quit, nullptr);
  EXPECT_EQ(quit->integer("code"), 0);
  EXPECT_NEAR(quit->t, 4.5, 0.1) << "the tap at 1.5 s fell in the opening block";
  auto touches = r.trace.where("touch", "phase", "began");
  // The taps come at 0.5, 1.5, 3.5 and 4.5 s. Numbers 0 and 2 hit the same point of the level,
  // before and after the gate opens.
  ASSERT_EQ(touches.size(), 4u);
  EXPECT_FALSE(touches[0]->boolean("claimed")) << "the level is gated for the first 3 s";
  EXPECT_TRUE(touches[2]->boolean("claimed"));
  EXPECT_EQ(r.trace.where("anim", "name", "exitIn").size(), 2u);
  // The one closing is the back key at 2 s; quitting with yes does not play it.
  EXPECT_EQ(r.trace.where("anim", "name", "exitOut").size(), 1u);
  EXPECT_TRUE(r.trace.where("anim_pause", "timeline", "exitMenuLand.csb").empty());
}

TEST(ExitPopupGame, FetchedPictureGivesThePromotionVariantInTheNextRun) {
  pvtest::HttpServer server;
  server.set(kExitPath, 200,
             promotest::exitCatalogue("com.a.one,com.b.two,com.c.three,com.d.four", server.url("/exit.png")));
  server.set(kStartPath, 200, promotest::startCatalogue("2", "5", "1", "", ""));
  server.set("/exit.png", 200, promotest::pngBytes(400, 400));
  pvtest::TempDir data;
  // Both runs get the same arguments and the same data directory, which is how the second one
  // finds the picture the first one saved.
  std::vector<std::string> args = {"--level", "1", "--promo-host", server.host()};

  // The first run fetches the catalogues and the picture.
  RealTimeRun first = runRealTime("at 1.5 quit\n", args, data.path());
  ASSERT_EQ(first.status, 0);
  // One answer for each of the two catalogues; the picture is traced separately, as a download.
  EXPECT_EQ(first.trace.where("http", "tag", "Get Response").size(), 2u);
  const pvtest::TraceLine* dl = first.trace.first("download", "id", "exitLoader");
  ASSERT_NE(dl, nullptr);
  EXPECT_EQ(dl->str("url"), server.url("/exit.png"));
  EXPECT_EQ(dl->str("path"), data.path() + "/exitImage.png");
  const pvtest::TraceLine* done = first.trace.first("download_done", "id", "exitLoader");
  ASSERT_NE(done, nullptr);
  EXPECT_TRUE(done->boolean("ok"));
  EXPECT_TRUE(std::filesystem::exists(data.path() + "/exitImage.png"));
  EXPECT_TRUE(first.trace.where("anim_pause", "timeline", "exitMenuLand.csb").empty())
      << "the picture came after this run's popup was built";

  // The next run's popup shows the promoted apps (each link stops at the grown-up check).
  RealTimeRun second = runRealTime(R"(
at 3.2 key back
after 0.5 tap @text/exitAd_0
after 0.5 tap @grownUpCheck/back
after 1 key back
after 0.5 tap @text/exitAd_1
after 0.5 tap @grownUpCheck/back
after 1 key back
after 0.5 tap @text/rateus
after 0.5 tap @grownUpCheck/back
after 1 key back
after 0.5 tap @text/yes
)",
                                             args, data.path());
  // Each link closes the popup and brings up the check, so the script leaves the check first and
  // then presses back to open the card again. The last opening ends the run with yes.
  ASSERT_EQ(second.status, 0);
  EXPECT_FALSE(second.trace.where("anim_pause", "timeline", "exitMenuLand.csb").empty());
  EXPECT_EQ(second.trace.where("texture", "node", "exitAd_0").size(), 1u);
  std::vector<std::string> links = urls(second.trace);
  ASSERT_EQ(links.size(), 3u);
  // The row is drawn at each opening, so the left button may give the first or third id and the
  // right one the second or fourth.
  EXPECT_TRUE(links[0] == "market://details?id=com.a.one" || links[0] == "market://details?id=com.c.three") << links[0];
  EXPECT_TRUE(links[1] == "market://details?id=com.b.two" || links[1] == "market://details?id=com.d.four") << links[1];
  EXPECT_EQ(links[2], "market://details?id=com.Harbingale.Pennyvale");
  ASSERT_NE(second.trace.first("quit"), nullptr);
  EXPECT_EQ(second.trace.first("quit")->integer("code"), 0);
}

TEST(ExitPopupGame, NoHostNoRequestPlainPopup) {
  pvtest::TempDir data;
  // No promotion host is passed, so nothing waits for a server and the quick headless run will do.
  pvtest::RunResult r = pvtest::runGame("at 3.5 key back\nafter 0.5 tap @text/yes\n", {"--level", "1"}, data.path());
  ASSERT_EQ(r.status, 0) << r.stderrText;
  EXPECT_TRUE(r.trace.all("http").empty());
  EXPECT_TRUE(r.trace.all("download").empty());
  EXPECT_FALSE(r.trace.where("anim_pause", "timeline", "exitMenu.csb").empty());
  const pvtest::TraceLine* loading = nullptr;
  // The loop keeps the last write of the key, because the value it ends with is what counts.
  for (const pvtest::TraceLine* l : r.trace.where("kv", "key", "laodingImages")) loading = l;
  ASSERT_NE(loading, nullptr);
  EXPECT_FALSE(loading->boolean("value"));
  EXPECT_NE(r.trace.first("quit"), nullptr);
}

}  // namespace
