#pragma once
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "engine/core/Tween.h"
#include "engine/core/World.h"

namespace eng {

enum class TweenKind {
    MoveTo, MoveBy, ScaleTo, ScaleBy, RotateTo, RotateBy,
    PunchPosition, PunchScale, Shake,
    Float, Vector, Colour,
};

// Four floats: a float, a Vec3 or a Color, whichever the tween animates.
struct TweenValue {
    float x = 0, y = 0, z = 0, w = 0;
};

struct TweenRecord {
    uint64_t id = 0;
    GameObject* owner = nullptr;
    TweenKind kind = TweenKind::Float;
    TweenValue param; // target, delta, factor or amount, by kind
    TweenValue from, to;
    Vec3 offset;      // what a punch or shake has added so far
    float time = 1, speed = 0;
    double delay = 0, elapsed = 0, duration = 0; // double: many small float steps must add up exactly enough
    Ease ease = Ease::OutExpo;
    bool ignoreTimeScale = false, local = false;
    bool started = false, dead = false;
    std::string name;
    std::function<void()> onStart, onComplete;
    std::function<void(const TweenValue&)> onUpdate;
};

// Advances every tween of a world in FramePhase::BeforeUpdate.
class TweenSystem : public FrameSystem, public std::enable_shared_from_this<TweenSystem> {
public:
    explicit TweenSystem(World& world) : world_(world) {}
    static TweenSystem& Of(World& world);

    TweenHandle Add(TweenRecord record);
    void Stop(uint64_t id);
    // name null: every tween of go.
    void StopAll(const GameObject* go, const std::string* name);
    int Count(const GameObject* go) const;
    bool Running(uint64_t id) const;
    size_t Count() const;

    unsigned Hooks() const override { return PhaseHook(FramePhase::BeforeUpdate) | kDestroyedHook; }
    void OnPhase(World& world, FramePhase phase) override;
    void OnObjectDestroyed(Object* obj) override;

private:
    void Advance();
    void Begin(TweenRecord& r);
    TweenValue Apply(TweenRecord& r, float linear, bool done);
    void Compact();

    World& world_;
    std::vector<std::unique_ptr<TweenRecord>> records_;
    uint64_t nextId_ = 1;
    int iterating_ = 0;
};

} // namespace eng
