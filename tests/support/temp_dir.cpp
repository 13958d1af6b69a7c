/*
 * mkdtemp both creates the folder and settles its name, which listing and recursive removal then
 * work from.
 */
#include "tests/support/temp_dir.h"

#include <algorithm>
#include <cstdlib>
#include <filesystem>

namespace fs = std::filesystem;

namespace pvtest {

TempDir::TempDir() {
  std::string t = (fs::temp_directory_path() / "pvtest-XXXXXX").string();
  // Replaces the X's inside t itself, so path_ is set only afterwards.
  if (!::mkdtemp(t.data())) std::abort();
  path_ = t;
}

TempDir::~TempDir() {
  std::error_code ec;
  // Passing ec keeps a failed removal from throwing out of the destructor.
  fs::remove_all(path_, ec);
}

std::vector<std::string> TempDir::entries() const {
  std::vector<std::string> out;
  for (auto& e : fs::recursive_directory_iterator(path_)) out.push_back(fs::relative(e.path(), path_).string());
  std::sort(out.begin(), out.end());
  return out;
}

}  // namespace pvtest
