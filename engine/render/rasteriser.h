// The rasteriser: pictures and rectangles drawn with pixman into a frame of ARGB8888
// pixels, the way every headless frame and a window without a GPU are drawn. No SDL:
// it takes pixels, transforms and colours (the SDL window and offscreen surface are
// engine/render/sdl_renderer.h's); bench/raster.cpp times it on its own.
#pragma once
#include <pixman.h>

#include <cstddef>
#include <cstdint>
#include <cstring>
#include <memory>
#include <list>
#include <string>
#include <unordered_map>
#include <unordered_set>
#include <vector>

#include "engine/core/geometry.h"

namespace pv {

inline bool nearZero(float v) { return v < 1e-4f && v > -1e-4f; }

struct PixUnref {
  void operator()(pixman_image_t* p) const { pixman_image_unref(p); }
};
using PixPtr = std::unique_ptr<pixman_image_t, PixUnref>;

// The picture a cache key was made from: its first bytes.
inline pixman_image_t* sourceOf(const std::string& key) {
  pixman_image_t* p = nullptr;
  std::memcpy(&p, key.data(), sizeof p);
  return p;
}

// What the cache of copies may hold at most.
inline constexpr size_t kRasterCacheBytes = size_t{48} << 20;

// A picture as the rasteriser takes it: premultiplied, with the box of its texels
// outside which all are transparent.
struct RasterPicture {
  pixman_image_t* pix = nullptr;
  Rect visible;
};

// A premultiplied picture of w x h texels from 32-bit rows `pitch` bytes apart,
// alpha in the top byte, A B G R when `abgr`, else A R G B; false when it cannot be made.
bool makeRasterPicture(const void* pixels, int w, int h, int pitch, bool abgr, RasterPicture& out);

class RasterCache {
 public:
  // Least recently drawn go first.
  static constexpr size_t kMaxBytes = kRasterCacheBytes;

  // A new frame: what was not drawn in the last two frames goes, so a layer that
  // drifts (a sliding popup) leaves no copies behind it.
  void beginFrame() {
    ++frame_;
    while (!lru_.empty() && lru_.back().used + 1 < frame_) erase(std::prev(lru_.end()));
    lastSeen_ = std::move(seen_);
    seen_.clear();
  }
  pixman_image_t* find(const std::string& k) {
    auto it = index_.find(k);
    if (it == index_.end()) return nullptr;
    it->second->used = frame_;
    lru_.splice(lru_.begin(), lru_, it->second);
    return it->second->img.get();
  }
  // A copy pays off only for what stays put, so one is made when a key comes again
  // in the next frame (or twice in one): a moving picture keeps the direct draw.
  bool admit(const std::string& k) {
    if (seen_.size() > 8192) seen_.clear();
    bool again = !seen_.insert(k).second;
    return again || lastSeen_.count(k) != 0;
  }
  pixman_image_t* insert(const std::string& k, PixPtr img, size_t bytes) {
    if (bytes > kMaxBytes) return nullptr;
    while (bytes_ + bytes > kMaxBytes && !lru_.empty()) erase(std::prev(lru_.end()));
    seen_.erase(k);
    lastSeen_.erase(k);
    lru_.push_front(Entry{k, std::move(img), bytes, frame_});
    index_[k] = lru_.begin();
    bytes_ += bytes;
    return lru_.front().img.get();
  }
  // Before `pic` goes, so that a later picture at the same address gets no stale copy.
  void dropSource(pixman_image_t* pic) {
    for (auto it = lru_.begin(); it != lru_.end();) {
      auto next = std::next(it);
      if (sourceOf(it->key) == pic) erase(it);
      it = next;
    }
    for (auto* set : {&seen_, &lastSeen_})
      for (auto it = set->begin(); it != set->end();) it = sourceOf(*it) == pic ? set->erase(it) : std::next(it);
  }
  size_t size() const { return lru_.size(); }
  size_t bytes() const { return bytes_; }

 private:
  struct Entry {
    std::string key;
    PixPtr img;
    size_t bytes;
    uint64_t used;  // the frame it was last drawn in
  };
  void erase(std::list<Entry>::iterator it) {
    bytes_ -= it->bytes;
    index_.erase(it->key);
    lru_.erase(it);
  }
  std::list<Entry> lru_;
  std::unordered_map<std::string, std::list<Entry>::iterator> index_;
  std::unordered_set<std::string> seen_, lastSeen_;  // keys drawn without a copy, this frame and the last
  size_t bytes_ = 0;
  uint64_t frame_ = 0;
};

// The texels `src` of `img` on the node quad (0,0)-(size), carried to pixels by `m`:
// a pixel takes the texel under its centre, nothing outside the quad. `scratch` holds
// a tinted copy; `cache`, when given, keeps copies of what is drawn in the same place again.
void drawPicture(pixman_image_t* frame, const RasterPicture& img, const Rect& src, Size size,
                 const AffineTransform& m, Color3B tint, uint8_t alpha, std::vector<uint32_t>& scratch,
                 RasterCache* cache);
// The node rectangles `r`, carried to pixels by `m`: pixels whose centre lies inside.
void fillQuads(pixman_image_t* frame, const AffineTransform& m, const Rect* r, int count, Color3B color,
               uint8_t alpha, RasterCache* cache);

}  // namespace pv
