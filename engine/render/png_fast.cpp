#include "engine/render/png_fast.h"

#include <libdeflate.h>
#if defined(__x86_64__)
#include <tmmintrin.h>
#endif

#include <csetjmp>
#include <cstring>
#include <memory>
#include <vector>

namespace pv {

namespace {

struct CompressorFree {
  void operator()(libdeflate_compressor* c) const { libdeflate_free_compressor(c); }
};

// One per encoding thread, with its buffers: a frame is megabytes, and fresh memory
// costs more to map than to fill.
struct FastEncoder {
  std::unique_ptr<libdeflate_compressor, CompressorFree> deflater{libdeflate_alloc_compressor(1)};
  std::vector<uint8_t> rows, packed;
};

uint32_t load32(const uint8_t* p) {
  uint32_t v;
  std::memcpy(&v, p, 4);
  return v;
}
void store32(uint8_t* p, uint32_t v) { std::memcpy(p, &v, 4); }

// An ARGB8888 pixel (B, G, R, A in memory) as R, G, B in its low three bytes.
uint32_t rgbOf(const uint8_t* p) { return __builtin_bswap32(load32(p)) >> 8; }

#if defined(__x86_64__)
// Four pixels at a time, R, G, B picked out of B, G, R, A by one shuffle. It writes 16
// bytes for 12: the caller keeps the last four pixels of a row for the plain loop.
__attribute__((target("ssse3"))) int packRowSsse3(const uint8_t* src, uint8_t* out, int w) {
  const __m128i pick = _mm_setr_epi8(2, 1, 0, 6, 5, 4, 10, 9, 8, 14, 13, 12, -1, -1, -1, -1);
  int x = 0;
  for (; x + 8 <= w; x += 4, src += 16, out += 12)
    _mm_storeu_si128(reinterpret_cast<__m128i*>(out),
                     _mm_shuffle_epi8(_mm_loadu_si128(reinterpret_cast<const __m128i*>(src)), pick));
  return x;
}
const bool kHasSsse3 = __builtin_cpu_supports("ssse3");
#endif

// Rows as PNG's unfiltered scan lines: a zero filter byte, then R, G, B. Four pixels
// make three words: a byte at a time costs as much as the deflating.
void scanLines(int w, int h, int pitch, const uint8_t* pixels, bool argb, uint8_t* out) {
  static_assert(__BYTE_ORDER__ == __ORDER_LITTLE_ENDIAN__, "pixels are read as little-endian words");
  size_t line = static_cast<size_t>(w) * 3;
  for (int y = 0; y < h; ++y) {
    const uint8_t* src = pixels + static_cast<ptrdiff_t>(y) * pitch;
    *out++ = 0;
    if (!argb) {
      std::memcpy(out, src, line);
      out += line;
      continue;
    }
    int x = 0;
#if defined(__x86_64__)
    if (kHasSsse3) {
      x = packRowSsse3(src, out, w);
      src += static_cast<ptrdiff_t>(x) * 4;
      out += static_cast<ptrdiff_t>(x) * 3;
    }
#endif
    for (; x + 4 <= w; x += 4, src += 16, out += 12) {
      uint32_t a = rgbOf(src), b = rgbOf(src + 4), c = rgbOf(src + 8), d = rgbOf(src + 12);
      store32(out, a | b << 24);
      store32(out + 4, b >> 8 | c << 16);
      store32(out + 8, c >> 16 | d << 8);
    }
    for (; x < w; ++x, src += 4, out += 3) {
      out[0] = src[2];
      out[1] = src[1];
      out[2] = src[0];
    }
  }
}

}  // namespace

// Unfiltered at libdeflate's first level: its matches at one pixel's and one row's
// distance find a flat colour and a repeated row as the "sub" and "up" filters
// would, and the frames of the game come out smaller and in about half the time
// of zlib's first level on filtered rows (bench_png).
bool encodeFast(FILE* f, int w, int h, int pitch, const uint8_t* pixels, bool argb, std::string* libpngSays) {
  thread_local FastEncoder enc;
  if (!enc.deflater) return false;
  size_t size = (static_cast<size_t>(w) * 3 + 1) * static_cast<size_t>(h);
  enc.rows.resize(size);
  scanLines(w, h, pitch, pixels, argb, enc.rows.data());
  enc.packed.resize(libdeflate_zlib_compress_bound(enc.deflater.get(), size));
  size_t packed = libdeflate_zlib_compress(enc.deflater.get(), enc.rows.data(), size, enc.packed.data(), enc.packed.size());
  if (packed == 0 || packed > 0x7fffffff) return false;

  png_structp png = createPngWriter(libpngSays);
  if (!png) return false;
  png_infop info = png_create_info_struct(png);
  if (!info) {
    png_destroy_write_struct(&png, nullptr);
    return false;
  }
  if (setjmp(png_jmpbuf(png))) {
    png_destroy_write_struct(&png, &info);
    return false;
  }
  png_init_io(png, f);
  png_set_IHDR(png, info, static_cast<png_uint_32>(w), static_cast<png_uint_32>(h), 8, PNG_COLOR_TYPE_RGB,
               PNG_INTERLACE_NONE, PNG_COMPRESSION_TYPE_DEFAULT, PNG_FILTER_TYPE_DEFAULT);
  png_write_info(png, info);
  png_write_chunk(png, reinterpret_cast<png_const_bytep>("IDAT"), enc.packed.data(), packed);
  png_write_chunk(png, reinterpret_cast<png_const_bytep>("IEND"), nullptr, 0);
  png_write_flush(png);
  png_destroy_write_struct(&png, &info);
  return true;
}

}  // namespace pv
