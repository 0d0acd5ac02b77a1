/*
 * Turns queued raw input into one-frame key and wheel state and into finger gesture events. The
 * Inject methods only append to queue_; at FrameStart, OnPhase clears the one-frame state and
 * feeds the queue through Process in arrival order. A finger that is down has an entry in
 * fingers_, from which Make derives delta and duration before Raise passes the event to the
 * handlers.
 */
#include "engine/input/Input.h"

namespace eng {

// The world's service map shares ownership of the input, while AddSystem gets only a bare pointer,
// so both registrations are needed: one keeps it alive, the other gets it called.
Input& Input::Of(World& world) {
    if (auto* in = world.Service<Input>()) return *in;
    auto in = std::make_shared<Input>(world);
    world.SetService(in);
    world.AddSystem(in.get());
    return *in;
}

Vec2 Input::FingerPosition(int finger) const {
    auto it = fingers_.find(finger);
    return it == fingers_.end() ? pointer_ : it->second.last;
}

void Input::InjectFingerDown(int finger, Vec2 pos) { queue_.push_back({Raw::FingerDown, finger, pos}); }
void Input::InjectFingerMove(int finger, Vec2 pos) { queue_.push_back({Raw::FingerMove, finger, pos}); }
void Input::InjectFingerUp(int finger, Vec2 pos) { queue_.push_back({Raw::FingerUp, finger, pos}); }
void Input::InjectKeyDown(Key k) { queue_.push_back({Raw::KeyDown, 0, {}, k}); }
void Input::InjectKeyUp(Key k) { queue_.push_back({Raw::KeyUp, 0, {}, k}); }
void Input::InjectWheel(float steps) { queue_.push_back({Raw::Wheel, 0, {}, Key::Back, steps}); }
void Input::InjectPointer(Vec2 pos) { queue_.push_back({Raw::Pointer, 0, pos}); }

void Input::OnPhase(World& world, FramePhase phase) {
    if (phase != FramePhase::FrameStart) return;
    // held_ is not cleared here: a key stays held across frames until its KeyUp arrives.
    down_.reset();
    up_.reset();
    wheel_ = 0;
    std::vector<RawEvent> events;
    events.swap(queue_); // events injected by handlers count for the next frame
    for (const RawEvent& e : events) Process(e);
}

FingerEvent Input::Make(int finger, const Finger& f, Vec2 pos) const {
    FingerEvent fe;
    fe.finger = finger;
    fe.position = pos;
    fe.startPosition = f.start;
    // Callers must build the event before they overwrite f.last, or the delta would be zero.
    fe.delta = pos - f.last;
    fe.duration = static_cast<float>(world_.time.unscaledTime - f.downAt);
    return fe;
}

void Input::Raise(Event<const FingerEvent&>& ev, const FingerEvent& fe, const char* what) {
    // A failing handler is logged; the others still hear the event.
    ev.RaiseEach([&](auto& handler, const Object* owner) { world_.Guarded(owner, what, [&] { handler(fe); }); });
}

void Input::Process(const RawEvent& e) {
    switch (e.kind) {
    case Raw::KeyDown:
        // A repeated down of a held key does not count as a new press. A down and up in one batch
        // leave both down_ and up_ set, so a quick press is still seen.
        if (!held_.test(Index(e.key))) down_.set(Index(e.key));
        held_.set(Index(e.key));
        break;
    case Raw::KeyUp:
        held_.reset(Index(e.key));
        up_.set(Index(e.key));
        break;
    case Raw::Wheel: wheel_ += e.amount; break;
    case Raw::Pointer: pointer_ = e.pos; break;
    case Raw::FingerDown: {
        if (fingers_.count(e.finger)) break; // a repeated down of a finger already down
        Finger f{e.pos, e.pos, world_.time.unscaledTime, false};
        fingers_[e.finger] = f;
        pointer_ = e.pos;
        Raise(onFingerDown, Make(e.finger, f, e.pos), "finger down");
        break;
    }
    case Raw::FingerMove: {
        pointer_ = e.pos;
        auto it = fingers_.find(e.finger);
        if (it == fingers_.end() || it->second.last == e.pos) break;
        FingerEvent fe = Make(e.finger, it->second, e.pos);
        it->second.last = e.pos;
        // With a threshold of 8, a finger down at x=100 that moves to 103 and then 109 starts its
        // drag on the second move: onFingerMove gets a delta of 6, onDragBegin one of 9.
        bool begin = !it->second.dragging && (e.pos - it->second.start).Length() >= dragThresholdPixels;
        if (begin) it->second.dragging = true;
        bool dragging = it->second.dragging;
        Raise(onFingerMove, fe, "finger move");
        if (begin) {
            FingerEvent b = fe;
            b.delta = e.pos - b.startPosition; // the whole way since the finger went down
            Raise(onDragBegin, b, "drag begin");
        } else if (dragging) {
            Raise(onDragMove, fe, "drag move");
        }
        break;
    }
    case Raw::FingerUp: {
        auto it = fingers_.find(e.finger);
        if (it == fingers_.end()) break;
        // Copied because the entry is erased before any handler runs; handlers already see the
        // finger as up.
        Finger f = it->second;
        fingers_.erase(it);
        pointer_ = e.pos;
        FingerEvent fe = Make(e.finger, f, e.pos);
        Raise(onFingerUp, fe, "finger up");
        // A drag stays a drag even if the finger returns to its start. A finger held too long, or
        // lifted far away without a move in between, raises neither drag end nor tap.
        if (f.dragging)
            Raise(onDragEnd, fe, "drag end");
        else if ((e.pos - f.start).Length() < dragThresholdPixels && fe.duration <= tapMaxSeconds)
            Raise(onTap, fe, "tap");
        break;
    }
    }
}

} // namespace eng
