// Lookups by type remember their answers (ComponentCast per concrete type, FindObjectsOfType
// per hierarchy version). These tests hold them to what an uncached walk with dynamic_cast
// gives, after every kind of change to the hierarchy, made outside a frame, from Update, and
// from OnDestroy while an object is being torn down.
#include <functional>
#include <memory>
#include <thread>

#include "support/WorldFixture.h"

using namespace engine;

namespace {

class Marker {
 public:
  virtual ~Marker() = default;
  int mark = 0;
};

class Part : public Component {
 public:
  std::function<void()> onUpdate, onDestroy;
  void Update() override {
    if (onUpdate) onUpdate();
  }
  void OnDestroy() override {
    if (onDestroy) onDestroy();
  }
};
class Gate final : public Part {
  ENGINE_COMPONENT(Gate)
};
class Trap : public Part {
  ENGINE_COMPONENT(Trap)
};
class Hammer final : public Trap, public Marker {
  ENGINE_COMPONENT(Hammer)
};
class Loose final : public Component {
  ENGINE_COMPONENT(Loose)
};

// The uncached answer: the loaded scenes walked root by root.
template <class T>
std::vector<T*> Walked(World& world, bool includeInactive) {
  std::vector<T*> found;
  for (Scene* scene : world.LoadedScenes())
    for (Transform* root : scene->RootList()) root->gameObject().GetComponentsInChildren<T>(found, includeInactive);
  return found;
}

// Every lookup the tests compare, for both settings of includeInactive.
void ExpectLookupsMatchWalk(World& world) {
  for (bool includeInactive : {false, true}) {
    SCOPED_TRACE(includeInactive ? "including inactive" : "active only");
    EXPECT_EQ(world.FindObjectsOfType<Part>(includeInactive), Walked<Part>(world, includeInactive));
    EXPECT_EQ(world.FindObjectsOfType<Trap>(includeInactive), Walked<Trap>(world, includeInactive));
    EXPECT_EQ(world.FindObjectsOfType<Marker>(includeInactive), Walked<Marker>(world, includeInactive));
  }
}

struct Abacus : WorldSystem {
  static constexpr FramePhase kPhase = FramePhase::Tweens;
  void Step() override {}
};
struct Ledger : WorldSystem {
  static constexpr FramePhase kPhase = FramePhase::Tweens;
  void Step() override {}
};

// Systems are remembered by a number per type: each world keeps its own, asking first does not
// make one, and a world made where an earlier one stood starts without any.
TEST(SystemLookup, OneSystemPerTypeAndWorld) {
  auto first = std::make_unique<World>();
  EXPECT_EQ(first->FindSystem<Abacus>(), nullptr);
  EXPECT_EQ(first->FindSystem<Abacus>(), nullptr) << "a miss is not remembered";
  Abacus& abacus = first->System<Abacus>();
  EXPECT_EQ(&abacus.owner(), first.get());
  EXPECT_EQ(&first->System<Abacus>(), &abacus);
  EXPECT_EQ(first->FindSystem<Abacus>(), &abacus);
  Ledger& ledger = first->System<Ledger>();
  EXPECT_NE(static_cast<WorldSystem*>(&ledger), static_cast<WorldSystem*>(&abacus));
  EXPECT_EQ(first->FindSystem<Ledger>(), &ledger);
  {
    World second;
    EXPECT_EQ(second.FindSystem<Ledger>(), nullptr);
    Abacus& own = second.System<Abacus>();
    EXPECT_NE(&own, &abacus);
    EXPECT_EQ(&own.owner(), &second);
  }
  EXPECT_EQ(first->FindSystem<Abacus>(), &abacus) << "the other world's systems went with it";
  first.reset();
  World again;
  EXPECT_EQ(again.FindSystem<Abacus>(), nullptr);
  EXPECT_EQ(again.FindSystem<Ledger>(), nullptr);
}

TEST(ComponentCast, AgreesWithDynamicCastForEveryPairAndOnRepeat) {
  World world;
  GameObject* object = GameObject::Create("Thing");
  std::vector<Component*> components = {object->AddComponent<Gate>(), object->AddComponent<Trap>(),
                                        object->AddComponent<Hammer>(), object->AddComponent<Loose>()};
  for (int round = 0; round < 2; ++round) {
    SCOPED_TRACE(round == 0 ? "first lookups" : "remembered answers");
    for (Component* c : components) {
      SCOPED_TRACE(c->TypeName());
      EXPECT_EQ(ComponentCast<Part>(c), dynamic_cast<Part*>(c));
      EXPECT_EQ(ComponentCast<Trap>(c), dynamic_cast<Trap*>(c));
      EXPECT_EQ(ComponentCast<Hammer>(c), dynamic_cast<Hammer*>(c));
      EXPECT_EQ(ComponentCast<const Gate>(c), dynamic_cast<const Gate*>(c));
      EXPECT_EQ(ComponentCast<Marker>(c), dynamic_cast<Marker*>(c));  // a cross cast
      EXPECT_EQ(ComponentCast<Loose>(c), dynamic_cast<Loose*>(c));
    }
  }
  EXPECT_EQ(ComponentCast<Part>(static_cast<Component*>(nullptr)), nullptr);
}

// Each thread keeps memos of its own (freed when it ends): a thread that never looked anything
// up gets the same answers, and sharing nothing with this one.
TEST(ComponentCast, AnswersAlikeOnAnotherThread) {
  World world;
  GameObject* object = GameObject::Create("Thing");
  Component* hammer = object->AddComponent<Hammer>();
  Component* loose = object->AddComponent<Loose>();
  EXPECT_EQ(ComponentCast<Trap>(hammer), dynamic_cast<Trap*>(hammer));
  bool agreed = false;
  std::thread other([&] {
    agreed = ComponentCast<Trap>(hammer) == dynamic_cast<Trap*>(hammer) &&
             ComponentCast<Marker>(hammer) == dynamic_cast<Marker*>(hammer) &&
             ComponentCast<Trap>(loose) == nullptr && ComponentCast<Loose>(loose) == loose;
  });
  other.join();
  EXPECT_TRUE(agreed);
}

// A level-like scene: two roots, children with parts of each kind, one inactive branch.
class TypeLookupTest : public WorldFixture {
 public:  // the change table reaches into the scene
  TypeLookupTest() {
    a = GameObject::Create("A");
    b = GameObject::Create("B");
    a1 = GameObject::Create("A1", &a->transform());
    a2 = GameObject::Create("A2", &a->transform());
    b1 = GameObject::Create("B1", &b->transform());
    gate = a1->AddComponent<Gate>();
    trap = a2->AddComponent<Trap>();
    hammer = b1->AddComponent<Hammer>();
    b->AddComponent<Gate>();
    hidden = GameObject::Create("Hidden", &b->transform());
    hidden->AddComponent<Hammer>();
    hidden->SetActive(false);
    driver = GameObject::Create("Driver")->AddComponent<Gate>();
  }

