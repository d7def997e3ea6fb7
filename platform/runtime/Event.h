#pragma once
// Multicast events. The same handler may be subscribed twice and then runs twice; removing it
// takes away its most recent subscription. Handlers made with Bind(object, &Class::Method) can be
// removed; plain lambdas stay until Clear().
#include <cstring>
#include <functional>
#include <string>
#include <vector>

namespace cs {

template <class... Args>
class Event {
 public:
  struct Handler {
    const void* target = nullptr;
    std::string key;  // identity of the bound method; empty for anonymous handlers
    std::function<void(Args...)> fn;
  };

  Event& operator+=(Handler h) {
    handlers_.push_back(std::move(h));
    return *this;
  }
  Event& operator+=(std::function<void(Args...)> fn) {
    handlers_.push_back(Handler{nullptr, {}, std::move(fn)});
    return *this;
  }
  Event& operator-=(const Handler& h) {
    if (h.key.empty()) return *this;
    for (auto it = handlers_.rbegin(); it != handlers_.rend(); ++it)
      if (it->target == h.target && it->key == h.key) {
        handlers_.erase(std::next(it).base());
        break;
      }
    return *this;
  }

  // Handlers added or removed while the event runs take effect from the next call.
  void Invoke(Args... args) const {
    auto snapshot = handlers_;
    for (auto& h : snapshot) h.fn(args...);
  }
  void operator()(Args... args) const { Invoke(args...); }

  size_t size() const { return handlers_.size(); }
  // Whether a removable handler with this identity is subscribed.
  bool Contains(const Handler& h) const {
    for (const Handler& mine : handlers_)
      if (!h.key.empty() && mine.target == h.target && mine.key == h.key) return true;
    return false;
  }
  bool empty() const { return handlers_.empty(); }
  void Clear() { handlers_.clear(); }
  // Drops every subscription of one object (used when it is destroyed).
  void RemoveAllOf(const void* target) {
    std::erase_if(handlers_, [&](const Handler& h) { return h.target == target; });
  }

 private:
  std::vector<Handler> handlers_;
};

template <class T, class R, class... Args>
typename Event<Args...>::Handler Bind(T* object, R (T::*method)(Args...)) {
  std::string key(sizeof(method), '\0');
  std::memcpy(key.data(), &method, sizeof(method));
  return {object, std::move(key), [object, method](Args... a) { (object->*method)(a...); }};
}

}  // namespace cs
