/*
 * Maps level numbers 1 to 10 to a scene factory, a class name and the level's declared settings
 * and art. The lookups check the range first and then read one constant array, so a level's number
 * is simply its place there. The last two functions build the screens that levels lead back to.
 */
#include "app/level_table.h"

#include "beauty/GamePlaySceneDressUp.h"
#include "beauty/GamePlaySceneMakeUp.h"
#include "beauty/GamePlaySceneSpa.h"
#include "levels/GamePlaySceneFirst.h"
#include "levels/GamePlaySceneSecond.h"
#include "levels/GamePlaySceneThird.h"
#include "levels/GamePlaySceneFourth.h"
#include "levels/GamePlaySceneFifth.h"
#include "levels/GamePlaySceneSixth.h"
#include "levels/GamePlaySceneSeventh.h"
#include "menus/main_menu.h"
#include "menus/selection.h"

namespace {
struct Level {
  SceneFactory factory;
  const char* name;
  const LevelSettings* settings;
  const LevelArt* art;
};

// Both members must exist for either pointer to be set: a class that declares settings but no art
// gets null for both.
template <class T>
constexpr Level level(const char* name) {
  if constexpr (requires { T::settings; T::art; })
    return {&T::createScene, name, &T::settings, &T::art};
  else
    return {&T::createScene, name, nullptr, nullptr};
}

#define PV_LEVEL(CLASS) level<CLASS>(#CLASS)
// Order is the numbering: GamePlaySceneSpa at index 1 is level 2, matching the level in its
// settings. A longer table also needs the limit of 10 raised in the four lookups.
const Level kLevels[] = {
    PV_LEVEL(GamePlaySceneFirst),  PV_LEVEL(GamePlaySceneSpa),    PV_LEVEL(GamePlaySceneMakeUp),
    PV_LEVEL(GamePlaySceneDressUp), PV_LEVEL(GamePlaySceneSecond), PV_LEVEL(GamePlaySceneThird),
    PV_LEVEL(GamePlaySceneFourth), PV_LEVEL(GamePlaySceneFifth),  PV_LEVEL(GamePlaySceneSixth),
    PV_LEVEL(GamePlaySceneSeventh),
};
#undef PV_LEVEL
}  // namespace

SceneFactory levelSceneFactory(unsigned level) {
  return level >= 1 && level <= 10 ? kLevels[level - 1].factory : nullptr;
}

const char* levelClassName(unsigned level) { return level >= 1 && level <= 10 ? kLevels[level - 1].name : nullptr; }

const LevelSettings* levelSettings(unsigned level) {
  return level >= 1 && level <= 10 ? kLevels[level - 1].settings : nullptr;
}

const LevelArt* levelArt(unsigned level) { return level >= 1 && level <= 10 ? kLevels[level - 1].art : nullptr; }

pv::Scene* selectionScene() { return GamePlaySceneSelection::createScene(); }

pv::Scene* mainMenuScene() { return MainMenu::createScene(); }
