// The level table: level numbers 1-10 and the scene each one opens.
#pragma once

#include "frame/scene_links.h"

// The scene factory of a level, or null for a number outside 1-10.
SceneFactory levelSceneFactory(unsigned level);
// The class name of a level's scene layer, or null.
const char* levelClassName(unsigned level);

struct LevelArt;
struct LevelSettings;
// What a level declares of itself (every level does); null for a number outside 1-10.
const LevelSettings* levelSettings(unsigned level);
const LevelArt* levelArt(unsigned level);

// Hands the frame and the menus where they lead (frame/scene_links.h): the
// levels above, the level selection, the main menu and the two popups.
void installSceneLinks();
