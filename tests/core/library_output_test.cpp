// Standard error taken from the libraries while the game runs: their lines become
// log lines on the main thread, however they were written, and a crash still shows
// what it printed last.
#include <gtest/gtest.h>
#include <jansson.h>
#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <stdexcept>
#include <string>
#include <thread>
#include <vector>

#include "engine/core/log.h"
#include "engine/core/trace.h"

namespace {

// The text of each `log` line tagged "library".
struct LibraryLog {
  std::vector<std::string> lines;
  LibraryLog() {
    pv::Trace::instance().setObserver(
        [](const char* ev, json_t* obj, void* user) {
          const char* tag = json_string_value(json_object_get(obj, "tag"));
          if (std::string(ev) == "log" && tag && std::string(tag) == "library")
            static_cast<LibraryLog*>(user)->lines.push_back(json_string_value(json_object_get(obj, "text")));
        },
        this);
  }
  ~LibraryLog() { pv::Trace::instance().setObserver(nullptr, nullptr); }
};

void say(const std::string& bytes) { ASSERT_EQ(::write(STDERR_FILENO, bytes.data(), bytes.size()), ssize_t(bytes.size())); }

TEST(LibraryOutput, LinesFromAnyThreadAndInPiecesBecomeLogLines) {
  pv::setLogToStderr(false);
  LibraryLog log;
  testing::internal::CaptureStderr();
  {
    pv::LibraryOutput capture;
    say("Note: Trying ");  // a decoder's line in two writes, read in between
    pv::logLibraryOutput();
    EXPECT_TRUE(log.lines.empty()) << "half a line waits for its end";
    say("to resync...\n");
    std::thread audio([] { fprintf(stderr, "from another thread\r\n"); });
    audio.join();
    pv::logLibraryOutput();
    fprintf(pv::gameStderr(), "the game's own line\n");
    say("no end of line before the run ends");
  }
  const std::string terminal = testing::internal::GetCapturedStderr();
  EXPECT_EQ(log.lines, (std::vector<std::string>{"Note: Trying to resync...", "from another thread",
                                                 "no end of line before the run ends"}));
  EXPECT_EQ(terminal, "the game's own line\n");
}

// The C library and the C++ runtime print their last words to standard error and abort.
TEST(LibraryOutputDeathTest, ACrashShowsWhatWasPrintedLast) {
  GTEST_FLAG_SET(death_test_style, "threadsafe");
  EXPECT_DEATH(
      {
        pv::LibraryOutput capture;
        fprintf(stderr, "libpng warning: the last words\n");
        abort();
      },
      "libpng warning: the last words");
  EXPECT_DEATH(
      {
        pv::LibraryOutput capture;
        std::thread([] { throw std::runtime_error("uncaught"); }).join();
      },
      "terminate called after throwing an instance of 'std::runtime_error'");
}

#if defined(__SANITIZE_ADDRESS__)
// A sanitizer's report goes to the terminal itself, whether the sanitizer then
// aborts or just exits.
TEST(LibraryOutputDeathTest, ASanitizersReportReachesTheTerminal) {
  GTEST_FLAG_SET(death_test_style, "threadsafe");
  EXPECT_DEATH(
      {
        pv::LibraryOutput capture;
        std::vector<char> bytes(8);
        volatile char* p = bytes.data();
        p[bytes.size() + 8] = 1;
      },
      "heap-buffer-overflow");
}
#endif

}  // namespace
