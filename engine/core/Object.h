#pragma once

#include <memory>
#include <string>
#include <string_view>
#include <type_traits>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/core/Transform.h"
#include "engine/core/TypeId.h"

namespace engine {

/// A thing in a scene: a name, a tag, an active flag, a transform and the components it owns.
/// Objects are owned by the engine; hold a `Ref<Object>` to keep track of one across frames.
class Object : public Referable {
public:
    /// Makes an object in the current engine, under `parent` if given. Outside a scene or
    /// prefab build it is live at once.
    static Object* Create(std::string name, Object* parent = nullptr);

    ~Object() override;

    std::string name;
    std::string tag = "Untagged";

    Transform& transform() { return transform_; }
    const Transform& transform() const { return transform_; }
    Object* parent() const;

    bool activeSelf() const { return activeSelf_; }
    /// Active itself and all its parents, and neither a template nor destroyed.
    bool activeInHierarchy() const;
    void SetActive(bool active);
    bool CompareTag(std::string_view t) const { return tag == t; }
    /// True for the objects of a prefab's dormant template.
    bool IsDormant() const { return dormant_; }

    /// Adds a component. `init`, if given, sets its fields before any hook of it runs.
    template <class T>
    T* AddComponent() {
        return AddComponent<T>([](T&) {});
    }
    template <class T, class Init>
    T* AddComponent(Init&& init) {
        static_assert(std::is_base_of_v<Component, T>);
        auto owned = std::make_unique<T>();
        T* component = owned.get();
        component->typeId_ = TypeIdOf<T>();
        // Still Component's own hook, as seen from T, means no class on the way overrides it.
        using Hook = void (Component::*)();
        component->hearsContactStay_ =
            !std::is_same_v<decltype(&T::OnContactStay), void (Component::*)(Collider&)>;
        component->hooks_ =
            (std::is_same_v<decltype(&T::OnFrame), Hook> ? 0 : Component::kHasFrame) |
            (std::is_same_v<decltype(&T::OnPhysicsStep), Hook> ? 0 : Component::kHasPhysicsStep) |
            (std::is_same_v<decltype(&T::OnAfterFrame), Hook> ? 0 : Component::kHasAfterFrame) |
            (std::is_same_v<decltype(&T::OnFirstFrame), Hook> ? 0 : Component::kHasFirstFrame);
        init(*component);
        Attach(std::move(owned));
        return component;
    }

    /// The first live component of type T (or derived from it), or nullptr.
    template <class T>
    T* GetComponent() const {
        for (const auto& c : components_) {
            if (c->IsAlive()) {
                if (T* typed = TypedCast<T>(c.get(), c->typeId_)) return typed;
            }
        }
        return nullptr;
    }
    template <class T>
    std::vector<T*> GetComponents() const {
        std::vector<T*> found;
        for (const auto& c : components_) {
            if (c->IsAlive()) {
                if (T* typed = TypedCast<T>(c.get(), c->typeId_)) found.push_back(typed);
            }
        }
        return found;
    }
    /// Searches this object, then its descendants depth-first.
    template <class T>
    T* GetComponentInChildren(bool includeInactive = false) const {
        if (!includeInactive && !activeInHierarchy()) return nullptr;
        if (T* own = GetComponent<T>()) return own;
        for (Transform* child : transform_.children()) {
            if (T* found = child->object().GetComponentInChildren<T>(includeInactive)) return found;
        }
        return nullptr;
    }
    template <class T>
    std::vector<T*> GetComponentsInChildren(bool includeInactive = false) const {
        std::vector<T*> found;
        CollectInChildren(found, includeInactive);
        return found;
    }
    /// Searches this object, then its parents up to the root.
    template <class T>
    T* GetComponentInParent() const {
        for (const Object* o = this; o; o = o->parent()) {
            if (T* found = o->GetComponent<T>()) return found;
        }
        return nullptr;
    }
    const std::vector<std::unique_ptr<Component>>& components() const { return components_; }

    /// A descendant by a relative path of names, "Panel/Button".
    Object* Find(std::string_view path) const;
    /// The first descendant called `name` at any depth, depth-first in child order (a child,
    /// then its subtree, then the next child), skipping what is due for destruction; nullptr
    /// when there is none.
    Object* FindDescendant(std::string_view name) const;

private:
    friend class Engine;
    friend class PhysicsWorld;
    friend class Transform;
    friend void KeepAcrossLoads(Object*);
    Object(std::string objectName);

    void Attach(std::unique_ptr<Component> component);
    void OnParentChanged();
    template <class T>
    void CollectInChildren(std::vector<T*>& found, bool includeInactive) const {
        if (!includeInactive && !activeInHierarchy()) return;
        for (T* c : GetComponents<T>()) found.push_back(c);
        for (Transform* child : transform_.children()) {
            child->object().CollectInChildren(found, includeInactive);
        }
    }

    Transform transform_;
    std::vector<std::unique_ptr<Component>> components_;
    bool activeSelf_ = true;
    bool dormant_ = false;
    bool doomed_ = false;
    bool survivor_ = false;
    bool released_ = false;          // its hooks have run; freed with the flush
    bool inBuild_ = false;           // listed for the hooks at the end of the current build
    bool hearsContactStay_ = false;  // some component of it has ever overridden OnContactStay
};

/// Switches the object `object` refers to on or off, if it is still there.
inline void SetActive(const Ref<Object>& object, bool active) {
    if (object) object->SetActive(active);
}

}  // namespace engine
