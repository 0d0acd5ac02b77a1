/*
 * Turns tween requests into records and advances them once a frame. The static front packs the
 * options into a TweenRecord, with values widened to four floats, and hands it to the world's
 * TweenSystem, made on first use. Advance waits out the delay, lets Begin read the start values
 * and fix the duration, then has Apply write each step to the object and runs the callbacks.
 * Stopping, finishing and losing the owner only mark a record dead; Compact erases the dead ones
 * when no pass is running.
 */
#include "engine/core/TweenSystem.h"

#include <algorithm>
#include <cmath>

#include "engine/core/Random.h"

namespace eng {
namespace {

// Tolerance in seconds for summed frame steps. Ten steps of 0.1 can add up to slightly less than
// 1, and without the slack such a tween would need one more frame.
constexpr double kSlack = 1e-6;

TweenValue V(Vec3 v) { return {v.x, v.y, v.z, 0}; }
TweenValue V(Color c) { return {c.r, c.g, c.b, c.a}; }
TweenValue V(float f) { return {f, 0, 0, 0}; }
Vec3 ToVec3(const TweenValue& v) { return {v.x, v.y, v.z}; }
Color ToColor(const TweenValue& v) { return {v.x, v.y, v.z, v.w}; }

// e is not clamped: 1.1 gives a value a tenth of the way past b.
TweenValue Lerp(const TweenValue& a, const TweenValue& b, float e) {
    return {a.x + (b.x - a.x) * e, a.y + (b.y - a.y) * e, a.z + (b.z - a.z) * e, a.w + (b.w - a.w) * e};
}

// Counts all four parts, so a colour's alpha adds to its distance.
float Distance(const TweenValue& a, const TweenValue& b) {
    float dx = b.x - a.x, dy = b.y - a.y, dz = b.z - a.z, dw = b.w - a.w;
    return std::sqrt(dx * dx + dy * dy + dz * dz + dw * dw);
}

// Returns an end angle at most half a turn from the start, which may lie outside 0 to 360. From
// 350 to 10 the difference is -340, which becomes 20, so the end is 370 and the object turns 20
// degrees forward.
float ShortAngle(float from, float to) {
    float d = std::fmod(to - from, 360.0f);
    if (d > 180) d -= 360;
    if (d < -180) d += 360;
    return from + d;
}

bool IsPunchOrShake(TweenKind k) {
    return k == TweenKind::PunchPosition || k == TweenKind::PunchScale || k == TweenKind::Shake;
}

template <class T>
TweenRecord Record(GameObject* go, TweenKind kind, TweenValue param, TweenOptions<T>& o) {
    // The name and callbacks are moved out of o, so o cannot serve for a second record.
    TweenRecord r;
    r.owner = go;
    r.kind = kind;
    r.param = param;
    r.time = o.time;
    r.speed = o.speed;
    r.delay = o.delay;
    r.ease = o.easing;
    r.ignoreTimeScale = o.ignoreTimeScale;
    r.local = o.local;
    r.name = std::move(o.name);
    r.onStart = std::move(o.onStart);
    r.onComplete = std::move(o.onComplete);
    // An empty callback must stay empty: wrapped in a lambda it would look set, and calling it
    // would throw.
    if (o.onUpdate) {
        if constexpr (std::is_same_v<T, Vec3>)
            r.onUpdate = [f = std::move(o.onUpdate)](const TweenValue& v) { f(ToVec3(v)); };
        else if constexpr (std::is_same_v<T, Color>)
            r.onUpdate = [f = std::move(o.onUpdate)](const TweenValue& v) { f(ToColor(v)); };
        else
            r.onUpdate = [f = std::move(o.onUpdate)](const TweenValue& v) { f(v.x); };
    }
    return r;
}

template <class T>
TweenHandle Make(GameObject* go, TweenKind kind, TweenValue param, TweenOptions<T>& o) {
    if (!go || go->IsDestroyPending()) {
        Log::Warning("A tween was asked for on a missing or destroyed object");
        return {};
    }
    return TweenSystem::Of(go->world()).Add(Record(go, kind, param, o));
}

// Unlike Make, this stores the start value now, as there is no transform property for Begin to
// read it from. The end value travels in param.
template <class T>
TweenHandle MakeValue(GameObject* owner, TweenKind kind, TweenValue from, TweenValue to, TweenOptions<T>& o) {
    if (!owner || owner->IsDestroyPending()) {
        Log::Warning("A tween was asked for on a missing or destroyed object");
        return {};
    }
    TweenRecord r = Record(owner, kind, to, o);
    r.from = from;
    return TweenSystem::Of(owner->world()).Add(std::move(r));
}

} // namespace

// ---- the service's front

TweenHandle Tween::MoveTo(GameObject* go, Vec3 target, TweenOptions<Vec3> o) { return Make(go, TweenKind::MoveTo, V(target), o); }
TweenHandle Tween::MoveBy(GameObject* go, Vec3 delta, TweenOptions<Vec3> o) { return Make(go, TweenKind::MoveBy, V(delta), o); }
TweenHandle Tween::ScaleTo(GameObject* go, Vec3 target, TweenOptions<Vec3> o) { return Make(go, TweenKind::ScaleTo, V(target), o); }
TweenHandle Tween::ScaleBy(GameObject* go, Vec3 factor, TweenOptions<Vec3> o) { return Make(go, TweenKind::ScaleBy, V(factor), o); }
TweenHandle Tween::RotateTo(GameObject* go, Vec3 euler, TweenOptions<Vec3> o) { return Make(go, TweenKind::RotateTo, V(euler), o); }
TweenHandle Tween::RotateBy(GameObject* go, Vec3 degrees, TweenOptions<Vec3> o) { return Make(go, TweenKind::RotateBy, V(degrees), o); }
TweenHandle Tween::PunchPosition(GameObject* go, Vec3 amount, TweenOptions<Vec3> o) {
    return Make(go, TweenKind::PunchPosition, V(amount), o);
}
TweenHandle Tween::PunchScale(GameObject* go, Vec3 amount, TweenOptions<Vec3> o) { return Make(go, TweenKind::PunchScale, V(amount), o); }
TweenHandle Tween::ShakePosition(GameObject* go, Vec3 amount, TweenOptions<Vec3> o) { return Make(go, TweenKind::Shake, V(amount), o); }

TweenHandle Tween::Value(GameObject* owner, float from, float to, TweenOptions<float> o) {
    return MakeValue(owner, TweenKind::Float, V(from), V(to), o);
}
TweenHandle Tween::Value(GameObject* owner, Vec3 from, Vec3 to, TweenOptions<Vec3> o) {
    return MakeValue(owner, TweenKind::Vector, V(from), V(to), o);
}
TweenHandle Tween::Value(GameObject* owner, Color from, Color to, TweenOptions<Color> o) {
    return MakeValue(owner, TweenKind::Colour, V(from), V(to), o);
}

void Tween::Stop(GameObject* go) {
    // Asks for an existing service instead of calling Of, so that stopping does not create a
    // system where no tween was ever made.
    if (go)
        if (auto* sys = go->world().Service<TweenSystem>()) sys->StopAll(go, nullptr);
}
void Tween::Stop(GameObject* go, const std::string& name) {
    if (go)
        if (auto* sys = go->world().Service<TweenSystem>()) sys->StopAll(go, &name);
}
int Tween::Count(GameObject* go) {
    auto* sys = go ? go->world().Service<TweenSystem>() : nullptr;
    return sys ? sys->Count(go) : 0;
}

bool TweenHandle::Running() const {
    // The handle holds the system weakly, so it may outlive the world; it then reports not running
    // and Stop does nothing.
    auto s = sys_.lock();
    return s && s->Running(id_);
}
void TweenHandle::Stop() const {
    if (auto s = sys_.lock()) s->Stop(id_);
}

// ---- the system

TweenSystem& TweenSystem::Of(World& world) {
    if (auto* s = world.Service<TweenSystem>()) return *s;
    // Must be held by a shared_ptr, as Add hands out weak_from_this. The world's system list keeps
    // only the raw pointer, so the service entry is what keeps it alive.
    auto sys = std::make_shared<TweenSystem>(world);
    world.SetService(sys);
    world.AddSystem(sys.get());
    return *sys;
}

TweenHandle TweenSystem::Add(TweenRecord record) {
    auto r = std::make_unique<TweenRecord>(std::move(record));
    // Ids start at 1, so a default handle's 0 matches no record.
    r->id = nextId_++;
    uint64_t id = r->id;
    // Records are held by pointer, so the one Advance is working on stays put when a callback adds
    // a tween and the vector grows.
    records_.push_back(std::move(r));
    return TweenHandle(weak_from_this(), id);
}

void TweenSystem::Stop(uint64_t id) {
    for (auto& r : records_)
        if (r->id == id) r->dead = true;
    Compact();
}

void TweenSystem::StopAll(const GameObject* go, const std::string* name) {
    for (auto& r : records_)
        if (r->owner == go && (!name || r->name == *name)) r->dead = true;
    Compact();
}

int TweenSystem::Count(const GameObject* go) const {
    int n = 0;
    for (auto& r : records_) n += (!r->dead && r->owner == go) ? 1 : 0;
    return n;
}

bool TweenSystem::Running(uint64_t id) const {
    // A dead record can still be listed during a pass, so finding the id is not enough.
    for (auto& r : records_)
        if (r->id == id) return !r->dead;
    return false;
}

size_t TweenSystem::Count() const {
    size_t n = 0;
    for (auto& r : records_) n += r->dead ? 0 : 1;
    return n;
}

void TweenSystem::Compact() {
    // Erasing during Advance would shift the indices it walks and free the record whose callback
    // is running. The dead flag hides the record until the pass ends.
    if (iterating_) return;
    records_.erase(std::remove_if(records_.begin(), records_.end(), [](auto& r) { return r->dead; }), records_.end());
}

void TweenSystem::OnPhase(World& world, FramePhase phase) {
    if (phase == FramePhase::BeforeUpdate) Advance();
}

void TweenSystem::OnObjectDestroyed(Object* obj) {
    // Compares addresses, so these records must go before the object's memory is released.
    // World::DestroyNow reports the object ahead of that.
    for (auto& r : records_)
        if (r->owner == obj) r->dead = true;
    Compact();
}

// Runs once, after the delay, so relative kinds build on the value the object has at that moment.
// For a MoveBy of 3 from x = 2, to becomes 5.
void TweenSystem::Begin(TweenRecord& r) {
    Transform* t = r.owner->transform();
    Vec3 pos = r.local ? t->localPosition() : t->position();
    Vec3 rot = r.local ? t->localEulerAngles() : t->eulerAngles();
    Vec3 p = ToVec3(r.param);
    switch (r.kind) {
    case TweenKind::MoveTo: r.from = V(pos); r.to = r.param; break;
    case TweenKind::MoveBy: r.from = V(pos); r.to = V(pos + p); break;
    case TweenKind::ScaleTo: r.from = V(t->localScale()); r.to = r.param; break;
    case TweenKind::ScaleBy: r.from = V(t->localScale()); r.to = V(t->localScale().Scaled(p)); break;
    case TweenKind::RotateTo:
        r.from = V(rot);
        r.to = V(Vec3(ShortAngle(rot.x, p.x), ShortAngle(rot.y, p.y), ShortAngle(rot.z, p.z)));
        break;
    case TweenKind::RotateBy: r.from = V(rot); r.to = V(rot + p); break;
    case TweenKind::PunchPosition:
    case TweenKind::PunchScale:
    // These have no path from start to end; Apply works out their offset from param.
    case TweenKind::Shake: r.from = r.to = TweenValue{}; break;
    case TweenKind::Float:
    case TweenKind::Vector:
    case TweenKind::Colour: r.to = r.param; break; // from was set at creation
    }
    r.duration = r.time;
    // Speed turns distance into time: 10 units at 5 per second take 2 seconds. A distance of 0
    // gives a duration of 0, and the tween ends on its first step.
    if (r.speed > 0 && !IsPunchOrShake(r.kind)) r.duration = static_cast<double>(Distance(r.from, r.to)) / r.speed;
}

TweenValue TweenSystem::Apply(TweenRecord& r, float linear, bool done) {
    Transform* t = r.owner->transform();
    // The last step takes the end value itself, free of rounding and whatever the ease gives at 1.
    TweenValue v = done ? r.to : Lerp(r.from, r.to, Evaluate(r.ease, linear));
    switch (r.kind) {
    case TweenKind::MoveTo:
    case TweenKind::MoveBy:
        if (r.local) t->SetLocalPosition(ToVec3(v));
        else t->SetPosition(ToVec3(v));
        break;
    case TweenKind::ScaleTo:
    case TweenKind::ScaleBy: t->SetLocalScale(ToVec3(v)); break;
    case TweenKind::RotateTo:
    case TweenKind::RotateBy:
        if (r.local) t->SetLocalEulerAngles(ToVec3(v));
        else t->SetEulerAngles(ToVec3(v));
        break;
    case TweenKind::PunchPosition:
    case TweenKind::PunchScale:
    case TweenKind::Shake: {
        Vec3 amount = ToVec3(r.param);
        Vec3 off;
        if (!done) {
            if (r.kind == TweenKind::Shake) {
                // Narrows the random range evenly: at half time each axis stays within half its
                // amount.
                float fade = 1 - linear;
                off = Vec3(Random::Range(-1.0f, 1.0f), Random::Range(-1.0f, 1.0f), Random::Range(-1.0f, 1.0f))
                          .Scaled(amount) * fade;
            } else {
                off = amount * PunchProfile(linear);
            }
        }
        // Only the change since the last step is added, so other movement of the object is kept.
        // If the offset goes from 0.3 to 0.1, the step adds -0.2; at the end off is zero and takes
        // back what is left.
        Vec3 delta = off - r.offset;
        r.offset = off;
        if (r.kind == TweenKind::PunchScale) t->SetLocalScale(t->localScale() + delta);
        else if (r.local) t->SetLocalPosition(t->localPosition() + delta);
        else t->SetPosition(t->position() + delta);
        v = V(off);
        break;
    }
    case TweenKind::Float:
    case TweenKind::Vector:
    case TweenKind::Colour: break;
    }
    return v;
}

// Walks by index up to the count taken at the start. Callbacks may add or stop tweens freely,
// since additions land behind n and removals wait for Compact.
void TweenSystem::Advance() {
    const Time& clock = world_.time;
    ++iterating_;
    // Tweens made by callbacks during this pass start next frame.
    size_t n = records_.size();
    for (size_t i = 0; i < n; ++i) {
        TweenRecord& r = *records_[i];
        if (r.dead) continue;
        GameObject* go = r.owner;
        if (go->IsDestroyPending()) {
            r.dead = true;
            continue;
        }
        // Neither the delay nor the elapsed time moves while the object is inactive, so the tween
        // resumes where it stood.
        if (!go->activeInHierarchy()) continue;
        double dt = r.ignoreTimeScale ? clock.unscaledDeltaTime : clock.deltaTime;
        if (!r.started) {
            if (r.delay > 0) {
                r.delay -= dt;
                if (r.delay > kSlack) continue;
                // Time left over from the delay counts towards the tween. With 0.01 s of delay
                // left and a 0.03 s frame, the first step covers 0.02 s.
                dt = std::max(0.0, -r.delay);
                r.delay = 0;
            }
            Begin(r);
            r.started = true;
            if (r.onStart) world_.Guarded(go, "tween onStart", r.onStart);
            // onStart may have stopped the tween or destroyed its owner; then nothing may be
            // applied.
            if (r.dead) continue;
        } else if (dt <= 0) {
            continue;
        }
        r.elapsed += dt;
        // With a duration of 0 this is true at once, so the division below is not reached.
        bool done = r.elapsed + kSlack >= r.duration;
        TweenValue v = Apply(r, done ? 1.0f : static_cast<float>(r.elapsed / r.duration), done);
        if (r.onUpdate) world_.Guarded(go, "tween onUpdate", [&] { r.onUpdate(v); });
        if (done) {
            // If onUpdate stopped the tween in its last step, onComplete is not called. The record
            // is dead before onComplete runs, so its handle already reports not running there.
            bool stopped = r.dead;
            r.dead = true;
            if (!stopped && r.onComplete) world_.Guarded(go, "tween onComplete", r.onComplete);
        }
    }
    --iterating_;
    Compact();
}

} // namespace eng
