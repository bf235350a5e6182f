// SPDX-License-Identifier: MIT
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <tuple>
#include <vector>

#include "engine/scene/App.h"
#include "engine/scene/Component.h"
#include "engine/scene/Event.h"
#include "engine/scene/Object.h"
#include "engine/testing/EventRecorder.h"
#include "engine/testing/Harness.h"

namespace engine {
namespace {

using ::testing::ElementsAre;
using Log = std::vector<std::string>;

// Handlers note "<subscriber>:<value>".
std::function<void(int)> Note(Log* log, std::string who) {
  // Keeps the pointer, not a copy, so the log must outlive the subscription.
  return [log, who](int value) { log->push_back(who + ":" + std::to_string(value)); };
}

TEST(EventTest, CallsSubscribersInOrderWhileTheirTokensLive) {
  Event<int> event;
  Log log;
  Subscription a = event.Subscribe(Note(&log, "a"));
  {
    // This token ends with the block, which is why the second raise no longer reaches b.
    Subscription b = event.Subscribe(Note(&log, "b"));
    event.Raise(1);
  }
  // The call operator does the same as Raise().
  event(2);
  a.Unsubscribe();
  event.Raise(3);
  EXPECT_THAT(log, ElementsAre("a:1", "b:1", "a:2"));
  EXPECT_EQ(event.SubscriberCount(), 0u);
}

TEST(EventTest, MovingATokenKeepsTheSubscriptionAndReplacingOneEndsIt) {
  Event<int> event;
  Log log;
  Subscription kept = event.Subscribe(Note(&log, "a"));
  Subscription moved = std::move(kept);
  EXPECT_FALSE(kept.IsSubscribed());
  EXPECT_TRUE(moved.IsSubscribed());
  // Assigning over a live token ends the subscription it held, so a is gone before the raise.
  moved = event.Subscribe(Note(&log, "b"));
  event.Raise(1);
  EXPECT_THAT(log, ElementsAre("b:1"));
}

TEST(EventTest, ChangesDuringDispatch) {
  Event<int> event;
  Log log;
  // Sized once and not grown afterwards: the handlers hold a pointer into the vector's storage,
  // which growing could move.
  std::vector<Subscription> tokens(4);
  // a leaves during its own call, b removes d before d's turn, c subscribes e, which waits for the next
  // raise.
  tokens[0] = event.Subscribe([log = &log, tokens = tokens.data()](int value) {
    // The handler still reads its captured log after this, so the event must keep a running
    // handler alive even when it unsubscribes itself.
    tokens[0].Unsubscribe();
    log->push_back("a:" + std::to_string(value));
  });
  tokens[1] = event.Subscribe([tokens = tokens.data()](int) { tokens[3] = Subscription(); });
  Subscription e;
  tokens[2] = event.Subscribe([event = &event, log = &log, e = &e](int) {
    // Without this check the second raise would replace e's token before e's turn, and "e:2" would
    // not be logged.
    if (!e->IsSubscribed()) {
      *e = event->Subscribe(Note(log, "e"));
    }
  });
  tokens[3] = event.Subscribe(Note(&log, "d"));

  // The first raise logs only "a:1", as d is removed in time and e has to wait. The second finds a
  // and d gone and reaches e.
  event.Raise(1);
  event.Raise(2);
  EXPECT_THAT(log, ElementsAre("a:1", "e:2"));
}

TEST(EventTest, AnEventDestroyedDuringDispatchCallsNoOneElse) {
  auto event = std::make_unique<Event<int>>();
  Log log;
  // Destroys the event from inside its own Raise(), which must therefore not touch the event once
  // this handler returns.
  Subscription first = event->Subscribe([owner = &event](int) { owner->reset(); });
  Subscription second = event->Subscribe(Note(&log, "second"));
  event->Raise(1);
  EXPECT_EQ(event, nullptr);
  EXPECT_TRUE(log.empty());
  // Both tokens outlive the event, so a token has to notice that its event is gone.
  EXPECT_FALSE(second.IsSubscribed());
}

// Subscribes when it wakes and holds the token as a member, so the subscription ends when the
// component is destroyed. The event is held by reference and must outlive it.
class Listener : public Component {
 public:
  explicit Listener(Event<int>& event) : event_(event) {}
  std::vector<int> heard;

 protected:
  void Awake() override { subscription_ = event_.Subscribe(BindWeak(this, &Listener::Hear)); }

 private:
  void Hear(int value) { heard.push_back(value); }

  Event<int>& event_;
  Subscription subscription_;
};

TEST(EventTest, AComponentsSubscriptionEndsWithIt) {
  // Declared before the harness, so it is destroyed after the app and the components that refer to
  // it.
  Event<int> event;
  testing::Harness harness;
  Listener& listener = Object::Create("Listener").AddComponent<Listener>(event);
  event.Raise(1);
  EXPECT_THAT(listener.heard, ElementsAre(1));
  listener.Destroy();
  // Destroy() is only a request; the component goes at the end of this frame.
  harness.Frames(1);
  EXPECT_EQ(event.SubscriberCount(), 0u);
  event.Raise(2);  // ASan would catch a call into the freed component
}

TEST(EventTest, RecorderKeepsEveryRaise) {
  Event<const std::string&, int> event;
  testing::EventRecorder recorder(event);
  event.Raise("a", 1);
  event.Raise("b", 2);
  // The raised strings were temporaries and are gone by now, so the recorder must have kept
  // copies.
  EXPECT_THAT(recorder.Calls(), ElementsAre(std::tuple("a", 1), std::tuple("b", 2)));
  EXPECT_EQ(recorder.Last(), std::tuple("b", 2));
}

}  // namespace
}  // namespace engine
