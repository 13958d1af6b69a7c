#include "bridge/desktop_gallery.h"

#include <glib.h>

#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <filesystem>

#include "engine/core/file_utils.h"
#include "engine/core/log.h"

namespace {

constexpr int kMaxTries = 1000;

std::string nameFor(std::time_t when, int n) {
  std::tm local{};
  localtime_r(&when, &local);
  char stamp[32];
  std::strftime(stamp, sizeof stamp, "%Y-%m-%d_%H-%M-%S", &local);
  return std::string(stamp) + (n > 1 ? "_" + std::to_string(n) : "") + ".png";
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
  std::filesystem::create_directories(dir, ec);
  if (ec) {
    pv::log("photo gallery: cannot make %s: %s", dir.c_str(), ec.message().c_str());
    return "";
  }
  for (int n = 1; n <= kMaxTries; ++n) {
    std::string path = (dir / nameFor(when, n)).string();
    // "x": created here or not at all, so an earlier photo is never written over.
    FILE* out = std::fopen(path.c_str(), "wbx");
    if (!out && errno == EEXIST) continue;
    if (!out) {
      pv::log("photo gallery: cannot write %s: %s", path.c_str(), std::strerror(errno));
      return "";
    }
    bool ok = std::fwrite(photo->data(), 1, photo->size(), out) == photo->size();
    ok = std::fclose(out) == 0 && ok;
    if (!ok) {
      pv::log("photo gallery: cannot write %s", path.c_str());
      std::remove(path.c_str());
      return "";
    }
    // Named from the pictures folder: the trace holds no path of the machine it ran on.
    std::filesystem::path shown = std::filesystem::relative(path, folder, ec);
    pv::log("photo gallery: saved %s in the pictures folder", (ec ? path : shown.string()).c_str());
    pv::FileUtils::offerToUser(path);
    return path;
  }
  pv::log("photo gallery: no free name left in %s", dir.c_str());
  return "";
}
