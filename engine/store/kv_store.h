// The persistent key-value store: typed values in SQLite in the writable folder.
//
// Every write is its own durable transaction and traces a `kv` event. A store
// file that is missing, unreadable or corrupt reads as empty (callers get their
// defaults), is logged, and is replaced by a fresh one.
#pragma once
#include <string>

struct sqlite3;

namespace pv {

class KeyValueStore {
 public:
  static KeyValueStore& instance();
  // Opens (or creates) "<dir>/settings.sqlite". Without open() values live in memory only.
  bool open(const std::string& dir);
  void close();
  bool isOpen() const { return db_ != nullptr; }

  bool getBoolForKey(const std::string& key, bool def = false);
  int getIntegerForKey(const std::string& key, int def = 0);
  std::string getStringForKey(const std::string& key, const std::string& def = "");
  void setBoolForKey(const std::string& key, bool v);
  void setIntegerForKey(const std::string& key, int v);
  void setStringForKey(const std::string& key, const std::string& v);

 private:
  sqlite3* db_ = nullptr;
  // pimpl-free: implementation keeps its statements and the in-memory fallback in the .cpp
};

}  // namespace pv
