// What the player sees of a scene, node by node: the `nodes` trace event that the
// script command `nodes` writes, so a test can hold two runs side by side.
#pragma once

typedef struct json_t json_t;

namespace pv {
class Node;

// Every node under `root` but particle systems, breadth first: its path of names
// from `root`, whether it is visible, its position, scale, rotation, opacity, the
// world point a script's @path of it taps and, for a sprite, its picture.
json_t* describeNodes(Node* root);

}  // namespace pv
