#include "engine/core/file_utils.h"

#include <cstdlib>
#include <filesystem>
#include <fstream>

#include "engine/core/log.h"

namespace fs = std::filesystem;

namespace pv {

FileUtils& FileUtils::instance() {
  static FileUtils f;
  return f;
}

void FileUtils::setAssetRoot(const std::string& dir) {
  root_ = dir;
  if (!root_.empty() && root_.back() != '/') root_ += '/';
}

void FileUtils::addSearchPath(const std::string& dir) {
  std::string d = dir;
  if (!d.empty() && d.back() != '/') d += '/';
  paths_.push_back(d);
}

std::string FileUtils::fullPathForFilename(const std::string& name) const {
  if (name.empty()) return {};
  std::error_code ec;
  if (name.front() == '/') return fs::is_regular_file(name, ec) ? name : std::string{};
  // Names from files and the network must not climb out of the asset root.
  if (name.find("..") != std::string::npos) return {};
  std::string candidate = root_ + name;
  if (fs::is_regular_file(candidate, ec)) return candidate;
  for (const auto& p : paths_) {
    candidate = (p.front() == '/' ? p : root_ + p) + name;
    if (fs::is_regular_file(candidate, ec)) return candidate;
  }
  return {};
}

std::optional<std::string> FileUtils::getStringFromFile(const std::string& name) const {
  std::string path = fullPathForFilename(name);
  if (path.empty()) return std::nullopt;
  return readFile(path);
}

std::optional<std::string> FileUtils::readFile(const std::string& path, size_t limit) {
  std::ifstream in(path, std::ios::binary);
  if (!in) return std::nullopt;
  std::string data;
  char buf[65536];
  while (in) {
    in.read(buf, sizeof buf);
    data.append(buf, static_cast<size_t>(in.gcount()));
    if (data.size() > limit) {
      log("file too large: %s", path.c_str());
      return std::nullopt;
    }
  }
  return data;
}

void FileUtils::setWritablePath(const std::string& dir) {
  writable_ = dir;
  if (!writable_.empty() && writable_.back() != '/') writable_ += '/';
}

std::string FileUtils::getWritablePath() const {
  std::string dir = writable_;
  if (dir.empty()) {
    const char* xdg = getenv("XDG_DATA_HOME");
    const char* home = getenv("HOME");
    if (xdg && *xdg)
      dir = std::string(xdg) + "/pennyvale/";
    else if (home && *home)
      dir = std::string(home) + "/.local/share/pennyvale/";
    else
      dir = "/tmp/pennyvale/";
  }
  std::error_code ec;
  fs::create_directories(dir, ec);
  return dir;
}

void FileUtils::reset() {
  root_.clear();
  paths_.clear();
  writable_.clear();
}

}  // namespace pv
