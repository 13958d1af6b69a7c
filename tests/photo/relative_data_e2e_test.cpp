// The game started with a relative --data folder: the photo is written there and
// read back from there, not looked up in the asset pack.
#include <gtest/gtest.h>

#include <filesystem>

#include "tests/support/game_run.h"

namespace {

namespace fs = std::filesystem;

TEST(RelativeDataFolder, ThePhotoIsReadBackFromTheFolderItWasWrittenTo) {
  pvtest::TempDir cwd;
  pvtest::RunResult r = pvtest::runGame("at 4 tap @capture\nat 7 quit\n", {"--level", "3"}, "saved/here", cwd.path());
  ASSERT_EQ(r.status, 0) << r.stderrText;
  const pvtest::TraceLine* capture = r.trace.first("capture");
  ASSERT_NE(capture, nullptr);
  EXPECT_TRUE(capture->boolean("ok"));
  EXPECT_TRUE(r.trace.all("missing").empty()) << r.trace.text();
  for (const pvtest::TraceLine* l : r.trace.all("log"))
    EXPECT_EQ(l->str("text").find("photo: cannot read"), std::string::npos) << l->str("text");
  EXPECT_TRUE(fs::is_regular_file(fs::path(cwd.path()) / "saved/here/GalleryImageName.png"));
  EXPECT_TRUE(fs::is_regular_file(fs::path(cwd.path()) / "saved/here/settings.sqlite"));
}

}  // namespace
