// Changes that found the store locked until the quit: kept in the journal beside
// it, applied by the next start; a bad journal set aside.
#include <gtest/gtest.h>
#include <sqlite3.h>
#include <sys/stat.h>

#include "tests/store/kv_fixture.h"

namespace fs = std::filesystem;
using kvtest::KvStoreTest;
using kvtest::readBytes;
using kvtest::writeBytes;
using pv::KeyValueStore;

namespace {

// Adds a second SQLite connection that plays the other process. A typical test calls quitLocked(),
// which leaves a journal on disk and the lock still held, then chooses when to unlock() and what
// the next store finds.
class KvJournalTest : public KvStoreTest {
 protected:
  fs::path journal() const { return dir_ / "settings.sqlite.pending"; }
  // Another process (here another connection) takes the write lock.
  void lock() {
    ASSERT_EQ(sqlite3_open(file().c_str(), &other_), SQLITE_OK);
    // IMMEDIATE takes the write lock at once. A plain BEGIN would take it only at the first write,
    // and the store would not be blocked.
    ASSERT_EQ(sqlite3_exec(other_, "BEGIN IMMEDIATE", nullptr, nullptr, nullptr), SQLITE_OK);
  }
  void unlock() {
    // Does nothing when no connection is open, so TearDown can call it after a test that has
    // already unlocked. The result of COMMIT is not checked, because a test may have ended the
    // transaction itself.
    if (!other_) return;
    sqlite3_exec(other_, "COMMIT", nullptr, nullptr, nullptr);
    sqlite3_close(other_);
    other_ = nullptr;
  }
  void TearDown() override {
    // The connection must be closed before the base class removes the folder that holds its file.
    unlock();
    KvStoreTest::TearDown();
  }
  // The values as the file alone has them (no journal applied).
  std::string inFile(const std::string& key) {
    sqlite3* db = nullptr;
    std::string out = "(none)";
    // Reads past KeyValueStore on purpose, since opening a store would apply the journal. "(none)"
    // stays when the file cannot be opened or has no such row.
    if (sqlite3_open_v2(file().c_str(), &db, SQLITE_OPEN_READONLY, nullptr) == SQLITE_OK) {
      sqlite3_stmt* st = nullptr;
      sqlite3_prepare_v2(db, "SELECT value FROM kv WHERE key = ?1", -1, &st, nullptr);
      sqlite3_bind_text(st, 1, key.data(), static_cast<int>(key.size()), SQLITE_STATIC);
      // Blob and byte count together keep NUL bytes that a C string would cut off.
      if (sqlite3_step(st) == SQLITE_ROW)
        out.assign(reinterpret_cast<const char*>(sqlite3_column_blob(st, 0)), sqlite3_column_bytes(st, 0));
      sqlite3_finalize(st);
    }
    // SQLite hands out a handle even when opening fails, so it is closed on both paths.
    sqlite3_close(db);
    return out;
  }
  // A run that writes while the store stays locked past its quit.
  void quitLocked(int storeKeys = 2) {
    // The order matters: the file is filled and the store opened while the lock is free, so only
    // the writes below meet the lock.
    makeStore(storeKeys);
    KeyValueStore s;
    ASSERT_TRUE(s.open(dir_));
    lock();
    for (int i = 0; i < 26; ++i) s.setIntegerForKey("n" + std::to_string(i), i * 7);
    s.setStringForKey("k0", odd_);  // newer than the file's value
    s.setBoolForKey("soundState", false);
    // 26 "n" keys, k0 and soundState make 28 changes, counted by key.
    ASSERT_EQ(s.pendingCount(), 28u);
    s.close();
  }
  void expectKept(const KeyValueStore& r) {
    // The defaults differ from what was written (-1 is no multiple of 7, and soundState was set to
    // false), so a lost value cannot pass for a kept one.
    for (int i = 0; i < 26; ++i) EXPECT_EQ(r.getIntegerForKey("n" + std::to_string(i), -1), i * 7) << i;
    EXPECT_EQ(r.getStringForKey("k0"), odd_);
    EXPECT_FALSE(r.getBoolForKey("soundState", true));
    EXPECT_EQ(r.getStringForKey("k1"), std::string(200, 'b')) << "what the file had stays";
  }

