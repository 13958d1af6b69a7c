// Make-up: the item grid's tests with what the make-up level differs in, and its
// playthrough end to end.
#include "beauty/makeup/makeup_level.h"
#include "beauty/tests/item_grid_playthrough.h"
#include "beauty/tests/item_grid_suite.h"

namespace itemgrid {
namespace {

// The values are written out again instead of read from gridSettings, so a changed setting fails
// here until both agree. Category 2, the lens, lands 25 to the side and keeps its opacity.
const Level kMakeUp = {"make-up", &GamePlaySceneMakeUp::createScene, "MakeUpGirl.csb", "makeup/item_", "makeup/selection.mp3",
                       "makeup/speaking/", 4, 0.5f, 0.7f, {{0, 0}, {0, 0}, {25, 0}, {0, 0}}, {-1, 127, -1, -1},
                       {{200, "emotion1", 1.5, "anim1"}, {300, "emotion2", 1.5, "anim1"},
                        {200, "emotion1", 1.5, "anim1"}, {300, "emotion2", 1.5, "anim1"}}};

// The number closing each opening event is its time in seconds. Lip is chosen twice to see a
// second picture replace the first, and its number 3 lies past the first page's 0 to 2.
const Playthrough kPlay = {3, "GamePlaySceneMakeUp", "GamePlaySceneDressUp",
                           {{"anim", "name", "anim1", 0}, {"effect", "file", "sounds/makeup/speaking/start.mp3", 0},
                            {"anim", "name", "items_in", 2}},
                           {{"lip", "makeup/item_0/1.png"}, {"lip", "makeup/item_0/3.png"}, {"blush", "makeup/item_1/2.png"},
                            {"lenz", "makeup/item_2/0.png"}, {"eye_lash", "makeup/item_3/1.png"}}};

// The parameter is a pointer, so the table needs static storage to be there when the tests run.
INSTANTIATE_TEST_SUITE_P(MakeUp, ItemGridTest, ::testing::Values(&kMakeUp),
                         [](const auto&) { return std::string("Level3"); });
INSTANTIATE_TEST_SUITE_P(MakeUp, BeautyPlaythrough, ::testing::Values(&kPlay),
                         [](const auto&) { return std::string("Played"); });

}  // namespace
}  // namespace itemgrid
