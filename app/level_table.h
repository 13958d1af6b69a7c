// The level table: the game's levels in number order, the one list every loop of
// the app, the tools and the tests goes through. A level joins with one line in
// app/level_table.cpp (and its library in cmake/game.cmake).
#pragma once
#include <vector>

#include "frame/scene_links.h"

struct LevelArt;
struct LevelSettings;

struct LevelEntry {
  SceneFactory factory;
  const char* className;            // the traced scene name
  const LevelSettings* settings;    // what the level declares of itself (every level does)
  const LevelArt* art;
  bool endsTheDay;                  // the day's last level: the tour ends there
};

unsigned levelCount();
// Level number `index + 1`; `index` below levelCount().
const LevelEntry& levelAt(unsigned index);
// The level numbered `level`, or null outside 1 to levelCount().
const LevelEntry* levelNumbered(unsigned level);
// The scene factory of a level, or null outside 1 to levelCount().
SceneFactory levelSceneFactory(unsigned level);
// Where the level's next leads (its settings), the same for its next button and its
// level-complete popup; 0 outside the table.
unsigned nextLevelOf(unsigned level);
// The day as played: level 1, then each level's next, up to the level that ends the
// day (or a level already played, or one outside the table).
std::vector<unsigned> dayLevels();

// Hands the frame and the menus where they lead (frame/scene_links.h): the
// levels above, the level selection, the main menu and the two popups.
void installSceneLinks();
