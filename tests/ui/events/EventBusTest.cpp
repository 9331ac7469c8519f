/*
 * Exercises the process-wide event bus by registering small receivers, dispatching under integer,
 * enum, string and type keys, and comparing what the receivers wrote down. Most tests share a
 * journal of "name:payload" lines, so one comparison checks who was called, with what and in which
 * order. Two ideas recur: a callback has an identity that decides duplicates and removal, and a
 * key's listener set can outlive its last listener. The final test runs in a world, because it
 * needs a component that can be destroyed.
 */
#include <gtest/gtest.h>

#include <stdexcept>
#include <string>
#include <vector>

#include "support/WorldFixture.h"
#include "ui/events/EventDispatcher.h"

using namespace engine;

namespace {

// Keys used here are dropped before and after every test: the bus is one per process.
class EventBusTest : public ::testing::Test {
 protected:
  // Dropping on entry guards against keys left by tests outside this fixture; dropping on exit
  // removes callbacks that hold pointers to the test's locals.
  EventBusTest() { DropKeys(); }
  ~EventBusTest() override { DropKeys(); }
  // Covers integer keys 0 to 40 and the four strings. A test that uses another key must add it
  // here or drop it itself, as the typed payload test does.
  static void DropKeys() {
    for (int key = 0; key <= 40; ++key) bus().RemoveListener(key);
    for (const char* key : {"banner", "31", "UPDATE_ITEM_SKIN", "never"}) bus().RemoveListener(std::string(key));
  }
  static EventDispatcher& bus() { return EventDispatcher::Instance(); }
};

// `journal` is borrowed, so the vector must outlive the receiver's registration. `name` tells
// apart several receivers writing to one journal.
struct Receiver {
  std::vector<std::string>* journal;
  std::string name;
  void OnPayload(const EventPayload& value) {
    // As<int> gives null when the payload is not an int, and the text form is used then: 250 is
    // written as "taker:250", a dispatch without payload as "taker:null".
    const int* number = value.As<int>();
    journal->push_back(name + ":" + (number ? std::to_string(*number) : value.ToString()));
  }
  void OnPlain() { journal->push_back(name + ":plain"); }
};

// Holds no state; its address still serves to register and later remove the failing listener.
struct Thrower {
  void Fail() { throw std::runtime_error("listener failed"); }
};

// A free function has no receiver to count in, so the count is global and the test that uses it
// sets it to 0 first.
int freeCalls = 0;
void FreeListener() { ++freeCalls; }

}  // namespace

// Tries the forms with and without a payload. Neither passes the debug flag, so a missing listener
// has to stay silent.
TEST_F(EventBusTest, GemChangedWithoutSubscriberDoesNothingAndLogsNothing) {
  LogCapture log;
  bus().Dispatch(EventKey::GEM_CHANGED);
  bus().Dispatch(EventKey::GEM_CHANGED, 5);
  EXPECT_TRUE(log.Lines().empty());
}

// The debug line depends on whether the key has a set, not on whether that set holds listeners.
// The three blocks take the same two keys through no set, an empty set and a dropped set, so their
// order matters.
TEST_F(EventBusTest, DebugLineOnlyForKeysWithoutAListenerSet) {
  std::vector<std::string> journal;
  Receiver screen{&journal, "s"};
  const std::string intLine = "[EventDispatcherInt32] No dispatch to send: (key:20, action:7)";
  const std::string stringLine = "[EventDispatcherString] No dispatch to send: (key:banner, action:null)";

  {  // never had a set
    LogCapture log;
    bus().Dispatch(20, 7, true);
    bus().Dispatch(std::string("banner"), nullptr, true);
    bus().Dispatch(20, 7, false);  // the flag off: silent
    EXPECT_EQ(log.Count(intLine), 1);
    EXPECT_EQ(log.Count(stringLine), 1);
    // Three dispatches but two lines: the total proves that the one with the flag off added
    // nothing, not even under another text.
    EXPECT_EQ(log.Lines().size(), 2u);
  }
  {  // emptied one listener at a time: the set stays, silent
    bus().AddListener(20, PayloadCallback{&screen, &Receiver::OnPayload});
    bus().AddListener(std::string("banner"), PlainCallback{&screen, &Receiver::OnPlain});
    bus().RemoveListener(20, PayloadCallback{&screen, &Receiver::OnPayload});
    bus().RemoveListener(std::string("banner"), PlainCallback{&screen, &Receiver::OnPlain});
    // The capture starts after the adding and removing, so only the dispatches are judged.
    LogCapture log;
    bus().Dispatch(20, 7, true);
    bus().Dispatch(std::string("banner"), nullptr, true);
    EXPECT_TRUE(log.Lines().empty());
  }
  {  // dropped with the key alone: logs again
    bus().RemoveListener(20);
    bus().RemoveListener(std::string("banner"));
    LogCapture log;
    bus().Dispatch(20, 7, true);
    bus().Dispatch(std::string("banner"), nullptr, true);
    EXPECT_EQ(log.Count(intLine), 1);
    EXPECT_EQ(log.Count(stringLine), 1);
  }
  // The listeners were removed before any dispatch, so a line here would mean that a removal
  // failed.
  EXPECT_TRUE(journal.empty());
}

