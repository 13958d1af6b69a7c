/*
 * Exercises the key-value store through its public calls and then checks what reached the disk,
 * mostly with a second store opened on the same folder after the first has closed or died. The
 * fixture supplies the folder and the recorded trace, so many tests check log lines as well as
 * values, clearing events_ first where only later lines may count. Damage, foreign files, locks
 * and missing rights are made from outside the store, with SQLite itself, plain file writes,
 * permissions or forked children.
 */
#include "engine/store/kv_store.h"

#include <gtest/gtest.h>
#include <jansson.h>
#include <signal.h>
#include <sqlite3.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <climits>
#include <filesystem>
#include <fstream>
#include <functional>
#include <map>
#include <random>
#include <sstream>

#include "engine/core/log.h"
#include "engine/core/trace.h"
#include "tests/store/kv_fixture.h"

namespace fs = std::filesystem;
using pv::KeyValueStore;
using kvtest::KvStoreTest;
using kvtest::readBytes;
using kvtest::writeBytes;

namespace {

// Writes one of each type, plus the cases where a stored value must not be mistaken for the default.
void writeSample(KeyValueStore& s) {
  s.setBoolForKey("yes", true);
  // false, 0 and "" are also what the getters return for an absent key when no default is given.
  // checkSample passes other defaults to tell stored from absent.
  s.setBoolForKey("no", false);
  s.setIntegerForKey("neg", -7);
  s.setIntegerForKey("zero", 0);
  // The ends of the int range show that no value is narrowed or loses its sign on the way to disk
  // and back.
  s.setIntegerForKey("min", INT_MIN);
  s.setIntegerForKey("max", INT_MAX);
  s.setStringForKey("str", "hello world");
  s.setStringForKey("empty", "");
  // The text NULL must come back as four letters and not turn into a missing value.
  s.setStringForKey("nullText", "NULL");
  // Rewritten with another type: the last write wins.
  s.setBoolForKey("retyped", true);
  s.setIntegerForKey("retyped", 1);
}

// Takes the state left by writeSample, whether still in memory or read back from disk. Most calls
// pass a default that differs from the stored value, so a lost value shows up as a failure.
void checkSample(const KeyValueStore& s) {
  EXPECT_TRUE(s.getBoolForKey("yes", false));
  EXPECT_FALSE(s.getBoolForKey("no", true));
  EXPECT_EQ(s.getIntegerForKey("neg", 5), -7);
  EXPECT_EQ(s.getIntegerForKey("zero", 5), 0);
  EXPECT_EQ(s.getIntegerForKey("min"), INT_MIN);
  EXPECT_EQ(s.getIntegerForKey("max"), INT_MAX);
  EXPECT_EQ(s.getStringForKey("str", "d"), "hello world");
  EXPECT_EQ(s.getStringForKey("empty", "d"), "");
  EXPECT_EQ(s.getStringForKey("nullText"), "NULL");
  EXPECT_EQ(s.getIntegerForKey("retyped", 9), 1);
  // The key now holds the int 1, so a bool read must return the default. Asking with both defaults
  // proves it: a conversion of 1 would give true both times.
  EXPECT_TRUE(s.getBoolForKey("retyped", true));
  EXPECT_FALSE(s.getBoolForKey("retyped", false));

  // Absent keys give the caller's default.
  EXPECT_TRUE(s.getBoolForKey("absent", true));
  EXPECT_FALSE(s.getBoolForKey("absent"));
  EXPECT_EQ(s.getIntegerForKey("absent", 42), 42);
  EXPECT_EQ(s.getIntegerForKey("absent"), 0);
  EXPECT_EQ(s.getStringForKey("absent", "NULL"), "NULL");
  EXPECT_EQ(s.getStringForKey("absent"), "");

  // Another type than stored gives the default, never a conversion.
  EXPECT_EQ(s.getIntegerForKey("yes", 9), 9);
  EXPECT_EQ(s.getStringForKey("yes", "d"), "d");
  // Converting the int 0 would give false, so true can only be the default. The next line does the
  // reverse with a nonzero int.
  EXPECT_TRUE(s.getBoolForKey("zero", true));
  EXPECT_FALSE(s.getBoolForKey("max", false));
  EXPECT_EQ(s.getStringForKey("neg", "d"), "d");
  EXPECT_FALSE(s.getBoolForKey("str", false));
  EXPECT_EQ(s.getIntegerForKey("empty", 3), 3);
}

TEST_F(KvStoreTest, TypedValuesInMemory) {
  KeyValueStore s;
  EXPECT_FALSE(s.isOpen());
  // Without open() the store still takes and returns values, by the same type rules as with a file
  // behind it.
  writeSample(s);
  checkSample(s);
}

TEST_F(KvStoreTest, TypedValuesSurviveReopen) {
  {
    // No close() is called here. The end of the scope destroys the store, and the values must be
    // on disk by then.
    KeyValueStore s;
    ASSERT_TRUE(s.open(dir_));
    EXPECT_TRUE(s.isOpen());
    EXPECT_EQ(s.path(), file().string());
    writeSample(s);
    checkSample(s);
  }
  KeyValueStore r;
  ASSERT_TRUE(r.open(dir_));
  checkSample(r);
  EXPECT_FALSE(fs::exists(aside()));
}

TEST_F(KvStoreTest, OpenReplacesValuesHeldInMemory) {
  {
    KeyValueStore s;
    ASSERT_TRUE(s.open(dir_));
    s.setIntegerForKey("onDisk", 1);
  }
  KeyValueStore r;
  // Set before open(), so it lives in memory only. Opening takes the file's contents in place of
  // these values and does not merge the two.
  r.setIntegerForKey("onlyInMemory", 2);
  ASSERT_TRUE(r.open(dir_));
  EXPECT_EQ(r.getIntegerForKey("onDisk"), 1);
  EXPECT_FALSE(r.hasKey("onlyInMemory"));
}

TEST_F(KvStoreTest, KeysAndValuesWithSqlCharactersRoundTrip) {
  const std::vector<std::string> texts = {
      "it's",
      "\"quoted\"",
      "'); DROP TABLE kv; --",
      "x' OR '1'='1",
      "%s%n%d",
      "with space",
      "new\nline\ttab",
      "ключ/ü/日本",
      std::string("nul\0inside", 10),
      "",
      "?1 ?2 :name @v $x",
  };
  {
    KeyValueStore s;
    ASSERT_TRUE(s.open(dir_));
    for (size_t i = 0; i < texts.size(); ++i) {
      // Pairs the list with its own reverse, so each text serves once as a key and once as a
      // value. With 11 texts, key 0 ("it's") gets text 10, and the empty key at 9 gets text 1.
      s.setStringForKey(texts[i], texts[texts.size() - 1 - i]);
      // A second key built from the same text, with an int value, shows that the two types do not
      // disturb each other.
      s.setIntegerForKey("int:" + texts[i], static_cast<int>(i));
    }
    s.setStringForKey("nul", "short key");  // must not collide with "nul\0inside"
  }
  KeyValueStore r;
  ASSERT_TRUE(r.open(dir_));
  for (size_t i = 0; i < texts.size(); ++i) {
    EXPECT_EQ(r.getStringForKey(texts[i], "?"), texts[texts.size() - 1 - i]) << "key #" << i;
    EXPECT_EQ(r.getIntegerForKey("int:" + texts[i], -1), static_cast<int>(i)) << "key #" << i;
  }
  // If keys were cut at the first NUL, "nul" and "nul\0inside" would be one row and the later
  // write would have replaced the earlier.
  EXPECT_EQ(r.getStringForKey("nul"), "short key");
}

TEST_F(KvStoreTest, EveryWriteTracesTypedValue) {
  KeyValueStore s;
  ASSERT_TRUE(s.open(dir_));
  // Drops what open() traced, so the count below covers these four writes alone.
  events_.clear();
  s.setBoolForKey("touchState", true);
  s.setIntegerForKey("currScene", 3);
  s.setStringForKey("rulesMetaResponce", "NULL");
  s.setBoolForKey("touchState", false);
  std::vector<std::string> kv = lines("kv");
  // Stops the test on a wrong count, since the lines below index into kv. touchState is written
  // twice and must appear twice, in the order of the calls.
  ASSERT_EQ(kv.size(), 4u);
  // The missing quotes around true matter: the value is traced as a JSON bool, the next as a
  // number and the third as a string.
  EXPECT_NE(kv[0].find(R"("key":"touchState","value":true)"), std::string::npos) << kv[0];
  EXPECT_NE(kv[1].find(R"("key":"currScene","value":3)"), std::string::npos) << kv[1];
  EXPECT_NE(kv[2].find(R"("key":"rulesMetaResponce","value":"NULL")"), std::string::npos) << kv[2];
  EXPECT_NE(kv[3].find(R"("key":"touchState","value":false)"), std::string::npos) << kv[3];
}

TEST_F(KvStoreTest, MissingFileGivesDefaultsAndIsCreated) {
  // Neither folder exists yet, so open() has to create both levels before it can create the file.
  fs::path nested = dir_ / "a" / "b";
  KeyValueStore s;
  ASSERT_TRUE(s.open(nested.string()));
  EXPECT_TRUE(logged("no "));
  EXPECT_EQ(s.getIntegerForKey("load", 5), 5);
  s.setIntegerForKey("load", 7);
  s.close();
  EXPECT_TRUE(fs::exists(nested / "settings.sqlite"));
  KeyValueStore r;
  ASSERT_TRUE(r.open(nested.string()));
  EXPECT_EQ(r.getIntegerForKey("load", 5), 7);
}

// A write that returned is on disk: the writer dies without closing anything.
TEST_F(KvStoreTest, WriteSurvivesKilledProcess) {
  pid_t pid = fork();
  ASSERT_GE(pid, 0);
  if (pid == 0) {
    KeyValueStore s;
    // The child leaves through _exit, so it does not run the parent's test cleanup, which would
    // delete the folder.
    if (!s.open(dir_)) _exit(1);
    s.setBoolForKey("flag", true);
    s.setIntegerForKey("count", 12345);
    s.setStringForKey("text", "kept after kill");
    s.setIntegerForKey("count", 54321);
    // SIGKILL cannot be caught, so no destructor or close() runs and only what the setters already
    // wrote can survive.
    raise(SIGKILL);
    _exit(2);
  }
  int status = 0;
  ASSERT_EQ(waitpid(pid, &status, 0), pid);
  // Tells the intended death from an early exit: status 1 would mean that the child could not open
  // the store.
  ASSERT_TRUE(WIFSIGNALED(status)) << "child exit " << WEXITSTATUS(status);

  KeyValueStore r;
  ASSERT_TRUE(r.open(dir_));
  EXPECT_TRUE(r.getBoolForKey("flag", false));
  // The key was written twice before the kill, and the second value must be the one that lasted.
  EXPECT_EQ(r.getIntegerForKey("count"), 54321);
  EXPECT_EQ(r.getStringForKey("text"), "kept after kill");
  EXPECT_FALSE(fs::exists(aside()));
}

// Killed at an arbitrary point among many writes: every acknowledged write is
// there, and nothing after it is half there.
TEST_F(KvStoreTest, KillDuringWritesLeavesOnlyWholeValues) {
  // The child reports each finished write through this pipe, which tells the parent what must be
  // on disk after the kill.
  int fds[2];
  ASSERT_EQ(pipe(fds), 0);
  // The value follows from the index alone, so the parent can work out what the child wrote. For i
  // = 100 the length is 500 + 3700 % 3000 = 1200, and the letter is 'a' + 22, or 'w'.
  auto valueFor = [](int i) { return std::string(500 + i * 37 % 3000, static_cast<char>('a' + i % 26)); };
  pid_t pid = fork();
  ASSERT_GE(pid, 0);
  if (pid == 0) {
    close(fds[0]);
    KeyValueStore s;
    if (!s.open(dir_)) _exit(1);
    for (int i = 0; i < 100000; ++i) {
      s.setStringForKey("k" + std::to_string(i), valueFor(i));
      // Sent only after the setter has returned, so a number in the pipe means that its write was
      // acknowledged.
      if (write(fds[1], &i, sizeof i) != sizeof i) _exit(3);
    }
    _exit(2);
  }
  // The parent must give up its own write end. Otherwise read() below would wait forever if the
  // child died early, because the pipe would not report its end.
  close(fds[1]);
  int acked = -1, v;
  while (acked < 30 && read(fds[0], &v, sizeof v) == sizeof v) acked = v;
  // The child goes on writing while the parent reads, so the kill can land in the middle of a
  // write or between two.
  kill(pid, SIGKILL);
  int status = 0;
  ASSERT_EQ(waitpid(pid, &status, 0), pid);
  close(fds[0]);
  ASSERT_TRUE(WIFSIGNALED(status)) << "child ended on its own: " << WEXITSTATUS(status);

  KeyValueStore r;
  ASSERT_TRUE(r.open(dir_));
  EXPECT_FALSE(fs::exists(aside()));
  int present = 0;
  // Walks up from k0 to the first missing key, comparing whole values, so a value cut short would
  // fail here.
  while (r.hasKey("k" + std::to_string(present))) {
    EXPECT_EQ(r.getStringForKey("k" + std::to_string(present)), valueFor(present)) << present;
    ++present;
  }
  // present is a count and acked an index. If write 30 was acknowledged, k0 to k30 must exist and
  // present is at least 31.
  EXPECT_GT(present, acked);
  // Nothing beyond the first gap: writes land in order.
  for (int i = present; i < present + 5; ++i) EXPECT_FALSE(r.hasKey("k" + std::to_string(i)));
}

// The file is damaged behind the open store's back: the next write notices, and
// what the game knows ends up in a fresh file.
TEST_F(KvStoreTest, DamageWhileOpenIsRepairedOnNextWrite) {
  KeyValueStore s;
  ASSERT_TRUE(s.open(dir_));
  // Fifty values of 300 letters are about 15000 bytes, so the table spreads beyond the first 8192
  // bytes of the file.
  for (int i = 0; i < 50; ++i) s.setStringForKey("k" + std::to_string(i), std::string(300, 'x'));
  {
    // Move everything into the main file, then scribble over its table pages.
    sqlite3* other = nullptr;
    ASSERT_EQ(sqlite3_open(file().c_str(), &other), SQLITE_OK);
    // Without this, recent rows could still be in the write-ahead log, and SQLite would read them
    // from there instead of the damaged pages.
    ASSERT_EQ(sqlite3_exec(other, "PRAGMA wal_checkpoint(TRUNCATE)", nullptr, nullptr, nullptr), SQLITE_OK);
    sqlite3_close(other);
  }
  std::string bytes = readBytes(file());
  ASSERT_GT(bytes.size(), 8192u);
  // The fixed seed produces the same bytes in each run, so a failure can be repeated.
  std::mt19937 gen(3);
  // Starts at 4096 to leave the header as it is. The file still looks like a database, and only
  // its later pages are bad.
  for (size_t i = 4096; i < bytes.size(); ++i) bytes[i] = static_cast<char>(gen());
  {
    // Without trunc the bytes are replaced in place at the same length, in the very file that the
    // store has open.
    std::fstream f(file(), std::ios::binary | std::ios::in | std::ios::out);
    f.write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
  }
  events_.clear();
  s.setIntegerForKey("after", 1);
  ASSERT_TRUE(logged("went bad")) << "the damage was not noticed";
  EXPECT_TRUE(fs::exists(aside()));
  // Goes into the fresh file that took the damaged one's place, showing that the store stays
  // usable after the repair.
  s.setIntegerForKey("later", 2);
  s.close();

  KeyValueStore r;
  ASSERT_TRUE(r.open(dir_));
  EXPECT_EQ(r.getIntegerForKey("after"), 1);
  EXPECT_EQ(r.getIntegerForKey("later"), 2);
  // k49 was not written again after the damage, so it must have been carried over from the store's
  // memory.
  EXPECT_EQ(r.getStringForKey("k49"), std::string(300, 'x'));
}

// One way to spoil the store path. make() leaves the bad thing at the path it is given, and
// isDirectory selects how the test compares what was set aside. The fixture is passed along for
// builders that need a real store first.
struct BadFileCase {
  const char* name;
  bool isDirectory;
  std::function<void(KvStoreTest*, const fs::path&)> make;
};

// GoogleTest finds this by overload and prints the case's name in failures instead of the raw
// bytes of the struct.
void PrintTo(const BadFileCase& c, std::ostream* os) { *os << c.name; }

class KvStoreBadFileTest : public KvStoreTest, public ::testing::WithParamInterface<BadFileCase> {
 public:
  // makeStore is protected in the fixture, and the builders are free functions and lambdas, so
  // they reach it through this public call.
  void build(int n) { makeStore(n); }
};

TEST_P(KvStoreBadFileTest, GivesDefaultsReplacesFileAndKeepsLaterWrites) {
  const BadFileCase& c = GetParam();
  GetParam().make(this, file());
  // Read before the store opens, to compare later with the copy set aside. A folder has no bytes
  // to compare, so it gets an empty string.
  std::string original = c.isDirectory ? "" : readBytes(file());
  events_.clear();

  {
    KeyValueStore s;
    ASSERT_TRUE(s.open(dir_)) << c.name;
    EXPECT_TRUE(s.isOpen());
    EXPECT_TRUE(logged("corrupt")) << c.name;
    // Some of the bad files began as a real store with k0 and k1 in it. Both must read as absent,
    // so nothing is salvaged from a file that was found bad.
    EXPECT_EQ(s.getStringForKey("k0", "default"), "default");
    EXPECT_EQ(s.getIntegerForKey("k1", -1), -1);
    ASSERT_TRUE(fs::exists(aside()));
    if (c.isDirectory)
      EXPECT_TRUE(fs::is_directory(aside()));
    else
      EXPECT_TRUE(readBytes(aside()) == original) << "the bad file is kept as it was";
    s.setIntegerForKey("after", 5);
    // Reuses a key that the bad file may have held, so the second store shows whether the new
    // value or an old one is on disk.
    s.setStringForKey("k0", "new");
  }

  events_.clear();
  KeyValueStore r;
  ASSERT_TRUE(r.open(dir_));
  // The second open must find nothing wrong, which shows that the replacement is a proper store
  // and the problem does not come back at each start.
  EXPECT_FALSE(logged("corrupt")) << "the fresh store must be healthy";
  EXPECT_EQ(r.getIntegerForKey("after"), 5);
  EXPECT_EQ(r.getStringForKey("k0"), "new");
}

void randomBytes(KvStoreTest*, const fs::path& p) {
  // The fixed seed makes these 8192 bytes the same in each run.
  std::mt19937 gen(7);
  std::string bytes(8192, '\0');
  for (char& ch : bytes) ch = static_cast<char>(gen());
  writeBytes(p, bytes);
}

void textFile(KvStoreTest*, const fs::path& p) { writeBytes(p, "touchState=true\nsoundState=false\n"); }

// Builds a real store of 300 keys and cuts it to the given share of its size, leaving a valid
// start with its later pages gone.
void truncatedTo(KvStoreTest* t, const fs::path& p, double fraction) {
  // The tests that use these builders run as KvStoreBadFileTest, so the cast down from the base
  // fixture holds.
  static_cast<KvStoreBadFileTest*>(t)->build(300);
  auto size = fs::file_size(p);
  // Ensures that the main file spans several pages. At 0.5 more than 4096 bytes remain, which
  // keeps this case apart from the one cut to exactly 4096.
  ASSERT_GT(size, 8192u);
  fs::resize_file(p, static_cast<uintmax_t>(size * fraction));
}

void foreignTable(KvStoreTest*, const fs::path& p) {
  sqlite3* db = nullptr;
  ASSERT_EQ(sqlite3_open(p.c_str(), &db), SQLITE_OK);
  // This is a sound database with a table of the expected name, but its single column x is neither
  // key nor value. Looking for the table's name alone would not reveal it.
  ASSERT_EQ(sqlite3_exec(db, "CREATE TABLE kv(x); INSERT INTO kv VALUES(1);", nullptr, nullptr, nullptr), SQLITE_OK);
  sqlite3_close(db);
}

void directoryInTheWay(KvStoreTest*, const fs::path& p) {
  fs::create_directory(p);
  // The file inside keeps the folder from being empty, so it could not be replaced by simply
  // removing an empty directory.
  writeBytes(p / "inside.txt", "x");
}

// The last argument turns each case's name into part of the test's name. GoogleTest accepts only
// letters, digits and underscores there, so new cases must keep to those.
INSTANTIATE_TEST_SUITE_P(
    Files, KvStoreBadFileTest,
    ::testing::Values(BadFileCase{"random_bytes", false, randomBytes}, BadFileCase{"text_file", false, textFile},
                      BadFileCase{"truncated_half", false, [](KvStoreTest* t, const fs::path& p) { truncatedTo(t, p, 0.5); }},
                      BadFileCase{"truncated_first_page", false,
                                  [](KvStoreTest* t, const fs::path& p) {
                                    static_cast<KvStoreBadFileTest*>(t)->build(300);
                                    // Keeps the first 4096 bytes with a whole header, while the
                                    // pages that held the rest of the 300 values are gone.
                                    fs::resize_file(p, 4096);
                                  }},
                      BadFileCase{"truncated_header", false,
                                  [](KvStoreTest* t, const fs::path& p) {
                                    static_cast<KvStoreBadFileTest*>(t)->build(300);
                                    // An SQLite header is 100 bytes long, so at 60 bytes not even
                                    // that is whole.
                                    fs::resize_file(p, 60);
                                  }},
                      BadFileCase{"foreign_kv_table", false, foreignTable},
                      BadFileCase{"directory_in_the_way", true, directoryInTheWay}),
    [](const ::testing::TestParamInfo<BadFileCase>& info) { return std::string(info.param.name); });

TEST_F(KvStoreTest, UnusableFolderKeepsValuesInMemory) {
  // A plain file stands where the folder should be, so no store can be created beneath it, not
  // even by root.
  fs::path notADir = dir_ / "plainfile";
  writeBytes(notADir, "x");
  KeyValueStore s;
  EXPECT_FALSE(s.open(notADir.string()));
  EXPECT_FALSE(s.isOpen());
  EXPECT_TRUE(logged("memory only"));
  EXPECT_EQ(s.getIntegerForKey("useCase", 2), 2);
  events_.clear();
  s.setIntegerForKey("useCase", 3);
  EXPECT_EQ(s.getIntegerForKey("useCase", 2), 3);
  // Writes are traced even when there is no file to put them in.
  EXPECT_EQ(lines("kv").size(), 1u);
  // The file in the way must come through the failed open unchanged.
  EXPECT_EQ(readBytes(notADir), "x");
}

// Permissions do not bind root: as root, the check runs in a child that drops to "nobody".
bool asUnprivileged(const std::function<bool()>& check) {
  // An ordinary user is already bound by permissions, so the check runs directly, without a child.
  if (geteuid() != 0) return check();
  pid_t pid = fork();
  if (pid < 0) return false;
  if (pid == 0) {
    // The group goes first: once the user id is dropped, the process no longer has the right to
    // change its group.
    if (setgid(65534) != 0 || setuid(65534) != 0) _exit(2);
    // Only the exit status gets back to the parent, and a failed EXPECT in the child would be
    // lost. That is why checks return a bool and anything they change in memory stays in the
    // child.
    _exit(check() ? 0 : 1);
  }
  int status = 0;
  if (waitpid(pid, &status, 0) != pid) return false;
  // A child that crashed or could not drop its rights counts as a failed check, not as a pass.
  return WIFEXITED(status) && WEXITSTATUS(status) == 0;
}

TEST_F(KvStoreTest, UnreadableFolderKeepsValuesInMemory) {
  // mkdtemp makes the folder for its owner alone. Opening it up lets the unprivileged child get as
  // far as "locked", so that folder's own rights are what stops it.
  fs::permissions(dir_, fs::perms::all);
  fs::path locked = dir_ / "locked";
  {
    KeyValueStore s;
    ASSERT_TRUE(s.open(locked.string()));
    s.setIntegerForKey("currScene", 4);
  }
  fs::permissions(locked, fs::perms::none);
  EXPECT_TRUE(asUnprivileged([&] {
    KeyValueStore s;
    // The file holds 4, but it cannot be reached, so the default 0 must come back. After that the
    // store has to work from memory.
    bool ok = !s.open(locked.string()) && !s.isOpen() && s.getIntegerForKey("currScene", 0) == 0;
    s.setIntegerForKey("currScene", 6);
    return ok && s.getIntegerForKey("currScene", 0) == 6;
  }));
  // Rights come back before the next open, and also so that the fixture can delete the folder's
  // contents.
  fs::permissions(locked, fs::perms::owner_all);
  // The file itself was left alone.
  KeyValueStore r;
  ASSERT_TRUE(r.open(locked.string()));
  // The 6 written during the check stayed in memory, and the file still has its earlier value.
  EXPECT_EQ(r.getIntegerForKey("currScene"), 4);
  EXPECT_FALSE(fs::exists(locked / "settings.sqlite.corrupt"));
}

// Rights for the folder and for the store file, set apart because either one alone can prevent
// writing.
struct ReadOnlyCase {
  const char* what;
  fs::perms folder, file;
};

TEST_F(KvStoreTest, AStoreThatCannotBeWrittenIsReadAndLeftAlone) {
  const auto ro = fs::perms::owner_read | fs::perms::group_read | fs::perms::others_read;
  // A folder needs its execute bits for the files inside to be reached, so a read-only folder gets
  // these as well as the read bits.
  const auto rx = ro | fs::perms::owner_exec | fs::perms::group_exec | fs::perms::others_exec;
  const std::vector<ReadOnlyCase> cases = {
      {"read-only file", fs::perms::all, ro},
      {"read-only folder", rx, fs::perms::owner_all | fs::perms::group_all | fs::perms::others_all},
      {"both", rx, ro},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    // The folder must be writable before the previous case's files can be cleared and a new store
    // made.
    fs::permissions(dir_, fs::perms::owner_all);
    for (const auto& e : fs::directory_iterator(dir_)) fs::remove_all(e.path());
    makeStore(3);
    {
      KeyValueStore s;
      ASSERT_TRUE(s.open(dir_));
      s.setBoolForKey("soundState", false);
    }
    const std::string before = readBytes(file());
    // The file's rights are changed first, while the folder is still fully open to its owner.
    fs::permissions(file(), c.file);
    fs::permissions(dir_, c.folder);
    events_.clear();
    EXPECT_TRUE(asUnprivileged([&] {
      KeyValueStore s;
      // A third state besides open and failed: open() succeeds because the values could be read,
      // isReadOnly() is true, and isOpen() is false.
      bool ok = s.open(dir_) && s.isReadOnly() && !s.isOpen();
      ok = ok && !s.getBoolForKey("soundState", true) && s.getStringForKey("k2") == std::string(200, 'c');
      // One new key and one that the file already holds. Both must read back from memory while the
      // file stays as it is.
      s.setIntegerForKey("written", 1);
      s.setBoolForKey("soundState", true);
      ok = ok && s.getIntegerForKey("written") == 1 && s.getBoolForKey("soundState", false);
      // The lines are counted inside the check because, under root, it runs in a child whose
      // events_ is its own copy. One note is expected for two writes, and yet both writes are
      // traced.
      int notes = 0;
      for (auto& text : lines("log")) notes += text.find("cannot be written") != std::string::npos;
      return ok && notes == 1 && !logged("corrupt") && lines("kv").size() == 2;
    }));
    fs::permissions(dir_, fs::perms::owner_all);
    EXPECT_EQ(readBytes(file()), before);
    EXPECT_FALSE(fs::exists(aside()));
    KeyValueStore r;
    ASSERT_TRUE(r.open(dir_));
    EXPECT_FALSE(r.isReadOnly());
    EXPECT_FALSE(r.getBoolForKey("soundState", true));
    // The values written during the check were for that store's lifetime only, so a later store
    // sees the file's old contents.
    EXPECT_FALSE(r.hasKey("written"));
  }
}

TEST_F(KvStoreTest, EveryBadFileIsKeptAsideUpToFiveTheOldestMakingRoom) {
  // The first name has no number and the others do: 1 gives "settings.sqlite.corrupt", 3 gives
  // "settings.sqlite.corrupt.3".
  auto asideNamed = [&](int n) { return dir_ / ("settings.sqlite.corrupt" + (n == 1 ? "" : "." + std::to_string(n))); };
  // Seven rounds against five names force two replacements. Each round's text is unique, so its
  // file can be found by content and given an age: round 1 is dated 24 * 9 = 216 hours back, round
  // 7 only 72.
  for (int round = 1; round <= 7; ++round) {
    SCOPED_TRACE("bad file " + std::to_string(round));
    const std::string bad = "not a store, round " + std::to_string(round);
    writeBytes(file(), bad);
    KeyValueStore s;
    ASSERT_TRUE(s.open(dir_));
    s.close();
    // Each file set aside looks as old as its round, as it would a day apart.
    for (int n = 1; n <= 5; ++n)
      if (fs::exists(asideNamed(n)) && readBytes(asideNamed(n)) == bad)
        fs::last_write_time(asideNamed(n), fs::file_time_type::clock::now() - std::chrono::hours(24 * (10 - round)));
  }
  // Rounds 1-5 took the five names; 6 and 7 made room by the oldest, 1 and then 2.
  const std::map<int, int> roundIn = {{1, 6}, {2, 7}, {3, 3}, {4, 4}, {5, 5}};
  for (auto [n, round] : roundIn) {
    SCOPED_TRACE(asideNamed(n).filename().string());
    EXPECT_EQ(readBytes(asideNamed(n)), "not a store, round " + std::to_string(round));
  }
  // No sixth name may appear, however many bad files turn up.
  EXPECT_FALSE(fs::exists(asideNamed(6)));
  EXPECT_TRUE(logged("moving it aside as settings.sqlite.corrupt.2 and"));
}

TEST_F(KvStoreTest, AStoreOfAnotherShapeIsMovedAsideNotReadAsEmpty) {
  // sql reshapes a good store into another valid database. movedAside says whether the result
  // still holds something that would be lost if the store just created its table there.
  struct Case {
    const char* what;
    const char* sql;
    bool movedAside;
  } cases[] = {
      {"kv table renamed", "ALTER TABLE kv RENAME TO kv_old", true},
      {"only other tables", "DROP TABLE kv; CREATE TABLE settings(k, v); INSERT INTO settings VALUES('a', 1)", true},
      {"no table at all: nothing to lose", "DROP TABLE kv", false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    for (const auto& e : fs::directory_iterator(dir_)) fs::remove_all(e.path());
    makeStore(3);
    sqlite3* db = nullptr;
    ASSERT_EQ(sqlite3_open(file().c_str(), &db), SQLITE_OK);
    ASSERT_EQ(sqlite3_exec(db, c.sql, nullptr, nullptr, nullptr), SQLITE_OK);
    // Brings the change into the main file, so that the bytes read below are the complete database
    // and can be compared with the copy set aside.
    ASSERT_EQ(sqlite3_exec(db, "PRAGMA wal_checkpoint(TRUNCATE)", nullptr, nullptr, nullptr), SQLITE_OK);
    sqlite3_close(db);
    const std::string before = readBytes(file());
    events_.clear();
    KeyValueStore s;
    ASSERT_TRUE(s.open(dir_));
    // In all three cases the old k0 is out of reach, so the default comes back whether or not the
    // file was moved.
    EXPECT_EQ(s.getStringForKey("k0", "default"), "default");
    // The log line and the file set aside must agree: both present for the first two cases, both
    // absent for the database with no tables.
    EXPECT_EQ(logged("holds no kv table"), c.movedAside);
    EXPECT_EQ(fs::exists(aside()), c.movedAside);
    if (c.movedAside) EXPECT_TRUE(readBytes(aside()) == before) << "kept as it was found";
    // Whether the file was replaced or reused, the store must end up with a working table that the
    // next open can read.
    s.setIntegerForKey("after", 1);
    s.close();
    KeyValueStore r;
    ASSERT_TRUE(r.open(dir_));
    EXPECT_EQ(r.getIntegerForKey("after"), 1);
  }
}

TEST_F(KvStoreTest, WritesThatFindTheStoreLockedWaitInMemoryAndAreSavedLater) {
  makeStore(1);
  KeyValueStore s;
  ASSERT_TRUE(s.open(dir_));
  // Another process (here another connection) holds the write lock.
  sqlite3* other = nullptr;
  ASSERT_EQ(sqlite3_open(file().c_str(), &other), SQLITE_OK);
  // IMMEDIATE takes the write lock now, without writing anything, so the store's own writes below
  // are refused.
  ASSERT_EQ(sqlite3_exec(other, "BEGIN IMMEDIATE", nullptr, nullptr, nullptr), SQLITE_OK);
  events_.clear();
  s.setBoolForKey("soundState", false);
  s.setIntegerForKey("currScene", 3);
  s.setIntegerForKey("currScene", 4);
  // Waiting changes are kept by key: three writes to two keys leave two, with currScene at its
  // newest value, 4.
  EXPECT_EQ(s.pendingCount(), 2u);
  EXPECT_FALSE(s.getBoolForKey("soundState", true)) << "the game reads what it wrote";
  EXPECT_EQ(lines("kv").size(), 3u) << "each write is traced when it is made";
  int notes = 0;
  // Each comparison adds 0 or 1, so notes counts the lines that mention the lock. Three blocked
  // writes must produce just one.
  for (auto& text : lines("log")) notes += text.find("is locked by another process") != std::string::npos;
  EXPECT_EQ(notes, 1) << "said once";
  s.retryPending();
  EXPECT_EQ(s.pendingCount(), 2u) << "still locked";
  ASSERT_EQ(sqlite3_exec(other, "COMMIT", nullptr, nullptr, nullptr), SQLITE_OK);
  // The next try, a quarter of a second on, finds the lock free.
  for (int i = 0; i < 100 && s.pendingCount(); ++i) {
    // A call that comes too soon after the last try may do nothing, so the loop repeats with 10 ms
    // sleeps, for about a second at most, and ends once nothing waits.
    s.retryPending();
    if (s.pendingCount()) usleep(10000);
  }
  EXPECT_EQ(s.pendingCount(), 0u);
  EXPECT_TRUE(logged("changes that waited"));

  // Locked again at the end: close() waits a moment and saves what waited.
  ASSERT_EQ(sqlite3_exec(other, "BEGIN IMMEDIATE", nullptr, nullptr, nullptr), SQLITE_OK);
  s.setStringForKey("late", "kept");
  EXPECT_EQ(s.pendingCount(), 1u);
  // The lock is free again before close(), but nothing has retried since, so "late" is still
  // waiting and close() has to save it.
  ASSERT_EQ(sqlite3_exec(other, "COMMIT", nullptr, nullptr, nullptr), SQLITE_OK);
  s.close();
  sqlite3_close(other);

  KeyValueStore r;
  ASSERT_TRUE(r.open(dir_));
  EXPECT_FALSE(r.getBoolForKey("soundState", true));
  // If an older waiting value had been written after the newer one, or instead of it, this would
  // read 3.
  EXPECT_EQ(r.getIntegerForKey("currScene"), 4) << "the last value, not an older one";
  EXPECT_EQ(r.getStringForKey("late"), "kept");
  // The key from makeStore was not touched here and must come through the waiting and the late
  // saves unchanged.
  EXPECT_EQ(r.getStringForKey("k0"), std::string(200, 'a'));
}

}  // namespace
