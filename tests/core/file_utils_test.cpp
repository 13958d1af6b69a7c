// The writable folder and the files the game reads and writes by path.
#include <gtest/gtest.h>

#include <unistd.h>

#include <cstdlib>
#include <filesystem>

#include "engine/core/file_utils.h"
#include "tests/support/temp_dir.h"

namespace {

namespace fs = std::filesystem;
using pv::FileUtils;

// Runs the test from inside `dir`, back where it was afterwards.
class InFolder {
 public:
  explicit InFolder(const std::string& dir) : was_(fs::current_path()) { fs::current_path(dir); }
  ~InFolder() { fs::current_path(was_); }

 private:
  fs::path was_;
};

TEST(WritablePath, ARelativeFolderIsMadeAbsoluteWhenSet) {
  pvtest::TempDir dir;
  FileUtils files;
  {
    InFolder in(dir.path());
    files.setWritablePath("data/./kept");
  }
  // Read from elsewhere, it still names the same folder.
  EXPECT_EQ(files.getWritablePath(), fs::path(dir.path()).lexically_normal().string() + "/data/kept/");
  EXPECT_TRUE(fs::is_directory(dir.file("data/kept")));
  files.setWritablePath(dir.file("other"));
  EXPECT_EQ(files.getWritablePath(), dir.file("other") + "/");
}

TEST(WritablePath, ARelativeXdgDataHomeIsIgnored) {
  pvtest::TempDir home;
  const char* oldXdg = getenv("XDG_DATA_HOME");
  const char* oldHome = getenv("HOME");
  std::string savedXdg = oldXdg ? oldXdg : "", savedHome = oldHome ? oldHome : "";
  setenv("XDG_DATA_HOME", "relative/share", 1);
  setenv("HOME", home.path().c_str(), 1);
  FileUtils files;
  EXPECT_EQ(files.getWritablePath(), home.path() + "/.local/share/pennyvale/");
  if (oldXdg) setenv("XDG_DATA_HOME", savedXdg.c_str(), 1); else unsetenv("XDG_DATA_HOME");
  if (oldHome) setenv("HOME", savedHome.c_str(), 1); else unsetenv("HOME");
}

}  // namespace
