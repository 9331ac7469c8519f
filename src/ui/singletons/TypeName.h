#pragma once
// Readable names of C++ types for log lines: FullTypeName<T>() is the qualified name
// ("throng::Scenes" or "PoolManager"), ShortTypeName<T>() the last part of it ("Scenes").
#include <string>
#include <typeinfo>

std::string DemangledName(const std::type_info& type);
// The part after the last "::" outside template arguments.
std::string StripQualifiers(const std::string& qualified);

template <class T>
const std::string& FullTypeName() {
  static const std::string name = DemangledName(typeid(T));
  return name;
}

template <class T>
const std::string& ShortTypeName() {
  static const std::string name = StripQualifiers(FullTypeName<T>());
  return name;
}