// Each PlainCallback is built anew, so the bus must compare receiver and method rather than the
// callback object.
TEST_F(EventBusTest, SameCallbackTwiceIsOneListenerAndOneRemoveUnregistersIt) {
  std::vector<std::string> journal;
  Receiver screen{&journal, "s"};
  bus().AddListener(EventKey::GEM_CHANGED, PlainCallback{&screen, &Receiver::OnPlain});
  bus().AddListener(EventKey::GEM_CHANGED, PlainCallback{&screen, &Receiver::OnPlain});
  bus().Dispatch(EventKey::GEM_CHANGED);
  EXPECT_EQ(journal, (std::vector<std::string>{"s:plain"}));

  bus().RemoveListener(EventKey::GEM_CHANGED, PlainCallback{&screen, &Receiver::OnPlain});
  bus().Dispatch(EventKey::GEM_CHANGED);
  // Still the one line from before: a second registration would have survived the single removal
  // and made it 2.
  EXPECT_EQ(journal.size(), 1u);
}

// The enum key is the integer 31 underneath, while the strings "31" and "UPDATE_ITEM_SKIN" are
// keys of their own. Every dispatch carries a different number, so a wrong delivery shows which
// key leaked; only 4 may arrive.
TEST_F(EventBusTest, EventKeyAndItsIntegerNameTheSameListenersAndNoStringKey) {
  std::vector<std::string> journal;
  Receiver screen{&journal, "skin"};
  bus().AddListener(EventKey::UPDATE_ITEM_SKIN, PayloadCallback{&screen, &Receiver::OnPayload});
  bus().Dispatch(31, 4);
  bus().Dispatch(std::string("31"), 5);
  bus().Dispatch(std::string("UPDATE_ITEM_SKIN"), 6);
  bus().Dispatch(EventKey::UPDATE_UI_CHAR, 7);
  EXPECT_EQ(journal, (std::vector<std::string>{"skin:4"}));

  bus().RemoveListener(31, PayloadCallback{&screen, &Receiver::OnPayload});  // removed through the integer
  bus().Dispatch(EventKey::UPDATE_ITEM_SKIN, 8);
  EXPECT_EQ(journal.size(), 1u);
}

// The receiver is part of the identity. If the method alone counted, the second add would be taken
// for a duplicate and "second" would stay silent.
TEST_F(EventBusTest, TwoReceiversOfTheSameMethodAreTwoListeners) {
  std::vector<std::string> journal;
  Receiver first{&journal, "first"}, second{&journal, "second"};
  bus().AddListener(EventKey::GEM_CHANGED, PlainCallback{&first, &Receiver::OnPlain});
  bus().AddListener(EventKey::GEM_CHANGED, PlainCallback{&second, &Receiver::OnPlain});
  bus().Dispatch(EventKey::GEM_CHANGED);
  EXPECT_EQ(journal, (std::vector<std::string>{"first:plain", "second:plain"}));

  bus().RemoveListener(EventKey::GEM_CHANGED, PlainCallback{&first, &Receiver::OnPlain});
  bus().Dispatch(EventKey::GEM_CHANGED);
  EXPECT_EQ(journal.back(), "second:plain");
  // Two lines from the first dispatch and one from the second, so removing `first` left `second`
  // in place.
  EXPECT_EQ(journal.size(), 3u);
}

// Both kinds of callback share one set and one order. Two dispatches to two listeners give four
// lines, and the payload taker is called even when there is no payload.
TEST_F(EventBusTest, PayloadReachesListenersThatTakeItAndPlainListenersAreStillCalled) {
  std::vector<std::string> journal;
  Receiver taker{&journal, "taker"}, plain{&journal, "plain"};
  bus().AddListener(EventKey::GEM_CHANGED, PayloadCallback{&taker, &Receiver::OnPayload});
  bus().AddListener(EventKey::GEM_CHANGED, PlainCallback{&plain, &Receiver::OnPlain});
  bus().Dispatch(EventKey::GEM_CHANGED, 250);
  bus().Dispatch(EventKey::GEM_CHANGED);
  EXPECT_EQ(journal, (std::vector<std::string>{"taker:250", "plain:plain", "taker:null", "plain:plain"}));
}

