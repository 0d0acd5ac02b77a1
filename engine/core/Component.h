#pragma once
#include "engine/core/Object.h"
#include "engine/core/Routine.h"

namespace eng {

class GameObject;
class Transform;
class World;
class Collider;

// A behaviour on a GameObject. Lifecycle: Awake on creation, OnEnable, Start before the first
// Update, Update and LateUpdate each frame, OnDisable, OnDestroy.
class Component : public Object {
public:
    Component() = default;
    ~Component() override = default;

    GameObject* gameObject() const { return gameObject_; }
    Transform* transform() const;
    World& world() const;

    bool enabled() const { return enabled_; }
    void SetEnabled(bool on);
    // Enabled, on an object that is active in the hierarchy, and not being destroyed. Kept as each
    // of those changes, so that the frame loop asks it without visiting the object.
    bool isActiveAndEnabled() const { return live_; }

    // Lower runs first; ties go in creation order.
    virtual int ExecutionOrder() const { return 0; }

    virtual void Awake() {}
    virtual void OnEnable() {}
    virtual void Start() {}
    // The base versions have no per-frame work: once called, the world stops calling them.
    virtual void Update() { noUpdate_ = true; }
    virtual void LateUpdate() { noLateUpdate_ = true; }
    virtual void OnDisable() {}
    virtual void OnDestroy() {}
    virtual void OnTriggerEnter(Collider* other) {}
    // The base version hears nothing: once called, contacts stop being told to this component.
    virtual void OnTriggerStay(Collider* other) { noTriggerStay_ = true; }
    bool hearsTriggerStay() const { return !noTriggerStay_; }
    virtual void OnTriggerExit(Collider* other) {}

    // Step routines owned by this component: they stop when it or its object is destroyed, or when
    // the object is deactivated. The first step runs inside StartRoutine.
    RoutineHandle StartRoutine(Routine routine);
    void StopRoutine(const RoutineHandle& handle);
    void StopAllRoutines();

    bool HasAwoken() const { return awoken_; }
    bool HasStarted() const { return started_; }

private:
    friend class GameObject;
    friend class World;
    // Recomputes the active-and-enabled state; the world hears when it turns on.
    void RefreshLive();

    GameObject* gameObject_ = nullptr;
    int order_ = 0;        // ExecutionOrder as the frame lists last read it
    uint8_t inLists_ = 0;  // which of the world's frame lists hold it
    bool live_ = false;
    bool enabled_ = true;
    bool awoken_ = false;
    bool started_ = false;
    bool enableCalled_ = false;
    bool noUpdate_ = false;
    bool noLateUpdate_ = false;
    bool noTriggerStay_ = false;
};

} // namespace eng
