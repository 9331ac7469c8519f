// Every component type with a field list: a copy made by Instantiate holds the same value in
// every listed field, and each reference it holds into the copied tree points at the copy.
// Fields are given values that differ from the defaults first, so a field the copy does not
// take shows up as a difference.
#include <gtest/gtest.h>

#include <concepts>
#include <functional>
#include <memory>
#include <string>
#include <type_traits>
#include <vector>

#include "audio/AudioMananger.h"
#include "audio/SoundPlay.h"
#include "crowd/CameraFollow.h"
#include "crowd/CheckPos.h"
#include "crowd/CircleMan.h"
#include "crowd/CrowedCtrl.h"
#include "crowd/Man.h"
#include "crowd/ManGiant.h"
#include "crowd/PathFollower.h"
#include "crowd/Player.h"
#include "crowd/PoolGame.h"
#include "crowd/SwipeManager.h"
#include "crowd/encounters/GamePlayCtrl.h"
#include "flow/GameMananger.h"
#include "level/Obs.h"
#include "level/bosses/FinishPieces.h"
#include "level/bosses/ObsBoss.h"
#include "level/bosses/ObsBossFinal.h"
#include "level/bosses/StairJump.h"
#include "level/effects/CtrlEff.h"
#include "level/effects/EffAnim.h"
#include "level/effects/EffGame.h"
#include "level/enemies/CrownAds.h"
#include "level/enemies/CrownEnemy.h"
#include "level/enemies/ManAds.h"
#include "level/enemies/ManEnemy.h"
#include "level/enemies/ManEnemySingle.h"
#include "level/enemies/ObsMachineAds.h"
#include "level/gates/Diamond.h"
#include "level/gates/Item2Port.h"
#include "level/gates/ItemChangeColor.h"
#include "level/gates/ItemPairChangeColor.h"
#include "level/gates/PortX.h"
#include "level/traps/HammerSound.h"
#include "level/traps/ObsActiveInDistance.h"
#include "level/traps/ObsHammer.h"
#include "level/traps/ObsHole.h"
#include "level/traps/ObsKnife.h"
#include "level/traps/ObsPath.h"
#include "level/traps/ObsRollBlock.h"
#include "level/traps/ObsSawPath.h"
#include "level/traps/ObsSortMan.h"
#include "level/traps/ObsThorns.h"
#include "level/traps/Thorn.h"
#include "level/enemies/ObsEnemy.h"
#include "platform/anim/Animator.h"
#include "platform/nav/NavAgent.h"
#include "platform/physics/Collider.h"
#include "platform/scene/GameObject.h"
#include "platform/ui/Button.h"
#include "platform/ui/InputField.h"
#include "platform/ui/PageScrollView.h"
#include "support/WorldFixture.h"
#include "ui/fitting/FillToScreen.h"
#include "ui/fitting/MatchWidth.h"
#include "ui/fitting/iPhoneX.h"
#include "ui/menus/DialogStack.h"
#include "ui/menus/PopupUI.h"
#include "ui/notices/RippleButton.h"
#include "ui/notices/ScaleUIEff.h"
#include "ui/notices/TxtNotification.h"
#include "ui/pool/PoolManager.h"

namespace {

using engine::Component;
using engine::GameObject;
using engine::Ref;
using engine::Transform;

template <class T>
struct IsRef : std::false_type {};
template <class T>
struct IsRef<Ref<T>> : std::true_type {
  using Target = T;
};
template <class T>
struct IsVector : std::false_type {};
template <class T, class A>
struct IsVector<std::vector<T, A>> : std::true_type {};

// The target a reference field of the original is pointed at: a new child of the original's
// root, named after the field, carrying the target (or being it). nullptr when no such target
// can be made (an abstract type); the field then stays as it is.
template <class T>
T* MakeTarget(GameObject& root, const std::string& name) {
  GameObject* holder = GameObject::Create(name, &root.transform());
  if constexpr (std::is_same_v<T, GameObject>) return holder;
  else if constexpr (std::is_same_v<T, Transform>) return &holder->transform();
  else if constexpr (std::is_base_of_v<Component, T> && std::is_default_constructible_v<T> && !std::is_abstract_v<T>)
    return holder->AddComponent<T>();
  else return nullptr;
}

// Gives each field a value unlike its default; counts the fields it could set.
struct Filler {
  GameObject& root;
  int next = 0;
  int filled = 0;

  template <class... F>
  void operator()(F&... fields) {
    (Fill(fields), ...);
  }

