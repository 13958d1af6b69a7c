// The persistent key-value store: typed values in SQLite in the writable folder.
//
// Every write is its own durable transaction and traces a `kv` event. A store
// file that is missing, unreadable, corrupt or of another shape (tables but no kv
// table) reads as empty (callers get their defaults), is logged, and is replaced
// by a fresh one; the bad file is kept beside it as "settings.sqlite.corrupt",
// then ".corrupt.2" up to ".corrupt.5", the oldest making room after that (names
// held by anything but a plain file are skipped: engine/store/set_aside.h). A
// sound file that cannot be written (a read-only file or folder) is never
// replaced: its values are read, changes stay in memory for the run, and that is
// said once (also on standard error, as is a folder that cannot hold a store).
// While another process holds the write lock, writes wait in memory and are tried
// again (retryPending(), each frame; and once more, briefly, at close()): a write
// never waits for the lock. What still waits at close() goes to a journal beside
// the store, "settings.sqlite.pending", which the next open() applies before any
// value is read and then removes; a bad journal is set aside as a bad store is.
// A store path that is not a regular file (a FIFO, a folder) is never opened: it
// is set aside as a bad file.
//
// Reads come from an in-memory copy loaded at open(); writes go to both. Without
// open() values live in memory only.
#pragma once
#include <chrono>
#include <map>
#include <functional>
#include <string>
#include <unordered_map>
#include <variant>

struct sqlite3;
struct sqlite3_stmt;

namespace pv {

class KeyValueStore {
 public:
  static KeyValueStore& instance();

  KeyValueStore() = default;
  ~KeyValueStore();
  KeyValueStore(const KeyValueStore&) = delete;
  KeyValueStore& operator=(const KeyValueStore&) = delete;

  // Opens (or creates) "<dir>/settings.sqlite", creating `dir` if needed, and
  // replaces the in-memory values by the file's. False when no file could be used
  // at all; the store then keeps working in memory.
  bool open(const std::string& dir);
  // Closes the file, saving first what waited for another process's lock (waiting
  // a moment for it); the values stay readable in memory.
  void close();
  // Tries again, at most every 250 ms, to save the changes that found the file
  // locked; never waits. The frame loop calls it.
  void retryPending();
  // Changes not yet in the file because another process holds its lock.
  size_t pendingCount() const { return pending_.size(); }
  bool isOpen() const { return db_ != nullptr; }
  // The file was read but cannot be written: changes live in memory only.
  bool isReadOnly() const { return readOnly_; }
  // "<dir>/settings.sqlite" of the last open(), empty before.
  const std::string& path() const { return path_; }

  bool getBoolForKey(const std::string& key, bool def = false) const;
  int getIntegerForKey(const std::string& key, int def = 0) const;
  std::string getStringForKey(const std::string& key, const std::string& def = "") const;
  void setBoolForKey(const std::string& key, bool v);
  void setIntegerForKey(const std::string& key, int v);
  void setStringForKey(const std::string& key, const std::string& v);

  // Runs after each write that went to the file (a browser then keeps the folder).
  void setFileChanged(std::function<void()> f) { fileChanged_ = std::move(f); }

  bool hasKey(const std::string& key) const { return values_.count(key) != 0; }
  // Forgets every value (memory only; the file is untouched). For tests and tools.
  void clearMemory() { values_.clear(); }

 private:
  using Value = std::variant<bool, int, std::string>;

  using Values = std::unordered_map<std::string, Value>;

  // Both set *rc to the SQLite result that made them fail.
  bool openStore(const std::string& folder);
  bool openFile(int* rc);
  static bool loadAll(sqlite3* db, Values* out, int* rc);
  // Reads the values of a file that cannot be opened for writing; false when it does not read.
  bool readOnlyLoad(Values* out);
  void becomeReadOnly(int rc);
  void closeDb();
  void write(const std::string& key, const Value& v);
  bool persist(const std::string& key, const Value& v, int* rc);
  // What a write that did not reach the file leads to, by the SQLite result.
  void failedWrite(const std::string& key, const Value& v, int rc);
  // Saves what waited in one transaction; false while the lock is still held.
  bool flushPending();
  void recoverFromCorruption(const std::string& asideFile);
  // The name a bad file is moved aside to (a file name beside the store); empty
  // when every one is taken by something the store did not put there.
  std::string asideName() const;
  // The journal of changes a quit left unsaved (engine/store/journal.h).
  std::string journalPath() const;
  void keepInJournal();
  void applyJournal();
  // What waited is in the file: the journal it came from goes.
  void journalSaved();
  void moveAside(const std::string& asideFile);

  sqlite3* db_ = nullptr;
  sqlite3_stmt* upsert_ = nullptr;
  std::string path_;
  Values values_;
  std::map<std::string, Value> pending_;  // in key order: saved the same way each time
  std::chrono::steady_clock::time_point nextRetry_{};
  bool readOnly_ = false;
  bool lockedNoted_ = false;  // the lock was logged; again only after it was saved
  bool foreign_ = false;      // the last file checked had tables but no kv table
  bool journalWaiting_ = false;  // a journal's changes are not all in the file yet
  std::function<void()> fileChanged_;
};

}  // namespace pv
