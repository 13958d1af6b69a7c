// The store's files, shared by its parts: the file's name as log lines give it,
// its SQLite companions, the journal beside it.
#pragma once
#include <string>
#include <vector>

namespace pv::kvfiles {

// Log lines name the file, not its folder: a trace must not depend on where the data lives.
constexpr const char* kFileName = "settings.sqlite";
// Changes that waited for a lock when the game quit (engine/store/journal.h).
constexpr const char* kJournalSuffix = ".pending";
// SQLite's companion files; they belong to whichever main file sits at their name.
inline const std::vector<std::string> kCompanions = {"", "-wal", "-shm", "-journal"};

// The store or a companion is there but no regular file (a FIFO would block the
// open, a folder or a device is no store): what it is, else empty.
std::string notARegularFile(const std::string& path);

}  // namespace pv::kvfiles
