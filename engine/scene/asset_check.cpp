/*
 * Runs the .csb and .plist files below one folder through the game's own readers and gathers what
 * they report. checkAssetPack first points the shared FileUtils and TextureCache at that folder,
 * then lists, sorts and reads the files one at a time, and finally turns the issues into counts.
 * FileUtils stays pointed at the folder afterwards, so a caller that needs another asset root has
 * to set it again.
 */
#include "engine/scene/asset_check.h"

#include <algorithm>
#include <filesystem>

#include "engine/core/file_utils.h"
#include "engine/core/ref.h"
#include "engine/core/texture.h"
#include "engine/scene/particle.h"
#include "engine/scene/scene_reader.h"

namespace pv {

const std::vector<std::string>& gameSearchPaths() {
  static const std::vector<std::string> paths = {"Armatures", "misc", "scenes", "sounds", "starsPop", "promotion"};
  return paths;
}

PackReport checkAssetPack(const std::string& dir) {
  namespace fs = std::filesystem;
  PackReport report;
  auto& fu = FileUtils::instance();
  fu.reset();
  fu.setAssetRoot(dir);
  for (const auto& p : gameSearchPaths()) fu.addSearchPath(p);
  // Pictures cached under an earlier root could otherwise hide ones this pack lacks.
  TextureCache::instance().removeAllTextures();
  TextureCache::instance().reloadPlaceholders();

  std::vector<std::string> files;
  std::error_code ec;
  for (fs::recursive_directory_iterator it(dir, fs::directory_options::skip_permission_denied, ec), end;
       !ec && it != end; it.increment(ec)) {
    if (!it->is_regular_file(ec)) continue;
    std::string ext = it->path().extension().string();
    if (ext == ".csb" || ext == ".plist") files.push_back(fs::relative(it->path(), dir, ec).generic_string());
  }
  if (ec) report.issues.push_back({SceneIssue::Level::Error, dir, "", "cannot list: " + ec.message()});
  // Directory iteration order is unspecified; sorting keeps the report's order the same from run
  // to run.
  std::sort(files.begin(), files.end());

  for (const auto& f : files) {
    ++report.files;
    if (f.size() > 4 && f.compare(f.size() - 4, 4, ".csb") == 0) {
      SceneReader::check(f, report.issues);
    } else {
      ParticleConfig config;
      // The warning needs both lookups to fail; addImage runs only when the plain file lookup
      // finds nothing.
      if (loadParticleConfig(f, config, &report.issues) && !config.texture.empty() && !fu.isFileExist(config.texture) &&
          !TextureCache::instance().addImage(config.texture))
        report.issues.push_back({SceneIssue::Level::Warning, f, "key textureFileName",
                                 "picture \"" + config.texture + "\" not found"});
    }
    drainAutoreleasePool();
  }
  TextureCache::instance().removeAllTextures();
  for (const auto& i : report.issues) (i.level == SceneIssue::Level::Error ? report.errors : report.warnings)++;
  return report;
}

}  // namespace pv
