// What the player sees of a scene, node by node: the `nodes` trace event that the
// script command `nodes` writes, so a test can hold two runs side by side; and the
// name the trace gives a scene.
#pragma once
#include <string>


typedef struct json_t json_t;

namespace pv {
class Node;
class Scene;

// Every node under `root` but particle systems, breadth first: its path of names
// from `root`, whether it is visible, its position, scale, rotation, opacity, the
// world point a script's @path of it taps and, for a sprite, its picture.
json_t* describeNodes(Node* root);

// The class of a scene's main layer, as the trace names scenes.
std::string sceneName(Scene* s);

}  // namespace pv
