// The store's recovery: the journal of changes a quit could not save, and the
// ring a bad file is set aside in.
#include <filesystem>
#include <system_error>

#include "engine/core/log.h"
#include "engine/store/journal.h"
#include "engine/store/kv_files.h"
#include "engine/store/kv_store.h"
#include "engine/store/set_aside.h"

namespace fs = std::filesystem;

namespace pv {

using namespace kvfiles;

namespace kvfiles {

// Checks the main file and its companions in the order of kCompanions and names the first one that
// exists but is not a regular file, as in "x is a folder". An empty result means each is either
// regular or absent.
std::string notARegularFile(const std::string& path) {
  std::error_code ec;
  for (const std::string& s : kCompanions) {
    fs::file_status st = fs::status(path + s, ec);  // a link counts as what it points to
    // A path whose status cannot be read counts as not existing here, so it is passed over just
    // like a missing one.
    if (!fs::exists(st) || fs::is_regular_file(st)) continue;
    const char* kind = fs::is_directory(st) ? "a folder" : fs::is_fifo(st) ? "a FIFO" : "not a regular file";
    return fs::path(path + s).filename().string() + " is " + kind;
  }
  return "";
}

}  // namespace kvfiles

std::string KeyValueStore::journalPath() const { return path_ + kJournalSuffix; }

// Writes the whole of pending_ and leaves it unchanged. Only a successful write sets
// journalWaiting_, the flag journalSaved() needs before it will remove the journal.
void KeyValueStore::keepInJournal() {
  std::string why;
  const std::string name = std::string(kFileName) + kJournalSuffix;
  if (journal::write(journalPath(), pending_, &why)) {
    log("kv store: %s stayed locked by another process; %zu changes are kept in %s for the next start", kFileName,
        pending_.size(), name.c_str());
    journalWaiting_ = true;
  } else {
    warn("kv store: %s stayed locked by another process and %s cannot be written (%s); %zu changes were not saved",
         kFileName, name.c_str(), why.c_str(), pending_.size());
  }
}

void KeyValueStore::applyJournal() {
  journal::Changes changes;
  std::string why;
  const std::string name = std::string(kFileName) + kJournalSuffix;
  switch (journal::read(journalPath(), &changes, &why)) {
    case journal::Read::None:
      return;
    case journal::Read::Bad: {
      // The journal has no companions: the single empty suffix stands for the file itself.
      const std::string aside = setaside::slotFor(journalPath(), {""});
      if (aside.empty()) {
        log("kv store: %s is bad (%s) and every name to keep it aside is taken; it is left as it is", name.c_str(),
            why.c_str());
        return;
      }
      // Logged before the move, because moveTo() may overwrite `why` with its own error.
      log("kv store: %s is bad (%s); moving it aside as %s, its changes are not applied", name.c_str(), why.c_str(),
          aside.c_str());
      setaside::moveTo(journalPath(), aside, {""}, &why);
      return;
    }
    case journal::Read::Ok:
      break;
  }
  // Newer than anything in the file: the game reads them from now on, and they are
  // written in one transaction; the journal goes once they are in the file.
  for (const auto& [key, v] : changes) values_[key] = v;
  // Set before the flush and before the early return below: while it is false, journalSaved() does
  // nothing and the journal would stay.
  journalWaiting_ = true;
  if (!db_) {
    log("kv store: %zu changes from %s are read; kept there until %s can be written", changes.size(), name.c_str(),
        kFileName);
    return;
  }
  for (const auto& [key, v] : changes) pending_[key] = v;
  const size_t n = changes.size();
  // A flush that fails with pending_ already empty gets no message here.
  if (flushPending())
    log("kv store: %zu changes kept in %s from the last run are saved", n, name.c_str());
  else if (!pending_.empty())
    log("kv store: %s is locked; %zu changes from %s wait in memory", kFileName, n, name.c_str());
}

// Removes the journal at most once for each time the flag was set; the flag is cleared first, so a
// failed removal is not tried again by the next call.
void KeyValueStore::journalSaved() {
  if (!journalWaiting_) return;
  journalWaiting_ = false;
  std::error_code ec;
  // symlink_status() looks at the name itself, so a link, a folder or a missing journal is left
  // alone.
  if (fs::is_regular_file(fs::symlink_status(journalPath(), ec))) fs::remove(journalPath(), ec);
}

// Gives a bare file name, not a path; it is empty when no slot can be used.
std::string KeyValueStore::asideName() const { return setaside::slotFor(path_, kCompanions); }

void KeyValueStore::moveAside(const std::string& asideFile) {
  std::string why;
  if (!setaside::moveTo(path_, asideFile, kCompanions, &why))
    log("kv store: cannot move %s aside (%s); a plain file is deleted, anything else left", kFileName, why.c_str());
}

}  // namespace pv
