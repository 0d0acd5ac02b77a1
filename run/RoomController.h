#pragma once
#include "run/RoomControllerBase.h"

namespace tc {

class GameDirectorBase;
class RoomGenerator;

// The run's corridor: scrolls the rooms while the hero walks, makes a new room at the far end each
// time the active one has scrolled out, and runs the fast scroll at the end of the run.
class RoomController : public RoomControllerBase {
public:
    static constexpr float movementSpeed = 50;
    static constexpr float ShiftX = -128;
    static constexpr float StartDoorDelay = 1.5f;

    eng::Ref<RoomGenerator> _generator; // set in the scene
    eng::Ref<GameDirectorBase> _theDirector;
    // The hero's object, carried along with the rooms at the end of the run; set in the scene.
    eng::Ref<eng::GameObject> _theCharacter;
    float _speedModifier = 1; // the end-of-run scroll's factor

    using RoomControllerBase::Initialise;
    void Initialise() override;
    void GenerateRankUpRoom(Rank* next) override;
    void DoLevelEnd() override;
    void StopLevelEndScroll() override;
    void DoSecondStage() override;

    void Update() override;

private:
    void ShiftRooms();
    eng::Routine SpeedUp();
    eng::RoutineHandle speedUp_;
};

} // namespace tc
