// What is not the store's own: a store path that is no regular file is set aside
// unopened, and the ring of bad files skips names held by anything else.
#include <gtest/gtest.h>
#include <sys/stat.h>

#include "tests/store/kv_fixture.h"

namespace fs = std::filesystem;
using kvtest::KvStoreTest;
using kvtest::readBytes;
using kvtest::writeBytes;
using pv::KeyValueStore;

namespace {

fs::path slot(const fs::path& dir, int n) {
  return dir / ("settings.sqlite.corrupt" + (n == 1 ? "" : "." + std::to_string(n)));
}

// A folder with a file in it: what another program would keep.
void folderWithAFile(const fs::path& p) {
  fs::create_directory(p);
  writeBytes(p / "theirs.txt", "kept");
}

TEST_F(KvStoreTest, AStorePathThatIsNotARegularFileIsSetAsideUnopened) {
  struct Case {
    const char* what;
    const char* name;  // the store or a companion
    std::function<void(const fs::path&)> make;
  };
  const std::vector<Case> cases = {
      {"a FIFO as the store", "settings.sqlite", [](const fs::path& p) { ASSERT_EQ(mkfifo(p.c_str(), 0600), 0); }},
      {"a FIFO as its log", "settings.sqlite-wal", [](const fs::path& p) { ASSERT_EQ(mkfifo(p.c_str(), 0600), 0); }},
      {"a folder as the store", "settings.sqlite", folderWithAFile},
      {"a link to a FIFO", "settings.sqlite",
       [](const fs::path& p) {
         ASSERT_EQ(mkfifo((p.string() + ".target").c_str(), 0600), 0);
         fs::create_symlink(p.filename().string() + ".target", p);
       }},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    for (const auto& e : fs::directory_iterator(dir_)) fs::remove_all(e.path());
    if (std::string(c.name) != "settings.sqlite") makeStore(1);
    c.make(dir_ / c.name);
    const auto kind = fs::symlink_status(dir_ / c.name).type();
    events_.clear();
    KeyValueStore s;
    ASSERT_TRUE(s.open(dir_));  // returns: nothing waits on the FIFO
    EXPECT_TRUE(logged("moving it aside as settings.sqlite.corrupt and starting fresh"));
    // Set aside whole, of the kind it was; a fresh store works in its place.
    const fs::path aside = dir_ / (std::string("settings.sqlite.corrupt") + (c.name + 15));
    EXPECT_EQ(fs::symlink_status(aside).type(), kind);
    if (kind == fs::file_type::directory) EXPECT_EQ(readBytes(aside / "theirs.txt"), "kept");
    s.setIntegerForKey("after", 5);
    s.close();
    KeyValueStore r;
    ASSERT_TRUE(r.open(dir_));
    EXPECT_EQ(r.getIntegerForKey("after"), 5);
    EXPECT_TRUE(fs::is_regular_file(file()));
  }
}

TEST_F(KvStoreTest, TheRingSkipsNamesHeldByOthersAndNeverDeletesThem) {
  struct Case {
    const char* what;
    std::vector<int> folders;  // slots held by a folder with a file
    int expectIn;              // where the bad store goes; 0: nowhere, it stays
  };
  const std::vector<Case> cases = {
      {"the first slot a folder, the rest free", {1}, 2},
      {"the first a folder, the others taken: the oldest file makes room", {1}, 3},
      {"every slot a folder: the bad store stays", {1, 2, 3, 4, 5}, 0},
  };
  for (size_t k = 0; k < cases.size(); ++k) {
    const Case& c = cases[k];
    SCOPED_TRACE(c.what);
    for (const auto& e : fs::directory_iterator(dir_)) fs::remove_all(e.path());
    for (int n = 1; n <= 5; ++n) {
      if (std::find(c.folders.begin(), c.folders.end(), n) != c.folders.end()) {
        folderWithAFile(slot(dir_, n));
      } else if (k == 1) {
        // Older bad stores, slot 3 the oldest.
        writeBytes(slot(dir_, n), "old " + std::to_string(n));
        fs::last_write_time(slot(dir_, n), fs::file_time_type::clock::now() - std::chrono::hours(n == 3 ? 90 : 10 + n));
      }
    }
    // The folder is the oldest of all: age alone must not pick it.
    fs::last_write_time(slot(dir_, 1), fs::file_time_type::clock::now() - std::chrono::hours(1000));
    writeBytes(file(), "not a store");
    events_.clear();
    KeyValueStore s;
    EXPECT_EQ(s.open(dir_), c.expectIn != 0);
    for (int n : c.folders) EXPECT_EQ(readBytes(slot(dir_, n) / "theirs.txt"), "kept") << n;
    if (c.expectIn) {
      EXPECT_EQ(readBytes(slot(dir_, c.expectIn)), "not a store");
      for (int n = 2; n <= 5 && k == 1; ++n)
        if (n != c.expectIn) EXPECT_EQ(readBytes(slot(dir_, n)), "old " + std::to_string(n));
    } else {
      EXPECT_EQ(readBytes(file()), "not a store") << "left where it was";
      EXPECT_TRUE(logged("every name to keep it aside is taken"));
      s.setIntegerForKey("inMemory", 1);
      EXPECT_EQ(s.getIntegerForKey("inMemory"), 1);
    }
    s.close();
  }
}

}  // namespace
