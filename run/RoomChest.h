#pragma once
#include <string>

#include "engine/render/SpriteRenderer.h"
#include "run/LockedRoomComponent.h"

namespace tc {

class BaseLootItem;
class BattlefieldFilter;
class GameDirectorBase;
class InactiveInventoryItem;

// A locked chest where the room generator rolled one. Key matches during a short wait (the hero's
// unlock lunge) are applied together as one unlock action; an opened chest pays its loot once.
class RoomChest : public LockedRoomComponent {
public:
    static constexpr const char* OpenSprite = "Room_ChestOpen";
    static constexpr float AnimationWait = 0.15f; // the hero's lunge reaches the chest
    static constexpr float SecondLootDelay = 0.5f;

    // Set in the template; `locks` is replaced at activation by the filtered count.
    eng::Ref<eng::SpriteRenderer> chestSprite;

    std::string preDefinedRewardName; // a fixed reward in place of rolled loot
    InactiveInventoryItem* predefinedReward = nullptr;
    bool WaitingForAnimation = false;
    int pendingUnlockAmount = 0;

    eng::Ref<BattlefieldFilter> _theBattlefieldFilter;
    eng::Ref<GameDirectorBase> _theDirector;

    RoomComponentKind Kind() const override { return RoomComponentKind::Chest; }

    void Start() override;
    void Activate() override;
    void NotifyMatch(BlockType type, int count, MatchSource source) override;
    void NotifyKey(int amount) override;
    // Opens the chest and starts paying the loot; an open chest ignores every later unlock.
    void DoFinish();

private:
    eng::Routine WaitForCharAnimation(MatchSource source);
    eng::Routine HandleLoot();
    void DoLootCollect(BaseLootItem* item);
    void ShowNotification(int gold, int wood, int stone, int score);
};

} // namespace tc
