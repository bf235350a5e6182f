// SPDX-License-Identifier: MIT
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "engine/scene/App.h"
#include "engine/scene/Component.h"
#include "engine/scene/Object.h"
#include "engine/testing/Harness.h"

namespace engine {
namespace {

using ::testing::ElementsAre;
using ::testing::ElementsAreArray;

// Checks the object tree: lookup by path, active state, reparenting, sibling order, component
// lookup and deferred destruction. The fixture builds a small tree in its member initialisers,
// with two siblings called "Dialog" of which the first is inactive, so the tests can tell which
// one a lookup picks. The empty component classes supply a base type, a type derived from it and
// an unrelated one for lookups by type.
class Widget : public Component {};
class Button : public Widget {};
class Label : public Component {};

// Runs the given action from inside the destroy pass. The action is called unchecked, so it must
// not be empty.
class OnDestroyAction : public Component {
 public:
  explicit OnDestroyAction(std::function<void()> action) : action_(std::move(action)) {}

 protected:
  void OnDestroy() override { action_(); }

 private:
  std::function<void()> action_;
};

// Lists the children in sibling order, inactive ones included.
std::vector<std::string> ChildNames(const Object& parent) {
  std::vector<std::string> names;
  for (std::size_t i = 0; i < parent.ChildCount(); ++i) {
    names.push_back(parent.Child(i).Name());
  }
  return names;
}

std::vector<std::string> RootNames(const App& app) {
  std::vector<std::string> names;
  for (std::size_t i = 0; i < app.RootCount(); ++i) {
    names.push_back(app.Root(i).Name());
  }
  return names;
}

class ObjectTest : public ::testing::Test {
 protected:
  // Must stay the first member: members are initialised in the order declared, and the objects
  // below are created in the app this harness sets up. For the same reason each parent stands
  // before its children.
  testing::Harness harness_;
  //   Canvas
  //     Dialog (inactive)
  //       BtnOk
  //     Dialog
  //       Title
  Object& canvas_ = Object::Create("Canvas");
  Object& hiddenDialog_ = Object::Create("Dialog", &canvas_);
  Object& ok_ = Object::Create("BtnOk", &hiddenDialog_);
  Object& dialog_ = Object::Create("Dialog", &canvas_);
  Object& title_ = Object::Create("Title", &dialog_);

