/*
 * Checks how prefabs are registered by path, built on first load and kept as sleeping templates.
 * The fixture's builder counts its runs and makes a Box holding a Woken component and a Lid child.
 * The tests load that path, then compare pointers and counts to show that one world reuses one
 * template while a second world builds its own.
 */
#include "platform/resources/Resources.h"

#include "support/WorldFixture.h"

using namespace engine;

namespace {

class Woken : public Component {
  ENGINE_COMPONENT(Woken)
 public:
  int awakes = 0;
  void Awake() override { ++awakes; }
};

class ResourcesTest : public WorldFixture {
 protected:
  ResourcesTest() {
    Resources::Register("Prefabs/Test/Box", [this](Transform& holder) {
      ++builds;
      GameObject* root = GameObject::Create("Box", &holder);
      root->AddComponent<Woken>();
      GameObject::Create("Lid", &root->transform());
      return root;
    });
  }
  // The builder captures this fixture, so it has to leave the registry before the fixture is gone;
  // a later run would count into a dead object.
  ~ResourcesTest() override { Resources::Unregister("Prefabs/Test/Box"); }
  int builds = 0;
};

}  // namespace

TEST_F(ResourcesTest, TemplateIsBuiltOnceAndStaysAsleep) {
  GameObject* prefab = Resources::Load("Prefabs/Test/Box");
  ASSERT_NE(prefab, nullptr);
  EXPECT_EQ(Resources::Load("Prefabs/Test/Box"), prefab);
  EXPECT_EQ(builds, 1);
  EXPECT_EQ(prefab->GetComponent<Woken>()->awakes, 0);
  EXPECT_FALSE(prefab->activeInHierarchy());
  EXPECT_EQ(world.FindObjectOfType<Woken>(), nullptr);  // active-only searches do not see it
  EXPECT_EQ(Resources::Load<Woken>("Prefabs/Test/Box"), prefab->GetComponent<Woken>());

  // The copy is active although its template is not, so only the copy's Awake runs: its counter
  // reads 1.
  GameObject* copy = Instantiate(*prefab);
  EXPECT_TRUE(copy->activeInHierarchy());
  EXPECT_EQ(copy->GetComponent<Woken>()->awakes, 1);
  EXPECT_NE(copy->transform().Find("Lid"), nullptr);
}

TEST_F(ResourcesTest, TemplatesSurviveSceneLoadsAndBelongToOneWorld) {
  world.scenes().SetBuildList({{"Lv1", {}, [](Scene&, const std::shared_ptr<void>&) {}}});
  GameObject* prefab = Resources::Load("Prefabs/Test/Box");
  world.scenes().LoadScene("Lv1");
  EXPECT_EQ(Resources::Load("Prefabs/Test/Box"), prefab);
  EXPECT_EQ(builds, 1);
  {
    World other;  // a new world builds its own template
    // While the second world is alive, Load works in it, which takes builds from 1 to 2.
    GameObject* second = Resources::Load("Prefabs/Test/Box");
    ASSERT_NE(second, nullptr);
    EXPECT_EQ(&second->world(), &other);
    EXPECT_EQ(builds, 2);
  }
}

TEST_F(ResourcesTest, UnknownPathsAndEmptyBuildersAnswerNothing) {
  EXPECT_EQ(Resources::Load("Prefabs/Test/Missing"), nullptr);
  EXPECT_FALSE(Resources::Has("Prefabs/Test/Missing"));
  // A builder may return null: Load then gives null as well and logs an error naming the path.
  Resources::Register("Prefabs/Test/Nothing", [](Transform&) -> GameObject* { return nullptr; });
  LogCapture log;
  EXPECT_EQ(Resources::Load("Prefabs/Test/Nothing"), nullptr);
  EXPECT_TRUE(log.Contains(LogLevel::Error, "Prefabs/Test/Nothing"));
  EXPECT_TRUE(Resources::Unregister("Prefabs/Test/Nothing"));
  EXPECT_FALSE(Resources::Unregister("Prefabs/Test/Nothing"));
}
