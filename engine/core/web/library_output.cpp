// In a browser the libraries' lines go to the console with the game's own: there is
// no process standard error to take over, and no thread to read it.
#include <cstdio>

#include "engine/core/log.h"

namespace pv {

LibraryOutput::LibraryOutput() = default;
LibraryOutput::~LibraryOutput() = default;

void logLibraryOutput() {}

FILE* gameStderr() { return stderr; }

int gameStderrFd() { return 2; }

}  // namespace pv
