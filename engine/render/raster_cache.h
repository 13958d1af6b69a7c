// The rasteriser's cache of copies: pictures and turned fills drawn again where they
// were, kept ready for a plain copy (engine/render/rasteriser.h).
#pragma once
#include <pixman.h>

#include <cstddef>
#include <cstdint>
#include <cstring>
#include <list>
#include <memory>
#include <string>
#include <unordered_map>
#include <unordered_set>

namespace pv {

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

}  // namespace pv
