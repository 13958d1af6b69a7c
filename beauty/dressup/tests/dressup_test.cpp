// Dress-up: the item grid's tests with what the dress-up level differs in, its
// playthrough end to end, and its category buttons on a panel that moves.
#include "beauty/dressup/dressup_level.h"
#include "beauty/tests/item_grid_playthrough.h"
#include "beauty/tests/item_grid_suite.h"

namespace itemgrid {
namespace {

const Level kDressUp = {"dress-up", &GamePlaySceneDressUp::createScene, "DressUp_char.csb", "dressUp/item_",
                        "dress-up/selection.mp3",
                        "dress-up/speaking/", 7, 0.3f, 0.5f, {{0, 0}, {0, 0}, {0, 0}, {0, 0}}, {-1, -1, -1, -1},
                        {{500, "anim1", 1.7, "breathing"}, {500, "anim1", 1.7, "breathing"},
                         {500, "anim1", 1.7, "breathing"}, {500, "anim1", 1.7, "breathing"}}};

const Playthrough kPlay = {4, "GamePlaySceneDressUp", "GamePlaySceneSecond",
                           {{"anim", "name", "breathing", 0}, {"effect", "file", "sounds/dress-up/speaking/start.mp3", 0},
                            {"anim", "name", "girl_in", 2}, {"anim", "name", "grid_in", 3}, {"anim", "name", "dress", 4}},
                           {{"dress_dumy", "dressUp/item_0/1.png"}, {"cap", "dressUp/item_2/4.png"}, {"tie", "dressUp/item_1/0.png"},
                            {"show", "dressUp/item_3/2.png"}}};

INSTANTIATE_TEST_SUITE_P(DressUp, ItemGridTest, ::testing::Values(&kDressUp),
                         [](const auto&) { return std::string("Level4"); });
INSTANTIATE_TEST_SUITE_P(DressUp, BeautyPlaythrough, ::testing::Values(&kPlay),
                         [](const auto&) { return std::string("Played"); });

// The grid's set-up, for a test of the dress-up level alone.
class DressUpGrid : public ItemGridTest {};

TEST_F(DressUpGrid, CategoryButtonsAreFoundWhereTheirPanelHasMoved) {
  ItemGridLevel* g = start(kDressUp);
  pv::Node* button = g->categoryButtons[1];
  pv::Vec2 before = centre(button);
  g->sceneRoot->getChildByName("grid_lef")->setPosition(0, -150);
  tap(before + pv::Vec2{0, 60});  // where only the old place of the button was
  EXPECT_FALSE(g->gridPanel->isVisible());
  tap(centre(button));
  EXPECT_TRUE(g->gridPanel->isVisible());
  EXPECT_EQ(g->currentCategory, 1);
}

}  // namespace
}  // namespace itemgrid
