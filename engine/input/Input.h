#pragma once
#include <bitset>
#include <map>
#include <memory>
#include <vector>

#include "engine/core/Event.h"
#include "engine/core/Math.h"
#include "engine/core/World.h"
#include "engine/input/Key.h"

namespace eng {

// One finger's gesture event. Positions are screen pixels with (0, 0) at the bottom-left corner and y
// growing upward, as the camera's screen points and viewport are.
struct FingerEvent {
    int finger = 0;        // 0 for the mouse and for the first finger down
    Vec2 position;         // where the finger is now
    Vec2 startPosition;    // where it went down
    Vec2 delta;            // movement since the finger's previous event
    float duration = 0;    // real seconds since it went down
};

// The input service: raw events from the backend (or a test) are queued and take effect at the start
// of the next frame, before any Start or Update. Gesture events are raised there, in arrival order;
// key presses and the wheel are a state that every object reads alike for the whole frame. An object
// made during a frame sees input from the next frame on.
class Input : public FrameSystem {
public:
    // The world's input, made and registered on first use.
    static Input& Of(World& world);

    // ---- gestures
    Event<const FingerEvent&> onFingerDown, onFingerMove, onFingerUp;
    Event<const FingerEvent&> onTap;
    Event<const FingerEvent&> onDragBegin, onDragMove, onDragEnd;

    // A finger that moves this far from where it went down starts a drag; a finger lifted before
    // that, within tapMaxSeconds, is a tap.
    float dragThresholdPixels = 8;
    float tapMaxSeconds = 0.5f;

    // ---- per-frame state
    bool GetKeyDown(Key k) const { return down_.test(Index(k)); }
    bool GetKey(Key k) const { return held_.test(Index(k)); }
    bool GetKeyUp(Key k) const { return up_.test(Index(k)); }
    bool BackPressed() const { return GetKeyDown(Key::Back); }
    bool MenuPressed() const { return GetKeyDown(Key::Menu); }
    // Wheel steps this frame; above 0 is away from the player (scroll up).
    float WheelDelta() const { return wheel_; }
    Vec2 PointerPosition() const { return pointer_; }
    bool IsFingerDown(int finger) const { return fingers_.count(finger) != 0; }
    int FingerCount() const { return static_cast<int>(fingers_.size()); }
    Vec2 FingerPosition(int finger) const;

    // ---- raw events (the backend and tests)
    void InjectFingerDown(int finger, Vec2 pos);
    void InjectFingerMove(int finger, Vec2 pos);
    void InjectFingerUp(int finger, Vec2 pos);
    void InjectKeyDown(Key k);
    void InjectKeyUp(Key k);
    void InjectKeyPress(Key k) { InjectKeyDown(k); InjectKeyUp(k); }
    void InjectWheel(float steps);
    void InjectPointer(Vec2 pos);
    size_t QueuedCount() const { return queue_.size(); }

    unsigned Hooks() const override { return PhaseHook(FramePhase::FrameStart); }
    void OnPhase(World& world, FramePhase phase) override;

    explicit Input(World& world) : world_(world) {}

private:
    enum class Raw { FingerDown, FingerMove, FingerUp, KeyDown, KeyUp, Wheel, Pointer };
    struct RawEvent {
        Raw kind;
        int finger = 0;
        Vec2 pos;
        Key key = Key::Back;
        float amount = 0;
    };
    struct Finger {
        Vec2 start, last;
        double downAt = 0;
        bool dragging = false;
    };
    static size_t Index(Key k) { return static_cast<size_t>(k); }
    void Process(const RawEvent& e);
    void Raise(Event<const FingerEvent&>& ev, const FingerEvent& fe, const char* what);
    FingerEvent Make(int finger, const Finger& f, Vec2 pos) const;

    World& world_;
    std::vector<RawEvent> queue_;
    std::bitset<static_cast<size_t>(Key::Count)> down_, held_, up_;
    float wheel_ = 0;
    Vec2 pointer_;
    std::map<int, Finger> fingers_;
};

} // namespace eng
