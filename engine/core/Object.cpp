/*
 * Covers creation, activation and name search for objects, leaving the bookkeeping of the world to
 * the current engine. Create gives the engine ownership before it sets a parent, and changes of
 * flag or parent are reported through OnActivationChanged. Parent and child links live in the
 * transforms, so each walk steps through them and back to their objects.
 */
#include "engine/core/Object.h"

#include "engine/core/Engine.h"

namespace engine {

Object::Object(std::string objectName) : name(std::move(objectName)), transform_(*this) {}

Object::~Object() {
    // Components go first: their destructors may still look at the object.
    components_.clear();
}

Object* Object::Create(std::string name, Object* parent) {
    Engine& engine = Engine::Current();
    Object* object = engine.Adopt(std::unique_ptr<Object>(new Object(std::move(name))));
    if (parent) object->transform_.SetParent(&parent->transform_, false);
    return object;
}

Object* Object::parent() const {
    Transform* p = transform_.parent();
    return p ? &p->object() : nullptr;
}

bool Object::activeInHierarchy() const {
    if (dormant_ || doomed_) return false;
    // With A over B over C and A switched off, C yields false although its own flag is true.
    for (const Object* o = this; o; o = o->parent()) {
        if (!o->activeSelf_) return false;
    }
    return true;
}

void Object::SetActive(bool active) {
    if (activeSelf_ == active) return;
    activeSelf_ = active;
    Engine::Current().OnActivationChanged(*this);
}

void Object::Attach(std::unique_ptr<Component> component) {
    Engine::Current().AttachComponent(*this, std::move(component));
}

void Object::OnParentChanged() {
    Engine& engine = Engine::Current();
    // Set even for dormant objects, which skip only the activation update.
    engine.rootsStale_ = true;
    if (!dormant_) engine.OnActivationChanged(*this);
}

Object* Object::Find(std::string_view path) const {
    Transform* found = transform_.Find(path);
    return found ? &found->object() : nullptr;
}

Object* Object::FindDescendant(std::string_view name) const {
    for (Transform* child : transform_.children()) {
        Object& o = child->object();
        // As with paths: what is due for destruction is no longer there, nor is anything below.
        if (!o.IsAlive()) continue;
        // Tested before going deeper, so a matching child wins over its own descendants, yet a
        // match below an earlier sibling wins over it.
        if (o.name == name) return &o;
        if (Object* found = o.FindDescendant(name)) return found;
    }
    return nullptr;
}

}  // namespace engine
