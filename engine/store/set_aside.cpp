/*
 * Picks a name for a bad file and renames the file there together with its companions. slotFor()
 * only looks at the disk, while moveTo() clears the chosen slot and then renames, so they run in
 * that order and with the same companions.
 */
#include "engine/store/set_aside.h"

#include <filesystem>
#include <system_error>

namespace fs = std::filesystem;

namespace pv::setaside {
namespace {

// Does not follow links, so even a link to nothing counts as present and keeps its slot taken.
bool present(const fs::path& p) {
  std::error_code ec;
  return fs::exists(fs::symlink_status(p, ec));
}

// What the ring writes is a plain file; anything else at a slot's name is another's.
bool regular(const fs::path& p) {
  std::error_code ec;
  return fs::is_regular_file(fs::symlink_status(p, ec));
}

// For "a.db", 1 gives "a.db.corrupt" and 2 gives "a.db.corrupt.2".
std::string slotName(const std::string& file, int n) {
  return file + ".corrupt" + (n == 1 ? "" : "." + std::to_string(n));
}

}  // namespace

std::string slotFor(const std::string& path, const std::vector<std::string>& companions) {
  const fs::path dir = fs::path(path).parent_path();
  const std::string file = fs::path(path).filename().string();
  std::string oldest;
  fs::file_time_type oldestTime = fs::file_time_type::max();
  for (int n = 1; n <= kSlots; ++n) {
    const std::string name = slotName(file, n);
    bool taken = false, ours = true;
    for (const std::string& c : companions) {
      fs::path p = dir / (name + c);
      if (!present(p)) continue;
      taken = true;
      ours = ours && regular(p);
    }
    if (!taken) return name;
    // One foreign entry, even at a companion's name, rules out the whole slot.
    if (!ours) continue;
    std::error_code ec;
    fs::file_time_type t = fs::last_write_time(dir / name, ec);
    // A slot whose main file has no readable time, such as one holding only a companion, counts as
    // the oldest. On equal times the lower number wins.
    if (ec) t = fs::file_time_type::min();
    if (t < oldestTime) {
      oldestTime = t;
      oldest = name;
    }
  }
  return oldest;
}

bool moveTo(const std::string& path, const std::string& slot, const std::vector<std::string>& companions,
            std::string* why) {
  std::error_code ec;
  const fs::path base = fs::path(path).parent_path() / slot;
  // slotFor() gave a free slot or one of plain files only.
  for (const std::string& c : companions)
    if (regular(base.string() + c)) fs::remove(base.string() + c, ec);
  bool ok = true;
  for (const std::string& c : companions) {
    const std::string from = path + c;
    if (!present(from)) continue;
    fs::rename(from, base.string() + c, ec);
    // A failure does not end the loop: the remaining companions are still moved, and `why` ends up
    // with the last rename error.
    if (!ec) continue;
    ok = false;
    if (why) *why = ec.message();
    if (regular(from)) fs::remove(from, ec);
  }
  return ok;
}

}  // namespace pv::setaside
