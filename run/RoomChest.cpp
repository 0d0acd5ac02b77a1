/*
 * Takes keys off the chest's locks and, when none are left, opens it and pays its loot.
 * NotifyMatch gathers the keys of matches and applies them after a short wait, while NotifyKey
 * applies its amount at once; both end in DoFinish, which marks the chest Handled and starts
 * HandleLoot. Activate has to come before either, since it finds the shared services and sets
 * locksLeft.
 */
#include "run/RoomChest.h"

#include <algorithm>

#include "board/GameDirectorBase.h"
#include "core/LayerHelp.h"
#include "core/ObjectBroker.h"
#include "data/EventPublisher.h"
#include "data/Rank.h"
#include "engine/core/GameObject.h"
#include "profile/BattlefieldFilter.h"
#include "profile/Database.h"

namespace tc {

void RoomChest::Start() {
    if (preDefinedRewardName.empty()) return;
    auto db = ObjectBroker::Find<Database>(world());
    if (!db) return;
    // The first item with the name wins. If none has it, predefinedReward stays null and the chest
    // opens without loot, because a name that is set also rules out the rank's rolls.
    for (auto& item : db->AllInventoryItems())
        if (item->ItemName == preDefinedRewardName) {
            predefinedReward = item.get();
            break;
        }
}

void RoomChest::Activate() {
    _theBattlefieldFilter = ObjectBroker::Find<BattlefieldFilter>(world());
    _theDirector = ObjectBroker::Find<GameDirectorBase>(world());
    // locks is both input and result, so each Activate filters the number the last one left.
    // locksLeft is copied afterwards to start from the filtered count.
    if (auto* f = _theBattlefieldFilter.get()) locks = f->ComponentLocks(locks);
    _theEventPublisher = ObjectBroker::Find<EventPublisher>(world());
    locksLeft = locks;
    ShowLocks();
}

void RoomChest::NotifyMatch(BlockType type, int count, MatchSource source) {
    if (Handled || type != BlockType::Key) return;
    // Three keys take off one lock, four take two, five take three. Added before the waiting test
    // so that a match made during a wait joins it.
    pendingUnlockAmount += count - 2;
    if (WaitingForAnimation) return;
    WaitingForAnimation = true;
    StartRoutine(WaitForCharAnimation(source));
}

eng::Routine RoomChest::WaitForCharAnimation(MatchSource source) {
    co_await eng::WaitForSeconds(AnimationWait);
    // An unlocking item may have opened the chest meanwhile: the keys of this wait are then spent.
    if (!Handled) {
        // One action however many matches the wait gathered: matches of 3 and 4 keys take off 1 +
        // 2 = 3 locks but count once.
        ++unlockActionsTaken;
        locksLeft = std::max(locksLeft - pendingUnlockAmount, 0);
        UpdateLocks();
        // source is that of the match that began the wait; matches that joined later don't change
        // it.
        if (locksLeft == 0 && source == MatchSource::ScrollTransform)
            if (auto* bus = _theEventPublisher.get()) bus->FireItemUnlockedByScroll();
        if (locksLeft == 0) DoFinish();
    }
    pendingUnlockAmount = 0;
    WaitingForAnimation = false;
}

void RoomChest::NotifyKey(int amount) {
    if (Handled) return;
    ++unlockActionsTaken;
    // Stops at zero, so an amount of 3 against one lock leaves 0, which the tests for an open
    // chest rely on.
    locksLeft = std::max(locksLeft - amount, 0);
    UpdateLocks();
    if (locksLeft > 0) return;
    // A count of 1 means that this key was the sole action, with no match before it. DoFinish then
    // reports the single action as well, so such an opening raises both events.
    if (unlockActionsTaken == 1)
        if (auto* bus = _theEventPublisher.get()) bus->FireChestOpenedWithOnlyKey();
    DoFinish();
}

void RoomChest::DoFinish() {
    if (Handled) return;
    if (unlockActionsTaken == 1)
        if (auto* bus = _theEventPublisher.get()) bus->FireChestUnlockedWithOneAction();
    if (playUnlockSound) playUnlockSound();
    if (auto* s = chestSprite.get()) s->SetSprite(OpenSprite);
    // Set before the loot routine starts, so whatever that routine sets off already finds the
    // chest open and its unlock calls return early.
    Handled = true;
    StartRoutine(HandleLoot());
}

eng::Routine RoomChest::HandleLoot() {
    RaiseComponentFinished();
    BaseLootItem* first = nullptr;
    BaseLootItem* second = nullptr;
    if (!preDefinedRewardName.empty()) {
        first = predefinedReward;
    } else if (auto* director = _theDirector.get()) {
        if (Rank* rank = director->CurrentLevelRank()) {
            // Either roll may come back null, and each is tested on its own: the second can pay
            // even when the first gave nothing.
            first = rank->RollLoot(50, 50);
            second = rank->RollLoot(0, 25);
        }
    }
    if (first) DoLootCollect(first);
    if (!second) co_return;
    co_await eng::WaitForSeconds(SecondLootDelay);
    DoLootCollect(second);
}

void RoomChest::DoLootCollect(BaseLootItem* item) {
    auto* bus = _theEventPublisher.get();
    if (item->Kind() == LootKind::ChestLoot) {
        auto* loot = static_cast<RoomChestLoot*>(item);
        int gold = loot->GoldReward, wood = loot->WoodReward, stone = loot->StoneReward, score = loot->ScoreReward;
        if (auto* f = _theBattlefieldFilter.get()) {
            gold = f->Gold(loot->GoldReward, ResourceSource::Chest);
            wood = f->Wood(loot->WoodReward, ResourceSource::Chest);
            stone = f->Stone(loot->StoneReward, ResourceSource::Chest);
            score = f->Score(loot->ScoreReward);
        }
        ShowNotification(gold, wood, stone, score);
        if (!bus) return;
        bus->FireLootFound(loot);
        // The loot's own amounts decide: a potion that zeroes the payment still reports it.
        if (loot->GoldReward != 0) bus->FireResourceCollected({gold, ResourceType::Gold, RewardSource::Chest});
        if (loot->WoodReward != 0) bus->FireResourceCollected({wood, ResourceType::Wood, RewardSource::Chest});
        if (loot->StoneReward != 0) bus->FireResourceCollected({stone, ResourceType::Stone, RewardSource::Chest});
        // Score is tested after the filter, unlike the others: gold filtered from 20 to 0 is still
        // reported as 0, but a score filtered to 0 is not reported.
        if (score != 0) bus->FireResourceCollected({score, ResourceType::Score, RewardSource::Chest});
        return;
    }
    ShowNotification(0, 0, 0, 0);
    // The cast rests on Kind(): whatever isn't ChestLoot is taken for an inventory item, so a new
    // loot kind needs its own branch above.
    if (bus) bus->FireItemFound(transform()->position(), static_cast<InactiveInventoryItem*>(item));
}

void RoomChest::ShowNotification(int gold, int wood, int stone, int score) {
    if (!corridorNotificationTemplate) return;
    // x is fixed and only y follows the chest, so the notice appears at the same place across the
    // corridor wherever the chest has scrolled to.
    const eng::Vec3 at{-20, transform()->position().y + 15, LayerHelp::CorridorNotificationLayer};
    eng::GameObject* notice = world().Instantiate(corridorNotificationTemplate, at);
    if (!notice) return;
    if (auto* n = notice->GetComponent<CorridorNotificationBase>()) n->Go("", gold, wood, stone, 0, score);
}

} // namespace tc
