#include "engine/core/file_utils.h"

#ifdef __EMSCRIPTEN__
#include <emscripten.h>
#endif

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstdlib>
#include <cstring>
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

namespace {

// Why the thing at `path` may not be replaced; empty when it is a regular file or nothing.
std::string notReplaceable(const std::string& path) {
  struct stat st;
  if (::lstat(path.c_str(), &st) != 0) return errno == ENOENT ? "" : std::strerror(errno);
  const char* kind = S_ISREG(st.st_mode)    ? nullptr
                     : S_ISDIR(st.st_mode)  ? "a folder"
                     : S_ISLNK(st.st_mode)  ? "a symbolic link"
                     : S_ISFIFO(st.st_mode) ? "a FIFO"
                     : S_ISSOCK(st.st_mode) ? "a socket"
                                            : "a device";
  return kind ? std::string("it is ") + kind + ", not a regular file" : "";
}

}  // namespace

bool FileUtils::writeReplacing(const std::string& path, const std::function<bool(const std::string& temp)>& write,
                               std::string* why) {
  *why = notReplaceable(path);
  if (!why->empty()) return false;
  std::string tmpl = path + ".tmpXXXXXX";
  int fd = ::mkostemp(tmpl.data(), O_CLOEXEC);
  if (fd < 0) {
    *why = std::string("cannot create a file beside it: ") + std::strerror(errno);
    return false;
  }
  ::fchmod(fd, 0644);
  ::close(fd);
  const std::string temp = tmpl;
  bool ok = write(temp);
  if (!ok) *why = "cannot write it";
  // Looked at again: something may have taken the name meanwhile.
  if (ok) *why = notReplaceable(path);
  if (ok && why->empty() && ::rename(temp.c_str(), path.c_str()) != 0) *why = std::strerror(errno);
  if (!why->empty()) {
    ::unlink(temp.c_str());
    return false;
  }
  return true;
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

#ifdef __EMSCRIPTEN__
EM_JS(void, pv_js_offer_file, (const char* pathPtr), {
  if (typeof document !== "object") return;
  var path = UTF8ToString(pathPtr);
  var data = FS.readFile(path);
  var url = URL.createObjectURL(new Blob([data], { type: "image/png" }));
  var a = document.createElement("a");
  a.href = url;
  a.download = path.substring(path.lastIndexOf("/") + 1);
  document.body.appendChild(a);
  a.click();
  a.remove();
  setTimeout(function() { URL.revokeObjectURL(url); }, 60000);
});
#endif

void FileUtils::offerToUser(const std::string& path) {
#ifdef __EMSCRIPTEN__
  pv_js_offer_file(path.c_str());
#else
  (void)path;
#endif
}

void FileUtils::reset() {
  root_.clear();
  paths_.clear();
  writable_.clear();
}

}  // namespace pv
