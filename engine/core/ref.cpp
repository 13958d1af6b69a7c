/*
 * Counts references, registers live objects by address and id, and holds releases back until the
 * pool is drained. The register is what lets a WeakRef test a pointer without reading through it.
 */
#include "engine/core/ref.h"

#include <cassert>
#include <unordered_map>
#include <vector>

namespace pv {
namespace {

uint64_t g_nextId = 1;

std::unordered_map<const Ref*, uint64_t>& liveObjects() {
  static auto* live = new std::unordered_map<const Ref*, uint64_t>();
  return *live;
}

std::vector<Ref*>& pool() {
  static auto* p = new std::vector<Ref*>();
  return *p;
}

}  // namespace

Ref::Ref() : id_(g_nextId++) { liveObjects()[this] = id_; }

Ref::~Ref() { liveObjects().erase(this); }

void Ref::retain() {
  assert(refs_ > 0);
  ++refs_;
}

void Ref::release() {
  assert(refs_ > 0);
  if (--refs_ == 0) delete this;
}

Ref* Ref::autorelease() {
  // Nothing is retained: the pool takes over a reference the caller already holds.
  pool().push_back(this);
  return this;
}

bool Ref::isAlive(const Ref* obj, uint64_t id) {
  auto it = liveObjects().find(obj);
  // A new object may reuse a freed address, so the id must match too.
  return it != liveObjects().end() && it->second == id;
}

size_t Ref::liveCount() { return liveObjects().size(); }

void drainAutoreleasePool() {
  // Releasing may free objects that autorelease others; keep draining until empty.
  auto& p = pool();
  while (!p.empty()) {
    std::vector<Ref*> batch;
    // Releases may append to the pool, which would invalidate a loop over it directly.
    batch.swap(p);
    for (Ref* r : batch) r->release();
  }
}

}  // namespace pv
