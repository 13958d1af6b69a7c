#include "app/level_table.h"

#include "levels/GamePlaySceneFirst.h"
#include "levels/standins.h"
#include "menus/main_menu.h"
#include "menus/selection.h"

namespace {
struct Level {
  SceneFactory factory;
  const char* name;
};

#define PV_LEVEL(CLASS) \
  Level { &CLASS::createScene, #CLASS }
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

pv::Scene* selectionScene() { return GamePlaySceneSelection::createScene(); }

pv::Scene* mainMenuScene() { return MainMenu::createScene(); }
