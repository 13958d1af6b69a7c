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
  // In design units, whichever file was read.
  Size getContentSize() const { return size_; }
  // Texels a design unit: 2 for a NAME@2x.png read in its place, else 1.
  float getScale() const { return scale_; }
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
  float scale_ = 1;
  SDL_Surface* surface_ = nullptr;
  Color3B color_;
  std::string label_;
};

// The pictures a frame of this many pixels shows: 2 (the NAME@2x.png files) when it is
// more than 1.5 times the design size on either axis, else 1.
int pictureScaleFor(Size frame);

// Placeholder pictures are listed in "pictures.json" at the asset root: a name
// mapped to [width, height], [width, height, "#rrggbb"] or [width, height,
// "#rrggbb", "label"].
class TextureCache {
 public:
  static TextureCache& instance();
  ~TextureCache();
  // Null (and a `missing` event) when neither a file nor a placeholder exists. A pack
  // picture is read at the scale the director's frame asks for (pictureScaleFor), from
  // the other one's file when that is all there is.
  Texture* addImage(const std::string& name);
  // The frame's scale of pictures changed: the pictures held are read again at it, in
  // place (their sizes stay), so what is on screen turns sharp or light at once.
  void frameSizeChanged(Size frame);
  // Files of the other scale came after the pictures were read (a browser fetches the
  // 2x set once the game runs): the pictures held are read again where it helps.
  void picturesArrived();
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
  // The file of `name` at `scale` (or, with orOther, the other scale's), decoded; null when none reads.
  SDL_Surface* load(const std::string& name, int scale, std::string& path, float& readScale, bool orOther = true);
  void rereadHeld(int scale);
  std::map<std::string, RefPtr<Texture>> textures_;
  int scale_ = 0;  // the scale frameSizeChanged() saw last; 0: none yet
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
