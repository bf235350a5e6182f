// SPDX-License-Identifier: MIT
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "engine/scene/App.h"
#include "engine/scene/Component.h"
#include "engine/scene/Object.h"
#include "engine/scene/Ref.h"
#include "engine/testing/Harness.h"

namespace engine {
namespace {

using ::testing::ElementsAre;

// Checks that references to scene objects and components turn empty once the target is gone, and
// that calls bound through BindWeak then do nothing. Each test starts from the fixture's live
// object with one Lobby on it, destroys one of the two and runs a frame, since destruction takes
// effect only there. Lobby records the calls that reach it, so forwarding can be seen.
class Lobby : public Component {
 public:
  std::vector<std::string> loaded;

  void OnRoomsLoaded(const std::string& rooms, int count) { loaded.push_back(rooms + std::to_string(count)); }
  int Count() const { return static_cast<int>(loaded.size()); }
};

class RefTest : public ::testing::Test {
 protected:
  testing::Harness harness_;
  Object& object_ = Object::Create("Lobby");
  Lobby& lobby_ = object_.AddComponent<Lobby>();
};

TEST_F(RefTest, EmptyOnceTheTargetIsDestroyed) {
  const Ref<Object> object(&object_);
  const Ref<Lobby> lobby(&lobby_);
  const Ref<Component> component = lobby;
  EXPECT_EQ(component.Get(), &lobby_);

  object_.Destroy();
  // Destroy only requests the end: the target still counts as alive until the frame has run.
  EXPECT_TRUE(lobby);
  harness_.Frames(1);
  EXPECT_FALSE(object);
  EXPECT_FALSE(lobby);
  EXPECT_FALSE(component);
  EXPECT_EQ(Ref<Component>(lobby).Get(), nullptr);
  EXPECT_FALSE(Ref<Object>());
}

TEST_F(RefTest, ANewTargetInAReusedSlotDoesNotReviveAnOldRef) {
  const Ref<Lobby> old(&lobby_);
  lobby_.Destroy();
  harness_.Frames(1);
  std::vector<Ref<Lobby>> fresh;
  for (int i = 0; i < 8; ++i) {
    // Several additions give the freed slot a chance to be taken again, and the references are
    // kept so that each can be compared with the old one.
    fresh.emplace_back(&object_.AddComponent<Lobby>());
  }
  EXPECT_FALSE(old);
  for (const Ref<Lobby>& ref : fresh) {
    EXPECT_TRUE(ref);
    EXPECT_FALSE(ref == old);
  }
}

TEST_F(RefTest, BindWeakForwardsWhileAliveAndDoesNothingAfter) {
  const std::function<void(const std::string&, int)> loaded = BindWeak(&lobby_, &Lobby::OnRoomsLoaded);
  const std::function<void()> count = BindWeak(&lobby_, &Lobby::Count);
  loaded("rooms:", 3);
  count();
  EXPECT_THAT(lobby_.loaded, ElementsAre("rooms:3"));

  lobby_.Destroy();
  harness_.Frames(1);
  loaded("rooms:", 4);  // ASan would catch a call into the freed component
  count();
}

}  // namespace
}  // namespace engine
