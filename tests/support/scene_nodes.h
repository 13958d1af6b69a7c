// What a `nodes` trace line shows, node by node, and the pointing hands among it.
#pragma once
#include <string>
#include <vector>

#include "tests/support/game_run.h"

namespace pvtest {

struct NodeState {
  std::string path;
  bool visible = true;
  double x = 0, y = 0, sx = 1, sy = 1, rotation = 0, cx = 0, cy = 0;
  long long opacity = 255;
  std::string picture;
};

std::vector<NodeState> statesOf(const TraceLine& line);

// The node a script's @path names: the first, breadth first, whose names end with it.
const NodeState* resolve(const std::vector<NodeState>& nodes, const std::string& path);

// A pointing hand: what shows the player where to touch (not a bicycle's handlebar).
bool isHintHand(const std::string& path);

// The hint hands shown in one scene taken, the outermost of a hand in a hand.
std::vector<const NodeState*> handsShown(const std::vector<NodeState>& nodes);

// Every shown hand that is a picture (a hand in a group of hands, too): where hands point.
std::vector<const NodeState*> handPictures(const std::vector<NodeState>& nodes);

}  // namespace pvtest
