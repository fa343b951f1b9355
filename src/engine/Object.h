#pragma once
// Base of everything that lives in a scene (objects and components), and Ref<T>, the only
// kind of reference to such a thing that may be kept across frames: it reads as empty once
// its target has been removed from the scene.
#include <cstdint>
#include <memory>

namespace sky {

class Object {
 public:
  Object() : alive_(std::make_shared<char>(0)), instanceId_(NextId()) {}
  // A copy is a new object: it gets its own identity and lifetime.
  Object(const Object&) : Object() {}
  Object& operator=(const Object&) { return *this; }  // NOLINT(bugprone-unhandled-self-assignment): identity stays
  virtual ~Object() = default;

  uint64_t GetInstanceID() const { return instanceId_; }
  // Destroy was requested; the object goes away at the end of the frame.
  bool IsPendingDestroy() const { return pendingDestroy_; }

  const std::shared_ptr<char>& AliveToken() const { return alive_; }

 protected:
  friend class Scene;
  void ExpireReferences() { alive_.reset(); }
  bool pendingDestroy_ = false;

 private:
  static uint64_t NextId() {
    static uint64_t next = 0;
    return ++next;
  }
  std::shared_ptr<char> alive_;
  uint64_t instanceId_;
};

template <typename T>
class Ref {
 public:
  Ref() = default;
  Ref(std::nullptr_t) {}
  Ref(T* target) { Reset(target); }
  template <typename U, typename = std::enable_if_t<std::is_convertible_v<U*, T*>>>
  Ref(const Ref<U>& other) {
    Reset(other.Get());
  }

  T* Get() const { return (ptr_ && !alive_.expired()) ? ptr_ : nullptr; }
  T* operator->() const { return Get(); }
  T& operator*() const { return *Get(); }
  explicit operator bool() const { return Get() != nullptr; }
  bool operator==(const Ref& o) const { return Get() == o.Get(); }
  bool operator==(const T* p) const { return Get() == p; }
  bool operator==(std::nullptr_t) const { return Get() == nullptr; }

  void Reset(T* target = nullptr) {
    ptr_ = target;
    alive_ = target ? std::weak_ptr<char>(static_cast<const Object*>(target)->AliveToken()) : std::weak_ptr<char>();
  }

 private:
  T* ptr_ = nullptr;
  std::weak_ptr<char> alive_;
};

}  // namespace sky
