// Linked into every test binary of the game: in-process scenes lead where the
// game's do (the level table's scene links), as after the game's start.
#include "app/level_table.h"

namespace {
const bool installed = (installSceneLinks(), true);
}  // namespace
