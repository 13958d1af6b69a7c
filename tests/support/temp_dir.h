// A fresh folder under the system temp folder, removed with the object.
#pragma once
#include <string>
#include <vector>

namespace pvtest {

class TempDir {
 public:
  TempDir();
  ~TempDir();
  TempDir(const TempDir&) = delete;
  TempDir& operator=(const TempDir&) = delete;
  const std::string& path() const { return path_; }
  std::string file(const std::string& name) const { return path_ + "/" + name; }
  // Every file and folder below it, relative to it, sorted.
  std::vector<std::string> entries() const;

 private:
  std::string path_;
};

}  // namespace pvtest
