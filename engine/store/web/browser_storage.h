// The writable folder in a browser: its files live in memory and are kept in the
// browser's IndexedDB. They are read back before the first scene, saved a moment after
// the store changes (changes close together make one save) and at once when the page
// is hidden, and never before the read has finished: a save of the still empty folder
// would wipe what was kept.
//
// When the browser refuses its storage (private mode, storage off, quota) the game goes
// on with its settings in memory and says so once.
//
// Under node the folder of --data is the disk folder itself, as natively.
#pragma once
#include <functional>
#include <string>

namespace pv::web {

// Mounts `dir` and reads what was kept there; `ready` runs once the files are in place,
// or with the line to log when the storage refused (the folder then starts empty and
// lives in memory).
void loadStorage(const std::string& dir, bool nodeDiskFolder, std::function<void(const std::string& refused)> ready);
// A change to keep: saved within a second, together with any change after it.
void saveSoon();
// Saves now when anything changed (the page is being hidden or closed).
void saveNow();
// Called every frame: starts a save that is due.
void storageTick();
// Saves what is left, then runs `done` (also when nothing needs saving or saving fails).
void finishStorage(std::function<void()> done);
// Whether the browser's storage is in use (false before the load and after a refusal).
bool storageInUse();

}  // namespace pv::web
