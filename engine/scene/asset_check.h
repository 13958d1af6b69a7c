// Checking a whole asset pack's scene, particle and picture files.
#pragma once
#include <cstdio>
#include <string>
#include <vector>

#include "engine/scene/scene_issue.h"

namespace pv {

// The search paths the game adds under its asset root.
const std::vector<std::string>& gameSearchPaths();

struct PackReport {
  int files = 0, errors = 0, warnings = 0;
  std::vector<SceneIssue> issues;
};

// Makes `dir` the asset root (with the game's search paths) and reads every .csb
// and .plist below it; decodes every picture, and those pictures.json lists must
// have the size it gives.
PackReport checkAssetPack(const std::string& dir);

}  // namespace pv
