#include "bridge/desktop_gallery.h"

#include <fcntl.h>
#include <glib.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <filesystem>

#include "engine/core/file_utils.h"
#include "engine/core/log.h"

namespace {

constexpr int kMaxTries = 1000;

// Photos saved in the same second, or in an hour repeated when the clocks go back, share a stamp
// and are told apart by `n`.
std::string nameFor(std::time_t when, int n) {
  std::tm local{};
  localtime_r(&when, &local);
  char stamp[32];
  std::strftime(stamp, sizeof stamp, "%Y-%m-%d_%H-%M-%S", &local);
  return std::string(stamp) + (n > 1 ? "_" + std::to_string(n) : "") + ".png";
}

bool writeAll(int fd, const std::string& bytes) {
  size_t off = 0;
  while (off < bytes.size()) {
    ssize_t n = ::write(fd, bytes.data() + off, bytes.size() - off);
    if (n < 0 && errno == EINTR) continue;
    if (n <= 0) return false;
    off += static_cast<size_t>(n);
  }
  return ::fsync(fd) == 0;
}

// Renames `from` to `to` unless `to` exists: 0, or the errno (EEXIST when taken).
int renameNoReplace(const std::string& from, const std::string& to) {
#ifdef RENAME_NOREPLACE
  if (::renameat2(AT_FDCWD, from.c_str(), AT_FDCWD, to.c_str(), RENAME_NOREPLACE) == 0) return 0;
  if (errno != EINVAL && errno != ENOSYS) return errno;
#endif
  // A file system (or C library) without it: a hard link fails on a taken name just the same.
  if (::link(from.c_str(), to.c_str()) == 0) {
    ::unlink(from.c_str());
    return 0;
  }
  if (errno != EMLINK && errno != EPERM && errno != ENOSYS && errno != EOPNOTSUPP) return errno;
  // No hard links either (a browser's file system, where this is the only process):
  // the name is looked at, then taken.
  struct stat st;
  if (::lstat(to.c_str(), &st) == 0) return EEXIST;
  return ::rename(from.c_str(), to.c_str()) == 0 ? 0 : errno;
}

}  // namespace

std::string DesktopGallery::picturesFolder() {
  if (const char* v = getenv("PV_PICTURES_DIR"); v && *v) return v;
  if (const char* xdg = g_get_user_special_dir(G_USER_DIRECTORY_PICTURES)) return xdg;
  return std::string(g_get_home_dir()) + "/Pictures";
}

std::string DesktopGallery::save(const std::string& source, const std::string& folder, std::time_t when) {
  auto photo = pv::FileUtils::readFile(source);
  if (!photo) {
    pv::log("photo gallery: no photo to save at %s", source.c_str());
    return "";
  }
  std::filesystem::path dir = std::filesystem::path(folder) / "Pennyvale";
  std::error_code ec;
  // A home folder that does not exist is not made for a photo either.
  if (const char* home = getenv("HOME"); home && *home == '/' && !std::filesystem::is_directory(home, ec)) {
    std::filesystem::path rel = std::filesystem::path(folder).lexically_relative(home);
    if (!rel.empty() && *rel.begin() != "..") {
      pv::log("photo gallery: the home folder %s does not exist; the photo is not saved", home);
      return "";
    }
  }
  std::filesystem::create_directories(dir, ec);
  if (ec) {
    pv::log("photo gallery: cannot make %s: %s", dir.c_str(), ec.message().c_str());
    return "";
  }
  pv::FileUtils::removeStaleTemporaries(dir.string());
  // Written whole under a temporary name first: a kill never leaves a cut photo
  // under a name that looks finished.
  std::string temp, why;
  int fd = pv::FileUtils::createTemporary((dir / "photo.png").string(), &temp, &why);
  if (fd < 0) {
    pv::log("photo gallery: cannot write in %s: %s", dir.c_str(), why.c_str());
    return "";
  }
  bool ok = writeAll(fd, *photo);
  if (!ok) {
    pv::log("photo gallery: cannot write %s: %s", temp.c_str(), std::strerror(errno));
    ::unlink(temp.c_str());
    ::close(fd);
    return "";
  }
  for (int n = 1; n <= kMaxTries; ++n) {
    std::string path = (dir / nameFor(when, n)).string();
    // Never over an earlier photo: a taken name is skipped.
    int rc = renameNoReplace(temp, path);
    if (rc == EEXIST) continue;
    ::close(fd);
    if (rc != 0) {
      pv::log("photo gallery: cannot write %s: %s", path.c_str(), std::strerror(rc));
      ::unlink(temp.c_str());
      return "";
    }
    // Named from the pictures folder: the trace holds no path of the machine it ran on.
    std::filesystem::path shown = std::filesystem::relative(path, folder, ec);
    pv::log("photo gallery: saved %s in the pictures folder", (ec ? path : shown.string()).c_str());
    pv::FileUtils::offerToUser(path);
    return path;
  }
  ::unlink(temp.c_str());
  ::close(fd);
  pv::log("photo gallery: no free name left in %s", dir.c_str());
  return "";
}
