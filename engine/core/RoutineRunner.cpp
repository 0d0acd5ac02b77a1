/*
 * Drives started routines. Each Entry owns the outermost coroutine frame and a RoutineState that
 * names the innermost one, the leaf to resume. Start runs the first step at once; awaiting a wait
 * reaches SetWait, which records when to go on, and OnPhase later resumes the entries that Ready
 * accepts. Stopping, finishing and losing the owner all go through Kill, which frees the frame or,
 * during the routine's own step, only marks the entry. Compact erases ended entries and runs only
 * while iterating_ is zero, so passes and references stay valid.
 */
#include "engine/core/RoutineRunner.h"

#include <algorithm>

namespace eng {

// ---- the coroutine plumbing

std::coroutine_handle<> Routine::FinalAwaiter::await_suspend(Handle h) noexcept {
    promise_type& p = h.promise();
    // A finished nested routine hands control straight to its parent, which becomes the leaf
    // again. An outermost one has no parent, and the no-op handle returns control to Resume.
    if (p.parent) {
        if (p.state) p.state->leaf = p.parent;
        return p.parent;
    }
    return std::noop_coroutine();
}

std::coroutine_handle<> Routine::NestedAwaiter::await_suspend(Handle parent) noexcept {
    // The child shares its parent's state, so a wait inside the child suspends the whole chain and
    // the next resume lands in the child. Returning its handle runs its first step now.
    RoutineState* state = parent.promise().state;
    child.promise().state = state;
    child.promise().parent = parent;
    if (state) state->leaf = child;
    return child;
}

void Routine::NestedAwaiter::await_resume() const {
    // Runs in the parent, so the child's exception comes out at the co_await and can be caught
    // there.
    if (child && child.promise().error) std::rethrow_exception(child.promise().error);
}

namespace {
void Suspend(Routine::Handle h, WaitKind kind, double amount) {
    if (RoutineState* s = h.promise().state; s && s->runner) s->runner->SetWait(*s, kind, amount);
}
} // namespace

void WaitForSeconds::await_suspend(Routine::Handle h) const noexcept { Suspend(h, WaitKind::GameSeconds, seconds); }
void WaitForSecondsRealtime::await_suspend(Routine::Handle h) const noexcept {
    Suspend(h, WaitKind::RealSeconds, seconds);
}
void NextFrame::await_suspend(Routine::Handle h) const noexcept { Suspend(h, WaitKind::NextFrame, 1); }
void Frames::await_suspend(Routine::Handle h) const noexcept { Suspend(h, WaitKind::Frames, count); }
void EndOfFrame::await_suspend(Routine::Handle h) const noexcept { Suspend(h, WaitKind::EndOfFrame, 0); }

bool RoutineHandle::Running() const {
    auto r = runner_.lock();
    return r && r->Running(id_);
}

void RoutineHandle::Stop() const {
    if (auto r = runner_.lock()) r->Stop(id_);
}

// ---- component and world entry points

RoutineHandle Component::StartRoutine(Routine routine) { return RoutineRunner::Of(world()).Start(this, std::move(routine)); }
void Component::StopRoutine(const RoutineHandle& handle) { handle.Stop(); }
void Component::StopAllRoutines() {
    // Looks the service up without Of, so that stopping never creates a runner.
    if (auto* r = world().Service<RoutineRunner>()) r->StopAll(this);
}
RoutineHandle World::StartRoutine(Component* owner, Routine routine) {
    return RoutineRunner::Of(*this).Start(owner, std::move(routine));
}

// ---- the runner

RoutineRunner::~RoutineRunner() {
    // Frames are destroyed here, outside any frame; nothing may resume them.
    entries_.clear();
}

// Creates the runner on first use. It is registered as a service, which later calls find, and as a
// system by plain pointer.
RoutineRunner& RoutineRunner::Of(World& world) {
    if (auto* r = world.Service<RoutineRunner>()) return *r;
    auto runner = std::make_shared<RoutineRunner>(world);
    world.SetService(runner);
    world.AddSystem(runner.get());
    return *runner;
}

RoutineHandle RoutineRunner::Start(Component* owner, Routine routine) {
    if (!routine.valid() || routine.done()) return {};
    // A refused routine is destroyed without running any of its body, since a Routine stays
    // suspended until first resumed. A routine with no owner skips this check.
    if (owner && (!owner->gameObject() || !owner->gameObject()->activeInHierarchy())) {
        Log::Error("Routine could not start: '" + (owner->gameObject() ? owner->gameObject()->name() : std::string("?")) +
                   "' is inactive");
        return {};
    }
    auto e = std::make_unique<Entry>();
    e->id = nextId_++;
    e->owner = owner;
    e->routine = std::move(routine);
    // The state must be linked before the first step, because a wait finds the runner through the
    // promise. Entries are held by pointer, so this address stays good when entries_ grows.
    e->state.runner = this;
    e->state.leaf = e->routine.handle();
    e->routine.handle().promise().state = &e->state;
    Entry& ref = *e;
    entries_.push_back(std::move(e));
    RoutineHandle handle(weak_from_this(), ref.id);
    Resume(ref);
    // A routine that finished without waiting is dropped here, and its handle reads as not
    // running. Inside another routine's step or a pass, the erasing is left to a later call.
    if (!iterating_) Compact();
    return handle;
}

void RoutineRunner::Resume(Entry& e) {
    e.state.wait = {};
    e.running = true;
    ++iterating_; // nothing is erased while a routine body runs
    e.state.leaf.resume();
    --iterating_;
    e.running = false;
    if (e.ended) { // stopped from inside its own step
        Kill(e);
        return;
    }
    if (e.routine.done()) {
        // Only the outermost frame's error is looked at; a nested one has already been rethrown
        // into its parent.
        if (auto err = e.routine.handle().promise().error) {
            std::string name = e.owner && e.owner->gameObject() ? e.owner->gameObject()->name() : "(no owner)";
            try {
                std::rethrow_exception(err);
            } catch (const std::exception& ex) {
                Log::Error("Exception in routine of '" + name + "': " + ex.what());
            } catch (...) {
                Log::Error("Exception in routine of '" + name + "': unknown exception");
            }
        }
        Kill(e);
    }
}

// Assigning an empty Routine destroys the coroutine frame and its locals. A frame may be destroyed
// only while suspended, so a routine that stops itself is just marked, and Resume calls again
// after the step.
void RoutineRunner::Kill(Entry& e) {
    e.ended = true;
    if (e.running) return; // destroyed once its step returns
    e.owner = nullptr;
    e.routine = Routine();
}

void RoutineRunner::Compact() {
    entries_.erase(std::remove_if(entries_.begin(), entries_.end(),
                                  [](const std::unique_ptr<Entry>& e) { return e->ended && !e->running; }),
                   entries_.end());
}

void RoutineRunner::Stop(uint64_t id) {
    for (auto& e : entries_)
        if (e->id == id && !e->ended) Kill(*e);
    if (!iterating_) Compact();
}

void RoutineRunner::StopAll(const Component* owner) {
    for (auto& e : entries_)
        if (e->owner == owner && !e->ended) Kill(*e);
    if (!iterating_) Compact();
}

// An entry marked as ended counts as stopped even while its last step is still running.
bool RoutineRunner::Running(uint64_t id) const {
    for (auto& e : entries_)
        if (e->id == id) return !e->ended;
    return false;
}

size_t RoutineRunner::Count() const {
    size_t n = 0;
    for (auto& e : entries_) n += e->ended ? 0 : 1;
    return n;
}

void RoutineRunner::SetWait(RoutineState& state, WaitKind kind, double amount) {
    const Time& t = world_.time;
    RoutineWait w;
    w.kind = kind;
    w.afterFrame = t.frameCount;
    switch (kind) {
    case WaitKind::Frames: w.afterFrame = t.frameCount + static_cast<long>(amount) - 1; break;
    // Ready needs a frame later than afterFrame, hence the - 1: Frames(3) awaited in frame 10
    // stores 12 and resumes in frame 13.
    case WaitKind::GameSeconds: w.until = t.time + amount; break;
    case WaitKind::RealSeconds: w.until = t.unscaledTime + amount; break;
    // Awaited during frame 10 before its end, this stores 9, so the end of frame 10 qualifies.
    // Awaited in the end-of-frame pass it keeps 10, and frame 11 is the first to qualify.
    case WaitKind::EndOfFrame:
        // Inside a frame and not yet at its end: this very frame's end.
        if (world_.InFrame() && !inEndOfFrame_) w.afterFrame = t.frameCount - 1;
        break;
    default: break;
    }
    state.wait = w;
}

bool RoutineRunner::Ready(const Entry& e, FramePhase phase) const {
    const Time& t = world_.time;
    const RoutineWait& w = e.state.wait;
    // Holds even a wait of zero seconds until a later frame.
    if (t.frameCount <= w.afterFrame) return false;
    // Float steps summed in double land a hair short of a whole number of seconds.
    constexpr double kSlack = 1e-6;
    switch (w.kind) {
    case WaitKind::EndOfFrame: return phase == FramePhase::EndOfFrame;
    case WaitKind::GameSeconds: return phase == FramePhase::AfterUpdate && t.time + kSlack >= w.until;
    case WaitKind::RealSeconds: return phase == FramePhase::AfterUpdate && t.unscaledTime + kSlack >= w.until;
    default: return phase == FramePhase::AfterUpdate;
    }
}

void RoutineRunner::OnPhase(World& world, FramePhase phase) {
    if (phase != FramePhase::AfterUpdate && phase != FramePhase::EndOfFrame) return;
    inEndOfFrame_ = phase == FramePhase::EndOfFrame;
    ++iterating_;
    // Routines started during this pass wait at least until the next frame; they are not visited.
    size_t n = entries_.size();
    for (size_t i = 0; i < n; ++i) {
        // Indexed afresh each time, since a resumed routine may start others and make entries_
        // reallocate.
        Entry& e = *entries_[i];
        if (e.ended || e.running) continue;
        // The owner is already marked for destruction, so its routine gets no further step.
        if (e.owner && e.owner->IsDestroyPending()) {
            Kill(e);
            continue;
        }
        if (Ready(e, phase)) Resume(e);
    }
    --iterating_;
    inEndOfFrame_ = false;
    if (!iterating_) Compact();
}

// obj may be the owning component or its game object; either one ends the routine.
void RoutineRunner::OnObjectDestroyed(Object* obj) {
    for (auto& e : entries_)
        if (!e->ended && e->owner && (e->owner == obj || e->owner->gameObject() == obj)) Kill(*e);
    if (!iterating_) Compact();
}

// Ends the routines for good: their frames are destroyed, so turning the object on again does not
// continue them. Routines without an owner are left alone.
void RoutineRunner::OnObjectDeactivated(GameObject* go) {
    for (auto& e : entries_)
        if (!e->ended && e->owner && e->owner->gameObject() == go) Kill(*e);
    if (!iterating_) Compact();
}

} // namespace eng
