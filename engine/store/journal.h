// The store's journal: changes that still waited for another process's lock when
// the game quit, kept beside the store ("settings.sqlite.pending", JSON) until the
// next start writes them into it. Written like every file: a temporary, then renamed.
#pragma once
#include <map>
#include <string>
#include <variant>

namespace pv::journal {

using Value = std::variant<bool, int, std::string>;
using Changes = std::map<std::string, Value>;

bool write(const std::string& path, const Changes& changes, std::string* why);

enum class Read { None, Ok, Bad };
// None: no journal. Bad: something is at `path` that is not a whole journal (a
// file that does not parse or has an entry of another shape, a folder, a FIFO),
// with the reason in `why`; nothing of it is given.
Read read(const std::string& path, Changes* out, std::string* why);

}  // namespace pv::journal
