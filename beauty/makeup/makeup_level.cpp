/*
 * Make-up is described almost wholly as data: the frame settings, the art's nodes and timelines,
 * and per-category lists whose index is the category number, so folders, targets, offsets and
 * opacities must keep one order. enterLevel() stores the girl's timeline, which startLevel() and
 * reaction() then play on. After a picture lands, the grid base takes from reaction() the steps
 * she answers with.
 */
#include "beauty/makeup/makeup_level.h"

#include "engine/scene/timeline.h"

namespace {
constexpr const char* kGirlFile = "MakeUpGirl.csb";
constexpr const char* kHead = "girl/mainBone/headBone/";
}  // namespace

const LevelSettings GamePlaySceneMakeUp::settings = freePlaySettings({
    .level = 3,
    .sceneFile = "MakeUp.csb",
    .currScene = 3,
    .home = {57.5, 555},
    .next = {57.5, 395},
    .sound = {57.5, 475},
    .capturePos = {57.5, 315},
    .nextLevel = 4,
});

const LevelArt GamePlaySceneMakeUp::art = {
    .nodes = {"girl", "Grid", "Grid/arrow_up", "Grid/arrow_down", "btn_{0-3}", "girl/mainBone/headBone/lip",
              "girl/mainBone/headBone/blush", "girl/mainBone/headBone/lenzBone/lenz",
              "girl/mainBone/headBone/eye_lash"},
    .timelines = {{"MakeUp.csb", {"items_in"}}, {kGirlFile, {"anim1", "emotion1", "emotion2"}, {"happy", "shy"}}},
    .spots = {"Grid:slot{0-2}"},  // where the grid shows its items
};

// Lipstick (0), blush (1), eye lens (2), eyelashes (3).
const ItemGridSettings GamePlaySceneMakeUp::gridSettings = {
    .gridSlots = "slot",
    .gridCategoryFolders = {"makeup/item_0/", "makeup/item_1/", "makeup/item_2/", "makeup/item_3/"},
    .panel = "Grid",
    .upArrow = "arrow_up",
    .downArrow = "arrow_down",
    .buttonPrefix = "btn_",
    .targets = {std::string(kHead) + "lip", std::string(kHead) + "blush", std::string(kHead) + "lenzBone/lenz",
                std::string(kHead) + "eye_lash"},
    .itemSound = "makeup/selection.mp3",
    .voiceFolder = "makeup/speaking/",
    .voiceCount = 4,
    .flyFromScale = 0.5f,
    .flyToScale = 0.7f,
    .landingOffset = {{0, 0}, {0, 0}, {25, 0}, {0, 0}},
    .landedOpacity = {-1, 127, -1, -1},
};

void GamePlaySceneMakeUp::enterLevel() {
  girlTimeline = runTimeline(kGirlFile, node("girl"));
  gridTasks(gridSettings);
}

void GamePlaySceneMakeUp::startLevel() {
  // The idle loop and the voice both start at 0 s and items_in at 2 s; the last wait holds the run
  // open for another 0.8333 s while the buttons move.
  run({play(girlTimeline, "anim1", true), sound("sounds/makeup/speaking/start.mp3"),
       wait(2), play("items_in"),  // the category buttons come in
       wait(0.8333)});
}

// Lipstick and lenses make her happy (frame 200), blush and lashes shy (frame 300).
Step GamePlaySceneMakeUp::reaction(int category) {
  const bool happy = category == 0 || category == 2;
  // For blush, category 1, happy is false: she is set to "shy", plays emotion2, and after 1.5 s
  // goes back to the anim1 loop, without which she would not return to idling.
  return {pause(girlTimeline, happy ? "happy" : "shy"), play(girlTimeline, happy ? "emotion1" : "emotion2"),
          wait(1.5), play(girlTimeline, "anim1", true)};
}
