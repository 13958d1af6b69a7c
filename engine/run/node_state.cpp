#include "engine/run/node_state.h"

#include <cxxabi.h>
#include <jansson.h>

#include <cmath>
#include <cstdlib>
#include <deque>
#include <string>
#include <typeinfo>
#include <utility>

#include "engine/core/geometry.h"
#include "engine/core/node.h"
#include "engine/core/sprite.h"
#include "engine/core/trace.h"
#include "engine/scene/particle.h"

namespace pv {

namespace {
// Rounded so that float noise does not tell two equal runs apart.
double rounded(float v, double unit) { return std::round(v / unit) * unit; }
}  // namespace

json_t* describeNodes(Node* root) {
  json_t* out = json_array();
  if (!root) return out;
  std::deque<std::pair<Node*, std::string>> queue;
  for (Node* c : root->getChildren()) queue.emplace_back(c, c->getName());
  while (!queue.empty()) {
    auto [n, path] = queue.front();
    queue.pop_front();
    // A particle system follows the finger and its own clock, not the game's state.
    if (dynamic_cast<ParticleSystem*>(n)) continue;
    json_t* o = json_object();
    json_object_set_new(o, "path", jsonString(path));
    json_object_set_new(o, "visible", json_boolean(n->isVisible()));
    json_object_set_new(o, "x", json_real(rounded(n->getPositionX(), 0.1)));
    json_object_set_new(o, "y", json_real(rounded(n->getPositionY(), 0.1)));
    json_object_set_new(o, "sx", json_real(rounded(n->getScaleX(), 0.001)));
    json_object_set_new(o, "sy", json_real(rounded(n->getScaleY(), 0.001)));
    json_object_set_new(o, "rotation", json_real(rounded(n->getRotation(), 0.1)));
    json_object_set_new(o, "opacity", json_integer(n->getOpacity()));
    // Where a script's @path of this node points: the centre of its box in the world.
    const Size& size = n->getContentSize();
    Vec2 c = n->getNodeToWorldTransform().apply(Rect{0, 0, size.width, size.height}).center();
    json_object_set_new(o, "cx", json_real(rounded(c.x, 0.1)));
    json_object_set_new(o, "cy", json_real(rounded(c.y, 0.1)));
    if (auto* s = dynamic_cast<Sprite*>(n)) json_object_set_new(o, "picture", jsonString(s->getFileName()));
    json_array_append_new(out, o);
    for (Node* c : n->getChildren()) queue.emplace_back(c, path + "/" + c->getName());
  }
  return out;
}

// The class of a scene's main layer, as the trace names scenes.
std::string sceneName(Scene* s) {
  if (!s) return "";
  Node* main = s->getChildren().empty() ? static_cast<Node*>(s) : s->getChildren().front();
  const char* mangled = typeid(*main).name();
  int status = 0;
  char* dem = abi::__cxa_demangle(mangled, nullptr, nullptr, &status);
  std::string name = status == 0 && dem ? dem : mangled;
  free(dem);
  auto colon = name.rfind("::");
  if (colon != std::string::npos) name = name.substr(colon + 2);
  return name;
}

}  // namespace pv
