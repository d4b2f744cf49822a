#pragma once

#include <utility>
#include <variant>

namespace orvane {

/// A failed system call, carrying its errno value.
struct SystemError {
  int code = 0;

  bool operator==(const SystemError&) const = default;
};

/// Either a value or the SystemError that prevented it. Only functions that touch the file
/// system return one; the rest of the core turns failures into data.
template <typename T> class Expected {
public:
  Expected(T value) : state_(std::move(value)) {}
  Expected(SystemError error) : state_(error) {}

  bool hasValue() const { return std::holds_alternative<T>(state_); }
  explicit operator bool() const { return hasValue(); }

  T& value() & { return std::get<T>(state_); }
  const T& value() const& { return std::get<T>(state_); }
  T&& value() && { return std::get<T>(std::move(state_)); }
  T& operator*() & { return value(); }
  const T& operator*() const& { return value(); }
  T* operator->() { return &value(); }
  const T* operator->() const { return &value(); }

  SystemError error() const { return hasValue() ? SystemError{} : std::get<SystemError>(state_); }

private:
  std::variant<T, SystemError> state_;
};

} // namespace orvane
