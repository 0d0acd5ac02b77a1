/*
 * Moves a tile to a new place and reports its arrival. SeekTo marks the tile as out of place and
 * starts a tween, whose completion runs AttainedPosition.
 */
#include "board/GridObject.h"

#include "presentation/Jukebox.h"

#include "core/ObjectBroker.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Random.h"
#include "engine/core/Tween.h"

namespace tc {

bool GridObject::SeekTo(eng::Vec3 position, std::function<void()> arrivedCallback) {
    float d = eng::Vec3::Distance(transform()->position(), position);
    if (d * d < 1e-10f) {
        eng::Log::Debug(gameObject()->name() + "already there, bugging out");
        return false;
    }
    // Tiles sent equally far land at slightly different moments: 25 units at the default times
    // give 0.4 s, so the fall takes between 0.36 and 0.44 s.
    float time = MoveTimeFor(d) * eng::Random::Range(0.9f, 1.1f);
    _inCorrectPosition = false;
    eng::Tween::Stop(gameObject());
    eng::Tween::MoveTo(gameObject(), position,
                       {.time = time,
                        .easing = eng::Ease::InCubic,
                        .onComplete = [this, cb = std::move(arrivedCallback)] { AttainedPosition(cb); }});
    return true;
}

void GridObject::AttainedPosition(const std::function<void()>& callback) {
    _inCorrectPosition = true;
    if (auto jukebox = ObjectBroker::Find<Jukebox>(world())) jukebox->PlayTileClick();
    if (callback) callback();
}

} // namespace tc
