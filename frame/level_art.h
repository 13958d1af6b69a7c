// The contract between a level's code and its art: the node paths, the named
// animations and frames and the named spots the code uses. The level declares it once; the pack
// checker and the level's tests hold the scene files to it, and the frame
// reports a lookup or an animation the level did not declare.
//
//   const LevelArt GamePlaySceneFirst::art = {
//       .nodes = {"clock", "z{0-3}", "grid/{0-5}", "sittingGirl/mainBone/headBone/rough{0-4}"},
//       .timelines = {{"gamePlayScene1.csb", {"clockaAnim", "girlCome"}, {"tableRest"}},
//                     {"girlSkeleton1stScene.csb", {"anim1", "lipAnim"}}},
//       .spots = {"bg:fruitInHand"},
//   };
//
// "{a-b}" stands for each number from a to b.
#pragma once
#include <string>
#include <vector>

struct TimelineArt {
  std::string file;
  std::vector<std::string> animations;
  std::vector<std::string> marks = {};  // named frames the level pauses on
};

struct LevelArt {
  std::vector<std::string> nodes = {};      // paths under the scene root
  std::vector<TimelineArt> timelines = {};  // the scene file's own first
  // Named spots of the scene file, "path:name" (":name" on the root), read with spot().
  std::vector<std::string> spots = {};
};

// "z{0-3}" → z0 z1 z2 z3; a name without braces stands for itself.
std::vector<std::string> expandArtNames(const std::string& pattern);

// Whether `name` is one of the patterns' names.
bool artDeclares(const std::vector<std::string>& patterns, const std::string& name);

// What the pack under the current asset root lacks of `art`, each as "kind: name"
// ("node gamePlayScene1.csb: clock", "animation girlSkeleton1stScene.csb: lipAnim",
// "spot gamePlayScene2.csb: bg:fruitInHand").
std::vector<std::string> missingArt(const char* sceneFile, const LevelArt& art);
