#pragma once
// Base of everything that lives in the scene (objects and their components) and the handles that
// game code keeps to them. A handle to something destroyed compares equal to null, and using it
// throws MissingReferenceError, which the runtime catches and logs, so a stale handle never
// becomes a crash.
#include <memory>
#include <stdexcept>
#include <string>
#include <type_traits>

namespace cs {

struct LifeToken {
  bool alive = true;
};

class Object {
 public:
  Object();
  virtual ~Object();
  Object(const Object&) = delete;
  Object& operator=(const Object&) = delete;

  // Per-run identity, unique among every object and component made in this process.
  int GetInstanceID() const { return instanceId_; }
  const std::shared_ptr<LifeToken>& life() const { return life_; }
  bool isAlive() const { return life_->alive; }

 protected:
  void MarkDead() { life_->alive = false; }

 private:
  int instanceId_;
  std::shared_ptr<LifeToken> life_;
};

class MissingReferenceError : public std::runtime_error {
 public:
  explicit MissingReferenceError(const std::string& what) : std::runtime_error(what) {}
};

template <class T>
class Ref {
 public:
  Ref() = default;
  Ref(std::nullptr_t) {}
  Ref(T* p) : ptr_(p), life_(p ? p->life() : nullptr) {}
  Ref(T& p) : Ref(&p) {}
  template <class U>
  requires std::is_convertible_v<U*, T*> Ref(const Ref<U>& o)
      : ptr_(o.unchecked()), life_(o.token()) {}

  bool alive() const { return ptr_ != nullptr && life_ && life_->alive; }
  T* get() const { return alive() ? ptr_ : nullptr; }
  T* operator->() const { return &checked(); }
  T& operator*() const { return checked(); }
  explicit operator bool() const { return alive(); }
  // No conversion to T*: a raw pointer would drop the check that the object still lives; get()
  // says where the check ends.

  bool operator==(std::nullptr_t) const { return !alive(); }
  template <class U>
  bool operator==(const Ref<U>& o) const {
    return static_cast<const void*>(get()) == static_cast<const void*>(o.get());
  }

  template <class U>
  Ref<U> As() const {
    return Ref<U>(dynamic_cast<U*>(get()));
  }

  void reset() {
    ptr_ = nullptr;
    life_.reset();
  }

  // For the handle machinery only: the pointer whether or not it is still alive.
  T* unchecked() const { return ptr_; }
  const std::shared_ptr<LifeToken>& token() const { return life_; }

 private:
  T& checked() const {
    if (!alive())
      throw MissingReferenceError(ptr_ ? "the object behind this reference has been destroyed"
                                       : "the reference is not set to an object");
    return *ptr_;
  }

  T* ptr_ = nullptr;
  std::shared_ptr<LifeToken> life_;
};

}  // namespace cs
