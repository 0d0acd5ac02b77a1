/*
 * Keeps the cached active state of objects and components in step with the hierarchy, and tells
 * the world when it changes. SetActive first refreshes the flags of the whole subtree and then
 * hands the object to the world, so that code run from there sees finished state.
 */
#include "engine/core/GameObject.h"

#include "engine/core/World.h"

namespace eng {

GameObject::GameObject(World& world, std::string name) : world_(&world), name_(std::move(name)), transform_(this) {}

GameObject::~GameObject() = default;

void GameObject::RefreshActiveInHierarchy() {
    const Transform* p = transform_.parent();
    bool now = activeSelf_ && (!p || p->gameObject()->activeInHierarchy_);
    if (now == activeInHierarchy_) return; // everything under it is as it was
    // Stored before the loops, because components and children read this flag to work out their
    // own.
    activeInHierarchy_ = now;
    for (auto& c : components_) c->RefreshLive();
    for (Transform* ch : transform_.children()) ch->gameObject()->RefreshActiveInHierarchy();
}

// The topmost ancestor decides; a child's own persistent_ flag has no effect while it has a
// parent.
bool GameObject::IsPersistent() const {
    const Transform* t = &transform_;
    while (t->parent()) t = t->parent();
    return t->gameObject()->persistent_;
}

void GameObject::SetActive(bool on) {
    if (activeSelf_ == on) return;
    // Taken before the switch for comparison: under an inactive parent nothing changes in effect,
    // so the world is not called.
    bool wasActive = activeInHierarchy();
    activeSelf_ = on;
    RefreshActiveInHierarchy();
    PropagateActivation(wasActive);
}

void GameObject::PropagateActivation(bool wasActive) {
    bool nowActive = activeInHierarchy();
    if (wasActive == nowActive) return;
    if (nowActive)
        world_->Activate(this);
    else
        world_->Deactivate(this);
}

void GameObject::AttachComponent(std::unique_ptr<Component> c) {
    // The owner must be set first, as the component reaches its world through it.
    c->gameObject_ = this;
    Component* raw = c.get();
    components_.push_back(std::move(c));
    world_->OnComponentAttached(raw);
}

Transform* Component::transform() const { return gameObject_->transform(); }
World& Component::world() const { return gameObject_->world(); }

void Component::RefreshLive() {
    bool now = enabled_ && gameObject_ && gameObject_->activeInHierarchy() && !IsDestroyPending();
    if (now == live_) return;
    live_ = now;
    if (now) gameObject_->world().OnBecameLive(this);
}

void Component::SetEnabled(bool on) {
    if (enabled_ == on) return;
    enabled_ = on;
    RefreshLive();
    if (!awoken_ || !gameObject_->activeInHierarchy()) return;
    World& w = world();
    if (on && !enableCalled_) {
        // Set before the callback, so that an OnEnable that disables its own component still gets
        // the matching OnDisable.
        enableCalled_ = true;
        w.Guarded(this, "OnEnable", [&] { OnEnable(); });
    } else if (!on && enableCalled_) {
        enableCalled_ = false;
        w.Guarded(this, "OnDisable", [&] { OnDisable(); });
    }
}

} // namespace eng
