#include "app/level_table.h"

#include "beauty/dressup/dressup_level.h"
#include "beauty/makeup/makeup_level.h"
#include "beauty/spa/spa_level.h"
#include "levels/morning/morning_level.h"
#include "levels/cleaning/cleaning_level.h"
#include "levels/stocking/stocking_level.h"
#include "levels/cashier/cashier_level.h"
#include "levels/arranging/arranging_level.h"
#include "levels/snacks/snacks_level.h"
#include "levels/closing/closing_level.h"
#include "menus/level_up.h"
#include "menus/main_menu.h"
#include "menus/selection.h"
#include "promo/exit_menu.h"

namespace {
struct Level {
  SceneFactory factory;
  const char* name;
  const LevelSettings* settings;
  const LevelArt* art;
};

// Every level states its settings and its art contract: the pack checker and the
// art test hold all ten to it, so a level without one does not build.
template <class T>
constexpr Level level(const char* name) {
  static_assert(requires { T::settings; T::art; }, "a level declares its settings and its art");
  return {&T::createScene, name, &T::settings, &T::art};
}

#define PV_LEVEL(CLASS) level<CLASS>(#CLASS)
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

void installSceneLinks() {
  SceneLinks links;
  links.level = &levelSceneFactory;
  links.selection = &GamePlaySceneSelection::createScene;
  links.mainMenu = &MainMenu::createScene;
  links.levelComplete = [](pv::Layer* host, int number) {
    LevelUp* popup = LevelUp::createLevelUp(nullptr, host, number);
    if (!popup) return;
    host->addChild(popup, 20);
    popup->showLevel();
  };
  links.exitPopup = [](pv::Menu* menu, pv::Layer* layer) -> pv::Layer* { return exitMenu::createExitMenu(menu, layer); };
  setSceneLinks(links);
}