  // Clears only the dialog's own flag; BtnOk below it remains active in itself.
  void SetUp() override { hiddenDialog_.SetActive(false); }
};

TEST_F(ObjectTest, FindByPath) {
  // Among siblings of one name the first is taken, with no going back: "Dialog/Title" fails
  // because the first Dialog holds only BtnOk. Inactive objects are found, while an empty path or
  // an empty part of one matches nothing.
  const struct {
    const char* path;
    const Object* relative;  // from Canvas
    const Object* global;    // from the roots
  } cases[] = {
      {"Dialog", &hiddenDialog_, nullptr},  {"Dialog/BtnOk", &ok_, nullptr},
      {"Dialog/Title", nullptr, nullptr},   {"Canvas/Dialog/BtnOk", nullptr, &ok_},
      {"Canvas", nullptr, &canvas_},        {"", nullptr, nullptr},
      {"Dialog/", nullptr, nullptr},        {"/Dialog", nullptr, nullptr},
      {"Canvas//Dialog", nullptr, nullptr},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(canvas_.Find(c.path), c.relative) << c.path;
    EXPECT_EQ(harness_.Find(c.path), c.global) << c.path;
  }
}

TEST_F(ObjectTest, InactiveParentTakesTheSubtreeOutOfTheHierarchy) {
  EXPECT_TRUE(ok_.ActiveSelf());
  EXPECT_FALSE(ok_.ActiveInHierarchy());
  canvas_.SetActive(false);
  EXPECT_FALSE(title_.ActiveInHierarchy());
  canvas_.SetActive(true);
  EXPECT_TRUE(title_.ActiveInHierarchy());
  // BtnOk stays out although Canvas is back, because the dialog between them is still inactive.
  EXPECT_FALSE(ok_.ActiveInHierarchy());
}

TEST_F(ObjectTest, ReparentingFollowsTheNewParentsActiveState) {
  Widget& widget = title_.AddComponent<Widget>();
  // The object goes to the end of its new parent's children, and its component turns inactive with
  // the parent.
  title_.SetParent(&hiddenDialog_);
  EXPECT_THAT(ChildNames(hiddenDialog_), ElementsAre("BtnOk", "Title"));
  EXPECT_EQ(dialog_.ChildCount(), 0u);
  EXPECT_FALSE(widget.IsActiveAndEnabled());

  // Null makes it a root, placed after the existing ones; with no inactive parent left, its
  // component is active again.
  title_.SetParent(nullptr);
  EXPECT_EQ(title_.Parent(), nullptr);
  EXPECT_THAT(RootNames(harness_.App()), ElementsAre("Canvas", "Title"));
  EXPECT_TRUE(widget.IsActiveAndEnabled());
}

TEST_F(ObjectTest, ReparentingUnderItsOwnSubtreeIsABrokenInvariant) {
  // The death test runs the call in a child process, so the tree here stays as it was for the
  // second check.
  EXPECT_DEATH(dialog_.SetParent(&title_), "ENGINE_VERIFY");
  EXPECT_DEATH(dialog_.SetParent(&dialog_), "ENGINE_VERIFY");
}

TEST_F(ObjectTest, SiblingOrder) {
  Object& a = Object::Create("A", &title_);
  Object& b = Object::Create("B", &title_);
  Object& c = Object::Create("C", &title_);
  // Each step works on the order the last one left. A set to index 1 in A, B, C is taken out first
  // and put back between the others, giving B, A, C; B set to 10 then ends at index 2, giving A,
  // C, B.
  const struct {
    const char* what;
    void (*move)(Object& a, Object& b, Object& c);
    std::vector<std::string> order;
  } steps[] = {
      {"last to first", [](Object&, Object&, Object& c) { c.SetAsFirstSibling(); }, {"C", "A", "B"}},
      {"first to last", [](Object&, Object&, Object& c) { c.SetAsLastSibling(); }, {"A", "B", "C"}},
      {"to the middle", [](Object& a, Object&, Object&) { a.SetSiblingIndex(1); }, {"B", "A", "C"}},
      {"past the end clamps", [](Object&, Object& b, Object&) { b.SetSiblingIndex(10); }, {"A", "C", "B"}},
  };
  for (const auto& step : steps) {
    step.move(a, b, c);
    EXPECT_THAT(ChildNames(title_), ElementsAreArray(step.order)) << step.what;
  }
  EXPECT_EQ(b.SiblingIndex(), 2u);

  Object& second = Object::Create("Second");
  // Roots can be ordered like children.
  second.SetAsFirstSibling();
  EXPECT_THAT(RootNames(harness_.App()), ElementsAre("Second", "Canvas"));
}

TEST_F(ObjectTest, GetComponents) {
  Button& button = ok_.AddComponent<Button>();
  Label& label = title_.AddComponent<Label>();
  Widget& widget = title_.AddComponent<Widget>();

  // A lookup by base class also finds derived components, so the Button answers for Widget.
  EXPECT_EQ(ok_.GetComponent<Widget>(), &button);
  EXPECT_EQ(ok_.GetComponent<Label>(), nullptr);
  // When several components match, the one added first is returned.
  EXPECT_EQ(title_.GetComponent<Component>(), &label);
  EXPECT_THAT(title_.GetComponents<Component>(), ElementsAre(&label, &widget));

  // The Button comes earlier in the tree but sits under the inactive dialog, so it is passed over
  // unless inactive objects are asked for.
  EXPECT_EQ(canvas_.GetComponentInChildren<Widget>(), &widget);
  EXPECT_EQ(canvas_.GetComponentInChildren<Widget>(Inactive::Include), &button);
  EXPECT_EQ(canvas_.GetComponentInChildren<Button>(), nullptr);
  // The object the search starts from gets no exception: it is inactive, so nothing in it is
  // found.
  EXPECT_EQ(hiddenDialog_.GetComponentInChildren<Button>(), nullptr);
}

TEST_F(ObjectTest, DestroyTakesEffectAtTheEndOfTheFrame) {
  const Ref<Object> dialog(&dialog_);
  const Ref<Object> title(&title_);
  // The requests overlap on purpose, child before parent and the parent twice; each object must
  // still be destroyed just once.
  title_.Destroy();
  dialog_.Destroy();
  dialog_.Destroy();
  EXPECT_TRUE(dialog_.IsDestroyRequested());
  // Until the frame ends, the objects stay in the tree and the references still lead to them.
  EXPECT_EQ(dialog_.Find("Title"), &title_);
  EXPECT_EQ(dialog.Get(), &dialog_);
  EXPECT_EQ(title.Get(), &title_);

  harness_.Frames(1);
  EXPECT_EQ(dialog.Get(), nullptr);
  EXPECT_EQ(title.Get(), nullptr);
  // The Dialog that remains is the inactive one.
  EXPECT_THAT(ChildNames(canvas_), ElementsAre("Dialog"));
}

TEST_F(ObjectTest, DestroyHooksMayDestroyAndCreateMoreInTheSamePass) {
  const Ref<Object> ok(&ok_);
  // Title is not destroyed directly but goes with its parent. Its hook then asks for BtnOk, which
  // lies outside the subtree being destroyed, so the request is new to the pass.
  title_.AddComponent<OnDestroyAction>([ok = &ok_] {
    ok->Destroy();
    Object::Create("Replacement");
  });
  dialog_.Destroy();
  // One frame has to be enough, so a request made during the pass may not wait for the next frame.
  harness_.Frames(1);
  EXPECT_FALSE(ok);
  EXPECT_THAT(ChildNames(canvas_), ElementsAre("Dialog"));
  EXPECT_THAT(RootNames(harness_.App()), ElementsAre("Canvas", "Replacement"));
}

TEST_F(ObjectTest, KeepAcrossScreensMarksTheTopMostParent) {
  // The mark goes up to Canvas, the root above BtnOk, and BtnOk itself does not report it.
  ok_.KeepAcrossScreens();
  EXPECT_TRUE(canvas_.IsKeptAcrossScreens());
  EXPECT_FALSE(ok_.IsKeptAcrossScreens());
}

}  // namespace
}  // namespace engine
