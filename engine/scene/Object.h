// SPDX-License-Identifier: MIT
// Screen object: a name, a parent, ordered children, components and an active flag. The tree owns its objects
// (the app owns the roots); everything else names them by Ref. Lifecycle order: Component.h.
#pragma once

#include <cstddef>
#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <type_traits>
#include <utility>
#include <vector>

#include "engine/scene/Component.h"
#include "engine/scene/Ref.h"

namespace engine {

// Whether a search looks into objects that are not active in hierarchy.
enum class Inactive { Skip, Include };

class Object final : public RefTarget {
 public:
  // Creates an active object under `parent` (last child), or a root of the current app.
  static Object& Create(std::string name, Object* parent = nullptr);
  ~Object();

  const std::string& Name() const { return name_; }
  void SetName(std::string name) { name_ = std::move(name); }

  Object* Parent() const { return parent_; }
  std::size_t ChildCount() const { return children_.size(); }
  Object& Child(std::size_t index) const;
  // Moves the object under `parent` as its last child, or to the roots for nullptr. Hooks run as the move
  // changes the active state. Moving an object under itself or its descendant is a broken invariant.
  void SetParent(Object* parent);
  // This object is `ancestor` or lies below it.
  bool IsChildOf(const Object& ancestor) const;
  // Position among its siblings (the roots, for a root).
  std::size_t SiblingIndex() const;
  // Clamped to the last position.
  void SetSiblingIndex(std::size_t index);
  void SetAsFirstSibling() { SetSiblingIndex(0); }
  void SetAsLastSibling();

  // SetActive(false) takes the whole subtree out of the active hierarchy; children keep their own flags.
  void SetActive(bool active);
  bool ActiveSelf() const { return activeSelf_; }
  bool ActiveInHierarchy() const;

  // The descendant at a relative path of names ("Panel/BtnBack"), inactive ones included; at each level the
  // first child of that name. nullptr when missing or for an empty segment.
  Object* Find(std::string_view path) const;

  // Removes the object and its subtree at this frame's apply point; until then it works as before.
  void Destroy();
  bool IsDestroyRequested() const { return destroyRequested_; }

  // Keeps the object's top-most parent (the root at the time of the call) through screen loads.
  void KeepAcrossScreens();
  bool IsKeptAcrossScreens() const { return keptAcrossScreens_; }

  // Constructs T with `args` and attaches it; Awake and OnEnable run inside when the object is active.
  template <class T, class... Args>
  T& AddComponent(Args&&... args) {
    static_assert(std::is_base_of_v<Component, T>);
    auto component = std::make_unique<T>(std::forward<Args>(args)...);
    T& added = *component;
    Attach(std::move(component));
    return added;
  }
  // The first component of type T on this object, or nullptr.
  template <class T>
  T* GetComponent() const {
    for (const std::unique_ptr<Component>& component : components_) {
      if (T* found = dynamic_cast<T*>(component.get())) {
        return found;
      }
    }
    return nullptr;
  }
  template <class T>
  std::vector<T*> GetComponents() const {
    std::vector<T*> found;
    for (const std::unique_ptr<Component>& component : components_) {
      if (T* match = dynamic_cast<T*>(component.get())) {
        found.push_back(match);
      }
    }
    return found;
  }
  // Changes whenever a component is added or removed, so a lookup over the components can be cached. No
  // two objects ever share a value, so a cache may also key on another object's version.
  std::uint64_t ComponentsVersion() const { return componentsVersion_; }
  // Calls visit(Component&) for each component in the order added, without a snapshot: the visitor must
  // not add or remove components of this object (hot walks use this; the rest use GetComponents).
  template <class Visit>
  void ForEachComponent(Visit visit) const {
    for (const std::unique_ptr<Component>& component : components_) {
      visit(*component);
    }
  }
  // The first T on this object or a descendant, in preorder.
  template <class T>
  T* GetComponentInChildren(Inactive inactive = Inactive::Skip) const {
    if (inactive == Inactive::Skip && !ActiveInHierarchy()) {
      return nullptr;
    }
    if (T* found = GetComponent<T>()) {
      return found;
    }
    for (const std::unique_ptr<Object>& child : children_) {
      if (T* found = child->GetComponentInChildren<T>(inactive)) {
        return found;
      }
    }
    return nullptr;
  }

 private:
  friend class App;
  friend class Component;
  using Children = std::vector<std::unique_ptr<Object>>;

  explicit Object(std::string name) : name_(std::move(name)) {}

  static Object* FindPath(const Children& level, std::string_view path);
  // The list this object sits in: the parent's children or the app's roots.
  Children& Siblings() const;
  std::unique_ptr<Object> Detach();
  void Attach(std::unique_ptr<Component> component);
  // Preorder, as Refs so that a walk survives changes made by the hooks it calls.
  void CollectComponents(std::vector<Ref<Component>>& out) const;
  void SyncSubtree() const;
  // Applies a requested destroy: OnDisable, then OnDestroy, over the subtree. The caller frees it.
  void RunDestroyHooks();
  static std::uint64_t NextComponentsVersion();

  std::string name_;
  Object* parent_ = nullptr;
  Children children_;
  std::vector<std::unique_ptr<Component>> components_;
  std::uint64_t componentsVersion_ = NextComponentsVersion();
  bool activeSelf_ = true;
  bool destroyRequested_ = false;
  bool dying_ = false;
  bool keptAcrossScreens_ = false;
};

}  // namespace engine
