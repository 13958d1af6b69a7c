// Every level that declares its art finds all of it in the shipped pack: each node
// path, each named animation and each named frame its code uses.
#include <gtest/gtest.h>

#include "app/level_table.h"
#include "frame/level_art.h"
#include "frame/level_settings.h"
#include "tests/levelframe/frame_fixture.h"

namespace {

using ArtContract = frametest::FrameTest;

TEST_F(ArtContract, EveryLevelFindsWhatItsCodeUsesInThePack) {
  for (unsigned i = 0; i < levelCount(); ++i) {
    const LevelSettings* settings = levelAt(i).settings;
    const LevelArt* art = levelAt(i).art;
    SCOPED_TRACE(levelAt(i).className);
    ASSERT_TRUE(settings && art) << "every level declares its settings and its art";
    EXPECT_EQ(settings->level, static_cast<int>(i + 1)) << "the level table and the settings agree";
    EXPECT_NE(levelNumbered(static_cast<unsigned>(settings->nextLevel)), nullptr) << "next leads to a level";
    for (const std::string& m : missingArt(settings->sceneFile, *art)) ADD_FAILURE() << "the pack lacks " << m;
  }
}

// Built in process, as the game builds them, the levels name no node, animation,
// frame, spot or gate outside their contract: each would be a `missing` event.
TEST_F(ArtContract, EveryLevelIsBuiltWithNothingMissing) {
  for (unsigned i = 0; i < levelCount(); ++i) {
    SCOPED_TRACE(levelAt(i).className);
    clearEvents();
    pv::Director::instance().runWithScene(levelAt(i).factory());
    stepSeconds(0.5);
    EXPECT_EQ(runningScene(), levelAt(i).className);
    for (const auto& e : of("missing")) ADD_FAILURE() << e["kind"] << " " << e["name"];
    pv::Director::instance().end();
  }
}

TEST_F(ArtContract, SpotsAreCheckedByNodeAndName) {
  const LevelArt art = {.spots = {"bg:fruitInHand", ":fruitInBin", "bg:fruitIn{0-1}", "nowhere:fruitInHand", "noNode"}};
  EXPECT_EQ(missingArt("gamePlayScene2.csb", art),
            (std::vector<std::string>{"spot gamePlayScene2.csb: bg:fruitIn0", "spot gamePlayScene2.csb: bg:fruitIn1",
                                      "spot gamePlayScene2.csb: nowhere:fruitInHand", "spot gamePlayScene2.csb: noNode"}));
}

TEST_F(ArtContract, RangesOfAnimationsAndFramesAreCheckedOneByOne) {
  const LevelArt art = {.timelines = {{"gamePlayScene1.csb", {"plate{0-2}Anim"}, {"tableRest", "{1-2}Rest"}}}};
  // plate0Anim, plate1Anim and tableRest are found and stay out of the list, so one good number
  // does not vouch for its whole range.
  EXPECT_EQ(missingArt("gamePlayScene1.csb", art),
            (std::vector<std::string>{"animation gamePlayScene1.csb: plate2Anim", "frame gamePlayScene1.csb: 1Rest",
                                      "frame gamePlayScene1.csb: 2Rest"}));
}

TEST(ArtNames, RangesStandForEachNumber) {
  EXPECT_EQ(expandArtNames("z{0-3}"), (std::vector<std::string>{"z0", "z1", "z2", "z3"}));
  // The last range runs fastest, and the vector comparison fixes that order.
  EXPECT_EQ(expandArtNames("grid/{4-5}/cell{0-1}"),
            (std::vector<std::string>{"grid/4/cell0", "grid/4/cell1", "grid/5/cell0", "grid/5/cell1"}));
  EXPECT_EQ(expandArtNames("plain"), (std::vector<std::string>{"plain"}));
  EXPECT_TRUE(artDeclares({"a", "food1InPlate{0-2}"}, "food1InPlate2"));
  EXPECT_FALSE(artDeclares({"food1InPlate{0-2}"}, "food1InPlate3"));
}

}  // namespace