TEST_F(EventBusTest, ListenersRunInRegistrationOrderAndReAddingKeepsThePlace) {
  std::vector<std::string> journal;
  Receiver a{&journal, "a"}, b{&journal, "b"}, c{&journal, "c"};
  for (Receiver* s : {&a, &b, &c}) bus().AddListener(7, PlainCallback{s, &Receiver::OnPlain});
  // Adding `a` again must neither move it to the end (b, c, a) nor call it twice (a, b, c, a).
  bus().AddListener(7, PlainCallback{&a, &Receiver::OnPlain});
  bus().Dispatch(7);
  EXPECT_EQ(journal, (std::vector<std::string>{"a:plain", "b:plain", "c:plain"}));
}

// A free function is identified by its address, but a lambda has nothing to compare, so the caller
// supplies a number, here 4242.
TEST_F(EventBusTest, FreeFunctionsAndLambdasWithAnExplicitIdentity) {
  std::vector<std::string> journal;
  freeCalls = 0;
  bus().AddListener(8, PlainCallback{&FreeListener});
  bus().AddListener(8, PlainCallback{&FreeListener});
  bus().AddListener(8, PayloadCallback{4242, [&](const EventPayload& v) { journal.push_back("lambda:" + v.ToString()); }});
  bus().Dispatch(8, std::string("text"));
  EXPECT_EQ(freeCalls, 1);
  EXPECT_EQ(journal, (std::vector<std::string>{"lambda:text"}));

  // Removal looks at the identity alone, so an empty function with the same number is enough.
  bus().RemoveListener(8, PayloadCallback{4242, {}});
  bus().RemoveListener(8, PlainCallback{&FreeListener});
  bus().Dispatch(8);
  EXPECT_EQ(freeCalls, 1);
  EXPECT_EQ(journal.size(), 1u);
}

// Goes beneath the dispatcher to the observer for integer keys, where the identity is a plain hash
// code, here 77. Adding under a code already in use replaces the function, so the dispatch gives
// 10, not 1 or 11.
TEST_F(EventBusTest, LowerLayerFilesByHashCodeAndDropsByKey) {
  IntEventObserver& ints = IntEventObserver::Instance();
  int calls = 0;
  ints.AddListener(9, 77, [&](const EventPayload&) { ++calls; }, false);
  ints.AddListener(9, 77, [&](const EventPayload&) { calls += 10; }, false);  // replaces
  ints.Dispatch(9, {}, false);
  EXPECT_EQ(calls, 10);
  ints.RemoveByHashCode(9, 78, false);  // unknown identity: nothing
  EXPECT_EQ(ints.ListenerCount(9), 1u);
  ints.RemoveByHashCode(9, 77, false);
  // Removing the last listener leaves an empty set behind, which is why HasKey still holds until
  // the key itself is dropped.
  EXPECT_TRUE(ints.HasKey(9));
  ints.RemoveByKey(9, false);
  EXPECT_FALSE(ints.HasKey(9));
}

// The bus does not catch for its listeners: the exception leaves Dispatch, and those registered
// after the thrower miss that event.
TEST_F(EventBusTest, AThrowingListenerEndsTheDispatchAndReachesTheCaller) {
  std::vector<std::string> journal;
  Receiver before{&journal, "before"}, after{&journal, "after"};
  Thrower thrower;
  bus().AddListener(10, PlainCallback{&before, &Receiver::OnPlain});
  bus().AddListener(10, PlainCallback{&thrower, &Thrower::Fail});
  bus().AddListener(10, PlainCallback{&after, &Receiver::OnPlain});
  EXPECT_THROW(bus().Dispatch(10), std::runtime_error);
  EXPECT_EQ(journal, (std::vector<std::string>{"before:plain"}));

  bus().RemoveListener(10, PlainCallback{&thrower, &Thrower::Fail});  // the set is usable afterwards
  bus().Dispatch(10);
  // The first line is from the broken dispatch, the other two from the second, which reaches
  // `after` now that the thrower is gone.
  EXPECT_EQ(journal, (std::vector<std::string>{"before:plain", "before:plain", "after:plain"}));
}

