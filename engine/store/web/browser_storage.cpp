#include "engine/store/web/browser_storage.h"

#include <emscripten.h>

#include <cstdlib>
#include <utility>
#include <vector>

#include "engine/core/log.h"
#include "engine/core/text.h"

namespace pv::web {
namespace {

// A change waits this long for the changes that follow it.
constexpr double kSaveDelayMs = 500;

enum class State { Unloaded, Loading, Ready, Refused };

struct Storage {
  State state = State::Unloaded;
  std::function<void(const std::string&)> ready;
  bool dirty = false;
  double dueAt = 0;
  bool saving = false;
  bool saidSaveFailed = false;
  std::vector<std::function<void()>> whenSaved;
};

Storage& st() {
  static Storage s;
  return s;
}

std::string takeMessage(char* msg) {
  std::string s = msg ? msg : "";
  free(msg);
  return printable(s);
}

void startSave();

// Both arrive from the browser's event loop, never inside a frame.
extern "C" EMSCRIPTEN_KEEPALIVE void pv_storage_loaded(int failed, char* msg) {
  Storage& s = st();
  std::string why = takeMessage(msg);
  if (failed) {
    s.state = State::Refused;
    why = "kv store: the browser keeps no settings here (" + why + "); values are kept in memory only";
  } else {
    s.state = State::Ready;
    why.clear();
  }
  auto ready = std::move(s.ready);
  s.ready = nullptr;
  if (ready) ready(why);
}

extern "C" EMSCRIPTEN_KEEPALIVE void pv_storage_saved(int failed, char* msg) {
  Storage& s = st();
  std::string why = takeMessage(msg);
  s.saving = false;
  if (failed && !s.saidSaveFailed) {
    s.saidSaveFailed = true;
    log("kv store: the browser did not keep the settings (%s); changes are kept in memory and saved again later",
        why.c_str());
  }
  // A change made while saving is saved next: at once when it is overdue (the page
  // is being hidden) or someone waits for it, else by the frame tick.
  if (s.dirty && (!s.whenSaved.empty() || emscripten_get_now() >= s.dueAt)) {
    startSave();
    return;
  }
  if (!s.dirty) {
    auto waiting = std::move(s.whenSaved);
    s.whenSaved.clear();
    for (auto& f : waiting) f();
  }
}

// IDBFS reports neither a transaction the browser aborts (a full quota, at commit) nor
// a failed write (its handlers pass on an undefined error, then the transaction
// completes): its sync would never end, or end as a success. Each transaction it opens
// is watched here, and the sync ends once, with the browser's error when there is one.
EM_JS(void, pv_js_storage_watch, (), {
  if (IDBFS.pvWatched) return;
  IDBFS.pvWatched = true;
  var reconcile = IDBFS.reconcile;
  IDBFS.reconcile = function(src, dst, callback) {
    var ended = false;
    var once = function(err) { if (!ended) { ended = true; callback(err); } };
    var db = src.type === "remote" ? src.db : dst.db;
    var open = db && db.transaction;
    if (open) {
      db.transaction = function() {
        db.transaction = open;
        var tx = open.apply(db, arguments);
        var failed = null;
        tx.addEventListener("error", function(e) { failed = failed || (e.target && e.target.error) || "write failed"; });
        tx.addEventListener("abort", function() { once(tx.error || failed || "the browser ended the write"); });
        tx.addEventListener("complete", function() { if (failed) once(failed); });
        return tx;
      };
    }
    try {
      reconcile(src, dst, once);
    } finally {
      if (open) db.transaction = open;
    }
  };
});

EM_JS(void, pv_js_storage_load, (const char* dirPtr, int nodeDisk), {
  var dir = UTF8ToString(dirPtr);
  var report = function(err) {
    var msg = err ? String((err && (err.name || err.message)) || err) : "";
    _pv_storage_loaded(err ? 1 : 0, msg ? allocateUTF8(msg) : 0);
  };
  try {
    FS.mkdirTree(dir);
    if (nodeDisk) {
      require("fs").mkdirSync(dir, { recursive: true });
      FS.mount(NODEFS, { root: dir }, dir);
      setTimeout(function() { report(null); }, 0);
      return;
    }
    // A browser without IndexedDB at all: IDBFS would abort the whole program.
    var idb = typeof indexedDB !== "undefined" ? indexedDB
      : typeof window === "object" ? (window.indexedDB || window.mozIndexedDB || window.webkitIndexedDB) : null;
    if (!idb) {
      setTimeout(function() { report("this browser has no IndexedDB"); }, 0);
      return;
    }
    FS.mount(IDBFS, {}, dir);
    FS.syncfs(true, function(err) { report(err); });
  } catch (e) {
    setTimeout(function() { report(e); }, 0);
  }
});

EM_JS(void, pv_js_storage_save, (), {
  try {
    FS.syncfs(false, function(err) {
      var msg = err ? String((err && (err.name || err.message)) || err) : "";
      _pv_storage_saved(err ? 1 : 0, msg ? allocateUTF8(msg) : 0);
    });
  } catch (e) {
    setTimeout(function() { _pv_storage_saved(1, allocateUTF8(String(e && e.name || e))); }, 0);
  }
});

void startSave() {
  Storage& s = st();
  s.dirty = false;
  s.saving = true;
  pv_js_storage_save();
}

bool g_nodeDisk = false;

}  // namespace

void loadStorage(const std::string& dir, bool nodeDiskFolder, std::function<void(const std::string&)> ready) {
  Storage& s = st();
  s.state = State::Loading;
  s.ready = std::move(ready);
  g_nodeDisk = nodeDiskFolder;
  if (!nodeDiskFolder) pv_js_storage_watch();
  pv_js_storage_load(dir.c_str(), nodeDiskFolder ? 1 : 0);
}

bool storageInUse() { return st().state == State::Ready && !g_nodeDisk; }

void saveSoon() {
  Storage& s = st();
  if (!storageInUse()) return;
  if (!s.dirty) s.dueAt = emscripten_get_now() + kSaveDelayMs;
  s.dirty = true;
}

void saveNow() {
  Storage& s = st();
  if (!storageInUse() || !s.dirty) return;
  if (s.saving)
    s.dueAt = 0;  // right after the save under way
  else
    startSave();
}

void storageTick() {
  Storage& s = st();
  if (storageInUse() && s.dirty && !s.saving && emscripten_get_now() >= s.dueAt) startSave();
}

void finishStorage(std::function<void()> done) {
  Storage& s = st();
  if (!storageInUse() || (!s.dirty && !s.saving)) {
    done();
    return;
  }
  s.whenSaved.push_back(std::move(done));
  if (!s.saving) startSave();
}

}  // namespace pv::web
