#pragma once

#include <string>
#include <utility>
#include <variant>

namespace platform {

// Why a fallible operation has no value: a text for a log line or a message.
struct Failure {
  std::string reason;
};

// What a fallible operation or a reader of outside input gives back: its
// value, or the Failure that says why there is none. Test it before taking
// the value.
template <class T>
class [[nodiscard]] Result {
 public:
  Result(T value) : held_(std::in_place_index<0>, std::move(value)) {}  // NOLINT: implicit
  Result(Failure failure) : held_(std::in_place_index<1>, std::move(failure)) {}  // NOLINT

  bool ok() const { return held_.index() == 0; }
  explicit operator bool() const { return ok(); }

  T& value() & { return std::get<0>(held_); }
  const T& value() const& { return std::get<0>(held_); }
  T&& value() && { return std::get<0>(std::move(held_)); }
  T* operator->() { return &value(); }
  const T* operator->() const { return &value(); }
  T& operator*() & { return value(); }

  // Only when !ok().
  const std::string& error() const { return std::get<1>(held_).reason; }

 private:
  std::variant<T, Failure> held_;
};

}  // namespace platform
