/*
 * Checks a folder of game assets without running the game and gathers what is wrong into one
 * report. checkAssetPack() points the shared FileUtils at the folder, lists its files, reads the
 * .csb and .plist files one by one, then hands the .png names to checkPictures(). Both steps
 * append to the same issue list, which is counted into errors and warnings at the end. Names are
 * resolved through gameSearchPaths(), so the search paths must be set before anything is read.
 */
#include "engine/scene/asset_check.h"

#include <SDL2/SDL_image.h>
#include <jansson.h>

#include <algorithm>
#include <cmath>
#include <filesystem>
#include <map>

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

namespace {

// A listed size with a fraction (a drawing's own width) fits either whole number beside it.
bool fits(int actual, double listed) { return actual == std::floor(listed) || actual == std::ceil(listed); }

// pictures.json: it reads, each entry is a size; each picture it lists that the pack
// holds as a file decodes and has the listed size. Every other picture file decodes.
void checkPictures(const std::vector<std::string>& pictureFiles, std::vector<SceneIssue>& issues) {
  auto& fu = FileUtils::instance();
  std::map<std::string, bool> checked;  // full path: decoded
  // An empty `listedBy` marks a picture that pictures.json does not list: it only has to decode,
  // and w and h are ignored. Recording the full path, even after a failure, keeps the later pass
  // over all files from reporting the same picture twice.
  auto decode = [&](const std::string& name, const std::string& path, const std::string& listedBy, double w, double h) {
    SDL_Surface* s = IMG_Load(path.c_str());
    checked[path] = s != nullptr;
    if (!s) {
      issues.push_back({SceneIssue::Level::Error, name, listedBy, std::string("picture does not decode: ") + IMG_GetError()});
      return;
    }
    if (!listedBy.empty() && (!fits(s->w, w) || !fits(s->h, h))) {
      char says[160];
      std::snprintf(says, sizeof says, "picture is %dx%d, pictures.json gives %gx%g", s->w, s->h, w, h);
      issues.push_back({SceneIssue::Level::Error, name, listedBy, says});
    }
    SDL_FreeSurface(s);
  };
  if (auto text = fu.getStringFromFile("pictures.json")) {
    json_error_t err;
    json_t* root = json_loadb(text->data(), text->size(), 0, &err);
    // A syntax error gives a null root, which is not an object either, so both cases come here and
    // the message tells them apart.
    if (!json_is_object(root)) {
      issues.push_back({SceneIssue::Level::Error, "pictures.json",
                        root ? "" : "line " + std::to_string(err.line) + ", column " + std::to_string(err.column),
                        root ? "not an object" : err.text});
    } else {
      const char* key;
      json_t* v;
      json_object_foreach(root, key, v) {
        std::string place = std::string("key ") + key;
        // Fetched before the checks below: Jansson returns null for a value that is no array or is
        // too short, and null is not a number.
        json_t* w = json_array_get(v, 0);
        json_t* h = json_array_get(v, 1);
        if (!json_is_array(v) || json_array_size(v) < 2 || json_array_size(v) > 4 || !json_is_number(w) ||
            !json_is_number(h) || !(json_number_value(w) >= 0 && json_number_value(w) <= 100000) ||
            !(json_number_value(h) >= 0 && json_number_value(h) <= 100000)) {
          issues.push_back({SceneIssue::Level::Error, "pictures.json", place, "not [width, height, colour, label]"});
          continue;
        }
        // Without a file the game draws the placeholder: nothing to decode.
        std::string path = fu.fullPathForFilename(key);
        if (!path.empty()) decode(key, path, "pictures.json " + place, json_number_value(w), json_number_value(h));
      }
    }
    json_decref(root);
  }
  // What remains are pictures no entry led to. They are resolved to full paths first, because the
  // same file may be listed under a shorter name found through a search path.
  for (const std::string& f : pictureFiles) {
    std::string path = fu.fullPathForFilename(f);
    if (!path.empty() && !checked.count(path)) decode(f, path, "", 0, 0);
  }
}

}  // namespace

// Changes process-wide state and does not restore it: FileUtils stays set to `dir` and the texture
// cache has been emptied.
PackReport checkAssetPack(const std::string& dir) {
  namespace fs = std::filesystem;
  PackReport report;
  auto& fu = FileUtils::instance();
  fu.reset();
  fu.setAssetRoot(dir);
  for (const auto& p : gameSearchPaths()) fu.addSearchPath(p);
  TextureCache::instance().removeAllTextures();
  TextureCache::instance().reloadPlaceholders();

  std::vector<std::string> files, pictures;
  std::error_code ec;
  // An error while advancing ends the walk without throwing; it is reported below, and the files
  // found so far are still checked.
  for (fs::recursive_directory_iterator it(dir, fs::directory_options::skip_permission_denied, ec), end;
       !ec && it != end; it.increment(ec)) {
    if (!it->is_regular_file(ec)) continue;
    std::string ext = it->path().extension().string();
    if (ext == ".csb" || ext == ".plist") files.push_back(fs::relative(it->path(), dir, ec).generic_string());
    if (ext == ".png") pictures.push_back(fs::relative(it->path(), dir, ec).generic_string());
  }
  if (ec) report.issues.push_back({SceneIssue::Level::Error, dir, "", "cannot list: " + ec.message()});
  // Directory order is unspecified; sorting keeps the report's order the same from run to run.
  std::sort(files.begin(), files.end());

  for (const auto& f : files) {
    ++report.files;
    if (f.size() > 4 && f.compare(f.size() - 4, 4, ".csb") == 0) {
      SceneReader::check(f, report.issues);
    } else {
      ParticleConfig config;
      // Only a config that loads and names a texture is asked for its picture. The texture cache
      // is tried only when no such file exists, and a picture missing from both is a warning, not
      // an error.
      if (loadParticleConfig(f, config, &report.issues) && !config.texture.empty() && !fu.isFileExist(config.texture) &&
          !TextureCache::instance().addImage(config.texture))
        report.issues.push_back({SceneIssue::Level::Warning, f, "key textureFileName",
                                 "picture \"" + config.texture + "\" not found"});
    }
    // Drained after each file, so objects autoreleased while reading it do not pile up over a
    // large pack.
    drainAutoreleasePool();
  }
  TextureCache::instance().removeAllTextures();
  std::sort(pictures.begin(), pictures.end());
  checkPictures(pictures, report.issues);
  // Counts every .png found, whether or not it decoded; pictures.json itself is not counted.
  report.files += static_cast<int>(pictures.size());
  for (const auto& i : report.issues) (i.level == SceneIssue::Level::Error ? report.errors : report.warnings)++;
  return report;
}

}  // namespace pv
