/*
 * Turns outside text into valid UTF-8, with escapes for what may not pass. One loop decodes a
 * sequence at a time and then copies or escapes it; the two public functions differ only in
 * whether control characters are escaped too.
 */
#include "engine/core/text.h"

#include <cstdint>
#include <cstdio>

namespace pv {
namespace {

// Length of the valid UTF-8 sequence at s[i] (shortest form, no surrogates, at
// most U+10FFFF) and its code point; 0 when the byte starts none.
size_t decode(std::string_view s, size_t i, uint32_t* cp) {
  auto b = [&](size_t k) { return static_cast<unsigned char>(s[k]); };
  unsigned char c = b(i);
  if (c < 0x80) {
    *cp = c;
    return 1;
  }
  size_t len;
  unsigned char lo = 0x80, hi = 0xBF;
  // C0 and C1 are left out because they could only start overlong forms of ASCII.
  if (c >= 0xC2 && c <= 0xDF) {
    len = 2;
  } else if (c >= 0xE0 && c <= 0xEF) {
    len = 3;
    if (c == 0xE0) lo = 0xA0;
    if (c == 0xED) hi = 0x9F;  // no surrogates
  } else if (c >= 0xF0 && c <= 0xF4) {
    len = 4;
    if (c == 0xF0) lo = 0x90;
    if (c == 0xF4) hi = 0x8F;  // nothing past U+10FFFF
  } else {
    return 0;
  }
  // The length is tested first, so a sequence cut off at the end is refused without reading past
  // it.
  if (s.size() - i < len || b(i + 1) < lo || b(i + 1) > hi) return 0;
  // Keeps the lead byte's payload bits. For E2 82 AC the mask is 0x0F, so v goes from 0x2 to 0x82
  // to 0x20AC.
  uint32_t v = c & (0xFF >> (len + 1));
  for (size_t k = 1; k < len; ++k) {
    if ((b(i + k) & 0xC0) != 0x80) return 0;
    v = (v << 6) | (b(i + k) & 0x3F);
  }
  *cp = v;
  return len;
}

bool isControl(uint32_t cp) {
  return cp < 0x20 || (cp >= 0x7F && cp <= 0x9F) || cp == 0x061C || cp == 0x200E || cp == 0x200F ||
         (cp >= 0x2028 && cp <= 0x202E) || (cp >= 0x2066 && cp <= 0x2069);
}

void appendEscape(std::string& out, const char* form, unsigned v) {
  // The longest escape is six characters plus the terminator, as isControl accepts nothing above
  // 0x2069.
  char buf[8];
  std::snprintf(buf, sizeof buf, form, v);
  out += buf;
}

std::string escape(std::string_view s, bool controls) {
  std::string out;
  out.reserve(s.size());
  for (size_t i = 0; i < s.size();) {
    uint32_t cp = 0;
    size_t len = decode(s, i, &cp);
    if (len == 0) {
      appendEscape(out, "\\x%02x", static_cast<unsigned char>(s[i]));
      // Skips one byte only, so a valid character right after a bad byte is kept.
      ++i;
      continue;
    }
    if (controls && isControl(cp))
      appendEscape(out, cp < 0x80 ? "\\x%02x" : "\\u%04x", cp);
    else
      out.append(s.substr(i, len));
    i += len;
  }
  return out;
}

}  // namespace

std::string printable(std::string_view s) { return escape(s, true); }

std::string validUtf8(std::string_view s) { return escape(s, false); }

}  // namespace pv
