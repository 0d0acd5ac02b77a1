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
    // Kept in creation order, the order contacts are sifted in.
    auto at = std::lower_bound(colliders_.begin(), colliders_.end(), c,
                               [](const Collider* a, const Collider* b) { return a->Serial() < b->Serial(); });
    if (at == colliders_.end() || *at != c) colliders_.insert(at, c);
}

void Physics::Register(Rigidbody* b) {
    if (std::find(bodies_.begin(), bodies_.end(), b) == bodies_.end()) bodies_.push_back(b);
}

Physics::Contact::Contact(Collider* x, Collider* y) : a(x), b(y), k{x->Serial(), y->Serial()} {}

namespace {
// After the idle time between frames, the colliders, bodies and their objects are out of the
// caches. A pass asks for all of them first, so that their loads overlap instead of coming one
// after another as the pass reaches each.
void Prefetch(const void* p) {
    __builtin_prefetch(p);
    __builtin_prefetch(static_cast<const char*>(p) + 64);
}
template <class T>
void PrefetchObjects(const std::vector<T*>& v) {
    for (const T* c : v) Prefetch(c);
    for (const T* c : v) Prefetch(c->gameObject()->transform());
}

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
    // A step only moves its own object: nothing it calls adds or removes a body. Bodies made
    // together (the fragments of one piece) share a parent, whose matrices are worked out once; a
    // step that moves that parent or one above it makes them be worked out again.
    Rigidbody::ParentFrame frame;
    PrefetchObjects(bodies_);
    for (Rigidbody* b : bodies_) {
        if (b->isKinematic || !b->isActiveAndEnabled() || b->IsDestroyPending()) continue;
        b->Step(dt, gravity, &frame);
        const Transform* moved = b->gameObject()->transform();
        for (const Transform* t = frame.parent; t; t = t->parent())
            if (t == moved) {
                frame.parent = nullptr;
                break;
            }
    }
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
    // In creation order, as the colliders are kept.
    std::vector<Collider*>& live = live_;
    std::vector<size_t>& triggers = triggers_;
    live.clear();
    triggers.clear();
    PrefetchObjects(colliders_);
    for (Collider* c : colliders_) {
        if (!c->Counts()) continue;
        if (c->isTrigger) triggers.push_back(live.size());
        live.push_back(c);
    }
    // Only pairs with a trigger in them count: without one, nobody's box is needed.
    std::vector<Rect>& bounds = bounds_;
    bounds.clear();
    // Colliders made together hang from one parent: its matrix and scale are worked out once for
    // them all (nothing moves while the boxes are taken).
    if (!triggers.empty()) {
        const Transform* parent = nullptr;
        Mat4 toWorld;
        Vec3 parentScale;
        for (Collider* c : live) {
            const Transform* t = c->gameObject()->transform();
            const Transform* p = t->parent();
            if (!p) {
                bounds.push_back(c->BoundsAt(t->localPosition(), t->localScale()));
                continue;
            }
            if (p != parent) {
                parent = p;
                toWorld = p->localToWorld();
                parentScale = p->lossyScale();
            }
            bounds.push_back(c->BoundsAt(toWorld.MultiplyPoint(t->localPosition()), parentScale.Scaled(t->localScale())));
        }
    }

    // Each pair once, named by the earlier-made collider first; a pair of two triggers from the
    // earlier one's side.
    std::vector<Contact>& now = now_;
    now.clear();
    for (size_t t = 0; t < triggers.size(); ++t) {
        const size_t i = triggers[t];
        const Rect& bi = bounds[i];
        for (size_t j = 0; j < live.size(); ++j) {
            if (j == i || (j < i && live[j]->isTrigger)) continue;
            const Rect& bj = bounds[j];
            if (bi.x > bj.x + bj.w || bj.x > bi.x + bi.w || bi.y > bj.y + bj.h || bj.y > bi.y + bi.h) continue;
            Collider* a = live[std::min(i, j)];
            Collider* b = live[std::max(i, j)];
            if (a->gameObject() == b->gameObject()) continue;
            if (a->Overlaps(*b)) now.push_back(Contact{a, b});
        }
    }
    std::sort(now.begin(), now.end(), [](const Contact& x, const Contact& y) { return x.key() < y.key(); });

    // Both lists in key order: what ended, what began and what stayed, each in that order.
    std::vector<Contact>& ended = ended_;
    std::vector<Contact>& began = began_;
    std::vector<Contact>& stayed = stayed_;
    ended.clear();
    began.clear();
    stayed.clear();
    for (size_t o = 0, n = 0; o < contacts_.size() || n < now.size();) {
        if (n == now.size() || (o < contacts_.size() && contacts_[o].key() < now[n].key())) {
            ended.push_back(contacts_[o++]);
        } else if (o == contacts_.size() || now[n].key() < contacts_[o].key()) {
            began.push_back(now[n++]);
        } else {
            stayed.push_back(now[n++]);
            ++o;
        }
    }
    contacts_.swap(now);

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
        std::erase_if(contacts_, [c](const Contact& k) { return k.a == c || k.b == c; });
    } else if (auto* b = dynamic_cast<Rigidbody*>(obj)) {
        bodies_.erase(std::remove(bodies_.begin(), bodies_.end(), b), bodies_.end());
    }
}

} // namespace eng
