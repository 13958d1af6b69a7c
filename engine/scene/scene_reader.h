// Scene files: node trees and timelines stored as JSON under the game's file names.
#pragma once
#include <memory>
#include <string>
#include <vector>

#include "engine/scene/find.h"
#include "engine/scene/particle.h"
#include "engine/scene/scene_issue.h"
#include "engine/scene/timeline.h"

namespace pv {

class Node;

class SceneReader {
 public:
  // The node tree of `file`. A missing file gives an empty node and a `missing`
  // event; a broken one gives what could be read (an empty node when it is not
  // JSON) and a log line naming the file and the place.
  static Node* createNode(const std::string& file, std::vector<SceneIssue>* issues = nullptr);
  // The timeline of `file`, not yet running; with no timeline in the file it has
  // no animations.
  static Timeline* createTimeline(const std::string& file, std::vector<SceneIssue>* issues = nullptr);
  // Reads both parts of `file` and everything it includes, reporting every issue
  // without logging; also warns about tracks whose node is not in the file's own tree.
  static void check(const std::string& file, std::vector<SceneIssue>& issues);

  // A load that would make more nodes than this (includes can multiply them) is
  // refused like a broken file: our largest scene has 140 nodes, includes counted.
  static constexpr size_t kMaxNodes = 5000;
  // How deep files may include each other.
  static constexpr size_t kMaxIncludeDepth = 32;
};

}  // namespace pv
