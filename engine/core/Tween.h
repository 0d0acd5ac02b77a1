#pragma once
#include <cstdint>
#include <functional>
#include <memory>
#include <string>

#include "engine/core/Easing.h"
#include "engine/core/Math.h"

namespace eng {

class GameObject;
class TweenSystem;

// How a tween runs. Designated initialisers must keep this order:
//     Tween::MoveTo(go, target, {.time = 0.5f, .easing = Ease::Linear, .onComplete = [this] { Done(); }});
template <class T>
struct TweenOptions {
    float time = 1;      // seconds
    float speed = 0;     // units (or degrees) per second; above 0 it replaces time
    float delay = 0;     // seconds during which the tween does nothing; start values are read after it
    Ease easing = Ease::OutExpo;
    bool ignoreTimeScale = false;
    bool local = false;  // moves and rotations: in the parent's space
    std::string name{};  // for Tween::Stop(go, name)
    std::function<void()> onStart{};
    std::function<void(T)> onUpdate{}; // every applied step, the last one with the exact end value
    std::function<void()> onComplete{};
};

// A running tween; stopping an ended one does nothing.
class TweenHandle {
public:
    TweenHandle() = default;
    TweenHandle(std::weak_ptr<TweenSystem> sys, uint64_t id) : sys_(std::move(sys)), id_(id) {}
    bool Running() const;
    void Stop() const;
    uint64_t id() const { return id_; }

private:
    std::weak_ptr<TweenSystem> sys_;
    uint64_t id_ = 0;
};

// The tween service. Every tween belongs to an object: it dies with it, pauses while the object is
// inactive, and survives a scene load when the object is persistent. Tweens advance once a frame
// before the Updates, starting with the frame after the one that made them.
class Tween {
public:
    static TweenHandle MoveTo(GameObject* go, Vec3 target, TweenOptions<Vec3> o = {});
    static TweenHandle MoveBy(GameObject* go, Vec3 delta, TweenOptions<Vec3> o = {});
    static TweenHandle ScaleTo(GameObject* go, Vec3 target, TweenOptions<Vec3> o = {});
    // Multiplies the scale the object has when the tween starts.
    static TweenHandle ScaleBy(GameObject* go, Vec3 factor, TweenOptions<Vec3> o = {});
    // Euler degrees; RotateTo takes the short way round on each axis.
    static TweenHandle RotateTo(GameObject* go, Vec3 euler, TweenOptions<Vec3> o = {});
    static TweenHandle RotateBy(GameObject* go, Vec3 degrees, TweenOptions<Vec3> o = {});
    // Punches and shakes add an offset that ends at zero, so they combine with other moves; they
    // ignore the easing. onUpdate receives the offset.
    static TweenHandle PunchPosition(GameObject* go, Vec3 amount, TweenOptions<Vec3> o = {});
    static TweenHandle PunchScale(GameObject* go, Vec3 amount, TweenOptions<Vec3> o = {});
    // Random offsets up to amount on each axis, fading to nothing.
    static TweenHandle ShakePosition(GameObject* go, Vec3 amount, TweenOptions<Vec3> o = {});

    // Value tweens report through onUpdate; owner is the object they live and die with.
    static TweenHandle Value(GameObject* owner, float from, float to, TweenOptions<float> o);
    static TweenHandle Value(GameObject* owner, Vec3 from, Vec3 to, TweenOptions<Vec3> o);
    static TweenHandle Value(GameObject* owner, Color from, Color to, TweenOptions<Color> o);

    static void Stop(GameObject* go);
    static void Stop(GameObject* go, const std::string& name);
    static int Count(GameObject* go);
};

} // namespace eng
