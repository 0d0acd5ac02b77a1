/*
 * Drives the board with injected touches, as a small state machine stepped once per frame. While
 * waiting, it checks that the board is at rest, asks the move finder for the best line, converts
 * that shift to screen pixels and puts the finger down. While dragging, it moves the finger along
 * the stored start and end points and then lifts it. The state, step and both points carry a drag
 * from one call to the next.
 */
#include "run/AutoPlayer.h"

#include <sstream>

#include "board/FingerInputManager.h"
#include "board/GridObject.h"
#include "board/InputActioner.h"
#include "run/StandardMatchHandler.h"
#include "board/TheGrid.h"
#include "core/ObjectBroker.h"
#include "data/RoomComponent.h"
#include "engine/core/GameObject.h"
#include "engine/core/World.h"
#include "engine/input/Input.h"
#include "engine/render/Camera.h"
#include "run/InteractionControllerBase.h"

namespace tc {
namespace {
constexpr int kDragFrames = 12;
}

// Router, actioner and a grid with a board are required, while a missing match handler just counts
// as not resolving.
bool AutoPlayer::BoardReady() const {
    // A paused game (a message or a dialog up) is not played on.
    if (world_.time.timeScale == 0) return false;
    auto* router = world_.FindObjectOfType<FingerInputManager>();
    auto* actioner = world_.FindObjectOfType<InputActioner>();
    auto* handler = world_.FindObjectOfType<StandardMatchHandler>();
    auto* grid = world_.FindObjectOfType<TheGrid>();
    if (!router || !actioner || !grid || !grid->HasBoard()) return false;
    if (router->currentInputEnableLevel != FingerInputManager::InputEnableLevel::All) return false;
    if (router->currentInputState != FingerInputManager::InputState::None) return false;
    if (actioner->ScrollInProgress() || grid->RefillUnderWay() || (handler && handler->Resolving())) return false;
    for (int x = 0; x < grid->XSize(); ++x)
        for (int y = 0; y < grid->YSize(); ++y) {
            GridObject* t = grid->GetGridItemAt(x, y);
            // One empty cell or one tile still travelling makes the board not ready, so a move is
            // never chosen from a half-settled grid.
            if (!t || !t->IsInCorrectPosition()) return false;
        }
    return true;
}

// The finger lifts where the last step left it. The move stays in the log but is not added to the
// moves made. Without a drag the call does nothing.
void AutoPlayer::LiftFinger() {
    if (state_ != State::Dragging) return;
    eng::Input::Of(world_).InjectFingerUp(0, start_ + (end_ - start_) * (static_cast<float>(step_) / kDragFrames));
    state_ = State::Waiting;
}

void AutoPlayer::BeforeFrame() {
    eng::Input& input = eng::Input::Of(world_);
    if (state_ == State::Dragging) {
        ++step_;
        // Calls 1 to 12 after the touch move the finger, the last of them onto `end_`; call 13
        // releases it there and counts the move.
        if (step_ <= kDragFrames) {
            input.InjectFingerMove(0, start_ + (end_ - start_) * (static_cast<float>(step_) / kDragFrames));
        } else {
            input.InjectFingerUp(0, end_);
            state_ = State::Waiting;
            ++moves_;
        }
        return;
    }
    if (!BoardReady()) return;
    auto* grid = world_.FindObjectOfType<TheGrid>();
    eng::GameObject* camGo = world_.Find("Main Camera");
    eng::Camera* camera = camGo ? camGo->GetComponent<eng::Camera>() : nullptr;
    if (!camera) return;
    // Stays empty when nothing is engaged; a mob favours swords and rings, any other engaged
    // component keys.
    std::vector<BlockType> favoured;
    if (auto interaction = ObjectBroker::Find<InteractionControllerBase>(world_))
        if (RoomComponent* c = interaction->EngagedComponent()) {
            if (c->Kind() == RoomComponentKind::Mob) favoured = {BlockType::Sword, BlockType::Ring};
            else favoured = {BlockType::Key};
        }
    std::optional<MoveFinder::LineMove> move = finder_.Best(*grid, favoured);
    if (!move) return;
    // The drag starts on a middle tile of the line and stops a unit and a half short: the release
    // glides the rest of the way onto the match.
    const int x = move->row ? grid->XSize() / 2 : move->index;
    const int y = move->row ? move->index : grid->YSize() / 2;
    const eng::Vec3 a = camera->WorldToScreenPoint(grid->GridSpaceToWorldSpace(x, y));
    const float pitch = (move->row ? grid->_cellSize.x : grid->_cellSize.y) - 0.5f;
    const float sign = move->shift > 0 ? 1.0f : -1.0f;
    // With a cell size of 10 the pitch is 9.5, so a shift of 2 drags 19 - 1.5 = 17.5 units and a
    // shift of -2 drags -17.5. `sign` makes the shortening work towards zero both ways. The result
    // is then scaled to pixels.
    const float along = (static_cast<float>(move->shift) * pitch - sign * 1.5f) * camera->PixelsPerUnit();
    start_ = {a.x, a.y};
    end_ = move->row ? start_ + eng::Vec2{along, 0} : start_ + eng::Vec2{0, along};
    input.InjectFingerDown(0, start_);
    state_ = State::Dragging;
    step_ = 0;
    // Logged when the finger goes down, so the log can be one entry ahead of `moves_` during a
    // drag.
    log_.push_back({world_.time.frameCount, *move});
}

std::string AutoPlayer::MovesText() const {
    std::ostringstream out;
    for (const MadeMove& m : log_)
        out << "frame " << m.frame << (m.move.row ? " row " : " col ") << m.move.index << " shift " << m.move.shift
            << " score " << m.move.score << "\n";
    return out.str();
}

} // namespace tc
