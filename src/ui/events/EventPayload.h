#pragma once
// The value an event carries: any copyable object, or null (what every game dispatch passes).
// Listeners read it with As<T>(), which answers nullptr for null or for another type. Numbers,
// bools and text also print themselves for the bus's debug line.
#include <any>
#include <concepts>
#include <cstddef>
#include <string>
#include <type_traits>

class EventPayload {
 public:
  EventPayload() = default;
  EventPayload(std::nullptr_t) {}
  EventPayload(const char* text) : EventPayload(std::string(text ? text : "")) {}
  template <class T>
    requires(!std::same_as<std::decay_t<T>, EventPayload> && !std::same_as<std::decay_t<T>, std::nullptr_t> &&
             !std::same_as<std::decay_t<T>, const char*> && !std::is_array_v<std::remove_reference_t<T>>)
  EventPayload(T&& value) : value_(std::forward<T>(value)), describe_(&Describe<std::decay_t<T>>) {}

  bool IsNull() const { return !value_.has_value(); }
  // The carried value when it is exactly a T, else nullptr.
  template <class T>
  const T* As() const {
    return std::any_cast<T>(&value_);
  }
  // "null", the number or text carried, or "object" for other types.
  std::string ToString() const { return describe_ ? describe_(value_) : "null"; }

 private:
  template <class T>
  static std::string Describe(const std::any& value) {
    const T& v = *std::any_cast<T>(&value);
    if constexpr (std::same_as<T, bool>) return v ? "True" : "False";
    else if constexpr (std::is_arithmetic_v<T>) return std::to_string(v);
    else if constexpr (std::same_as<T, std::string>) return v;
    else return "object";
  }

  std::any value_;
  std::string (*describe_)(const std::any&) = nullptr;
};
