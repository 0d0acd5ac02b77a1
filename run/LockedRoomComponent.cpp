/*
 * Hangs a padlock row on a chest or door and passes it the count of opened locks; until ShowLocks
 * has made the row, UpdateLocks does nothing.
 */
#include "run/LockedRoomComponent.h"

#include "engine/core/GameObject.h"

namespace tc {

void LockedRoomComponent::ShowLocks(const std::string& name) {
    if (!lockDisplayTemplate) return;
    eng::GameObject* display = world().Instantiate(lockDisplayTemplate, transform()->position(), transform());
    if (!display) return;
    if (!name.empty()) display->SetName(name);
    myLockDisplay = display->GetComponent<LockDisplayBase>();
    if (auto* d = myLockDisplay.get()) d->Initialise(locks, lockPos);
}

void LockedRoomComponent::UpdateLocks() {
    // A total, not a step: 3 locks with 1 left gives 2.
    if (auto* d = myLockDisplay.get()) d->UpdateLockDisplay(locks - locksLeft);
}

} // namespace tc
