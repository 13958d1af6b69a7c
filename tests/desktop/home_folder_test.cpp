// A home folder that does not exist is not made by a run: the data goes to the
// user's private temporary folder, and the run says so.
#include <gtest/gtest.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdlib>
#include <filesystem>

#include "tests/desktop/files.h"
#include "tests/support/game_run.h"
#include "tests/support/temp_dir.h"

namespace fs = std::filesystem;

namespace {

TEST(HomeFolder, AMissingHomeIsNotMadeAndTheRunSaysWhereItsDataWent) {
  pvtest::TempDir dir, tmp;
  std::string home = dir.file("gone/home");
  std::string cmd = "env -u XDG_DATA_HOME -u PV_PICTURES_DIR HOME='" + home + "' TMPDIR='" + tmp.path() + "' '" +
                    pvtest::gameBinary() + "' --headless --level 1 --until 5 --trace '" + dir.file("trace.jsonl") +
                    "' 2> '" + dir.file("err.txt") + "'";
  int rc = std::system(cmd.c_str());
  std::string err = pvtest::readAll(dir.file("err.txt"));
  ASSERT_TRUE(WIFEXITED(rc));
  EXPECT_EQ(WEXITSTATUS(rc), 0) << err;
  EXPECT_FALSE(fs::exists(dir.file("gone")));
  std::string kept = tmp.path() + "/pennyvale-" + std::to_string(geteuid()) + "/";
  EXPECT_NE(err.find("the home folder " + home + " does not exist: the data is kept in " + kept), std::string::npos) << err;
  EXPECT_TRUE(fs::exists(kept + "settings.sqlite"));
}

}  // namespace
