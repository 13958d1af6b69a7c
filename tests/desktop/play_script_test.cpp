// scripts/play without a display (what make run does there): the autoplay's
// summary on standard output, and in its log file the run's own log.
#include <gtest/gtest.h>
#include <sys/wait.h>

#include <cstdlib>
#include <fstream>
#include <sstream>

#include "tests/support/game_run.h"
#include "tests/desktop/files.h"

namespace {

using pvtest::readAll;

TEST(PlayScript, HeadlessAutoplayKeepsItsLog) {
  pvtest::TempDir out;
  std::string cmd = "env -u DISPLAY -u WAYLAND_DISPLAY -u PV_SHOTS PV_OUT='" + out.path() + "' PV_GAME='" +
                    pvtest::gameBinary() + "' '" PV_SOURCE_DIR "/scripts/play' > '" + out.file("stdout.txt") +
                    "' 2> '" + out.file("stderr.txt") + "'";
  int rc = std::system(cmd.c_str());
  ASSERT_TRUE(WIFEXITED(rc) && WEXITSTATUS(rc) == 0) << readAll(out.file("stderr.txt"));
  std::string said = readAll(out.file("stdout.txt"));
  EXPECT_NE(said.find("log: " + out.file("autoplay.log")), std::string::npos) << said;

  // Every line of the game's log that the trace holds is in the log file too.
  std::string log = readAll(out.file("autoplay.log"));
  pvtest::Trace trace(out.file("autoplay-trace.jsonl"));
  auto lines = trace.all("log");
  ASSERT_FALSE(lines.empty());
  EXPECT_NE(log.find("assets: "), std::string::npos) << log.substr(0, 500);
  for (const pvtest::TraceLine* l : lines) {
    std::string text = l->str("text");
    if (l->has("tag")) text = "[" + l->str("tag") + "] " + text;
    EXPECT_NE(log.find(text + "\n"), std::string::npos) << "not in the log: " << text;
  }
}

}  // namespace