// Removals take effect within the running dispatch, while an added listener waits for the next
// one.
TEST_F(EventBusTest, ListenersMayChangeTheSetBeingDispatched) {
  std::vector<std::string> journal;
  Receiver late{&journal, "late"}, added{&journal, "added"};
  bus().AddListener(11, PlainCallback{1, [&] {
                                        journal.push_back("remover");
                                        bus().RemoveListener(11, PlainCallback{1, {}});  // itself
                                        bus().RemoveListener(11, PlainCallback{&late, &Receiver::OnPlain});
                                        bus().AddListener(11, PlainCallback{&added, &Receiver::OnPlain});
                                      }});
  // Registered after the remover, so it is still waiting its turn when the remover takes it out.
  bus().AddListener(11, PlainCallback{&late, &Receiver::OnPlain});
  bus().Dispatch(11);
  EXPECT_EQ(journal, (std::vector<std::string>{"remover"}));
  bus().Dispatch(11);
  // The second dispatch finds only `added`: the remover took itself and `late` out during the
  // first.
  EXPECT_EQ(journal, (std::vector<std::string>{"remover", "added:plain"}));

  // Dropping the whole key from inside its own dispatch.
  bus().AddListener(12, PlainCallback{2, [&] { bus().RemoveListener(12); }});
  bus().AddListener(12, PlainCallback{&late, &Receiver::OnPlain});
  bus().Dispatch(12);
  // Still 2, so `late` was not called once the listener before it had dropped key 12.
  EXPECT_EQ(journal.size(), 2u);
  EXPECT_FALSE(IntEventObserver::Instance().HasKey(12));
}

namespace {
// The C++ type acts as the key here, so a dispatch needs no number or string.
struct SkinChosen : EventParams {
  int skin = 0;
};
// Differs from SkinChosen only by type, to show that the shared base is not used as the key.
struct OtherParams : EventParams {};
struct ParamsReceiver {
  std::vector<int> skins;
  int plain = 0;
  void OnSkin(const SkinChosen& event) { skins.push_back(event.skin); }
  void OnAny() { ++plain; }
};
}  // namespace

// A typed listener and a plain one can both be filed under a type. OtherParams reaches neither, so
// the plain count stays at 1.
TEST_F(EventBusTest, TypedPayloadsAreKeyedByTheirType) {
  ParamsReceiver receiver;
  bus().AddListener<SkinChosen>({&receiver, &ParamsReceiver::OnSkin});
  bus().AddListener<SkinChosen>(PlainCallback{&receiver, &ParamsReceiver::OnAny});
  SkinChosen chosen;
  chosen.skin = 3;
  bus().Dispatch(chosen);
  bus().Dispatch(OtherParams{});
  EXPECT_EQ(receiver.skins, std::vector<int>{3});
  EXPECT_EQ(receiver.plain, 1);

  bus().RemoveListener<SkinChosen>({&receiver, &ParamsReceiver::OnSkin});
  bus().RemoveListener<SkinChosen>(PlainCallback{&receiver, &ParamsReceiver::OnAny});
  bus().Dispatch(chosen);
  EXPECT_EQ(receiver.plain, 1);
  LogCapture log;
  // Removing both listeners left the set in place, so the type must be dropped before the debug
  // line can appear. It also cleans up, as DropKeys does not cover type keys.
  bus().RemoveListener<SkinChosen>();
  bus().Dispatch(chosen, true);
  EXPECT_TRUE(log.Contains("[EventDispatcherType] No dispatch to send"));
}

namespace {
// The receiver is a component so that the bus can notice its destruction, which it could not do
// for a plain struct.
class Counter : public Component {
  ENGINE_COMPONENT(Counter)
 public:
  int calls = 0;
  void OnGem() { ++calls; }
};
using EventBusWorldTest = WorldFixture;
}  // namespace

// A component that forgot to unsubscribe is skipped once destroyed instead of being called.
TEST_F(EventBusWorldTest, DestroyedComponentReceiversAreNotCalled) {
  auto* counter = GameObject::Create("Counter")->AddComponent<Counter>();
  int survivorCalls = 0;
  EventDispatcher::Instance().AddListener(13, PlainCallback{counter, &Counter::OnGem});
  // Has an identity number and no component behind it, so it must go on being called after the
  // counter is gone.
  EventDispatcher::Instance().AddListener(13, PlainCallback{6, [&] { ++survivorCalls; }});
  EventDispatcher::Instance().Dispatch(13);
  EXPECT_EQ(counter->calls, 1);

  Destroy(&counter->gameObject());  // outside a frame: at once
  EventDispatcher::Instance().Dispatch(13);
  // One call from each dispatch: skipping the destroyed receiver did not stop the one after it.
  // The counter itself can no longer be read.
  EXPECT_EQ(survivorCalls, 2);
  // WorldFixture does not clean the bus, and the lambda refers to a local, so the key has to go
  // before the test returns.
  EventDispatcher::Instance().RemoveListener(13);
}
