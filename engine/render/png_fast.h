// The screenshots' encoder, behind png_writer.cpp. Natively libdeflate squeezes the
// rows and libpng writes the chunks around them; a browser build, without
// libdeflate, has libpng do both at a low zlib level (web/png_fast.cpp).
#pragma once
#include <png.h>

#include <cstdint>
#include <cstdio>
#include <string>

namespace pv {

// A libpng writer whose messages go to `says` instead of standard error; null when
// libpng cannot make one.
png_structp createPngWriter(std::string* says);

// The rows as an RGB PNG into `f`, unfiltered, at a low deflate level. `argb`: the
// rows are ARGB8888 (B, G, R, A in memory), else RGB24. False when it cannot.
bool encodeFast(FILE* f, int w, int h, int pitch, const uint8_t* pixels, bool argb, std::string* libpngSays);

// libpng's own encoder at zlib `level` and `strategy` (-1: libpng's choice) with one
// row `filter` (png_writer.cpp).
bool encodeWithLibpng(FILE* f, int w, int h, int pitch, const uint8_t* pixels, bool argb, int level, int strategy,
                      int filter, std::string* libpngSays);

}  // namespace pv
