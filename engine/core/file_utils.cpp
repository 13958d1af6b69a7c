#include "engine/core/file_utils.h"

#ifdef __EMSCRIPTEN__
#include <emscripten.h>
#endif

#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cctype>
#include <cerrno>
#include <cstdlib>
#include <cstring>
#include <filesystem>

#include "engine/core/log.h"

namespace fs = std::filesystem;

namespace pv {

namespace {
// What marks a file being written: "<target>.partXXXXXX".
constexpr const char* kTemporaryInfix = ".part";
}  // namespace

FileUtils& FileUtils::instance() {
  static FileUtils f;
  return f;
}

void FileUtils::setAssetRoot(const std::string& dir) {
  root_ = dir;
  // Later code joins by plain concatenation and needs the slash. An empty root stays empty, since
  // adding one would turn relative names into absolute ones.
  if (!root_.empty() && root_.back() != '/') root_ += '/';
}

void FileUtils::addSearchPath(const std::string& dir) {
  std::string d = dir;
  if (!d.empty() && d.back() != '/') d += '/';
  paths_.push_back(d);
}

// The first hit wins, so a file in the root hides one of the same name in a search path. With root
// "assets/" and path "img/", "a.png" is tried as assets/a.png, then assets/img/a.png.
std::string FileUtils::fullPathForFilename(const std::string& name) const {
  if (name.empty()) return {};
  // With an error code, a failed file check counts as not found instead of throwing.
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
  // Non-blocking open: a FIFO without a writer must not hold the game up.
  int fd = ::open(path.c_str(), O_RDONLY | O_CLOEXEC | O_NONBLOCK);
  if (fd < 0) return std::nullopt;
  struct stat st;
  if (::fstat(fd, &st) != 0 || !S_ISREG(st.st_mode)) {
    log("not a regular file, not read: %s", path.c_str());
    ::close(fd);
    return std::nullopt;
  }
  std::string data;
  char buf[65536];
  for (;;) {
    ssize_t n = ::read(fd, buf, sizeof buf);
    if (n < 0 && errno == EINTR) continue;
    if (n < 0) {
      ::close(fd);
      return std::nullopt;
    }
    if (n == 0) break;
    data.append(buf, static_cast<size_t>(n));
    if (data.size() > limit) {
      log("file too large: %s", path.c_str());
      ::close(fd);
      return std::nullopt;
    }
  }
  ::close(fd);
  return data;
}

namespace {

// Why the thing at `path` may not be replaced; empty when it is a regular file or nothing.
std::string notReplaceable(const std::string& path) {
  struct stat st;
  // lstat looks at a symbolic link itself; stat would report on its target and let the link pass
  // as a regular file.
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

int FileUtils::createTemporary(const std::string& path, std::string* temp, std::string* why) {
  std::string tmpl = path + kTemporaryInfix + "XXXXXX";
  int fd = ::mkostemp(tmpl.data(), O_CLOEXEC);
  if (fd < 0) {
    *why = std::string("cannot create a file beside it: ") + std::strerror(errno);
    return -1;
  }
  // Held until the descriptor closes, also when the process dies.
  ::flock(fd, LOCK_EX | LOCK_NB);
  ::fchmod(fd, 0644);
  *temp = tmpl;
  return fd;
}

bool FileUtils::writeReplacing(const std::string& path, const std::function<bool(const std::string& temp)>& write,
                               std::string* why) {
  *why = notReplaceable(path);
  if (!why->empty()) return false;
  std::string temp;
  int lock = createTemporary(path, &temp, why);
  if (lock < 0) return false;
  bool ok = write(temp);
  if (!ok) *why = "cannot write it";
  // Looked at again: something may have taken the name meanwhile.
  if (ok) *why = notReplaceable(path);
  if (ok && why->empty() && ::rename(temp.c_str(), path.c_str()) != 0) *why = std::strerror(errno);
  if (!why->empty()) ::unlink(temp.c_str());
  ::close(lock);
  return why->empty();
}

namespace {

// "<name>.partXXXXXX" (six letters or digits), "<name>.part", "<name>.tmpXXXXXX".
bool isTemporaryName(const std::string& name) {
  auto endsWithMarked = [&](const char* infix) {
    size_t n = std::strlen(infix);
    if (name.size() < n + 7) return false;
    size_t at = name.size() - 6 - n;
    if (name.compare(at, n, infix) != 0) return false;
    for (size_t i = name.size() - 6; i < name.size(); ++i)
      if (!std::isalnum(static_cast<unsigned char>(name[i]))) return false;
    return true;
  };
  const bool plainPart = name.size() > 5 && name.compare(name.size() - 5, 5, ".part") == 0;
  return plainPart || endsWithMarked(".part") || endsWithMarked(".tmp");
}

}  // namespace

int FileUtils::removeStaleTemporaries(const std::string& dir) {
  int removed = 0;
  std::error_code ec;
  for (fs::directory_iterator it(dir, ec), end; !ec && it != end; it.increment(ec)) {
    const std::string name = it->path().filename().string();
    if (!isTemporaryName(name)) continue;
    struct stat st;
    const std::string path = it->path().string();
    if (::lstat(path.c_str(), &st) != 0 || !S_ISREG(st.st_mode)) continue;
    int fd = ::open(path.c_str(), O_RDONLY | O_CLOEXEC | O_NOFOLLOW | O_NONBLOCK);
    if (fd < 0) continue;
    // Locked: a running process is writing it.
    if (::flock(fd, LOCK_EX | LOCK_NB) == 0 && ::unlink(path.c_str()) == 0) ++removed;
    ::close(fd);
  }
  return removed;
}

void FileUtils::setWritablePath(const std::string& dir) {
  // Made absolute once, here: a relative name would later be looked up as an asset
  // (the photo, the downloaded pictures) and would follow any change of folder.
  std::error_code ec;
  fs::path abs = dir.empty() ? fs::path() : fs::absolute(dir, ec).lexically_normal();
  writable_ = ec ? dir : abs.string();
  if (!writable_.empty() && writable_.back() != '/') writable_ += '/';
}

namespace {

// This user's own folder under the temporary folder, when there is no home to keep
// the data in: made private, and taken only when it is a folder of this user's that
// no one else can write (anyone may make names in /tmp). Else a fresh one.
std::string privateTemporaryFolder() {
  const char* tmp = getenv("TMPDIR");
  std::string base = tmp && *tmp == '/' ? tmp : "/tmp";
  std::string dir = base + "/pennyvale-" + std::to_string(geteuid());
  ::mkdir(dir.c_str(), 0700);
  struct stat st {};
  if (::lstat(dir.c_str(), &st) == 0 && S_ISDIR(st.st_mode) && st.st_uid == geteuid() && (st.st_mode & 077) == 0)
    return dir + "/";
  static std::string fresh = [&] {
    std::string pattern = base + "/pennyvale-XXXXXX";
    return ::mkdtemp(pattern.data()) ? pattern + "/" : std::string();
  }();
  return fresh;
}

// The folder a run keeps its data in when none is given. A home folder that does
// not exist is not made (it may be a mount not there yet, or a typing error): the
// data goes to a private temporary folder, and the log says so once.
std::string defaultWritablePath() {
  const char* xdg = getenv("XDG_DATA_HOME");
  const char* home = getenv("HOME");
  // A relative XDG_DATA_HOME is invalid and ignored, as the XDG rules say.
  if (xdg && *xdg == '/') return std::string(xdg) + "/pennyvale/";
  std::error_code ec;
  if (home && *home && fs::is_directory(home, ec)) return std::string(home) + "/.local/share/pennyvale/";
  std::string dir = privateTemporaryFolder();
  static std::string said;
  std::string why = home && *home ? "the home folder " + std::string(home) + " does not exist" : "HOME is not set";
  if (said != why + dir) {
    said = why + dir;
    if (dir.empty())
      warn("%s, and no private temporary folder can be made: nothing is kept", why.c_str());
    else
      warn("%s: the data is kept in %s (--data chooses the folder)", why.c_str(), dir.c_str());
  }
  return dir;
}

}  // namespace

std::string FileUtils::getWritablePath() const {
  std::string dir = writable_.empty() ? defaultWritablePath() : writable_;
  if (dir.empty()) return dir;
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

// Afterwards relative names resolve against the process's current directory, and the writable
// folder comes from the environment again.
void FileUtils::reset() {
  root_.clear();
  paths_.clear();
  writable_.clear();
}

}  // namespace pv
