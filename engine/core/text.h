// Outside text (script lines, catalogue text, URLs, bridge messages, file names)
// on its way into a log line, an error message or the trace.
#pragma once
#include <string>
#include <string_view>

namespace pv {

// For log and error lines: control characters (C0, DEL and C1), the bidirectional
// and line-separator controls and every byte that is not part of valid UTF-8 are
// written as escapes ("\x1b", "\x00", "\xff", "\u009b", "\u202e"), so outside text
// can neither drive the terminal nor forge or cut a line. Everything else, valid
// UTF-8 included, stays as it is; the result passes through unchanged again.
std::string printable(std::string_view s);

// For JSON strings: only the bytes that are not valid UTF-8 become "\xNN".
std::string validUtf8(std::string_view s);

}  // namespace pv
