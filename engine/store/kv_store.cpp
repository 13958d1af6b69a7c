#include "engine/store/kv_store.h"

#include <sqlite3.h>

#include <chrono>
#include <climits>
#include <cstdio>
#include <cstring>
#include <filesystem>
#include <system_error>
#include <vector>

#include "engine/core/log.h"
#include "engine/core/text.h"
#include "engine/core/trace.h"
#include "engine/store/kv_files.h"

namespace fs = std::filesystem;

namespace pv {

using namespace kvfiles;

namespace {

// Column "type" of the kv table; the index of the value's alternative.
enum StoredType { kBool = 0, kInt = 1, kString = 2 };

// Milliseconds: how long opening may wait for another process's lock, how long
// closing waits once more for changes that waited, and how often they are tried
// again meanwhile.
constexpr int kOpenWaitMs = 1000;
constexpr int kCloseWaitMs = 2000;
constexpr int kRetryEveryMs = 250;

bool isCorruption(int rc) {
  int primary = rc & 0xff;
  return primary == SQLITE_CORRUPT || primary == SQLITE_NOTADB;
}

// Errors that say nothing about the file itself: leave it alone and retry next launch.
bool isTransient(int rc) {
  int primary = rc & 0xff;
  return primary == SQLITE_BUSY || primary == SQLITE_LOCKED || primary == SQLITE_NOMEM ||
         primary == SQLITE_INTERRUPT || primary == SQLITE_FULL;
}

bool exec(sqlite3* db, const char* sql, int* rc) {
  char* msg = nullptr;
  *rc = sqlite3_exec(db, sql, nullptr, nullptr, &msg);
  sqlite3_free(msg);
  return *rc == SQLITE_OK;
}

// One text result of a statement without parameters (PRAGMA answers).
bool queryText(sqlite3* db, const char* sql, std::string* out, int* rc) {
  sqlite3_stmt* st = nullptr;
  *rc = sqlite3_prepare_v2(db, sql, -1, &st, nullptr);
  if (*rc != SQLITE_OK) return false;
  *rc = sqlite3_step(st);
  bool ok = false;
  if (*rc == SQLITE_ROW) {
    const unsigned char* t = sqlite3_column_text(st, 0);
    *out = t ? reinterpret_cast<const char*>(t) : "";
    ok = true;
    *rc = SQLITE_OK;
  } else if (*rc == SQLITE_DONE) {
    *rc = SQLITE_ERROR;
  }
  int frc = sqlite3_finalize(st);
  if (ok && frc != SQLITE_OK) {
    *rc = frc;
    ok = false;
  }
  return ok;
}

constexpr const char* kUpsert =
    "INSERT INTO kv(key, type, value) VALUES(?1, ?2, ?3) "
    "ON CONFLICT(key) DO UPDATE SET type = excluded.type, value = excluded.value";

// Checks a file before anything is written to it: a foreign or damaged header,
// a failed integrity check, a kv table of another shape or tables without a kv
// table (*foreign) fail here, and a bad file is moved aside exactly as it was
// found. *haveTable: the kv table exists.
bool checkFile(sqlite3* db, bool* haveTable, bool* foreign, int* rc) {
  std::string answer, objects;
  *foreign = false;
  if (!queryText(db, "SELECT count(*) FROM sqlite_master WHERE name = 'kv'", &answer, rc)) return false;
  *haveTable = answer != "0";
  // Other tables and no kv table: a store of another shape (its table renamed,
  // another file's log applied to it). Taking it for a new store would lose it.
  if (!queryText(db, "SELECT count(*) FROM sqlite_master", &objects, rc)) return false;
  if (!*haveTable && objects != "0") {
    *foreign = true;
    *rc = SQLITE_NOTADB;
    return false;
  }
  if (!queryText(db, "PRAGMA quick_check", &answer, rc)) return false;
  if (answer != "ok") {
    *rc = SQLITE_CORRUPT;
    return false;
  }
  if (*haveTable) {
    // Fails when the table has another shape (other columns, no unique key).
    sqlite3_stmt* st = nullptr;
    *rc = sqlite3_prepare_v2(db, kUpsert, -1, &st, nullptr);
    sqlite3_finalize(st);
    if (*rc != SQLITE_OK) {
      if (!isTransient(*rc)) *rc = SQLITE_CORRUPT;
      return false;
    }
  }
  return true;
}

// A file URI for a path: '%', '?' and '#' would otherwise be read as URI syntax.
std::string fileUri(const std::string& path, const char* query) {
  std::string uri = "file:";
  for (char c : path) {
    if (c == '%' || c == '?' || c == '#') {
      char buf[4];
      std::snprintf(buf, sizeof buf, "%%%02X", static_cast<unsigned char>(c));
      uri += buf;
    } else {
      uri += c;
    }
  }
  return uri + "?" + query;
}

bool hasKvTable(sqlite3* db) {
  std::string answer;
  int rc;
  return !queryText(db, "SELECT count(*) FROM sqlite_master WHERE name = 'kv'", &answer, &rc) || answer != "0";
}

bool anyCompanionExists(const std::string& path) {
  std::error_code ec;
  for (const std::string& s : kCompanions)
    if (fs::exists(fs::symlink_status(path + s, ec))) return true;
  return false;
}

}  // namespace

KeyValueStore& KeyValueStore::instance() {
  static KeyValueStore store;
  return store;
}

KeyValueStore::~KeyValueStore() { closeDb(); }

void KeyValueStore::closeDb() {
  if (upsert_) sqlite3_finalize(upsert_);
  upsert_ = nullptr;
  if (db_) sqlite3_close_v2(db_);
  db_ = nullptr;
}

void KeyValueStore::close() {
  if (db_ && !pending_.empty()) {
    // The last chance for what waited on another process's lock: a short wait, once.
    sqlite3_busy_timeout(db_, kCloseWaitMs);
    if (!flushPending()) keepInJournal();
  }
  pending_.clear();
  closeDb();
}

bool KeyValueStore::open(const std::string& dir) {
  closeDb();
  values_.clear();
  pending_.clear();
  readOnly_ = false;
  lockedNoted_ = false;
  journalWaiting_ = false;
  const std::string folder = dir.empty() ? "." : dir;
  path_ = (fs::path(folder) / kFileName).string();
  // What the last run could not save is applied before anyone reads a value.
  bool ok = openStore(folder);
  applyJournal();
  return ok;
}

bool KeyValueStore::openStore(const std::string& folder) {
  std::error_code ec;
  fs::create_directories(folder, ec);  // a failure shows up as the open failing below
  bool existed = anyCompanionExists(path_);
  if (!existed) log("kv store: no %s yet, starting with defaults", kFileName);

  int rc = SQLITE_OK;
  // Never opened: opening a FIFO waits for a writer, and a folder or device is no store.
  const std::string odd = notARegularFile(path_);
  bool opened = odd.empty() && openFile(&rc);
  Values loaded;
  if (opened && !loadAll(db_, &loaded, &rc)) {
    closeDb();
    opened = false;
  }
  if (opened) {
    values_ = std::move(loaded);
    return true;
  }

  const char* why = sqlite3_errstr(rc);
  if (odd.empty() && (!existed || isTransient(rc))) {
    // Said on standard error too: the player's settings will not outlive the run.
    warn("kv store: cannot use %s (%s); values are kept in memory only", kFileName, why);
    return false;
  }
  const bool foreign = foreign_;
  // A file that cannot be written is not a bad one: if it reads, it stays as it is.
  if (odd.empty() && readOnlyLoad(&loaded)) {
    values_ = std::move(loaded);
    becomeReadOnly(rc);
    return true;
  }
  const std::string aside = asideName();
  if (aside.empty()) {
    warn("kv store: %s is unusable and every name to keep it aside is taken by other files; values are kept in "
         "memory only",
         kFileName);
    return false;
  }
  if (!odd.empty())
    log("kv store: %s; moving it aside as %s and starting fresh", odd.c_str(), aside.c_str());
  else if (foreign || foreign_)
    log("kv store: %s holds no kv table (a store of another shape); moving it aside as %s and starting fresh",
        kFileName, aside.c_str());
  else
    log("kv store: %s is unreadable or corrupt (%s); moving it aside as %s and starting fresh", kFileName, why,
        aside.c_str());
  moveAside(aside);
  if (!notARegularFile(path_).empty() || !openFile(&rc)) {
    warn("kv store: cannot create a fresh %s (%s); values are kept in memory only", kFileName, sqlite3_errstr(rc));
    return false;
  }
  return true;
}

bool KeyValueStore::openFile(int* rc) {
  sqlite3* db = nullptr;
  *rc = sqlite3_open_v2(path_.c_str(), &db, SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE, nullptr);
  if (*rc != SQLITE_OK) {
    if (db) sqlite3_close_v2(db);
    return false;
  }
  db_ = db;
  auto fail = [this](int code, int* out) {
    *out = code;
    closeDb();
    return false;
  };
  // A write-protected file opens read-only without complaint; every write would then fail.
  if (sqlite3_db_readonly(db_, "main") == 1) return fail(SQLITE_READONLY, rc);
  // Opening may wait a moment for another process; a write in a frame never does.
  sqlite3_busy_timeout(db_, kOpenWaitMs);

  bool haveTable = false;
  if (!checkFile(db_, &haveTable, &foreign_, rc)) return fail(*rc, rc);

  std::string answer;
  if (!queryText(db_, "PRAGMA journal_mode=WAL", &answer, rc)) return fail(*rc, rc);
  // Full sync: a write that returned is on disk, even if the process dies right after.
  if (!exec(db_, "PRAGMA synchronous=FULL", rc)) return fail(*rc, rc);
  if (!exec(db_,
            "CREATE TABLE IF NOT EXISTS kv("
            "key TEXT PRIMARY KEY NOT NULL, type INTEGER NOT NULL, value NOT NULL)",
            rc))
    return fail(*rc, rc);
  *rc = sqlite3_prepare_v3(db_, kUpsert, -1, SQLITE_PREPARE_PERSISTENT, &upsert_, nullptr);
  if (*rc != SQLITE_OK) return fail(*rc, rc);
  sqlite3_busy_timeout(db_, 0);
  return true;
}

bool KeyValueStore::loadAll(sqlite3* db, Values* out, int* rc) {
  sqlite3_stmt* st = nullptr;
  *rc = sqlite3_prepare_v2(db, "SELECT key, type, value FROM kv", -1, &st, nullptr);
  if (*rc != SQLITE_OK) {
    if (!isTransient(*rc)) *rc = SQLITE_CORRUPT;
    return false;
  }
  int skipped = 0;
  while ((*rc = sqlite3_step(st)) == SQLITE_ROW) {
    const char* k = reinterpret_cast<const char*>(sqlite3_column_text(st, 0));
    std::string key(k ? k : "", static_cast<size_t>(sqlite3_column_bytes(st, 0)));
    int type = sqlite3_column_int(st, 1);
    int vtype = sqlite3_column_type(st, 2);
    if ((type == kBool || type == kInt) && vtype == SQLITE_INTEGER) {
      sqlite3_int64 v = sqlite3_column_int64(st, 2);
      if (type == kBool && (v == 0 || v == 1))
        (*out)[key] = v == 1;
      else if (type == kInt && v >= INT_MIN && v <= INT_MAX)
        (*out)[key] = static_cast<int>(v);
      else
        ++skipped;
    } else if (type == kString && vtype == SQLITE_TEXT) {
      const char* t = reinterpret_cast<const char*>(sqlite3_column_text(st, 2));
      (*out)[key] = std::string(t ? t : "", static_cast<size_t>(sqlite3_column_bytes(st, 2)));
    } else {
      ++skipped;
    }
  }
  sqlite3_finalize(st);
  if (*rc != SQLITE_DONE) return false;
  *rc = SQLITE_OK;
  if (skipped) log("kv store: ignored %d malformed entries in %s", skipped, kFileName);
  return true;
}

bool KeyValueStore::readOnlyLoad(Values* out) {
  // Plain read-only first; in a read-only folder a WAL file may need its shared-memory
  // file, which cannot be made there, so the file is then read as one that never changes.
  for (const char* query : {"mode=ro", "immutable=1"}) {
    sqlite3* db = nullptr;
    int rc = sqlite3_open_v2(fileUri(path_, query).c_str(), &db, SQLITE_OPEN_READONLY | SQLITE_OPEN_URI, nullptr);
    bool haveTable = false;
    bool ok = rc == SQLITE_OK && checkFile(db, &haveTable, &foreign_, &rc);
    Values loaded;
    if (ok && haveTable) ok = loadAll(db, &loaded, &rc);
    if (ok) *out = std::move(loaded);
    sqlite3_close_v2(db);
    if (ok) return true;
  }
  return false;
}

void KeyValueStore::becomeReadOnly(int rc) {
  closeDb();
  pending_.clear();
  readOnly_ = true;
  warn("kv store: %s cannot be written (%s); its values are read and changes are kept in memory for this run",
      kFileName, sqlite3_errstr(rc));
}

bool KeyValueStore::persist(const std::string& key, const Value& v, int* rc) {
  sqlite3_reset(upsert_);
  sqlite3_bind_text(upsert_, 1, key.data(), static_cast<int>(key.size()), SQLITE_STATIC);
  sqlite3_bind_int(upsert_, 2, static_cast<int>(v.index()));
  if (auto* b = std::get_if<bool>(&v))
    sqlite3_bind_int(upsert_, 3, *b ? 1 : 0);
  else if (auto* i = std::get_if<int>(&v))
    sqlite3_bind_int(upsert_, 3, *i);
  else {
    const std::string& s = std::get<std::string>(v);
    sqlite3_bind_text(upsert_, 3, s.data(), static_cast<int>(s.size()), SQLITE_STATIC);
  }
  *rc = sqlite3_step(upsert_);
  sqlite3_reset(upsert_);
  sqlite3_clear_bindings(upsert_);
  if (*rc == SQLITE_DONE) {
    *rc = SQLITE_OK;
    return true;
  }
  return false;
}

void KeyValueStore::recoverFromCorruption(const std::string& asideFile) {
  closeDb();
  pending_.clear();  // every value goes into the fresh file below
  moveAside(asideFile);
  int rc = SQLITE_OK;
  if (!openFile(&rc)) {
    warn("kv store: cannot create a fresh %s (%s); values are kept in memory only", kFileName,
        sqlite3_errstr(rc));
    return;
  }
  // Everything the game knows goes into the fresh file in one transaction.
  bool ok = exec(db_, "BEGIN IMMEDIATE", &rc);
  for (auto it = values_.begin(); ok && it != values_.end(); ++it) ok = persist(it->first, it->second, &rc);
  if (ok) ok = exec(db_, "COMMIT", &rc);
  if (ok) {
    journalSaved();  // a journal applied at the start is in the file now
    return;
  }
  int ignored;
  exec(db_, "ROLLBACK", &ignored);
  warn("kv store: cannot rewrite %s (%s); values are kept in memory only", kFileName, sqlite3_errstr(rc));
  closeDb();
}

void KeyValueStore::write(const std::string& key, const Value& v) {
  values_[key] = v;
  if (db_) {
    int rc = SQLITE_OK;
    if (!pending_.empty()) {
      // Behind what waits already, so that an older value never lands last.
      pending_[key] = v;
      flushPending();
    } else if (!persist(key, v, &rc)) {
      failedWrite(key, v, rc);
    }
    if (fileChanged_) fileChanged_();
  }
  TraceEvent ev("kv");
  ev.str("key", key);
  if (auto* b = std::get_if<bool>(&v))
    ev.boolean("value", *b);
  else if (auto* i = std::get_if<int>(&v))
    ev.integer("value", *i);
  else
    ev.str("value", std::get<std::string>(v));
  ev.emit();
}

void KeyValueStore::failedWrite(const std::string& key, const Value& v, int rc) {
  const int primary = rc & 0xff;
  if (primary == SQLITE_BUSY || primary == SQLITE_LOCKED) {
    // Another process holds the write lock: kept here and tried again later,
    // never waited for in the frame.
    pending_[key] = v;
    if (!lockedNoted_)
      log("kv store: %s is locked by another process; changes wait in memory and are tried again", kFileName);
    lockedNoted_ = true;
  } else if (primary == SQLITE_READONLY) {
    becomeReadOnly(rc);
  } else if (isCorruption(rc) || !hasKvTable(db_)) {
    const std::string aside = asideName();
    if (aside.empty()) {
      warn("kv store: %s went bad while saving \"%s\" and every name to keep it aside is taken; values are kept "
           "in memory only",
           kFileName, printable(key).c_str());
      closeDb();
      return;
    }
    log("kv store: %s went bad while saving \"%s\" (%s); moving it aside as %s and starting fresh", kFileName,
        printable(key).c_str(), sqlite3_errstr(rc), aside.c_str());
    recoverFromCorruption(aside);
  } else {
    log("kv store: cannot save \"%s\" to %s (%s)", printable(key).c_str(), kFileName, sqlite3_errstr(rc));
  }
}

bool KeyValueStore::flushPending() {
  if (!db_ || pending_.empty()) return pending_.empty();
  int rc = SQLITE_OK;
  if (!exec(db_, "BEGIN IMMEDIATE", &rc)) {
    if ((rc & 0xff) != SQLITE_BUSY && (rc & 0xff) != SQLITE_LOCKED) {
      Values waiting(pending_.begin(), pending_.end());
      pending_.clear();
      failedWrite(waiting.begin()->first, waiting.begin()->second, rc);
    }
    return false;
  }
  bool ok = true;
  for (auto it = pending_.begin(); ok && it != pending_.end(); ++it) ok = persist(it->first, it->second, &rc);
  if (ok) ok = exec(db_, "COMMIT", &rc);
  if (!ok) {
    int ignored;
    exec(db_, "ROLLBACK", &ignored);
    if ((rc & 0xff) != SQLITE_BUSY && (rc & 0xff) != SQLITE_LOCKED) {
      Values waiting(pending_.begin(), pending_.end());
      pending_.clear();
      failedWrite(waiting.begin()->first, waiting.begin()->second, rc);
    }
    return false;
  }
  log("kv store: %zu changes that waited for %s are saved", pending_.size(), kFileName);
  pending_.clear();
  lockedNoted_ = false;
  journalSaved();
  return true;
}

void KeyValueStore::retryPending() {
  if (pending_.empty() || !db_) return;
  auto now = std::chrono::steady_clock::now();
  if (now < nextRetry_) return;
  nextRetry_ = now + std::chrono::milliseconds(kRetryEveryMs);
  flushPending();
}

bool KeyValueStore::getBoolForKey(const std::string& key, bool def) const {
  auto it = values_.find(key);
  if (it == values_.end()) return def;
  auto* b = std::get_if<bool>(&it->second);
  return b ? *b : def;
}

int KeyValueStore::getIntegerForKey(const std::string& key, int def) const {
  auto it = values_.find(key);
  if (it == values_.end()) return def;
  auto* i = std::get_if<int>(&it->second);
  return i ? *i : def;
}

std::string KeyValueStore::getStringForKey(const std::string& key, const std::string& def) const {
  auto it = values_.find(key);
  if (it == values_.end()) return def;
  auto* s = std::get_if<std::string>(&it->second);
  return s ? *s : def;
}

void KeyValueStore::setBoolForKey(const std::string& key, bool v) { write(key, Value(v)); }
void KeyValueStore::setIntegerForKey(const std::string& key, int v) { write(key, Value(v)); }
void KeyValueStore::setStringForKey(const std::string& key, const std::string& v) { write(key, Value(v)); }

}  // namespace pv
