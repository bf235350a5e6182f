// SPDX-License-Identifier: MIT
#include "engine/scene/Object.h"

#include <algorithm>

#include "engine/base/Verify.h"
#include "engine/scene/App.h"

namespace engine {

// Keeps the object tree. An object is owned by the unique_ptr in one list, its parent's children
// or the app's roots, and parent_ alone decides which list Siblings() returns. A change of parent
// or active flag is stored first; SyncSubtree then gathers the components below as Refs and lets
// each bring its own hooks into line. Destroy only queues a Ref with the app, and RunDestroyHooks
// does the hook part later.
Object& Object::Create(std::string name, Object* parent) {
  std::unique_ptr<Object> object(new Object(std::move(name)));
  Object& created = *object;
  created.parent_ = parent;
  created.Siblings().push_back(std::move(object));
  return created;
}

Object::~Object() = default;

Object& Object::Child(std::size_t index) const {
  ENGINE_VERIFY(index < children_.size());
  return *children_[index];
}

void Object::SetParent(Object* parent) {
  if (parent == parent_) {
    return;
  }
  // An object placed below itself would form a cycle that owns itself and hangs from no root.
  for (const Object* ancestor = parent; ancestor != nullptr; ancestor = ancestor->parent_) {
    ENGINE_VERIFY(ancestor != this);
  }
  // Detach finds the old list through parent_, so it must run before parent_ changes; Siblings()
  // below then gives the new list.
  std::unique_ptr<Object> self = Detach();
  parent_ = parent;
  Siblings().push_back(std::move(self));
  SyncSubtree();
}

bool Object::IsChildOf(const Object& ancestor) const {
  for (const Object* at = this; at != nullptr; at = at->parent_) {
    if (at == &ancestor) {
      return true;
    }
  }
  return false;
}

std::size_t Object::SiblingIndex() const {
  const Children& siblings = Siblings();
  const auto self = std::find_if(siblings.begin(), siblings.end(),
                                 [this](const std::unique_ptr<Object>& o) { return o.get() == this; });
  return static_cast<std::size_t>(self - siblings.begin());
}

void Object::SetSiblingIndex(std::size_t index) {
  std::unique_ptr<Object> self = Detach();
  Children& siblings = Siblings();
  // The clamp uses the size after the detach: with A, B, C, moving A to 3 leaves two entries, so
  // it goes in at 2, giving B, C, A.
  siblings.insert(siblings.begin() + static_cast<std::ptrdiff_t>(std::min(index, siblings.size())),
                  std::move(self));
}

void Object::SetAsLastSibling() {
  SetSiblingIndex(Siblings().size());
}

void Object::SetActive(bool active) {
  if (activeSelf_ != active) {
    activeSelf_ = active;
    SyncSubtree();
  }
}

bool Object::ActiveInHierarchy() const {
  for (const Object* object = this; object != nullptr; object = object->parent_) {
    if (!object->activeSelf_ || object->dying_) {
      return false;
    }
  }
  return true;
}

Object* Object::Find(std::string_view path) const {
  return FindPath(children_, path);
}

// Follows only the first match at each level and never backtracks. "Panel/BtnBack" takes "Panel",
// then searches its children for "BtnBack"; a trailing slash leaves an empty name and gives
// nullptr.
Object* Object::FindPath(const Children& level, std::string_view path) {
  Object* found = nullptr;
  const Children* searched = &level;
  while (true) {
    const std::size_t slash = path.find('/');
    const std::string_view name = path.substr(0, slash);
    const auto match = std::find_if(searched->begin(), searched->end(),
                                    [name](const std::unique_ptr<Object>& o) { return o->name_ == name; });
    if (name.empty() || match == searched->end()) {
      return nullptr;
    }
    found = match->get();
    if (slash == std::string_view::npos) {
      return found;
    }
    path.remove_prefix(slash + 1);
    searched = &found->children_;
  }
}

void Object::Destroy() {
  if (!destroyRequested_) {
    destroyRequested_ = true;
    App::Current().destroyQueue_.push_back({Ref<Object>(this), {}});
  }
}

void Object::KeepAcrossScreens() {
  Object* root = this;
  while (root->parent_ != nullptr) {
    root = root->parent_;
  }
  root->keptAcrossScreens_ = true;
}

Object::Children& Object::Siblings() const {
  return parent_ != nullptr ? parent_->children_ : App::Current().roots_;
}

std::unique_ptr<Object> Object::Detach() {
  Children& siblings = Siblings();
  const auto self = siblings.begin() + static_cast<std::ptrdiff_t>(SiblingIndex());
  // Moved out before the erase, which would otherwise delete the object. parent_ is left as it
  // was, and the caller must put the result back into a list.
  std::unique_ptr<Object> detached = std::move(*self);
  siblings.erase(self);
  return detached;
}

void Object::Attach(std::unique_ptr<Component> component) {
  Component& attached = *component;
  attached.owner_ = this;
  components_.push_back(std::move(component));
  componentsVersion_ = NextComponentsVersion();
  // Last, because Awake may run in here and needs the owner, the list entry and the new version in
  // place.
  attached.Sync();
}

std::uint64_t Object::NextComponentsVersion() {
  // One counter serves all objects, which keeps versions distinct between them; the first value is
  // 1.
  static std::uint64_t last = 0;
  return ++last;
}

void Object::CollectComponents(std::vector<Ref<Component>>& out) const {
  for (const std::unique_ptr<Component>& component : components_) {
    out.emplace_back(component.get());
  }
  for (const std::unique_ptr<Object>& child : children_) {
    child->CollectComponents(out);
  }
}

void Object::SyncSubtree() const {
  std::vector<Ref<Component>> components;
  CollectComponents(components);
  for (const Ref<Component>& ref : components) {
    if (Component* component = ref.Get()) {
      component->Sync();
    }
  }
}

void Object::RunDestroyHooks() {
  // Dying makes the subtree inactive, so the sync is a deactivation: OnDisable, routines stopped.
  dying_ = true;
  SyncSubtree();
  std::vector<Ref<Component>> components;
  // Collected afresh, since OnDisable hooks may have changed the subtree.
  CollectComponents(components);
  for (const Ref<Component>& ref : components) {
    Component* component = ref.Get();
    if (component != nullptr && component->awoken_) {
      component->OnDestroy();
    }
  }
}

}  // namespace engine
