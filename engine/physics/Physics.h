#pragma once
#include <cstdint>
#include <map>
#include <optional>
#include <utility>
#include <vector>

#include "engine/core/Math.h"
#include "engine/core/World.h"

namespace eng {

class Collider;
class Rigidbody;

struct RayHit {
    Collider* collider = nullptr;
    Vec3 point{};
    float distance = 0;
};

// The world's colliders and bodies. Once a frame, before the Updates, it moves the bodies and then
// reports trigger contacts: OnTriggerEnter in the first frame two colliders overlap, OnTriggerStay
// in every later frame they still do, OnTriggerExit in the first frame they no longer do (or one
// was switched off). Every enabled component on both objects hears it. A collider being destroyed
// leaves its contacts without a word, since it reads as gone already.
class Physics : public FrameSystem {
public:
    explicit Physics(World& world);
    ~Physics() override;

    // The world's physics, made and plugged into the frame on first use.
    static Physics& Of(World& world);

    Vec3 gravity{0, -9.81f, 0};

    void Register(Collider* c);
    void Register(Rigidbody* b);

    // The front collider (smallest z) that holds the point; equal depths go to the later-made
    // one, which is drawn over the other.
    Collider* ColliderAt(Vec2 worldPoint) const;
    // The nearest collider that a ray meets, in front of its origin; none when it meets nothing.
    // Only colliders whose layer bit is in layerMask count.
    static constexpr uint32_t AllLayers = 0xffffffffu;
    static constexpr uint32_t LayerBit(int layer) { return 1u << static_cast<uint32_t>(layer & 31); }
    std::optional<RayHit> Raycast(Vec3 origin, Vec3 direction, uint32_t layerMask = AllLayers) const;

    void Simulate(float dt);
    void CheckContacts();
    size_t ContactCount() const { return contacts_.size(); }

    unsigned Hooks() const override { return PhaseHook(FramePhase::BeforeUpdate) | kDestroyedHook; }
    void OnPhase(World& world, FramePhase phase) override;
    void OnObjectDestroyed(Object* obj) override;

private:
    using Key = std::pair<uint64_t, uint64_t>;
    // a was made before b. The serials are kept beside them: a contact's key is read without
    // visiting either collider.
    struct Contact {
        Collider* a;
        Collider* b;
        Key k;
        Contact(Collider* x, Collider* y);
        const Key& key() const { return k; }
    };
    void Deliver(Collider* to, Collider* other, void (*call)(Component*, Collider*), const char* what, bool stay = false);

    World& world_;
    std::vector<Collider*> colliders_;
    std::vector<Rigidbody*> bodies_;
    // Kept between frames so that a frame allocates nothing for them.
    std::vector<Collider*> live_;
    std::vector<Rect> bounds_;
    std::vector<size_t> triggers_; // where the triggers are in live_
    std::vector<Component*> receivers_;
    // This frame's and the last frame's contacts, in key order.
    std::vector<Contact> now_, contacts_;
    std::vector<Contact> ended_, began_, stayed_;
};

} // namespace eng
