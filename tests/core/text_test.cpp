// Outside text in log lines and the trace.
#include "engine/core/text.h"

#include <gtest/gtest.h>

#include <string>

#include "engine/core/log.h"
#include "engine/core/trace.h"
#include "tests/support/trace_recorder.h"

namespace {

using namespace std::string_literals;

// Sends hostile or broken strings through pv::printable and pv::validUtf8, then follows the same
// escaping through pv::log and pv::TraceEvent to what a TraceRecorder reads back. validUtf8
// changes only bytes that do not form UTF-8, while printable also escapes control characters and
// marks that break lines or turn the text direction.
struct TextCase {
  const char* what;
  std::string in;
  std::string printable;  // also what validUtf8 gives, unless `utf8` says otherwise
  // Left empty when both functions must agree, as for a lone \xff, which each turns into a visible
  // \xff.
  std::string utf8;
};

TEST(OutsideText, EscapesForLogsAndTrace) {
  const std::vector<TextCase> cases = {
      {"plain ASCII and UTF-8 stay", "https://a/?q=1&r=\xc3\xa9 \xe4\xb8\xad \xf0\x9f\x98\x80",
       "https://a/?q=1&r=\xc3\xa9 \xe4\xb8\xad \xf0\x9f\x98\x80", ""},
      {"line breaks and DEL", "http://a/\nfake log line\r\x7f", "http://a/\\x0afake log line\\x0d\\x7f",
       "http://a/\nfake log line\r\x7f"},
      {"terminal title and clear screen", "\x1b]0;owned\x07\x1b[2J", "\\x1b]0;owned\\x07\\x1b[2J",
       "\x1b]0;owned\x07\x1b[2J"},
      {"NUL keeps the rest", "a\0b"s, "a\\x00b", "a\0b"s},
      {"C1 control (CSI) as a character", "x\xc2\x9b" "2J", "x\\u009b2J", "x\xc2\x9b" "2J"},
      {"lone C1 byte is not UTF-8", "x\x9b" "2J", "x\\x9b2J", "x\\x9b2J"},
      {"bidirectional override and isolate", "abc\xe2\x80\xae" "fed\xe2\x81\xa6", "abc\\u202efed\\u2066",
       "abc\xe2\x80\xae" "fed\xe2\x81\xa6"},
      {"line separator", "a\xe2\x80\xa8" "b", "a\\u2028b", "a\xe2\x80\xa8" "b"},
      {"invalid bytes", "k\xff v\xfe", "k\\xff v\\xfe", "k\\xff v\\xfe"},
      {"overlong slash", "\xc0\xaf", "\\xc0\\xaf", "\\xc0\\xaf"},
      {"surrogate", "\xed\xa0\x80", "\\xed\\xa0\\x80", "\\xed\\xa0\\x80"},
      {"past U+10FFFF", "\xf4\x90\x80\x80", "\\xf4\\x90\\x80\\x80", "\\xf4\\x90\\x80\\x80"},
      {"cut short at the end", "euro \xe2\x82", "euro \\xe2\\x82", "euro \\xe2\\x82"},
      {"cut short before ASCII", "\xe2\x82" "A", "\\xe2\\x82A", "\\xe2\\x82A"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    EXPECT_EQ(pv::printable(c.in), c.printable);
    EXPECT_EQ(pv::validUtf8(c.in), c.utf8.empty() ? c.printable : c.utf8);
    // Escaping twice changes nothing: a line already made safe passes as it is.
    EXPECT_EQ(pv::printable(c.printable), c.printable);
  }
}

TEST(OutsideText, LogLinesAreEscapedOnTheirWayOut) {
  pvtest::TraceRecorder trace;
  // This switch outlives the test, so it is set back before the first ASSERT, which could return
  // early.
  pv::setLogToStderr(false);
  pv::log("open link: %s", "http://a/\x1b[2J\xc2\x9b\xff");
  // %s stops at a NUL, so it has to be escaped before c_str(). The log must then leave the
  // finished \x00 alone.
  pv::log("cut: %s", pv::printable("before\0after"s).c_str());
  // The closing newline is dropped, not shown as \x0a.
  pv::log("ends a line\n");
  pv::setLogToStderr(true);
  auto logs = trace.of("log");
  ASSERT_EQ(logs.size(), 3u);
  EXPECT_EQ(logs[0]["text"], "open link: http://a/\\x1b[2J\\u009b\\xff");
  EXPECT_EQ(logs[1]["text"], "cut: before\\x00after");
  EXPECT_EQ(logs[2]["text"], "ends a line");
}

TEST(OutsideText, TraceFieldsKeepBytesThatAreNotUtf8) {
  pvtest::TraceRecorder trace;
  pv::TraceEvent("download").str("url", "http://a/\xff.png").str("id", "ok").emit();
  auto ev = trace.of("download");
  ASSERT_EQ(ev.size(), 1u);
  EXPECT_EQ(ev[0]["url"], "http://a/\\xff.png");
  EXPECT_EQ(ev[0]["id"], "ok");
}

}  // namespace
