// Input scripts: the parser, the timing of what it accepts, and node paths
// resolved against a small tree.
#include <cmath>

#include "engine/core/node.h"
#include "engine/core/ref.h"
#include "engine/run/script.h"
#include "fuzz/fuzz_support.h"

namespace {

pv::Node* tree() {
  static pv::Node* root = [] {
    pv::Node* r = new pv::Node();
    r->setName("scene");
    pv::Node* grid = pv::Node::create();
    grid->setName("Grid");
    r->addChild(grid);
    for (int i = 0; i < 4; ++i) {
      pv::Node* item = pv::Node::create();
      item->setName("item");
      item->setTag(i);
      item->setContentSize({10, 10});
      grid->addChild(item, i % 2);
    }
    pv::drainAutoreleasePool();
    return r;
  }();
  return root;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  pvfuzz::quiet();
  pv::ScriptParseResult r = pv::parseScript(pvfuzz::text(data, size), "fuzz.txt");
  if (r.ok() != r.error.empty()) pvfuzz::broken();
  for (const pv::ScriptCommand& c : r.commands) {
    // The line as messages quote it reads back as the same command.
    pv::ScriptParseResult again = pv::parseScript(c.text, "again.txt");
    if (!again.ok() || again.commands.size() != 1 || again.commands[0].op != c.op ||
        again.commands[0].args != c.args || again.commands[0].timing != c.timing)
      pvfuzz::broken();
    if (c.steps < 1 || c.steps > pv::kScriptMaxMoves || c.moves < 0 || c.moves > pv::kScriptMaxMoves) pvfuzz::broken();
    (void)pv::gestureLength(c, 1.0 / 30);
    for (const pv::ScriptPoint* p : {&c.p1, &c.p2}) {
      pv::Vec2 at;
      if (p->isPath) pv::resolveScriptPoint(*p, tree(), &at);
      // A point the script gives is a point on some screen, never one at infinity.
      if (!p->isPath && (!std::isfinite(p->xy.x) || !std::isfinite(p->xy.y))) pvfuzz::broken();
    }
  }
  return 0;
}
