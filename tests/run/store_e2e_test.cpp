// The game's store against other processes, from outside: a lock held past the
// quit loses nothing; a FIFO where the store should be does not hang the start.
#include <gtest/gtest.h>
#include <signal.h>
#include <sqlite3.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <filesystem>

#include "tests/support/game_run.h"

namespace fs = std::filesystem;
using pvtest::runGame;
using pvtest::TempDir;

namespace {

// Runs the game as a separate process on a temporary data folder and judges it by its exit status,
// its log trace and the files it leaves. One test has a forked child hold the store's write lock
// while the game makes changes and quits, then starts the game again with the lock gone. The other
// puts a FIFO where the store belongs. Stored values are read through SQLite directly, between or
// after runs, so the result does not rest on the game's own word.
bool logged(const pvtest::Trace& t, const std::string& part) {
  for (const pvtest::TraceLine* l : t.all("log"))
    if (l->str("text").find(part) != std::string::npos) return true;
  return false;
}

// Another process holding the store's write lock until release().
class LockHolder {
 public:
  // Returns only after the child has sent the outcome of its BEGIN IMMEDIATE over the ready pipe,
  // so the lock is held before the game starts. A failed pipe or fork leaves locked() false.
  explicit LockHolder(const std::string& file) {
    int ready[2], hold[2];
    if (pipe(ready) != 0 || pipe(hold) != 0) return;
    pid_ = fork();
    if (pid_ == 0) {
      close(ready[0]);
      // If the child kept this write end open, its read on hold would never see the end of file
      // that release() causes.
      close(hold[1]);
      sqlite3* db = nullptr;
      char ok = sqlite3_open(file.c_str(), &db) == SQLITE_OK &&
                sqlite3_exec(db, "BEGIN IMMEDIATE", nullptr, nullptr, nullptr) == SQLITE_OK;
      (void)!write(ready[1], &ok, 1);
      char c;
      (void)!read(hold[0], &c, 1);  // until the parent closes its end
      sqlite3_exec(db, "COMMIT", nullptr, nullptr, nullptr);
      _exit(0);
    }
    close(ready[1]);
    close(hold[0]);
    hold_ = hold[1];
    char ok = 0;
    locked_ = read(ready[0], &ok, 1) == 1 && ok;
    close(ready[0]);
  }
  ~LockHolder() { release(); }
  bool locked() const { return locked_; }
  // Waits until the child has committed and exited, so the lock is gone on return. Resetting both
  // fields makes the destructor's second call do nothing.
  void release() {
    if (hold_ >= 0) close(hold_);
    hold_ = -1;
    if (pid_ > 0) waitpid(pid_, nullptr, 0);
    pid_ = -1;
  }

 private:
  pid_t pid_ = -1;
  int hold_ = -1;
  bool locked_ = false;
};

// Gives -1 when the store does not open or has no such row; the tests store only other values.
int storedInt(const std::string& file, const std::string& key) {
  sqlite3* db = nullptr;
  int v = -1;
  if (sqlite3_open_v2(file.c_str(), &db, SQLITE_OPEN_READONLY, nullptr) == SQLITE_OK) {
    sqlite3_stmt* st = nullptr;
    sqlite3_prepare_v2(db, "SELECT value FROM kv WHERE key = ?1", -1, &st, nullptr);
    sqlite3_bind_text(st, 1, key.c_str(), -1, SQLITE_STATIC);
    if (sqlite3_step(st) == SQLITE_ROW) v = sqlite3_column_int(st, 0);
    sqlite3_finalize(st);
  }
  sqlite3_close(db);
  return v;
}

TEST(StoreEndToEnd, ChangesMadeWhileAnotherProcessHoldsTheLockPastTheQuitAreSavedNextStart) {
  TempDir data;
  ASSERT_EQ(runGame("at 1 quit\n", {}, data.path()).status, 0);
  const std::string file = data.file("settings.sqlite");
  std::string writes;
  for (int i = 0; i < 26; ++i) writes += "at 2 kv change" + std::to_string(i) + " int " + std::to_string(100 + i) + "\n";
  {
    LockHolder other(file);
    ASSERT_TRUE(other.locked());
    pvtest::RunResult r = runGame(writes + "at 3 quit\n", {}, data.path());
    ASSERT_EQ(r.status, 0) << r.stderrText;
    EXPECT_TRUE(logged(r.trace, "changes are kept in settings.sqlite.pending for the next start"));
    EXPECT_TRUE(fs::exists(data.file("settings.sqlite.pending")));
  }
  // The block's end released the lock, and the store still lacks the change: until the next start
  // it exists only in the pending file.
  EXPECT_EQ(storedInt(file, "change0"), -1);
  pvtest::RunResult next = runGame("at 1 quit\n", {}, data.path());
  ASSERT_EQ(next.status, 0) << next.stderrText;
  EXPECT_TRUE(logged(next.trace, "kept in settings.sqlite.pending from the last run are saved"));
  EXPECT_FALSE(fs::exists(data.file("settings.sqlite.pending")));
  for (int i = 0; i < 26; ++i) EXPECT_EQ(storedInt(file, "change" + std::to_string(i)), 100 + i) << i;
}

TEST(StoreEndToEnd, AFifoNamedLikeTheStoreIsSetAsideAndTheGameRuns) {
  TempDir data;
  // Opening a FIFO for reading normally blocks until a writer comes, and here none does.
  ASSERT_EQ(mkfifo(data.file("settings.sqlite").c_str(), 0600), 0);
  pvtest::RunResult r = runGame("at 1 kv after int 3\nat 2 quit\n", {}, data.path());
  ASSERT_EQ(r.status, 0) << r.stderrText;
  EXPECT_TRUE(logged(r.trace, "settings.sqlite is a FIFO; moving it aside as settings.sqlite.corrupt"));
  EXPECT_TRUE(fs::is_fifo(fs::symlink_status(data.file("settings.sqlite.corrupt"))));
  EXPECT_EQ(storedInt(data.file("settings.sqlite"), "after"), 3);
}

}  // namespace
