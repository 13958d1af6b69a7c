/*
 * Keeps the levels in one constant array and answers by number which factory builds a level, which
 * level follows it and how a day is played through. Numbers start at 1 and array indexes at 0;
 * levelNumbered makes that step and gives null outside the table, and the other lookups by number
 * rest on it. installSceneLinks passes these lookups and the menu scenes to the frame, and GameApp
 * calls it before it makes the first scene.
 */
#include "app/level_table.h"

#include <algorithm>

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
#include "frame/level_settings.h"
#include "beauty/photo/photo_scene.h"
#include "menus/level_up.h"
#include "menus/main_menu.h"
#include "menus/selection.h"
#include "promo/exit_menu.h"

namespace {
enum class Day { GoesOn, Ends };

// Every level states its settings and its art contract: the pack checker and the
// art test hold every level to it, so a level without one does not build.
template <class T>
constexpr LevelEntry level(const char* name, Day day = Day::GoesOn) {
  static_assert(requires { T::settings; T::art; }, "a level declares its settings and its art");
  // Only addresses are taken here, so the table does not depend on when the settings and art,
  // defined in other files, are initialised.
  return {&T::createScene, name, &T::settings, &T::art, day == Day::Ends};
}

#define PV_LEVEL(CLASS, ...) level<CLASS>(#CLASS __VA_OPT__(, ) __VA_ARGS__)
// In number order: line N is level N.
const LevelEntry kLevels[] = {
    PV_LEVEL(GamePlaySceneFirst),
    PV_LEVEL(GamePlaySceneSpa),
    PV_LEVEL(GamePlaySceneMakeUp),
    PV_LEVEL(GamePlaySceneDressUp),
    PV_LEVEL(GamePlaySceneSecond),
    PV_LEVEL(GamePlaySceneThird),
    PV_LEVEL(GamePlaySceneFourth),
    PV_LEVEL(GamePlaySceneFifth),
    PV_LEVEL(GamePlaySceneSixth),
    PV_LEVEL(GamePlaySceneSeventh, Day::Ends),
};
#undef PV_LEVEL
constexpr unsigned kCount = sizeof kLevels / sizeof kLevels[0];
}  // namespace

unsigned levelCount() { return kCount; }

// An index past the end gives the last entry: with ten levels, levelAt(12) is level 10.
const LevelEntry& levelAt(unsigned index) { return kLevels[std::min(index, kCount - 1)]; }

const LevelEntry* levelNumbered(unsigned level) { return level >= 1 && level <= kCount ? &kLevels[level - 1] : nullptr; }

SceneFactory levelSceneFactory(unsigned level) {
  const LevelEntry* e = levelNumbered(level);
  return e ? e->factory : nullptr;
}

unsigned nextLevelOf(unsigned level) {
  const LevelEntry* e = levelNumbered(level);
  // Tested before the cast, as a negative number would turn into a huge unsigned one.
  return e && e->settings->nextLevel > 0 ? static_cast<unsigned>(e->settings->nextLevel) : 0;
}

std::vector<unsigned> dayLevels() {
  std::vector<unsigned> day;
  for (unsigned n = 1; const LevelEntry* e = levelNumbered(n); n = nextLevelOf(n)) {
    // Without this test, settings that lead back to a played level would keep the loop going
    // forever.
    if (std::find(day.begin(), day.end(), n) != day.end()) break;
    day.push_back(n);
    if (e->endsTheDay) break;
  }
  return day;
}

void installSceneLinks() {
  SceneLinks links;
  links.level = &levelSceneFactory;
  links.levelCount = &levelCount;
  links.nextLevel = &nextLevelOf;
  links.selection = &GamePlaySceneSelection::createScene;
  links.mainMenu = &MainMenu::createScene;
  links.photo = &GamePlaySceneSnapShot::createScene;
  links.levelComplete = [](pv::Layer* host, int number) {
    LevelUp* popup = LevelUp::createLevelUp(nullptr, host, number);
    if (!popup) return;
    host->addChild(popup, 20);
    popup->showLevel();
  };
  links.exitPopup = [](pv::Menu* menu, pv::Layer* layer) -> pv::Layer* { return exitMenu::createExitMenu(menu, layer); };
  setSceneLinks(links);
}
