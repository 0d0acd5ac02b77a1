#include "engine/physics/Physics.h"

#include <algorithm>
#include <cmath>

#include "engine/physics/Collider.h"
#include "engine/physics/Rigidbody.h"

namespace eng {

Physics::Physics(World& world) : world_(world) {}

Physics::~Physics() { world_.RemoveSystem(this); }

Physics& Physics::Of(World& world) {
    if (auto* p = world.Service<Physics>()) return *p;
    Physics* p = world.SetService(std::make_shared<Physics>(world));
    world.AddSystem(p);
    return *p;
}

void Physics::Register(Collider* c) {
    if (std::find(colliders_.begin(), colliders_.end(), c) == colliders_.end()) colliders_.push_back(c);
}

void Physics::Register(Rigidbody* b) {
    if (std::find(bodies_.begin(), bodies_.end(), b) == bodies_.end()) bodies_.push_back(b);
}

namespace {
// Nearer wins; at equal distance the later-made one, as it is drawn on top.
bool Better(float d, const Collider* c, float bestD, const Collider* best) {
    if (!best) return true;
    if (d != bestD) return d < bestD;
    return c->Serial() > best->Serial();
}
} // namespace

Collider* Physics::ColliderAt(Vec2 p) const {
    Collider* best = nullptr;
    float bestZ = 0;
    for (Collider* c : colliders_) {
        if (!c->Counts() || !c->ContainsPoint(p)) continue;
        float z = c->WorldCenter().z;
        if (Better(z, c, bestZ, best)) best = c, bestZ = z;
    }
    return best;
}

std::optional<RayHit> Physics::Raycast(Vec3 origin, Vec3 dir, uint32_t layerMask) const {
    float len = dir.Length();
    if (len <= 0 || dir.z == 0) return std::nullopt; // shapes lie in xy planes
    std::optional<RayHit> hit;
    for (Collider* c : colliders_) {
        if (!c->Counts() || (layerMask & LayerBit(c->layer)) == 0) continue;
        float t = (c->WorldCenter().z - origin.z) / dir.z;
        if (t < 0) continue;
        Vec3 p = origin + dir * t;
        if (!c->ContainsPoint(p.xy())) continue;
        float d = t * len;
        if (Better(d, c, hit ? hit->distance : 0, hit ? hit->collider : nullptr)) hit = RayHit{c, p, d};
    }
    return hit;
}

void Physics::Simulate(float dt) {
    // A step only moves its own object: nothing it calls adds or removes a body.
    for (Rigidbody* b : bodies_)
        if (!b->isKinematic && b->isActiveAndEnabled() && !b->IsDestroyPending()) b->Step(dt, gravity);
}

void Physics::Deliver(Collider* to, Collider* other, void (*call)(Component*, Collider*), const char* what, bool stay) {
    // A callback may add or remove components of the object: the list is taken first.
    std::vector<Component*>& receivers = receivers_;
    receivers.clear();
    for (auto& c : to->gameObject()->components())
        if (!stay || c->hearsTriggerStay()) receivers.push_back(c.get());
    for (size_t i = 0; i < receivers.size(); ++i) {
        Component* c = receivers[i];
        if (c->IsDestroyPending() || !c->isActiveAndEnabled()) continue;
        world_.Guarded(c, what, [&] { call(c, other); });
    }
}

void Physics::CheckContacts() {
    std::vector<Collider*>& live = live_;
    live.clear();
    for (Collider* c : colliders_)
        if (c->Counts()) live.push_back(c);
    std::sort(live.begin(), live.end(), [](Collider* a, Collider* b) { return a->Serial() < b->Serial(); });
    // Boxes and trigger flags side by side, so that the pairs are sifted without visiting the
    // colliders themselves.
    std::vector<Rect>& bounds = bounds_;
    std::vector<char>& trigger = triggers_;
    bounds.clear();
    trigger.clear();
    for (Collider* c : live) {
        bounds.push_back(c->Bounds());
        trigger.push_back(c->isTrigger ? 1 : 0);
    }

    std::map<Key, Contact> now;
    for (size_t i = 0; i < live.size(); ++i) {
        const Rect& bi = bounds[i];
        for (size_t j = i + 1; j < live.size(); ++j) {
            if (!trigger[i] && !trigger[j]) continue;
            const Rect& bj = bounds[j];
            if (bi.x > bj.x + bj.w || bj.x > bi.x + bi.w || bi.y > bj.y + bj.h || bj.y > bi.y + bi.h) continue;
            Collider* a = live[i];
            Collider* b = live[j];
            if (a->gameObject() == b->gameObject()) continue;
            if (a->Overlaps(*b)) now.emplace(Key{a->Serial(), b->Serial()}, Contact{a, b});
        }
    }

    std::vector<Contact> ended, began, stayed;
    for (auto& [k, c] : contacts_)
        if (!now.count(k)) ended.push_back(c);
    for (auto& [k, c] : now) (contacts_.count(k) ? stayed : began).push_back(c);
    contacts_ = std::move(now);

    auto enter = [](Component* c, Collider* o) { c->OnTriggerEnter(o); };
    auto stay = [](Component* c, Collider* o) { c->OnTriggerStay(o); };
    auto exit = [](Component* c, Collider* o) { c->OnTriggerExit(o); };
    for (auto& c : ended) {
        // One that is being destroyed hears nothing and is not named to the other.
        if (c.a->IsDestroyPending() || c.b->IsDestroyPending()) continue;
        Deliver(c.a, c.b, exit, "OnTriggerExit");
        Deliver(c.b, c.a, exit, "OnTriggerExit");
    }
    for (auto& c : began) {
        Deliver(c.a, c.b, enter, "OnTriggerEnter");
        Deliver(c.b, c.a, enter, "OnTriggerEnter");
    }
    for (auto& c : stayed) {
        Deliver(c.a, c.b, stay, "OnTriggerStay", true);
        Deliver(c.b, c.a, stay, "OnTriggerStay", true);
    }
}

void Physics::OnPhase(World& world, FramePhase phase) {
    if (phase != FramePhase::BeforeUpdate) return;
    Simulate(world.time.deltaTime);
    CheckContacts();
}

void Physics::OnObjectDestroyed(Object* obj) {
    if (auto* c = dynamic_cast<Collider*>(obj)) {
        colliders_.erase(std::remove(colliders_.begin(), colliders_.end(), c), colliders_.end());
        for (auto it = contacts_.begin(); it != contacts_.end();)
            it = (it->second.a == c || it->second.b == c) ? contacts_.erase(it) : std::next(it);
    } else if (auto* b = dynamic_cast<Rigidbody*>(obj)) {
        bodies_.erase(std::remove(bodies_.begin(), bodies_.end(), b), bodies_.end());
    }
}

} // namespace eng
