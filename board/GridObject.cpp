#include "board/GridObject.h"

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Random.h"
#include "engine/core/World.h"

namespace tc {

bool GridObject::SeekTo(eng::Vec3 position, std::function<void()> arrivedCallback) {
    eng::Vec3 from = transform()->position();
    float d = eng::Vec3::Distance(from, position);
    if (d * d < 1e-10f) {
        eng::Log::Debug(gameObject()->name() + "already there, bugging out");
        return false;
    }
    float time = MoveTimeFor(d) * eng::Random::Range(0.9f, 1.1f);
    _inCorrectPosition = false;
    StopMove();
    move_ = std::make_unique<Move>(Move{from, position, time, 0, std::move(arrivedCallback)});
    return true;
}

void GridObject::StopMove() { move_.reset(); }

void GridObject::Update() {
    if (!move_) return;
    move_->elapsed += world().time.deltaTime;
    float t = move_->duration > 0 ? move_->elapsed / move_->duration : 1;
    if (t >= 1) {
        transform()->SetPosition(move_->to);
        auto done = std::move(move_->arrived);
        move_.reset();
        AttainedPosition(done);
        return;
    }
    // ease-in cubic
    transform()->SetPosition(eng::Vec3::Lerp(move_->from, move_->to, t * t * t));
}

void GridObject::AttainedPosition(const std::function<void()>& callback) {
    _inCorrectPosition = true;
    if (callback) callback();
}

} // namespace tc