  template <class F>
  void Fill(F& field) {
    const std::string name = "field " + std::to_string(++next);
    if constexpr (std::is_same_v<F, bool>) {
      field = !field, ++filled;
    } else if constexpr (std::is_enum_v<F>) {
      field = static_cast<F>(static_cast<std::underlying_type_t<F>>(field) == 0 ? 1 : 0), ++filled;
    } else if constexpr (std::is_arithmetic_v<F>) {
      field = static_cast<F>(field + next + 1), ++filled;
    } else if constexpr (std::is_same_v<F, std::string>) {
      field += " " + name, ++filled;
    } else if constexpr (requires { F::length(); field[0] += 1.0f; }) {
      for (int i = 0; i < F::length(); ++i) field[i] += static_cast<float>(next + i) + 0.5f;
      ++filled;
    } else if constexpr (IsRef<F>::value) {
      if (auto* target = MakeTarget<typename IsRef<F>::Target>(root, name)) field = target, ++filled;
    } else if constexpr (std::is_pointer_v<F>) {
      if (auto* target = MakeTarget<std::remove_pointer_t<F>>(root, name)) field = target, ++filled;
    } else if constexpr (IsVector<F>::value) {
      typename F::value_type first{}, second{};
      Fill(first);
      Fill(second);
      field.push_back(first), field.push_back(second), ++filled;
    } else if constexpr (requires { field = std::make_shared<typename F::element_type>(); }) {
      field = std::make_shared<typename F::element_type>(), ++filled;
    } else if constexpr (requires { field = [] {}; }) {
      field = [] {}, ++filled;
    }
    // Anything else keeps its default and is compared as it is.
  }
};

// The object of the copied tree that stands for `original` (children are found by their
// unique names; the root is the root).
const GameObject* Counterpart(const GameObject& original, const GameObject& originalRoot, const GameObject& copyRoot) {
  if (&original == &originalRoot) return &copyRoot;
  for (Transform* child : copyRoot.transform().children())
    if (child->gameObject().name() == original.name()) return &child->gameObject();
  return nullptr;
}

template <class T>
const void* CounterpartOf(const T* target, const GameObject& originalRoot, const GameObject& copyRoot) {
  if constexpr (std::is_same_v<T, GameObject>) {
    return Counterpart(*target, originalRoot, copyRoot);
  } else if constexpr (std::is_same_v<T, Transform>) {
    const GameObject* object = Counterpart(target->gameObject(), originalRoot, copyRoot);
    return object ? &object->transform() : nullptr;
  } else {
    const GameObject* object = Counterpart(target->gameObject(), originalRoot, copyRoot);
    return object ? const_cast<GameObject*>(object)->template GetComponent<T>() : nullptr;
  }
}

// Compares each field of the original with the same field of the copy.
template <class Owner>
struct Comparer {
  const Owner& original;
  Owner& copy;
  const GameObject& originalRoot;
  const GameObject& copyRoot;
  int next = 0;

  template <class... F>
  void operator()(F&... fields) {
    (Compare(fields, engine::detail::SameField<F>(copy, engine::detail::FieldOffset(original, fields))), ...);
  }

  template <class F>
  void Compare(const F& from, const F& to) {
    const std::string name = "field " + std::to_string(++next);
    if constexpr (IsRef<F>::value) {
      ComparePointer(from.get(), to.get(), name);
    } else if constexpr (std::is_pointer_v<F>) {
      ComparePointer(from, to, name);
    } else if constexpr (IsVector<F>::value) {
      ASSERT_EQ(from.size(), to.size()) << name;
      for (std::size_t i = 0; i < from.size(); ++i) Compare(from[i], to[i]);
    } else if constexpr (std::equality_comparable<F>) {
      EXPECT_TRUE(from == to) << name << " differs in the copy";
    } else if constexpr (std::is_constructible_v<bool, const F&>) {
      EXPECT_EQ(static_cast<bool>(from), static_cast<bool>(to)) << name;
    }
  }

  template <class T>
  void ComparePointer(const T* from, const T* to, const std::string& name) {
    if (!from) {
      EXPECT_EQ(to, nullptr) << name;
      return;
    }
    const void* expected = CounterpartOf(from, originalRoot, copyRoot);
    ASSERT_NE(expected, nullptr) << name << ": no counterpart in the copied tree";
    EXPECT_EQ(static_cast<const void*>(to), expected) << name << " does not point into the copy";
    EXPECT_NE(static_cast<const void*>(to), static_cast<const void*>(from)) << name;
  }
};

template <class T>
class ComponentClone : public WorldFixture {};

using TypesWithFields = ::testing::Types<
    // crowd
    Man, ManGiant, CircleMan, CheckPos, PoolGame, SwipeManager, CameraFollow, Player, CrowedCtrl, GamePlayCtrl,
    // flow
    GameMananger,
    // ui
    DialogStack, PopupUI, PoolManager, ScaleUIEff, TxtNotification, RippleButton, iPhoneX, MatchWidth, FillToScreen,
    // level
    Obs, ObsSortMan, ObsHammer, ObsHole, ObsThorns, Thorn, ManEnemy, ObsPath, ObsSawPath, ObsRollBlock,
    ObsActiveInDistance, ObsKnife, HammerSound, CtrlEff, EffAnim, EffGame, Diamond, PortX, Item2Port,
    ItemPairChangeColor, ItemChangeColor, StairJump, RoadEndGame, Boss, ObsBoss, ObsBossFinal, CrownAds, CrownEnemy,
    ManAds, ManEnemySingle, ObsMachineAds, ObsEnemy,
    // engine
    engine::SphereCollider, engine::BoxCollider, engine::CapsuleCollider, engine::NavAgent, engine::Animator,
    engine::InputField, engine::PageScrollView, engine::PageDots, engine::Button,
    // audio
    AudioMananger, SoundPlay>;

TYPED_TEST_SUITE(ComponentClone, TypesWithFields);

TYPED_TEST(ComponentClone, CopiesEveryFieldAndMovesItsReferencesIntoTheCopy) {
  GameObject* root = GameObject::Create("Original");
  root->SetActive(false);  // no hook runs on the original or on its copy
  auto* original = root->AddComponent<TypeParam>();
  original->SetEnabled(false);
  Filler filler{*root};
  original->Fields(filler);

  GameObject* copyRoot = engine::Instantiate(*root);
  ASSERT_NE(copyRoot, nullptr);
  auto* copy = copyRoot->GetComponent<TypeParam>();
  ASSERT_NE(copy, nullptr);
  ASSERT_NE(copy, original);
  EXPECT_FALSE(copy->enabled());
  Comparer<TypeParam> comparer{*original, *copy, *root, *copyRoot};
  original->Fields(comparer);
  EXPECT_EQ(comparer.next, filler.next);
}

}  // namespace