  sqlite3* other_ = nullptr;
  // Not UTF-8, with a NUL: comes back byte for byte.
  const std::string odd_ = std::string("caf\xe9\0x\xff", 7);
};

TEST_F(KvJournalTest, ChangesLockedPastTheQuitAreKeptAndAppliedByTheNextStart) {
  // On return the first store is gone, its changes are in the journal, and other_ still holds the
  // write lock.
  quitLocked();
  EXPECT_TRUE(logged("stayed locked by another process; 28 changes are kept in settings.sqlite.pending"));
  ASSERT_TRUE(fs::is_regular_file(journal()));
  for (const auto& e : fs::directory_iterator(dir_))
    EXPECT_EQ(e.path().filename().string().find(".part"), std::string::npos) << "no temporary left";
  unlock();
  EXPECT_EQ(inFile("n3"), "(none)") << "not in the file before the next start";

  events_.clear();
  KeyValueStore r;
  ASSERT_TRUE(r.open(dir_));
  expectKept(r);
  EXPECT_TRUE(logged("28 changes kept in settings.sqlite.pending from the last run are saved"));
  EXPECT_FALSE(fs::exists(journal())) << "removed once in the file";
  // quitLocked wrote i * 7, so n3 is 21. Reading it from the file shows that the change was saved
  // and not just held in memory.
  EXPECT_EQ(inFile("n3"), "21");
  EXPECT_EQ(inFile("k0"), odd_);
  r.close();
}

TEST_F(KvJournalTest, StillLockedAtTheNextStartTheJournalIsReadAndKeptUntilSaved) {
  quitLocked();
  events_.clear();
  KeyValueStore r;
  ASSERT_TRUE(r.open(dir_));
  // The lock is still held, so these values can only come from the journal as read into memory,
  // while k1 comes from the file.
  expectKept(r);
  EXPECT_TRUE(fs::exists(journal()));
  EXPECT_EQ(r.pendingCount(), 28u);
  // A later write of a key from the journal wins over it.
  r.setIntegerForKey("n0", 99);
  unlock();
  // The store spaces its tries, so one call may do nothing. A hundred rounds with 10 ms between
  // them give it about a second before the test fails.
  for (int i = 0; i < 100 && r.pendingCount(); ++i) {
    r.retryPending();
    if (r.pendingCount()) usleep(10000);
  }
  EXPECT_EQ(r.pendingCount(), 0u);
  EXPECT_FALSE(fs::exists(journal()));
  r.close();
  KeyValueStore again;
  ASSERT_TRUE(again.open(dir_));
  // The journal had 0 for n0 (0 * 7). Getting 99 shows that the later write replaced it, while n25
  // is still the journal's 25 * 7 = 175.
  EXPECT_EQ(again.getIntegerForKey("n0"), 99);
  EXPECT_EQ(again.getIntegerForKey("n25"), 175);
}

// A store that goes bad before the journal's changes reached it is rebuilt with
// them: the journal goes, and cannot bring an older value back at the next start.
TEST_F(KvJournalTest, AStoreRebuiltWithTheJournalsChangesDropsTheJournal) {
  // Fifty values of 200 letters are about 10000 bytes, enough to push the file past the 8192 bytes
  // checked below.
  quitLocked(50);
  KeyValueStore r;
  ASSERT_TRUE(r.open(dir_));
  ASSERT_EQ(r.pendingCount(), 28u) << "still locked: the journal's changes wait";
  ASSERT_EQ(sqlite3_exec(other_, "COMMIT", nullptr, nullptr, nullptr), SQLITE_OK);
  // A checkpoint cannot run inside a write transaction, hence the COMMIT first. It moves the log's
  // contents into the main file, so the damage below hits pages that are in use and not ones the
  // log would replace.
  ASSERT_EQ(sqlite3_exec(other_, "PRAGMA wal_checkpoint(TRUNCATE)", nullptr, nullptr, nullptr), SQLITE_OK);
  unlock();
  // The file goes bad before they reach it.
  std::string bytes = readBytes(file());
  ASSERT_GT(bytes.size(), 8192u);
  // The first 4096 bytes, with the SQLite header, stay intact. What follows becomes a fixed
  // pattern, so the damage is the same in each run.
  for (size_t i = 4096; i < bytes.size(); ++i) bytes[i] = static_cast<char>(i * 131);
  {
    // Opening with in and out but without trunc overwrites the bytes in place and keeps the file's
    // length.
    std::fstream f(file(), std::ios::binary | std::ios::in | std::ios::out);
    f.write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
  }
  events_.clear();
  // This write makes the store touch the damaged pages and notice them.
  r.setIntegerForKey("n0", 99);
  ASSERT_TRUE(logged("went bad")) << "the damage was not noticed";
  r.close();
  EXPECT_FALSE(fs::exists(journal()));
  KeyValueStore again;
  ASSERT_TRUE(again.open(dir_));
  EXPECT_EQ(again.getIntegerForKey("n0"), 99);
  // n25 had not reached the file before the damage, so it can only have come from what the store
  // held in memory.
  EXPECT_EQ(again.getIntegerForKey("n25"), 175);
}

TEST_F(KvJournalTest, ABadJournalIsSetAsideAndNothingOfItApplied) {
  struct Case {
    const char* what;
    std::function<void(const fs::path&)> make;
  };
  const std::vector<Case> cases = {
      {"not JSON", [](const fs::path& p) { writeBytes(p, "{\"version\":1,\"changes\":[{\"key\":\"k0\""); }},
      {"another shape", [](const fs::path& p) { writeBytes(p, "{\"version\":1,\"changes\":{}}"); }},
      {"another version", [](const fs::path& p) { writeBytes(p, "{\"version\":2,\"changes\":[]}"); }},
      {"an int out of range",
       [](const fs::path& p) {
         // 4294967296 is 2^32, too large for an int. The entry for n1 before it is valid, so
         // finding n1 absent later shows that one bad entry rejects the whole journal.
         writeBytes(p, "{\"version\":1,\"changes\":[{\"key\":\"n1\",\"int\":1},{\"key\":\"k0\",\"int\":4294967296}]}");
       }},
      {"an entry without a value", [](const fs::path& p) { writeBytes(p, "{\"version\":1,\"changes\":[{\"key\":\"k0\"}]}"); }},
      {"bad hex", [](const fs::path& p) {
         writeBytes(p, "{\"version\":1,\"changes\":[{\"key\":\"k0\",\"stringHex\":\"zz\"}]}"); }},
      {"a folder", [](const fs::path& p) {
         fs::create_directory(p);
         writeBytes(p / "theirs.txt", "kept");
       }},
      {"a FIFO", [](const fs::path& p) { ASSERT_EQ(mkfifo(p.c_str(), 0600), 0); }},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    for (const auto& e : fs::directory_iterator(dir_)) fs::remove_all(e.path());
    makeStore(1);
    c.make(journal());
    // Taken before the store opens. symlink_status only looks at the entry, so it does not block
    // on the FIFO.
    const auto kind = fs::symlink_status(journal()).type();
    events_.clear();
    KeyValueStore r;
    ASSERT_TRUE(r.open(dir_));  // returns: a FIFO is never opened
    // k0 keeps the value from makeStore, although several of the bad journals name that key.
    EXPECT_EQ(r.getStringForKey("k0"), std::string(200, 'a'));
    EXPECT_FALSE(r.hasKey("n1"));
    EXPECT_TRUE(logged("settings.sqlite.pending is bad")) << c.what;
    EXPECT_FALSE(fs::exists(journal()));
    const fs::path aside = dir_ / "settings.sqlite.pending.corrupt";
    EXPECT_EQ(fs::symlink_status(aside).type(), kind) << "kept as it was found";
    if (fs::is_directory(aside)) EXPECT_EQ(readBytes(aside / "theirs.txt"), "kept");
    r.close();
  }
}

}  // namespace
