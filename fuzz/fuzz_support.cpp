/*
 * Switches off the engine log's standard error output for fuzz runs.
 */
#include "fuzz/fuzz_support.h"

#include "engine/core/log.h"

namespace pvfuzz {

void quiet() { pv::setLogToStderr(false); }

}  // namespace pvfuzz
