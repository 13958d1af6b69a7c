/*
 * Turns the node list of one trace line into NodeState values, then picks nodes out of it by path
 * or as pointing hands. The searches return pointers into the caller's vector, so it must outlive
 * them and stay unchanged. Order matters: a parent has to come before its children, because the
 * visibility and nesting tests look only at nodes already passed.
 */
#include "tests/support/scene_nodes.h"

#include <map>

namespace pvtest {

std::vector<NodeState> statesOf(const TraceLine& line) {
  std::vector<NodeState> out;
  json_t* nodes = json_object_get(line.obj, "nodes");
  size_t i;
  json_t* n;
  // Without a "nodes" array the loop doesn't run and the result is empty. A number missing from a
  // node reads as 0, not as NodeState's default, so a node without opacity counts as hidden.
  json_array_foreach(nodes, i, n) {
    NodeState s;
    s.path = json_string_value(json_object_get(n, "path"));
    s.visible = json_is_true(json_object_get(n, "visible"));
    s.x = json_number_value(json_object_get(n, "x"));
    s.y = json_number_value(json_object_get(n, "y"));
    s.sx = json_number_value(json_object_get(n, "sx"));
    s.sy = json_number_value(json_object_get(n, "sy"));
    s.rotation = json_number_value(json_object_get(n, "rotation"));
    s.cx = json_number_value(json_object_get(n, "cx"));
    s.cy = json_number_value(json_object_get(n, "cy"));
    s.opacity = json_integer_value(json_object_get(n, "opacity"));
    if (json_t* p = json_object_get(n, "picture")) s.picture = json_string_value(p);
    // The photo lives in each run's own data folder.
    if (!s.picture.empty() && s.picture[0] == '/') s.picture = s.picture.substr(s.picture.rfind('/') + 1);
    out.push_back(s);
  }
  return out;
}

const NodeState* resolve(const std::vector<NodeState>& nodes, const std::string& path) {
  for (const NodeState& n : nodes) {
    const std::string& p = n.path;
    // The end must match whole names: "hand" finds "bg/hand" but not "bg/lefthand". The strict
    // size test keeps the index of the slash in range.
    if (p == path || (p.size() > path.size() && p.compare(p.size() - path.size(), path.size(), path) == 0 &&
                      p[p.size() - path.size() - 1] == '/'))
      return &n;
  }
  return nullptr;
}

bool isHintHand(const std::string& path) {
  // Without a slash, npos + 1 wraps to 0 and the whole path is the name.
  const std::string name = path.substr(path.rfind('/') + 1);
  auto starts = [&name](const char* p) { return name.rfind(p, 0) == 0; };
  // Not the alarm clock's ringing hand ("clockhandP"): it points nowhere.
  return (starts("hand") && !starts("handle")) || starts("pointer") || starts("pointAt");
}

namespace {

// The shown hands, breadth first.
std::vector<const NodeState*> shownHands(const std::vector<NodeState>& nodes) {
  std::map<std::string, bool> shown;
  std::vector<const NodeState*> hands;
  for (const NodeState& n : nodes) {
    auto slash = n.path.rfind('/');
    auto parent = slash == std::string::npos ? shown.end() : shown.find(n.path.substr(0, slash));
    // The parent's stored result already includes its own ancestors, so one hidden node hides its
    // whole branch. A node whose parent isn't listed is judged on its own.
    bool seen = n.visible && n.opacity > 0 && (parent == shown.end() || parent->second);
    shown.emplace(n.path, seen);
    if (seen && isHintHand(n.path)) hands.push_back(&n);
  }
  return hands;
}

}  // namespace

std::vector<const NodeState*> handPictures(const std::vector<NodeState>& nodes) {
  std::vector<const NodeState*> out;
  for (const NodeState* h : shownHands(nodes))
    if (!h->picture.empty()) out.push_back(h);
  return out;
}

std::vector<const NodeState*> handsShown(const std::vector<NodeState>& nodes) {
  std::vector<const NodeState*> hands;
  for (const NodeState* h : shownHands(nodes)) {
    const NodeState& n = *h;
    bool inner = false;
    // The added slash keeps siblings apart: "a/hand" covers "a/hand/pointer" but not "a/hand2".
    for (const NodeState* h : hands) inner = inner || n.path.rfind(h->path + "/", 0) == 0;
    if (!inner) hands.push_back(&n);
  }
  return hands;
}

}  // namespace pvtest
