// What a script's commands point at in the running scene, and how long its gestures last.
#include <algorithm>
#include <deque>
#include <string>
#include <vector>

#include "engine/core/node.h"
#include "engine/run/script.h"

namespace pv {
namespace {

// A segment that reads as a tag is compared with tags alone, even if some node has that text as
// its name.
bool segmentMatches(const Node* n, const std::string& seg) {
  int tag;
  if (tagSegment(seg, &tag)) return n->getTag() == tag;
  return n->getName() == seg;
}

}  // namespace

// Searches breadth first, so the shallowest match wins, then the earliest among its level. The
// path may start anywhere in the tree: its last segment must fit the node and the ones before it
// the direct parents, going up. "Grid/#4" finds a node tagged 4 whose parent is named Grid.
Node* resolveNodePath(Node* root, const std::string& path) {
  if (!root) return nullptr;
  std::string p = !path.empty() && path[0] == '@' ? path.substr(1) : path;
  if (p.empty()) return nullptr;
  std::vector<std::string> segs = splitNodePath(p);
  for (const std::string& s : segs)
    if (s.empty()) return nullptr;

  std::deque<Node*> queue{root};
  while (!queue.empty()) {
    Node* n = queue.front();
    queue.pop_front();
    const Node* up = n;
    size_t k = segs.size();
    while (k > 0 && up && segmentMatches(up, segs[k - 1])) {
      --k;
      up = up->getParent();
    }
    if (k == 0) return n;
    // Children are kept in z-then-arrival order: the order they are drawn in.
    const std::vector<Node*>& kids = n->getChildren();
    queue.insert(queue.end(), kids.begin(), kids.end());
  }
  return nullptr;
}

// Leaves `out` untouched when it returns false. A path gives the middle of the node's content box
// in world space.
bool resolveScriptPoint(const ScriptPoint& p, Node* root, Vec2* out) {
  if (!p.isPath) {
    *out = p.xy;
    return true;
  }
  Node* n = resolveNodePath(root, p.path);
  if (!n) return false;
  const Size& s = n->getContentSize();
  *out = n->getNodeToWorldTransform().apply(Rect{0, 0, s.width, s.height}).center();
  return true;
}

double gestureLength(const ScriptCommand& c, double frame) {
  switch (c.op) {
    case ScriptOp::Tap:
      return frame;
    case ScriptOp::Drag:
      return std::max(c.over, frame) + frame;
    case ScriptOp::Rub: {
      // Keeps the divisor n + 1 at 1 or more.
      int n = std::max(0, c.moves);
      double over = c.hasOver ? c.over : frame * (n + 1);
      // One interval longer than `over`: 3 moves over 0.8 s make 0.8 / 4 * 5 = 1 s.
      return over / (n + 1) * (n + 2);
    }
    default:
      return 0;
  }
}

}  // namespace pv
