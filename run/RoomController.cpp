/*
 * Moves a queue of rooms toward negative x and refills it from the generator. Initialise needs
 * levelRank set and fills the three places; after that Update shifts the shared parent, and
 * ShiftRooms moves each room up one place once the active one has passed ShiftX. moving turns on
 * the walking scroll and forcemove the end-of-run scroll, while superForceStop overrides both.
 */
#include "run/RoomController.h"

#include "board/GameDirectorBase.h"
#include "core/LayerHelp.h"
#include "core/ObjectBroker.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "run/Room.h"
#include "run/RoomGenerator.h"

namespace tc {

void RoomController::Initialise() {
    eng::Log::Debug("Initting");
    _theDirector = ObjectBroker::Find<GameDirectorBase>(world());
    RoomGenerator* gen = _generator.get();
    if (!gen) throw std::runtime_error("The corridor has no room generator");
    gen->InitialiseToRank(levelRank);

    _activeRoom = gen->GetNewRoom();
    // Comes first because the door and the two following rooms are placed from the active room's
    // position.
    if (auto* parent = roomParent.get()) _activeRoom->transform()->SetPosition(parent->transform()->position());
    PlaceAndActivateStartDoor(StartDoorDelay, _activeRoom->DoorPosition(), _activeRoom->transform());
    _nextRoom = gen->GetNewRoom();
    _nextPlusOneRoom = gen->GetNewRoom();
    SetRoomPositions();
}

void RoomController::GenerateRankUpRoom(Rank*) {
    if (auto* gen = _generator.get()) gen->GenerateRankUpRoom();
}

void RoomController::DoLevelEnd() {
    forcemove = true;
    if (auto* hero = _theCharacter.get())
        if (auto* parent = roomParent.get()) hero->transform()->SetParent(parent->transform(), true);
    speedUp_ = StartRoutine(SpeedUp());
}

void RoomController::StopLevelEndScroll() {
    speedUp_.Stop();
    // Update tests this ahead of the other flags, so a later MoveUp has no effect.
    superForceStop = true;
    moving = false;
    forcemove = false;
}

void RoomController::DoSecondStage() {
    auto* gen = _generator.get();
    if (!gen) return;
    gen->spawnsSinceBossSpawns = 0;
    gen->desiredSpawnToNoSpawnRatio = 0.65f;
    gen->spawnBosses = true;
}

eng::Routine RoomController::SpeedUp() {
    // One frame's worth, as the end scroll always had it.
    _speedModifier += 50 * world().time.deltaTime;
    co_await eng::NextFrame();
}

void RoomController::Update() {
    if (superForceStop || !(moving || forcemove)) return;
    auto* parent = roomParent.get();
    if (!parent) return;
    const float dt = world().time.deltaTime;
    parent->transform()->Translate(eng::Vec3{-1, 0, 0} * (dt * movementSpeed * 1.5f));
    // Added to the walking scroll of 50 * 1.5 = 75 units per second. If SpeedUp ran once in a 1/60
    // s frame, the modifier is about 1.83, which adds 137.5 for 212.5 in all.
    if (forcemove) parent->transform()->Translate(eng::Vec3{-1, 0, 0} * (dt * 50 * _speedModifier * 1.5f));
    if (auto* active = _activeRoom.get(); active && active->transform()->position().x < ShiftX) ShiftRooms();
}

void RoomController::ShiftRooms() {
    // The room leaving the active place is far off screen by the next shift: the one it replaces goes.
    if (auto* old = _pendingDestroyRoom.get()) world().Destroy(old->gameObject());
    _pendingDestroyRoom = _activeRoom;
    _activeRoom = _nextRoom;
    _nextRoom = _nextPlusOneRoom;
    _nextPlusOneRoom = _generator ? _generator->GetNewRoom() : nullptr;
    // Spaces the queue afresh from the new active room, which also gives the newly made room its
    // place and parent.
    SetRoomPositions();
}

} // namespace tc
