/*
 * Finds nodes in two ways: findChild walks a path one level per segment through childBySegment,
 * while findDescendant searches the whole subtree for one name. Both return null for a null root,
 * and neither changes the tree.
 */
#include "engine/scene/find.h"

#include <charconv>
#include <deque>
#include <string>

#include "engine/core/node.h"
#include "engine/core/trace.h"

namespace pv {

namespace {

Node* childBySegment(Node* parent, std::string_view seg) {
  if (seg.size() > 1 && seg[0] == '#') {
    int tag = 0;
    auto [ptr, ec] = std::from_chars(seg.data() + 1, seg.data() + seg.size(), tag);
    // Everything after the '#' must be a number: "#12" means tag 12, while "#12a" matches nothing.
    if (ec != std::errc() || ptr != seg.data() + seg.size()) return nullptr;
    return parent->getChildByTag(tag);
  }
  for (Node* c : parent->getChildren())
    if (c->getName() == seg) return c;
  return nullptr;
}

}  // namespace

Node* findChild(Node* root, std::string_view path, bool reportMissing) {
  if (!root) return nullptr;
  Node* node = root;
  size_t begin = 0;
  while (node && begin <= path.size()) {
    size_t end = path.find('/', begin);
    if (end == std::string_view::npos) end = path.size();
    std::string_view seg = path.substr(begin, end - begin);
    // Empty segments are skipped, so "a//b" and "a/b/" find the same node as "a/b", and an empty
    // path gives the root itself.
    if (!seg.empty()) node = childBySegment(node, seg);
    begin = end + 1;
  }
  if (!node && reportMissing) traceMissing("node", std::string(path));
  return node;
}

Node* findDescendant(Node* root, std::string_view name) {
  if (!root) return nullptr;
  std::deque<Node*> queue(root->getChildren().begin(), root->getChildren().end());
  while (!queue.empty()) {
    Node* n = queue.front();
    queue.pop_front();
    if (n->getName() == name) return n;
    for (Node* c : n->getChildren()) queue.push_back(c);
  }
  return nullptr;
}

}  // namespace pv
