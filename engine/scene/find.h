// Looking nodes up by name inside loaded scene files.
#pragma once
#include <string_view>

namespace pv {

class Node;

// Goes down child by child along "a/b/c" ("#N" matches a tag instead of a name).
// Null when any step is absent; a lookup from an existing node that fails
// reports a missing node, a lookup from null returns null quietly (the node it
// came from was already reported).
Node* findChild(Node* root, std::string_view path, bool reportMissing = true);
// First node called `name` below `root`, breadth first; `root` itself is not considered.
Node* findDescendant(Node* root, std::string_view name);

}  // namespace pv
