#pragma once
// The three observers behind the event bus: integer keys (all EventKey traffic), string keys,
// and typed payloads keyed by their type.
#include <cstdint>
#include <string>
#include <typeindex>

#include "ui/events/EventObserver.h"
#include "ui/events/EventParams.h"
#include "ui/events/EventPayload.h"

template <>
struct KeyText<int32_t> {
  static constexpr const char* kTypeName = "Int32";
  static std::string Format(int32_t key) { return std::to_string(key); }
};

template <>
struct KeyText<std::string> {
  static constexpr const char* kTypeName = "String";
  static std::string Format(const std::string& key) { return key; }
};

template <>
struct KeyText<std::type_index> {
  static constexpr const char* kTypeName = "Type";
  static std::string Format(const std::type_index& key) { return key.name(); }
};

class IntEventObserver : public EventObserver<IntEventObserver, int32_t, EventPayload> {};
class StringEventObserver : public EventObserver<StringEventObserver, std::string, EventPayload> {};
class ParamsEventObserver : public EventObserver<ParamsEventObserver, std::type_index, EventParams> {};
