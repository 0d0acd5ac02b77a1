#pragma once
#include <coroutine>
#include <cstdint>
#include <exception>
#include <memory>
#include <utility>

namespace eng {

class RoutineRunner;

// What a suspended routine waits for. Frame numbers are World::time.frameCount values.
enum class WaitKind { None, NextFrame, Frames, GameSeconds, RealSeconds, EndOfFrame };

struct RoutineWait {
    WaitKind kind = WaitKind::None;
    long afterFrame = 0; // resumes only in a frame later than this one
    double until = 0;    // game or real seconds to reach
};

// Shared by every nested frame of one started routine: the innermost frame is the one resumed.
struct RoutineState {
    RoutineRunner* runner = nullptr;
    std::coroutine_handle<> leaf;
    RoutineWait wait;
};

// A step routine on C++20 coroutines. Write it as a member function returning Routine and hand it to
// StartRoutine; its first step runs at once, inside that call, up to its first wait:
//
//     Routine Flash() { Show(); co_await WaitForSeconds(0.5f); Hide(); }
//     StartRoutine(Flash());
//
// A routine can co_await another Routine, which runs nested (its first step at once) and resumes the
// caller when it ends; an exception in it comes out of the co_await. Avoid lambdas with captures as
// routines: the captures die with the lambda object, before the routine ends.
class [[nodiscard]] Routine {
public:
    struct promise_type;
    using Handle = std::coroutine_handle<promise_type>;

    struct FinalAwaiter {
        bool await_ready() const noexcept { return false; }
        std::coroutine_handle<> await_suspend(Handle h) noexcept;
        void await_resume() const noexcept {}
    };

    struct promise_type {
        RoutineState* state = nullptr;
        std::coroutine_handle<> parent; // the routine that awaits this one, if nested
        std::exception_ptr error;
        Routine get_return_object() { return Routine(Handle::from_promise(*this)); }
        std::suspend_always initial_suspend() const noexcept { return {}; }
        FinalAwaiter final_suspend() const noexcept { return {}; }
        void return_void() const noexcept {}
        void unhandled_exception() { error = std::current_exception(); }
    };

    struct NestedAwaiter {
        Handle child;
        bool await_ready() const noexcept { return !child || child.done(); }
        std::coroutine_handle<> await_suspend(Handle parent) noexcept;
        void await_resume() const;
    };

    Routine() = default;
    Routine(Routine&& o) noexcept : h_(std::exchange(o.h_, {})) {}
    Routine& operator=(Routine&& o) noexcept {
        if (this != &o) {
            Reset();
            h_ = std::exchange(o.h_, {});
        }
        return *this;
    }
    Routine(const Routine&) = delete;
    Routine& operator=(const Routine&) = delete;
    ~Routine() { Reset(); }

    bool valid() const { return static_cast<bool>(h_); }
    bool done() const { return !h_ || h_.done(); }
    Handle handle() const { return h_; }

    NestedAwaiter operator co_await() && noexcept { return NestedAwaiter{h_}; }

private:
    explicit Routine(Handle h) : h_(h) {}
    void Reset() {
        if (h_) h_.destroy();
        h_ = {};
    }
    Handle h_;
};

// ---- waits; only meaningful inside a running Routine

// Game seconds: the time scale slows it and 0 stops it. Always lasts at least until the next frame.
struct WaitForSeconds {
    float seconds;
    explicit WaitForSeconds(float s) : seconds(s) {}
    bool await_ready() const noexcept { return false; }
    void await_suspend(Routine::Handle h) const noexcept;
    void await_resume() const noexcept {}
};

// Real seconds from the unscaled clock; runs on while the time scale is 0.
struct WaitForSecondsRealtime {
    float seconds;
    explicit WaitForSecondsRealtime(float s) : seconds(s) {}
    bool await_ready() const noexcept { return false; }
    void await_suspend(Routine::Handle h) const noexcept;
    void await_resume() const noexcept {}
};

// Resumes in the next frame, after the Updates.
struct NextFrame {
    bool await_ready() const noexcept { return false; }
    void await_suspend(Routine::Handle h) const noexcept;
    void await_resume() const noexcept {}
};

// Resumes n frames later (Frames(1) is NextFrame); n <= 0 does not wait.
struct Frames {
    int count;
    explicit Frames(int n) : count(n) {}
    bool await_ready() const noexcept { return count <= 0; }
    void await_suspend(Routine::Handle h) const noexcept;
    void await_resume() const noexcept {}
};

// Resumes at the end of this frame, after drawing (or of the next one when already there).
struct EndOfFrame {
    bool await_ready() const noexcept { return false; }
    void await_suspend(Routine::Handle h) const noexcept;
    void await_resume() const noexcept {}
};

// A started routine; stopping an ended one does nothing.
class RoutineHandle {
public:
    RoutineHandle() = default;
    RoutineHandle(std::weak_ptr<RoutineRunner> runner, uint64_t id) : runner_(std::move(runner)), id_(id) {}
    bool Running() const;
    void Stop() const;
    uint64_t id() const { return id_; }
    explicit operator bool() const { return Running(); }

private:
    std::weak_ptr<RoutineRunner> runner_;
    uint64_t id_ = 0;
};

} // namespace eng
