// The level table: level numbers 1-10 and the scene each one opens.
#pragma once

namespace pv {
class Scene;
}

using SceneFactory = pv::Scene* (*)();

// The scene factory of a level, or null for a number outside 1-10.
SceneFactory levelSceneFactory(unsigned level);
// The class name of a level's scene layer, or null.
const char* levelClassName(unsigned level);

struct LevelArt;
struct LevelSettings;
// What a level declares of itself; null for a number outside 1-10 or a level
// that declares nothing (the stand-ins).
const LevelSettings* levelSettings(unsigned level);
const LevelArt* levelArt(unsigned level);

// The screens the levels lead back to.
pv::Scene* selectionScene();
pv::Scene* mainMenuScene();
