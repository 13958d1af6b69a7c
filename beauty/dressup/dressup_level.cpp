/*
 * Describes the dress-up level mostly as data and fills in the hooks that differ from other grid
 * levels. enterLevel starts the two timelines and gives the grid settings to gridTasks, startLevel
 * plays the opening on those timelines, and reaction is what the girl does once a piece has landed
 * on her.
 */
#include "beauty/dressup/dressup_level.h"

#include "engine/scene/timeline.h"

namespace {
constexpr const char* kGirlFile = "DressUp_char.csb";
constexpr const char* kPanelFile = "DressUp_grid.csb";
}  // namespace

const LevelSettings GamePlaySceneDressUp::settings = freePlaySettings({
    .level = 4,
    .sceneFile = "dressUp.csb",
    .currScene = 4,
    .home = {116, 42},
    .next = {276, 42},
    .sound = {196, 42},
    .capturePos = {356, 42},
    .nextLevel = 5,
});

// These paths and animation names repeat the ones used in gridSettings and in the steps below, so
// a rename has to be made in both places or the pack check looks for the wrong names.
const LevelArt GamePlaySceneDressUp::art = {
    .nodes = {"girl", "grid_lef", "grid_lef/grid/btn_{0-3}", "grid_right", "grid_right/up_arrow",
              "grid_right/down_arrow", "girl/mainBone/upperBone/dress_dumy", "girl/mainBone/upperBone/tie",
              "girl/mainBone/headBone/capBone/cap", "girl/rightLeg0Bone/showB/show"},
    .timelines = {{"dressUp.csb", {"girl_in", "dress"}},
                  {kGirlFile, {"breathing", "anim1"}, {"pose"}},
                  {kPanelFile, {"grid_in"}}},
    .spots = {"grid_right:slot{0-2}"},  // where the grid shows its items
};

// Dress (0), tie (1), cap (2), shoes (3).
const ItemGridSettings GamePlaySceneDressUp::gridSettings = {
    .gridSlots = "slot",
    .gridCategoryFolders = {"dressUp/item_0/", "dressUp/item_1/", "dressUp/item_2/", "dressUp/item_3/"},
    .panel = "grid_right",
    .upArrow = "up_arrow",
    .downArrow = "down_arrow",
    .buttonPrefix = "grid_lef/grid/btn_",
    .targets = {"girl/mainBone/upperBone/dress_dumy", "girl/mainBone/upperBone/tie", "girl/mainBone/headBone/capBone/cap",
                "girl/rightLeg0Bone/showB/show"},
    .itemSound = "dress-up/selection.mp3",
    .voiceFolder = "dress-up/speaking/",
    .voiceCount = 7,
    .flyFromScale = 0.3f,
    .flyToScale = 0.5f,
};

void GamePlaySceneDressUp::enterLevel() {
  girlTimeline = runTimeline(kGirlFile, node("girl"));
  panelTimeline = runTimeline(kPanelFile, node("grid_lef"));
  gridTasks(gridSettings);
}

void GamePlaySceneDressUp::startLevel() {
  // The waits add up: breathing and the voice start at 0 s, the walk at 2, the panel at 3 and
  // "dress" at 4.
  run({play(girlTimeline, "breathing", true), sound("sounds/dress-up/speaking/start.mp3"),
       wait(2), play("girl_in"),                 // she walks in
       wait(1), play(panelTimeline, "grid_in"),  // the category panel slides in
       wait(1), play("dress", true)});
}

Step GamePlaySceneDressUp::reaction(int) {
  // The wait gives "anim1" its 1.7 s before the breathing loop takes the timeline back.
  return {pause(girlTimeline, "pose"), play(girlTimeline, "anim1"), wait(1.7), play(girlTimeline, "breathing", true)};
}