  // Fills every remembered answer, so that a stale one would show after the change.
  void Warm() { ExpectLookupsMatchWalk(world); }

  GameObject *a, *b, *a1, *a2, *b1, *hidden;
  Gate* gate;
  Trap* trap;
  Hammer* hammer;
  Gate* driver;  // runs changes from its Update
};

struct Change {
  const char* name;
  std::function<void(TypeLookupTest&)> apply;
};

const Change kChanges[] = {
    {"CreateWithComponent", [](TypeLookupTest& t) { GameObject::Create("New", &t.a->transform())->AddComponent<Trap>(); }},
    {"AddComponent", [](TypeLookupTest& t) { t.a2->AddComponent<Hammer>(); }},
    {"DestroyComponent", [](TypeLookupTest& t) { Destroy(t.trap); }},
    {"DestroyObject", [](TypeLookupTest& t) { Destroy(t.a1); }},
    {"Deactivate", [](TypeLookupTest& t) { t.a->SetActive(false); }},
    {"ActivateHidden", [](TypeLookupTest& t) { t.hidden->SetActive(true); }},
    {"Reparent", [](TypeLookupTest& t) { t.b1->transform().SetParent(&t.a1->transform()); }},
    {"ReparentToRoot", [](TypeLookupTest& t) { t.a2->transform().SetParent(nullptr); }},
    {"Reorder", [](TypeLookupTest& t) { t.b->transform().SetAsFirstSibling(); }},
    {"ReorderChildren", [](TypeLookupTest& t) { t.a2->transform().SetSiblingIndex(0); }},
    {"Instantiate", [](TypeLookupTest& t) { Instantiate(*t.b, &t.a->transform()); }},
    {"InstantiateInactive", [](TypeLookupTest& t) { Instantiate(*t.hidden); }},
    {"KeepAcrossLoads", [](TypeLookupTest& t) { DontDestroyOnLoad(t.a); }},
};

void PrintTo(const Change& change, std::ostream* out) { *out << change.name; }

class TypeLookupChangeTest : public TypeLookupTest, public ::testing::WithParamInterface<Change> {};

TEST_P(TypeLookupChangeTest, OutsideAFrame) {
  Warm();
  GetParam().apply(*this);
  ExpectLookupsMatchWalk(world);
  Frames(1);
  ExpectLookupsMatchWalk(world);
}

TEST_P(TypeLookupChangeTest, FromUpdateAndAfterTheFrameEnds) {
  Frames(1);  // past Start
  bool ran = false;
  driver->onUpdate = [&] {
    driver->onUpdate = nullptr;
    Warm();
    GetParam().apply(*this);
    ExpectLookupsMatchWalk(world);
    ran = true;
  };
  Frames(1);
  EXPECT_TRUE(ran);
  ExpectLookupsMatchWalk(world);
}

INSTANTIATE_TEST_SUITE_P(Changes, TypeLookupChangeTest, ::testing::ValuesIn(kChanges),
                         [](const auto& info) { return std::string(info.param.name); });

// An object torn down at the end of the frame: each of its components' OnDestroy sees the
// lookups agree with the walk while the others are marked one by one.
TEST_F(TypeLookupTest, LookupsFromOnDestroyDuringTeardown) {
  auto* second = a1->AddComponent<Trap>();
  int checks = 0;
  gate->onDestroy = [&] {
    ExpectLookupsMatchWalk(world);
    ++checks;
  };
  second->onDestroy = gate->onDestroy;
  Warm();
  Frames(1);
  driver->onUpdate = [&] {
    driver->onUpdate = nullptr;
    Destroy(a);
  };
  Frames(1);
  EXPECT_EQ(checks, 2);
  ExpectLookupsMatchWalk(world);
}

TEST_F(TypeLookupTest, ReplacedScenesDropTheirObjects) {
  DontDestroyOnLoad(b);
  Warm();
  world.ReplaceScenes("Next", 1);
  ExpectLookupsMatchWalk(world);
  EXPECT_EQ(world.FindObjectsOfType<Trap>(), (std::vector<Trap*>{hammer}));
}

}  // namespace
