// The autoplay tour checks that each level it plays has begun, so a level that does
// not finish stops the tour at once and says where, instead of playing on blind.
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

#include "app/autoplay_tour.h"
#include "engine/run/script.h"
#include "tests/support/game_run.h"

namespace {

namespace fs = std::filesystem;

TEST(Tour, EachLevelIsCheckedToHaveBegunBeforeItsFirstInput) {
  std::string tour = joinTour({
      {"menus", "autoplay/tour.txt", "at 5 tap @bg/Button_0\n", false},
      {"level1", "autoplay/level1.txt", "at 7 tap @clock\nafter 1 tap @next\n", true, "GamePlaySceneFirst"},
      {"level2", "autoplay/level2.txt", "at 3 tap @soap\n", true, "GamePlaySceneSpa"},
  });
  EXPECT_THAT(tour, ::testing::HasSubstr("after 7.467 expect-scene GamePlaySceneFirst  # level1 has not begun"));
  EXPECT_THAT(tour, ::testing::HasSubstr("after 0.000 screenshot 002-level1-tap-clock.png"));
  EXPECT_THAT(tour, ::testing::HasSubstr("expect-scene GamePlaySceneSpa  # level2 has not begun"));
  EXPECT_TRUE(pv::parseScript(tour, "tour").ok());
}

TEST(Tour, ALevelThatDoesNotFinishStopsTheTourThere) {
  pvtest::TempDir pack, data, shots;
  fs::copy(fs::path(PV_SOURCE_DIR) / "assets", pack.path(), fs::copy_options::recursive);
  // Level 1 stops short of its end; a level 2 part follows it.
  std::ofstream(pack.file("autoplay/level1.txt"), std::ios::trunc) << "at 7 tap @clock\n";
  std::ofstream(pack.file("autoplay/level2.txt"), std::ios::trunc) << "at 7 tap 480 320\nafter 1 tap 100 100\n";
  pvtest::RunResult r =
      pvtest::runGame("", {"--autoplay", "--assets", pack.path(), "--shots", shots.path()}, data.path());
  EXPECT_EQ(r.status, 4);
  EXPECT_THAT(r.stderrText, ::testing::HasSubstr("expected scene GamePlaySceneSpa, running GamePlaySceneFirst"));
  EXPECT_THAT(r.stderrText, ::testing::HasSubstr("level2 has not begun: the part before it did not finish"));
}

}  // namespace
