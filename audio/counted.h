// Intrusive reference counting for the audio objects: the sound manager holds
// devices and streams through these pointers, and an object lives until the
// last pointer to it lets go. One thread only.
#pragma once

#include <cstddef>
#include <utility>

class CountedObject {
public:
  CountedObject(const CountedObject&) = delete;
  CountedObject& operator=(const CountedObject&) = delete;

  void Retain() const { ++refs_; }
  void Drop() const {
    if (--refs_ == 0) delete this;
  }
  int RefCount() const { return refs_; }

protected:
  CountedObject() = default;
  virtual ~CountedObject() = default;

private:
  mutable int refs_ = 0;
};

template <class T>
class CountedPtr {
public:
  CountedPtr() = default;
  CountedPtr(std::nullptr_t) {}
  CountedPtr(T* p) : p_(p) {
    if (p_) p_->Retain();
  }
  CountedPtr(const CountedPtr& o) : CountedPtr(o.p_) {}
  CountedPtr(CountedPtr&& o) noexcept : p_(std::exchange(o.p_, nullptr)) {}
  ~CountedPtr() {
    if (p_) p_->Drop();
  }

  CountedPtr& operator=(const CountedPtr& o) { return *this = o.p_; }
  CountedPtr& operator=(CountedPtr&& o) noexcept {
    if (this != &o) {
      T* old = std::exchange(p_, std::exchange(o.p_, nullptr));
      if (old) old->Drop();
    }
    return *this;
  }
  // Retain before dropping, so assigning an object to its own holder is safe.
  CountedPtr& operator=(T* p) {
    if (p) p->Retain();
    T* old = std::exchange(p_, p);
    if (old) old->Drop();
    return *this;
  }
  CountedPtr& operator=(std::nullptr_t) { return *this = static_cast<T*>(nullptr); }

  T* get() const { return p_; }
  T* operator->() const { return p_; }
  T& operator*() const { return *p_; }
  explicit operator bool() const { return p_ != nullptr; }

  friend bool operator==(const CountedPtr& a, const CountedPtr& b) { return a.p_ == b.p_; }
  friend bool operator!=(const CountedPtr& a, const CountedPtr& b) { return a.p_ != b.p_; }
  friend bool operator==(const CountedPtr& a, std::nullptr_t) { return a.p_ == nullptr; }
  friend bool operator!=(const CountedPtr& a, std::nullptr_t) { return a.p_ != nullptr; }
  friend bool operator==(std::nullptr_t, const CountedPtr& a) { return a.p_ == nullptr; }
  friend bool operator!=(std::nullptr_t, const CountedPtr& a) { return a.p_ != nullptr; }

private:
  T* p_ = nullptr;
};
