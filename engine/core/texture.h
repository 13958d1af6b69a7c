// Pictures: decoded once, shared through the texture cache.
#pragma once
#include <map>
#include <string>

#include "engine/core/geometry.h"
#include "engine/core/ref.h"

struct SDL_Surface;

namespace pv {

class Texture : public Ref {
 public:
  ~Texture() override;
  const std::string& getPath() const { return path_; }
  // The name the game asked for ("home.png").
  const std::string& getName() const { return name_; }
  Size getContentSize() const { return size_; }
  // Absent for a placeholder picture of the asset pack (drawn as a labelled box).
  SDL_Surface* getSurface() const { return surface_; }
  bool isPlaceholder() const { return surface_ == nullptr; }
  Color3B getPlaceholderColor() const { return color_; }
  // The placeholder's own label, or empty (the box then shows its node's name).
  const std::string& getPlaceholderLabel() const { return label_; }
  // Slot for a renderer's own copy (a GPU texture); freed through the callback.
  void* rendererData = nullptr;
  static void (*freeRendererData)(void*);

 private:
  friend class TextureCache;
  Texture() = default;
  std::string name_, path_;
  Size size_;
  SDL_Surface* surface_ = nullptr;
  Color3B color_;
  std::string label_;
};

// Placeholder pictures are listed in "pictures.json" at the asset root: a name
// mapped to [width, height], [width, height, "#rrggbb"] or [width, height,
// "#rrggbb", "label"].
class TextureCache {
 public:
  static TextureCache& instance();
  ~TextureCache();
  // Null (and a `missing` event) when neither a file nor a placeholder exists.
  Texture* addImage(const std::string& name);
  Texture* getTextureForKey(const std::string& name) const;
  void removeAllTextures();
  // Forgets one picture, so the next addImage() reads its file again (a file
  // rewritten at run time); sprites showing it keep their copy.
  void removeTextureForKey(const std::string& name);
  void removeUnusedTextures();
  size_t size() const { return textures_.size(); }
  // Decoded pictures kept across emptyings of the cache, and their bytes.
  size_t decodedCount() const { return decoded_.size(); }
  size_t decodedBytes() const { return decodedBytes_; }
  // At most this many bytes of decoded pixels are kept for files read again.
  static constexpr size_t kMaxDecodedBytes = 64u << 20;
  // Forget the placeholder list (a new asset root).
  void reloadPlaceholders();

 private:
  void loadPlaceholders();
  std::map<std::string, RefPtr<Texture>> textures_;
  struct Placeholder { Size size; Color3B color; std::string label; };
  std::map<std::string, Placeholder> placeholders_;
  bool placeholdersLoaded_ = false;

  // Every scene empties the cache, and the next one mostly reads the same files
  // again (buttons, popups): their pixels are kept, shared by the textures made
  // from them, while the file on disk stays the same one (device, inode, size, time).
  struct Decoded {
    unsigned long long dev, ino, size;
    long long mtimeNs;
    SDL_Surface* surface;
    unsigned long long used;
    long long decodedAt;  // seconds of the clock files are stamped with
  };
  SDL_Surface* decode(const std::string& path);
  void dropDecoded(std::map<std::string, Decoded>::iterator it);
  std::map<std::string, Decoded> decoded_;
  size_t decodedBytes_ = 0;
  unsigned long long decodeClock_ = 0;
};

// Colour derived from a name: the same name always gets the same colour.
Color3B colorFromName(const std::string& name);

}  // namespace pv
