#include "engine/render/png_fast.h"

#include <zlib.h>

namespace pv {

// No libdeflate in the browser build: libpng's encoder, as fast as zlib goes.
bool encodeFast(FILE* f, int w, int h, int pitch, const uint8_t* pixels, bool argb, std::string* libpngSays) {
  return encodeWithLibpng(f, w, h, pitch, pixels, argb, 1, Z_DEFAULT_STRATEGY, PNG_FILTER_NONE, libpngSays);
}

}  // namespace pv
