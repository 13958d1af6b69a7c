/*
 * Turns picture names into shared textures held in two layers. addImage() looks in the name-keyed
 * map first, then has load() choose a file by scale and decode() read it, and falls back to a
 * placeholder entry from pictures.json. Under that map, decode() keeps surfaces keyed by path, so
 * emptying the textures does not discard the pixels. Both layers share a surface through SDL's own
 * refcount, and each holder gives back one reference with SDL_FreeSurface. When the wanted scale
 * changes, rereadHeld() swaps the pixels inside existing textures, so pointers to them stay valid.
 */
#include "engine/core/texture.h"

#include <sys/stat.h>

#include <ctime>

#include <SDL2/SDL.h>
#include <SDL2/SDL_image.h>
#include <jansson.h>

#include <cstring>

#include "engine/core/director.h"
#include "engine/core/file_utils.h"
#include "engine/core/log.h"
#include "engine/core/trace.h"

namespace pv {

void (*Texture::freeRendererData)(void*) = nullptr;

// The renderer's copy goes through the callback, and only when one is set. SDL_FreeSurface gives
// back this texture's reference alone, so pixels also held by decoded_ live on.
Texture::~Texture() {
  if (rendererData && freeRendererData) freeRendererData(rendererData);
  if (surface_) SDL_FreeSurface(surface_);
}

TextureCache& TextureCache::instance() {
  static TextureCache c;
  return c;
}

Color3B colorFromName(const std::string& name) {
  // FNV-1a, then pastel-ish channels so labels stay readable.
  uint32_t h = 2166136261u;
  // The unsigned char matters: a signed one would extend bytes above 0x7f into the high bits of
  // the hash. Seven bits of the hash on top of 90 put each channel between 90 and 217.
  for (unsigned char ch : name) h = (h ^ ch) * 16777619u;
  return {static_cast<unsigned char>(90 + (h & 0x7f)), static_cast<unsigned char>(90 + ((h >> 8) & 0x7f)),
          static_cast<unsigned char>(90 + ((h >> 16) & 0x7f))};
}

// Leaves `out` untouched on failure, so the caller's colour stands as the default. "#ff8000" reads
// as 0xff8000, and the casts keep the low byte of each shift: 255, 128, 0.
static bool parseColor(const char* s, Color3B& out) {
  if (!s || s[0] != '#' || strlen(s) != 7) return false;
  unsigned v = 0;
  if (sscanf(s + 1, "%6x", &v) != 1) return false;
  out = {static_cast<unsigned char>(v >> 16), static_cast<unsigned char>(v >> 8), static_cast<unsigned char>(v)};
  return true;
}

void TextureCache::loadPlaceholders() {
  // Set before reading, so an absent or malformed list is not read again at each new picture, only
  // after reloadPlaceholders().
  placeholdersLoaded_ = true;
  placeholders_.clear();
  auto text = FileUtils::instance().getStringFromFile("pictures.json");
  if (!text) return;
  json_error_t err;
  json_t* root = json_loadb(text->data(), text->size(), 0, &err);
  if (!json_is_object(root)) {
    log("pictures.json:%d:%d: %s", err.line, err.column, root ? "not an object" : err.text);
    json_decref(root);
    return;
  }
  const char* key;
  json_t* v;
  json_object_foreach(root, key, v) {
    if (!json_is_array(v) || json_array_size(v) < 2 || !json_is_number(json_array_get(v, 0)) ||
        !json_is_number(json_array_get(v, 1))) {
      log("pictures.json: bad entry for %s", key);
      continue;
    }
    Placeholder p;
    double w = json_number_value(json_array_get(v, 0)), h = json_number_value(json_array_get(v, 1));
    if (!(w >= 0 && w <= 100000 && h >= 0 && h <= 100000)) {
      log("pictures.json: bad size for %s", key);
      continue;
    }
    p.size = {static_cast<float>(w), static_cast<float>(h)};
    p.color = colorFromName(key);
    // The third and fourth elements are optional: jansson gives null for an index past the end or
    // a value that is not a string. The colour then stays the one derived from the name, and the
    // label stays empty.
    if (json_array_size(v) > 2) parseColor(json_string_value(json_array_get(v, 2)), p.color);
    if (const char* label = json_string_value(json_array_get(v, 3))) p.label = label;
    placeholders_[key] = p;
  }
  json_decref(root);
}

int pictureScaleFor(Size frame) {
  // Strictly more than 1.5 times: against a design width of 1000, a frame 1500 wide still gives 1
  // and 1501 gives 2.
  return frame.width > 1.5f * kDesignWidth || frame.height > 1.5f * kDesignHeight ? 2 : 1;
}

namespace {

// "menu/play.png" at 2 is "menu/play@2x.png"; at 1 the name itself.
std::string scaledName(const std::string& name, int scale) {
  if (scale == 1) return name;
  size_t dot = name.rfind('.');
  // A dot followed by a slash belongs to a folder, not to an extension, so the suffix goes at the
  // end: "a.b/play" at 2 becomes "a.b/play@2x".
  if (dot == std::string::npos || name.find('/', dot) != std::string::npos) dot = name.size();
  return name.substr(0, dot) + "@" + std::to_string(scale) + "x" + name.substr(dot);
}

}  // namespace

SDL_Surface* TextureCache::load(const std::string& name, int scale, std::string& path, float& readScale, bool orOther) {
  // A file outside the pack (a downloaded picture) has no other scale.
  const bool pack = !name.empty() && name.front() != '/';
  // Tries the wanted scale first; 3 - scale turns 1 into 2 and 2 into 1. A file that is there but
  // fails to decode also falls through to the other scale. `path` and `readScale` are written only
  // on success.
  for (int s : {scale, 3 - scale}) {
    if ((s != 1 && !pack) || (s != scale && !orOther)) continue;
    std::string p = FileUtils::instance().fullPathForFilename(scaledName(name, s));
    if (p.empty()) continue;
    if (SDL_Surface* surface = decode(p)) {
      path = p;
      readScale = static_cast<float>(s);
      return surface;
    }
  }
  return nullptr;
}

void TextureCache::frameSizeChanged(Size frame) {
  const int scale = pictureScaleFor(frame);
  // scale_ starts at 0, which pictureScaleFor() does not return, so the first call goes through.
  if (scale == scale_) return;
  scale_ = scale;
  rereadHeld(scale);
}

void TextureCache::picturesArrived() { rereadHeld(pictureScaleFor(Director::instance().getFrameSize())); }

void TextureCache::rereadHeld(int scale) {
  for (auto& [name, tex] : textures_) {
    // Placeholders have no surface and are passed over, even if a file for them exists by now.
    if (!tex->surface_ || tex->scale_ == scale) continue;
    std::string path;
    float readScale = 1;
    // Only the file of the new scale: a picture that has no such file keeps what it holds.
    SDL_Surface* surface = load(name, scale, path, readScale, false);
    if (!surface) continue;
    // The old surface is given up only once the new one is in hand. rendererData has to be nulled
    // after it is freed, or the destructor would free it a second time; size_ is left alone so the
    // layout does not move.
    SDL_FreeSurface(tex->surface_);
    if (tex->rendererData && Texture::freeRendererData) Texture::freeRendererData(tex->rendererData);
    tex->rendererData = nullptr;
    tex->surface_ = surface;
    tex->path_ = path;
    tex->scale_ = readScale;
  }
}

// Only lowers the flag: the next addImage() of a name not yet held reads the list again, and
// textures already made from the old list stay as they are.
void TextureCache::reloadPlaceholders() { placeholdersLoaded_ = false; }

Texture* TextureCache::addImage(const std::string& name) {
  if (name.empty()) return nullptr;
  auto it = textures_.find(name);
  if (it != textures_.end()) return it->second.get();
  if (!placeholdersLoaded_) loadPlaceholders();

  std::string path;
  float scale = 1;
  SDL_Surface* surface = load(name, pictureScaleFor(Director::instance().getFrameSize()), path, scale);
  auto ph = placeholders_.find(name);
  // A file wins over a placeholder of the same name. A failure is not remembered, so asking again
  // searches and reports again.
  if (!surface && ph == placeholders_.end()) {
    traceMissing("file", name);
    return nullptr;
  }
  auto* tex = new Texture();
  tex->name_ = name;
  tex->path_ = path;
  if (surface) {
    tex->surface_ = surface;
    tex->scale_ = scale;
    // Pixels over scale gives design units: a 200 pixel wide file read at 2 is 100 wide.
    tex->size_ = {surface->w / scale, surface->h / scale};
    tex->color_ = colorFromName(name);
  } else {
    tex->size_ = ph->second.size;
    tex->color_ = ph->second.color;
    tex->label_ = ph->second.label;
  }
  textures_[name] = RefPtr<Texture>(tex);
  // Without this the count would stay one too high, and removeUnusedTextures(), which looks for
  // exactly 1, would never drop the texture.
  tex->release();  // the cache's RefPtr holds it now
  return tex;
}

// Hands the caller one reference of its own, whether the surface comes from decoded_ or from disk.
SDL_Surface* TextureCache::decode(const std::string& path) {
  struct stat st {};
  const bool known = ::stat(path.c_str(), &st) == 0;
  const long long mtimeNs = static_cast<long long>(st.st_mtim.tv_sec) * 1000000000LL + st.st_mtim.tv_nsec;
  auto it = decoded_.find(path);
  if (it != decoded_.end()) {
    const Decoded& d = it->second;
    // A clock in whole seconds (a browser's file system, coarse disks) cannot tell a file
    // rewritten in the second it was decoded: such a file is decoded again.
    const bool provable = mtimeNs % 1000000000LL != 0 || mtimeNs / 1000000000LL < d.decodedAt;
    if (known && provable && d.dev == st.st_dev && d.ino == st.st_ino && d.size == static_cast<unsigned long long>(st.st_size) &&
        d.mtimeNs == mtimeNs) {
      it->second.used = ++decodeClock_;
      ++d.surface->refcount;  // the texture's share; the cache keeps its own
      return d.surface;
    }
    // The file changed or cannot be vouched for. Textures showing the old pixels keep them through
    // their own reference.
    dropDecoded(it);
  }
  SDL_Surface* surface = IMG_Load(path.c_str());
  logLibraryOutput();  // libpng's warnings about this picture, before what the game says of it
  if (!surface) {
    log("cannot decode picture %s: %s", path.c_str(), IMG_GetError());
    return nullptr;
  }
  const size_t bytes = static_cast<size_t>(surface->pitch) * surface->h;
  // Without a stat there is nothing to compare later, and a picture above the whole limit would
  // evict everything and still not fit. The caller then holds the sole reference.
  if (!known || bytes > kMaxDecodedBytes) return surface;
  // Evicts the least recently used first, by the smallest `used` stamp. With 60 MiB kept and 10
  // MiB arriving, it goes on until at most 54 MiB remain.
  while (decodedBytes_ + bytes > kMaxDecodedBytes && !decoded_.empty()) {
    auto oldest = decoded_.begin();
    for (auto i = decoded_.begin(); i != decoded_.end(); ++i)
      if (i->second.used < oldest->second.used) oldest = i;
    dropDecoded(oldest);
  }
  decoded_[path] = Decoded{static_cast<unsigned long long>(st.st_dev), static_cast<unsigned long long>(st.st_ino),
                           static_cast<unsigned long long>(st.st_size), mtimeNs, surface, ++decodeClock_,
                           static_cast<long long>(std::time(nullptr))};
  decodedBytes_ += bytes;
  // IMG_Load's reference now belongs to decoded_; this one is the caller's.
  ++surface->refcount;
  return surface;
}

TextureCache::~TextureCache() {
  while (!decoded_.empty()) dropDecoded(decoded_.begin());
}

void TextureCache::dropDecoded(std::map<std::string, Decoded>::iterator it) {
  // Must use the same pitch times height as decode() added, and read it before the surface may be
  // freed.
  decodedBytes_ -= static_cast<size_t>(it->second.surface->pitch) * it->second.surface->h;
  SDL_FreeSurface(it->second.surface);
  decoded_.erase(it);
}

Texture* TextureCache::getTextureForKey(const std::string& name) const {
  auto it = textures_.find(name);
  return it == textures_.end() ? nullptr : it->second.get();
}

// Textures that sprites retain live on, but rereadHeld() no longer reaches them because it walks
// this map.
void TextureCache::removeAllTextures() { textures_.clear(); }

void TextureCache::removeTextureForKey(const std::string& name) { textures_.erase(name); }

void TextureCache::removeUnusedTextures() {
  for (auto it = textures_.begin(); it != textures_.end();) {
    // A count of 1 is the map's own reference, so nobody else retains the texture.
    if (it->second->referenceCount() == 1)
      it = textures_.erase(it);
    else
      ++it;
  }
}

}  // namespace pv
