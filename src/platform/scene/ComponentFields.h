#pragma once
// Designer fields, declared once per component type. A type lists them in one member template:
//
//   void Fields(auto& v) {
//     Base::Fields(v);  // first the base's fields, when the base lists its own
//     v(speed, target);
//   }
//
// (public, so the engine can call it) and ENGINE_COMPONENT derives both halves of Instantiate from that list: the copy is a
// default-constructed component that takes exactly these fields (engine state and everything
// not listed start fresh), and after the whole tree was copied every reference among them — a
// Ref<>, a plain pointer, a container of those, a struct with a Fields list of its own, or a
// type with a RemapReferences(map) member such as UiEvent — is moved onto the copied tree.
// A type without a Fields list is copied by its copy constructor and has nothing remapped; a
// type whose base lists fields must list its own (the build stops otherwise), so no subclass
// silently copies only its base's half. An empty list, `void Fields(auto&) {}`, copies nothing.
#include <cstddef>
#include <iterator>
#include <string_view>
#include <type_traits>

namespace engine {

namespace detail {

// Where a field lies inside its component: fields are visited on one object and found at the
// same offset on another of the same most-derived type.
template <class Owner, class F>
std::ptrdiff_t FieldOffset(const Owner& owner, const F& field) {
  return reinterpret_cast<const char*>(&field) - reinterpret_cast<const char*>(&owner);
}
template <class F, class Owner>
F& SameField(Owner& other, std::ptrdiff_t offset) {
  return *reinterpret_cast<F*>(reinterpret_cast<char*>(&other) + offset);
}

// Assigns every listed field of `from` to the same field of `to`.
template <class Owner>
struct CopyFieldsVisitor {
  const Owner& from;
  Owner& to;
  template <class... F>
  void operator()(F&... fields) const {
    ((SameField<F>(to, FieldOffset(from, fields)) = fields), ...);
  }
};

template <class Map, class F>
void RemapField(const Map& map, F& field);

template <class Map>
struct RemapFieldsVisitor {
  const Map& map;
  template <class... F>
  void operator()(F&... fields) const {
    (RemapField(map, fields), ...);
  }
};

// `Map` is CloneMap (a parameter only so this header needs no more than its name).
template <class Map, class F>
void RemapField(const Map& map, F& field) {
  if constexpr (requires { map.Remap(field); }) {
    map.Remap(field);
  } else if constexpr (requires { field.RemapReferences(map); }) {
    field.RemapReferences(map);
  } else if constexpr (requires(RemapFieldsVisitor<Map>& v) { field.Fields(v); }) {
    RemapFieldsVisitor<Map> visitor{map};
    field.Fields(visitor);
  } else if constexpr (requires { std::begin(field); } && !std::is_convertible_v<F&, std::string_view>) {
    for (auto& entry : field) RemapField(map, entry);
  }
  // Anything else is a plain value: nothing to move.
}

// Stands in for a visitor when asking whether (and where) a type declares its field list.
struct FieldsProbe {
  template <class... F>
  void operator()(F&...) const {}
};

template <class T>
constexpr bool HasFields = requires(T& t, FieldsProbe& probe) { t.Fields(probe); };

// True when T's field list is T's own rather than one it inherits.
template <class T>
constexpr bool OwnsFields() {
  if constexpr (!HasFields<T>) return false;
  else return std::is_same_v<decltype(&T::template Fields<FieldsProbe>), void (T::*)(FieldsProbe&)>;
}

}  // namespace detail
}  // namespace engine
