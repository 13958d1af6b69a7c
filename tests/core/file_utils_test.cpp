// The writable folder and the files the game reads and writes by path.
#include <gtest/gtest.h>

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>

#include "engine/core/file_utils.h"
#include "tests/support/temp_dir.h"
#include "tests/support/trace_recorder.h"

namespace {

namespace fs = std::filesystem;
using pv::FileUtils;

// Runs the test from inside `dir`, back where it was afterwards.
class InFolder {
 public:
  // The working directory belongs to the whole process, so the old one is saved in was_ before the
  // switch and put back by the destructor, even when a failed assertion leaves the scope early.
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
    // Relative to the folder InFolder entered, so the result must be fixed here: by the time the
    // path is read back, the working directory has changed again. The "./" is there to be
    // normalised away.
    files.setWritablePath("data/./kept");
  }
  // Read from elsewhere, it still names the same folder.
  EXPECT_EQ(files.getWritablePath(), fs::path(dir.path()).lexically_normal().string() + "/data/kept/");
  EXPECT_TRUE(fs::is_directory(dir.file("data/kept")));
  files.setWritablePath(dir.file("other"));
  // An absolute path keeps its text and only gains the closing slash.
  EXPECT_EQ(files.getWritablePath(), dir.file("other") + "/");
}

TEST(WritablePath, ARelativeXdgDataHomeIsIgnored) {
  pvtest::TempDir home;
  const char* oldXdg = getenv("XDG_DATA_HOME");
  const char* oldHome = getenv("HOME");
  // Copied before any setenv, which may invalidate what getenv returned. Afterwards the old
  // pointers are only tested for null, which tells an unset variable from an empty one.
  std::string savedXdg = oldXdg ? oldXdg : "", savedHome = oldHome ? oldHome : "";
  setenv("XDG_DATA_HOME", "relative/share", 1);
  setenv("HOME", home.path().c_str(), 1);
  FileUtils files;
  EXPECT_EQ(files.getWritablePath(), home.path() + "/.local/share/pennyvale/");
  if (oldXdg) setenv("XDG_DATA_HOME", savedXdg.c_str(), 1); else unsetenv("XDG_DATA_HOME");
  if (oldHome) setenv("HOME", savedHome.c_str(), 1); else unsetenv("HOME");
}

// A home that does not exist is not made: the data goes to this user's private
// temporary folder, and the log says where. No HOME at all goes there too.
TEST(WritablePath, AMissingHomeIsNotCreated) {
  pvtest::TempDir parent;
  // Three levels are absent, and the check further down looks for the topmost, "no", so even a
  // partly created path is caught.
  const std::string missing = parent.file("no/such/home");
  const char* oldXdg = getenv("XDG_DATA_HOME");
  const char* oldHome = getenv("HOME");
  std::string savedXdg = oldXdg ? oldXdg : "", savedHome = oldHome ? oldHome : "";
  unsetenv("XDG_DATA_HOME");
  const std::string fallback = fs::temp_directory_path().string() + "/pennyvale-" + std::to_string(geteuid()) + "/";
  for (bool set : {true, false}) {
    if (set)
      setenv("HOME", missing.c_str(), 1);
    else
      unsetenv("HOME");
    // A new object for each pass, so nothing resolved with HOME set can carry over to the pass
    // without it.
    FileUtils files;
    // Read from the trace: a browser build's standard error is not a file to capture.
    pvtest::TraceRecorder trace;
    std::string dir = files.getWritablePath();
    std::string said;
    for (const auto& e : trace.of("log")) said += e["text"] + "\n";
    EXPECT_EQ(dir, fallback);
    EXPECT_TRUE(fs::is_directory(dir));
    // The mask keeps the group and other bits: 0700 leaves nothing and passes, while 0750 would
    // leave 050 and fail.
    EXPECT_EQ(fs::status(dir).permissions() & (fs::perms::group_all | fs::perms::others_all), fs::perms::none);
    EXPECT_FALSE(fs::exists(parent.file("no")));
    EXPECT_NE(said.find(set ? "the home folder " + missing + " does not exist" : "HOME is not set"), std::string::npos)
        << said;
  }
  // No else branch is needed here: the variable was only ever unset above.
  if (oldXdg) setenv("XDG_DATA_HOME", savedXdg.c_str(), 1);
  if (oldHome) setenv("HOME", savedHome.c_str(), 1); else unsetenv("HOME");
}

