/*
 * Expands the number ranges in a level's declared names and checks the results against the scene
 * files. Both artDeclares and missingArt go through expandArtNames, so a name accepted at run time
 * is spelled just as the pack check spells it. missingArt loads the scene and each timeline afresh
 * and collects every miss instead of stopping at the first.
 */
#include "frame/level_art.h"

#include <cstdlib>

#include "engine/core/node.h"
#include "engine/core/ref.h"
#include "engine/scene/find.h"
#include "engine/scene/scene_reader.h"

std::vector<std::string> expandArtNames(const std::string& pattern) {
  size_t open = pattern.find('{');
  size_t dash = pattern.find('-', open);
  size_t close = pattern.find('}', open);
  // A pattern without a complete range is taken literally, as is one whose first brace closes
  // before a dash: "x{0}-{1-2}" stays whole.
  if (open == std::string::npos || dash == std::string::npos || close == std::string::npos || dash > close)
    return {pattern};
  // atoi stops at the first character that is no digit, so "{0-3}" gives 0 and 3 without cutting
  // the text up.
  int from = std::atoi(pattern.c_str() + open + 1);
  int to = std::atoi(pattern.c_str() + dash + 1);
  std::vector<std::string> out;
  const std::string head = pattern.substr(0, open);
  // The tail is expanded by recursion, so later ranges vary fastest: "a{0-1}b{2-3}" gives a0b2,
  // a0b3, a1b2, a1b3. A reversed range such as "{3-0}" gives no names.
  for (int i = from; i <= to; ++i)
    for (const std::string& tail : expandArtNames(pattern.substr(close + 1))) out.push_back(head + std::to_string(i) + tail);
  return out;
}

bool artDeclares(const std::vector<std::string>& patterns, const std::string& name) {
  for (const std::string& p : patterns)
    for (const std::string& n : expandArtNames(p))
      if (n == name) return true;
  return false;
}

std::vector<std::string> missingArt(const char* sceneFile, const LevelArt& art) {
  std::vector<std::string> missing;
  std::vector<pv::SceneIssue> ignored;  // the pack check reports broken files on its own
  pv::RefPtr<pv::Node> root(pv::SceneReader::createNode(sceneFile, &ignored));
  for (const std::string& p : art.nodes)
    for (const std::string& path : expandArtNames(p))
      if (!pv::findChild(root.get(), path, false)) missing.push_back(std::string("node ") + sceneFile + ": " + path);
  for (const std::string& p : art.spots)
    for (const std::string& named : expandArtNames(p)) {
      // Split at the last colon: "bg:fruitInHand" looks for fruitInHand on bg, and an empty path
      // means the root. An entry with no colon is reported as missing.
      const size_t colon = named.rfind(':');
      const std::string path = colon == std::string::npos ? "" : named.substr(0, colon);
      pv::Node* n = path.empty() ? root.get() : pv::findChild(root.get(), path, false);
      if (colon == std::string::npos || !n || !n->getSpot(named.substr(colon + 1)))
        missing.push_back(std::string("spot ") + sceneFile + ": " + named);
    }
  for (const TimelineArt& t : art.timelines) {
    pv::RefPtr<pv::Timeline> tl(pv::SceneReader::createTimeline(t.file, &ignored));
    for (const std::string& p : t.animations)
      for (const std::string& a : expandArtNames(p))
        if (!tl->isAnimationInfoExists(a)) missing.push_back("animation " + t.file + ": " + a);
    for (const std::string& p : t.marks)
      for (const std::string& m : expandArtNames(p))
        if (tl->markFrame(m) < 0) missing.push_back("frame " + t.file + ": " + m);
  }
  // Empties the pool of what the loads left there; `root` has its own reference until the function
  // returns.
  pv::drainAutoreleasePool();
  return missing;
}
