// make install's result: installed into a temporary prefix, the game starts from
// there headless and plays on its installed asset pack.
#include <gtest/gtest.h>
#include <sys/wait.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>

#include "tests/support/game_run.h"

namespace fs = std::filesystem;

namespace {

// Installs the built tree with CMake, checks what landed under the prefix, then runs the installed
// game and judges it by the trace it wrote. Both programs go through a shell helper that turns the
// wait status into an exit code, or -1 if the command did not exit normally, so such an end cannot
// pass for 0. Their output goes to files in a separate folder, which a failed assertion prints.
int shell(const std::string& cmd) {
  int rc = std::system(cmd.c_str());
  return WIFEXITED(rc) ? WEXITSTATUS(rc) : -1;
}

std::string readAll(const std::string& path) {
  std::ifstream in(path);
  std::stringstream ss;
  ss << in.rdbuf();
  return ss.str();
}

TEST(Install, IntoAPrefixAndPlayFromThere) {
  pvtest::TempDir prefix, data, elsewhere;
  ASSERT_EQ(shell(std::string("'") + PV_CMAKE_COMMAND + "' --install '" + PV_BINARY_DIR + "' --prefix '" +
                  prefix.path() + "' > '" + elsewhere.file("install.log") + "' 2>&1"),
            0)
      << readAll(elsewhere.file("install.log"));
  std::string game = prefix.file("bin/pennyvale");
  ASSERT_TRUE(fs::exists(game));
  EXPECT_TRUE(fs::exists(prefix.file("share/pennyvale/assets/scenes")));
  EXPECT_TRUE(fs::exists(prefix.file("share/icons/hicolor/256x256/apps/pennyvale.png")));
  EXPECT_TRUE(fs::exists(prefix.file("share/doc/pennyvale/command-line.md")));
  std::string entry = readAll(prefix.file("share/applications/pennyvale.desktop"));
  // The newlines in the pattern make this a whole-line match: an entry with arguments after the
  // name would fail.
  EXPECT_NE(entry.find("\nExec=pennyvale\n"), std::string::npos) << entry;
  EXPECT_NE(entry.find("\nIcon=pennyvale\n"), std::string::npos) << entry;

  // Started from another folder, as a desktop launcher would.
  std::string trace = elsewhere.file("trace.jsonl");
  ASSERT_EQ(shell("cd '" + elsewhere.path() + "' && '" + game + "' --headless --until 8 --data '" + data.path() +
                  "' --trace '" + trace + "' 2> '" + elsewhere.file("stderr.txt") + "'"),
            0)
      << readAll(elsewhere.file("stderr.txt"));
  pvtest::Trace t(trace);
  const pvtest::TraceLine* assets = nullptr;
  // rfind from position 0 is a starts-with test, and substr(8) below drops the 8 characters of
  // "assets: ".
  for (const pvtest::TraceLine* l : t.all("log"))
    if (l->str("text").rfind("assets: ", 0) == 0) assets = l;
  ASSERT_NE(assets, nullptr);
  // canonical resolves symbolic links, so two spellings of one folder compare equal.
  EXPECT_EQ(fs::canonical(assets->str("text").substr(8)), fs::canonical(prefix.file("share/pennyvale/assets")));
  EXPECT_TRUE(t.where("missing", "kind", "file").empty()) << t.where("missing", "kind", "file")[0]->dump();
  EXPECT_GE(t.timeOf("scene", "name", "MainMenu"), 0);
}

}  // namespace
