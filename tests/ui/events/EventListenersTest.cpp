/*
 * Checks how long a listener registered on behalf of a component keeps receiving events. One kind
 * of registration pauses with the object's active state, the other lasts until the object is
 * destroyed. Events go through the shared EventDispatcher singleton to counters on a Subscriber,
 * so a missed, repeated or late call shows up as a wrong number. Keys come in two forms, EventKey
 * values and strings, and the first test mixes both on one object.
 */
#include <string>

#include "support/WorldFixture.h"
#include "ui/events/EventDispatcherExtension.h"

using namespace engine;

namespace {

class Subscriber : public Component {
  ENGINE_COMPONENT(Subscriber)
 public:
  int gems = 0;
  int banners = 0;
  int skins = 0;
  void OnGem() { ++gems; }
  void OnBanner(const EventPayload&) { ++banners; }
  void OnSkin() { ++skins; }
};

class EventListenersTest : public WorldFixture {
 protected:
  // The dispatcher outlives a single test, so the three keys are cleared before and after each
  // one; a leftover listener would call into a destroyed Subscriber.
  EventListenersTest() { Drop(); }
  ~EventListenersTest() override { Drop(); }
  static void Drop() {
    bus().RemoveListener(EventKey::GEM_CHANGED);
    bus().RemoveListener(EventKey::UPDATE_ITEM_SKIN);
    bus().RemoveListener(std::string("key_set_visible_banner_x"));
  }
  static EventDispatcher& bus() { return EventDispatcher::Instance(); }
  void DispatchAll() {
    bus().Dispatch(EventKey::GEM_CHANGED);
    bus().Dispatch(std::string("key_set_visible_banner_x"));
    bus().Dispatch(EventKey::UPDATE_ITEM_SKIN);
  }
};

}  // namespace

TEST_F(EventListenersTest, UntilDisableRegistrationFollowsTheObjectsActiveState) {
  auto* subscriber = GameObject::Create("Hud")->AddComponent<Subscriber>();
  EventDispatcherExtension::RegisterListener(*subscriber, EventKey::GEM_CHANGED,
                                             PlainCallback{subscriber, &Subscriber::OnGem}, true);
  EventDispatcherExtension::RegisterListener(*subscriber, std::string("key_set_visible_banner_x"),
                                             PayloadCallback{subscriber, &Subscriber::OnBanner}, true);
  EXPECT_NE(subscriber->gameObject().GetComponent<EvenDisableListener>(), nullptr);
  DispatchAll();
  EXPECT_EQ(subscriber->gems, 1);
  EXPECT_EQ(subscriber->banners, 1);

  subscriber->gameObject().SetActive(false);  // both registrations end, not only the last
  DispatchAll();
  EXPECT_EQ(subscriber->gems, 1);
  EXPECT_EQ(subscriber->banners, 1);

  // Re-enabling must register each callback exactly once: the counters go from 1 to 2, and a
  // double registration would give 3.
  subscriber->gameObject().SetActive(true);
  DispatchAll();
  EXPECT_EQ(subscriber->gems, 2);
  EXPECT_EQ(subscriber->banners, 2);
}

TEST_F(EventListenersTest, UntilDestroyRegistrationOutlivesDeactivationAndEndsWithTheObject) {
  auto* subscriber = GameObject::Create("Shop")->AddComponent<Subscriber>();
  EventDispatcherExtension::RegisterListener(*subscriber, EventKey::UPDATE_ITEM_SKIN,
                                             PlainCallback{subscriber, &Subscriber::OnSkin}, false);
  EXPECT_NE(subscriber->gameObject().GetComponent<EventDestroyListener>(), nullptr);
  subscriber->gameObject().SetActive(false);
  DispatchAll();
  EXPECT_EQ(subscriber->skins, 1);

  Destroy(&subscriber->gameObject());
  // Asked straight after Destroy, with no frame run in between, so the listener has to leave the
  // observer as part of the destruction.
  EXPECT_EQ(IntEventObserver::Instance().ListenerCount(EventKeyValue(EventKey::UPDATE_ITEM_SKIN)), 0u);
}

TEST_F(EventListenersTest, SetListenerRegistersAtOnceAndCopiesStartUnregistered) {
  GameObject* object = GameObject::Create("Holder");
  auto* subscriber = object->AddComponent<Subscriber>();
  auto* listener = object->AddComponent<EvenDisableListener>();
  listener->SetListener(EventKey::GEM_CHANGED, PlainCallback{subscriber, &Subscriber::OnGem});
  bus().Dispatch(EventKey::GEM_CHANGED);
  EXPECT_EQ(subscriber->gems, 1);

  GameObject* copy = Instantiate(*object);
  EXPECT_FALSE(static_cast<bool>(copy->GetComponent<EvenDisableListener>()->listener));
  // Switching the copy off and on would register any callback it had inherited. That callback
  // would still point at the original subscriber, whose count would then be 3 instead of 2.
  copy->SetActive(false);
  copy->SetActive(true);
  bus().Dispatch(EventKey::GEM_CHANGED);
  EXPECT_EQ(subscriber->gems, 2);
  EXPECT_EQ(copy->GetComponent<Subscriber>()->gems, 1);  // copied field, never called since
}
