#pragma once
#include <functional>
#include <memory>

#include "engine/core/Component.h"
#include "engine/core/Math.h"

namespace tc {

class BreakyTile;

// A board tile's place: its cell, and the animated moves between cells.
class GridObject : public eng::Component {
public:
    int CurrentX() const { return _currentX; }
    int CurrentY() const { return _currentY; }
    void SetCurrentX(int x) { _currentX = x; }
    void SetCurrentY(int y) { _currentY = y; }

    // The range of fall times in seconds; the tile generator sets its own.
    float MoveTimeMin = 0.3f;
    float MoveTimeMax = 0.5f;
    BreakyTile* breaky = nullptr;

    bool IsInCorrectPosition() const { return _inCorrectPosition; }

    // Starts the fall to the position and answers true; false when the tile is already there
    // (then the callback is never called).
    bool SeekTo(eng::Vec3 position, std::function<void()> arrivedCallback);
    // The end of a move: in place, the tile click, then the callback.
    void AttainedPosition(const std::function<void()>& callback);

    // The time of a move over this distance before the random factor; grows past MoveTimeMax
    // beyond 50 units.
    float MoveTimeFor(float distance) const { return MoveTimeMin + (MoveTimeMax - MoveTimeMin) * distance / 50.0f; }

private:
    int _currentX = 0;
    int _currentY = 0;
    bool _inCorrectPosition = true;
};

} // namespace tc
