// Reference-counted engine objects with a per-frame autorelease pool.
//
// Objects start with one reference owned by whoever made them; create<T>() hands
// that reference to the pool, which drops it at the end of the frame unless a
// parent (or a RefPtr) retained the object meanwhile.
#pragma once
#include <cstddef>
#include <cstdint>
#include <utility>

namespace pv {

class Ref {
 public:
  Ref(const Ref&) = delete;
  Ref& operator=(const Ref&) = delete;

  void retain();
  void release();
  Ref* autorelease();
  int referenceCount() const { return refs_; }
  // Unique for the whole run; never reused, unlike addresses.
  uint64_t objectId() const { return id_; }

  // Whether the object with this address and id still exists.
  static bool isAlive(const Ref* obj, uint64_t id);
  static size_t liveCount();

 protected:
  Ref();
  virtual ~Ref();

 private:
  int refs_ = 1;
  uint64_t id_;
};

// Drops the pool's references; the director calls it once per frame.
void drainAutoreleasePool();

template <class T, class... Args>
T* create(Args&&... args) {
  T* obj = new T(std::forward<Args>(args)...);
  obj->autorelease();
  return obj;
}

// Owning handle, for engine internals and for the few game objects that outlive a scene.
template <class T>
class RefPtr {
 public:
  RefPtr() = default;
  RefPtr(T* p) : p_(p) { if (p_) p_->retain(); }
  RefPtr(const RefPtr& o) : RefPtr(o.p_) {}
  RefPtr(RefPtr&& o) noexcept : p_(std::exchange(o.p_, nullptr)) {}
  ~RefPtr() { if (p_) p_->release(); }
  RefPtr& operator=(RefPtr o) { std::swap(p_, o.p_); return *this; }
  T* get() const { return p_; }
  T* operator->() const { return p_; }
  T& operator*() const { return *p_; }
  explicit operator bool() const { return p_ != nullptr; }
  bool operator==(const RefPtr& o) const { return p_ == o.p_; }

 private:
  T* p_ = nullptr;
};

// Non-owning reference that can tell whether its object is gone.
template <class T>
class WeakRef {
 public:
  WeakRef() = default;
  WeakRef(T* p) : p_(p), id_(p ? p->objectId() : 0) {}
  T* get() const { return p_ && Ref::isAlive(p_, id_) ? p_ : nullptr; }
  bool alive() const { return get() != nullptr; }

 private:
  T* p_ = nullptr;
  uint64_t id_ = 0;
};

}  // namespace pv
