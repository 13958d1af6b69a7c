// The ring of bad files kept beside the store: "<file>.corrupt", then ".corrupt.2"
// up to ".corrupt.5". A bad file goes to the first free name; when all are taken,
// the oldest that the ring itself could have written (a regular file, its
// companions regular too) makes room. A name held by anything else (a folder, a
// link, a FIFO, a device) is skipped: the ring never deletes or writes over what
// it did not put there.
#pragma once
#include <string>
#include <vector>

namespace pv::setaside {

constexpr int kSlots = 5;

// The slot (a file name beside `path`) for the file at `path` and its companions
// (suffixes of files that go with it, "" the file itself); empty when every slot
// is held by something the ring did not write.
std::string slotFor(const std::string& path, const std::vector<std::string>& companions);
// Moves `path` and each existing companion to `slot`, clearing what an older bad
// file left there. A file that cannot be moved is deleted when it is a regular
// file (keeping it would leave no way to a working store) and else left where it is;
// false then, with the reason in `why`. Either way no stale companion stays behind
// to be applied to a fresh file.
bool moveTo(const std::string& path, const std::string& slot, const std::vector<std::string>& companions,
            std::string* why);

}  // namespace pv::setaside