TEST(StaleTemporaries, WhatKilledRunsLeftIsRemovedAndNothingElse) {
  pvtest::TempDir dir;
  // The names that count as leftovers: a bare ".part", or ".part" or ".tmp" followed by six
  // letters or digits.
  const std::vector<std::string> stale = {"GalleryImageName.png.part", "exitImage.png.partA1b2C3", "shot.png.tmpXyZ123"};
  // Near misses: "notes.partial" has three characters after ".part", "a.partAB" has two, and
  // "b.part12345!" has six but one is punctuation.
  const std::vector<std::string> kept = {"settings.sqlite", "exitImage.png", "notes.partial", "a.partAB",
                                         "b.part12345!", "GalleryImageName.png"};
  for (const auto& n : stale) std::ofstream(dir.file(n)) << "half";
  for (const auto& n : kept) std::ofstream(dir.file(n)) << "whole";
  // The folder and the link carry matching names, so only their type can spare them.
  fs::create_directory(dir.file("folder.part"));
  fs::create_symlink(dir.file("exitImage.png"), dir.file("link.png.partQwErTy"));
  // One being written right now by a live writer.
  std::string busy, why;
  // The descriptor stays open across the first clean-up; that is what marks the file as in use.
  int fd = FileUtils::createTemporary(dir.file("adImage.png"), &busy, &why);
  ASSERT_GE(fd, 0) << why;
  // Three, the stale names alone: the busy file is neither removed nor counted.
  EXPECT_EQ(FileUtils::removeStaleTemporaries(dir.path()), static_cast<int>(stale.size()));
  for (const auto& n : stale) EXPECT_FALSE(fs::exists(dir.file(n))) << n;
  for (const auto& n : kept) EXPECT_TRUE(fs::exists(dir.file(n))) << n;
  EXPECT_TRUE(fs::is_directory(dir.file("folder.part")));
  EXPECT_TRUE(fs::is_symlink(dir.file("link.png.partQwErTy")));
  EXPECT_TRUE(fs::exists(busy)) << "a file being written stays";
  ::close(fd);
  EXPECT_EQ(FileUtils::removeStaleTemporaries(dir.path()), 1) << "once its writer is gone it is stale";
  EXPECT_FALSE(fs::exists(busy));
  EXPECT_EQ(FileUtils::removeStaleTemporaries(dir.file("no-such-folder")), 0);
}

TEST(WriteReplacing, TheTemporaryIsLockedWhileWrittenAndGoneAfterwards) {
  pvtest::TempDir dir;
  const std::string target = dir.file("photo.png");
  std::string why;
  bool sawTemp = false;
  EXPECT_TRUE(FileUtils::writeReplacing(target, [&](const std::string& temp) {
    // The stream is closed at the end of this statement, so what protects the file from the
    // clean-up below is held by writeReplacing, not by this callback.
    std::ofstream(temp) << "picture";
    sawTemp = fs::path(temp).parent_path() == fs::path(dir.path());
    // Another run starting now leaves it alone.
    EXPECT_EQ(FileUtils::removeStaleTemporaries(dir.path()), 0);
    // The callback's result decides the outcome: true puts the temporary in the target's place,
    // false discards it.
    return fs::exists(temp);
  }, &why)) << why;
  EXPECT_TRUE(sawTemp) << "written beside the target";
  // A writer that fails leaves the earlier file and nothing beside it.
  EXPECT_FALSE(FileUtils::writeReplacing(target, [](const std::string& temp) {
    std::ofstream(temp) << "half";
    return false;
  }, &why));
  EXPECT_EQ(dir.entries(), (std::vector<std::string>{"photo.png"}));
  std::ifstream in(target);
  std::string text;
  in >> text;
  EXPECT_EQ(text, "picture");
}

TEST(ReadFile, OnlyARegularFileIsReadAndNothingWaitsOnAFifo) {
  pvtest::TempDir dir;
  // Opening a FIFO for reading normally blocks until a writer appears, and none ever does here, so
  // a plain open would hang the test.
  ASSERT_EQ(::mkfifo(dir.file("fifo").c_str(), 0600), 0);
  fs::create_directory(dir.file("folder"));
  std::ofstream(dir.file("file")) << "text";
  EXPECT_FALSE(FileUtils::readFile(dir.file("fifo")).has_value()) << "refused at once, no writer awaited";
  EXPECT_FALSE(FileUtils::readFile(dir.file("folder")).has_value());
  // A device that never reaches an end: reading until end of file would not finish.
  EXPECT_FALSE(FileUtils::readFile("/dev/zero").has_value());
  EXPECT_FALSE(FileUtils::readFile(dir.file("missing")).has_value());
  EXPECT_EQ(FileUtils::readFile(dir.file("file")).value_or(""), "text");
  // Four bytes against a limit of three: the file is refused whole, not cut to "tex".
  EXPECT_FALSE(FileUtils::readFile(dir.file("file"), 3).has_value()) << "over the limit";
}

}  // namespace
