#pragma once
// What a player intent answers before anything else happens: done, or refused with the reason the
// player (or whoever drives the game) is told. An intent that refuses leaves the world as it was.
#include <optional>
#include <string>
#include <utility>

namespace cs {

struct Refusal {
  std::string reason;
};

inline Refusal Refused(std::string reason) {
  return Refusal{std::move(reason)};
}

class [[nodiscard]] Outcome {
 public:
  Outcome() = default;  // done
  Outcome(Refusal r) : refusal_(std::move(r.reason)) {}
  static Outcome Done() { return {}; }

  bool done() const { return !refusal_; }
  explicit operator bool() const { return done(); }
  // Empty when done.
  const std::string& reason() const {
    static const std::string none;
    return refusal_ ? *refusal_ : none;
  }

 private:
  std::optional<std::string> refusal_;
};

// An intent that makes something: the made thing, or the refusal.
template <class T>
class [[nodiscard]] Result {
 public:
  Result(T value) : value_(std::move(value)) {}
  Result(Refusal r) : outcome_(std::move(r)) {}

  bool done() const { return outcome_.done(); }
  explicit operator bool() const { return done(); }
  const std::string& reason() const { return outcome_.reason(); }
  // Only when done.
  const T& value() const { return *value_; }
  Outcome outcome() const { return outcome_; }

 private:
  std::optional<T> value_;
  Outcome outcome_;
};

}  // namespace cs
