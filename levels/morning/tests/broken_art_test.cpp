// Level 1 on a pack whose scene files are broken: the level reports what it lacks
// and goes on without it, whatever the player touches.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>

#include "tests/support/game_run.h"

namespace {

namespace fs = std::filesystem;

std::string readText(const fs::path& path) {
  std::ifstream in(path);
  std::stringstream ss;
  ss << in.rdbuf();
  return ss.str();
}

// Taps and drags all over the screen, where the level's targets would be.
constexpr const char* kFingers = R"(at 7 tap 480 320
after 3.5 tap 840 390
after 2 tap 840 250
after 6 drag 60 508 400 150
after 1 drag 60 276 660 150
after 1 tap 60 392
after 1 rub 560 424 600 400 moves 20
after 3 quit
)";

TEST(Level1BrokenArt, MissingNodesAndAnimationsAreReportedAndTheLevelGoesOn) {
  const fs::path source = fs::path(PV_SOURCE_DIR) / "assets";
  const std::string scene = readText(source / "scenes/gamePlayScene1.csb");
  const std::string girl = readText(source / "scenes/girlSkeleton1stScene.csb");
  std::string playthrough = readText(source / "autoplay/level1.txt");
  playthrough = playthrough.substr(0, playthrough.rfind('\n', playthrough.find("tap @levelUpMenu/bg/next")) + 1);
  struct Case {
    const char* name;
    const char* file;
    std::string text;
    std::string script;
  } cases[] = {
      {"scene file empty", "gamePlayScene1.csb", "", kFingers},
      {"scene file cut in half", "gamePlayScene1.csb", scene.substr(0, scene.size() / 2), kFingers},
      {"scene file without its timeline", "gamePlayScene1.csb", scene.substr(0, scene.find("\"timeline\"")) + "\"x\": 0}",
       kFingers},
      // The scene's own nodes are all there, so the whole playthrough can be tried.
      {"girl's file empty", "girlSkeleton1stScene.csb", "", playthrough + "after 1 quit\n"},
      {"girl's file cut in half", "girlSkeleton1stScene.csb", girl.substr(0, girl.size() / 2),
       playthrough + "after 1 quit\n"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    pvtest::TempDir pack, data;
    fs::copy(source, pack.path(), fs::copy_options::recursive);
    std::ofstream(fs::path(pack.path()) / "scenes" / c.file, std::ios::trunc) << c.text;
    pvtest::RunResult r = pvtest::runGame(c.script, {"--level", "1", "--assets", pack.path()}, data.path());
    EXPECT_EQ(r.status, 0) << r.stderrText.substr(0, 2000);
    EXPECT_FALSE(r.trace.all("missing").empty()) << "what the level lacks is reported";
    EXPECT_NE(r.trace.first("quit"), nullptr) << "the run reached its end";
  }
}

}  // namespace
