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

// The screens the levels lead back to.
pv::Scene* selectionScene();
pv::Scene* mainMenuScene();
