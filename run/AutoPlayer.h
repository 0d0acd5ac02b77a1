#pragma once
#include <memory>
#include <string>
#include <vector>

#include "board/MoveFinder.h"
#include "engine/core/Math.h"

namespace eng {
class World;
}

namespace tc {

// Plays the run's board through the real touch path, one frame at a time: when the board takes
// input it finds the best line shift and drags it with finger 0 over a dozen frames.
class AutoPlayer {
public:
    explicit AutoPlayer(eng::World& world) : world_(world), finder_(world) {}

    // Call once before each frame.
    void BeforeFrame();
    int MovesMade() const { return moves_; }
    // Lets go of a drag in the middle, as a player stopping does: a finger left down would swallow
    // the next tap.
    void LiftFinger();
    bool BoardReady() const;

    // Every drag begun, in order: what a run's replay is compared by.
    struct MadeMove {
        long frame = 0; // the world's frame count when the finger went down
        MoveFinder::LineMove move;
    };
    const std::vector<MadeMove>& Moves() const { return log_; }
    // One line per move: "frame 812 row 3 shift -2 score 6".
    std::string MovesText() const;

private:
    enum class State { Waiting, Dragging };
    eng::World& world_;
    MoveFinder finder_;
    State state_ = State::Waiting;
    eng::Vec2 start_, end_;
    int step_ = 0;
    int moves_ = 0;
    std::vector<MadeMove> log_;
};

} // namespace tc
