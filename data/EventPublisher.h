/*
 * Gathers the events of a run in one component, so that senders and listeners need to know only
 * this class and not each other. A sender calls a Fire method, which hands the event's values or
 * finished record to the handlers before it returns. Listeners add their handlers to the public
 * event members directly. The class keeps no game state and tests no game rule: the caller decides
 * when an event is due, and no Fire method sets off a second event.
 */
#pragma once
#include <concepts>

#include "core/Event.h"
#include "data/EventArgs.h"
#include "engine/core/Component.h"

namespace tc {

// Declarations are enough here, since the events carry these types only as pointers; a handler
// that looks inside one needs the full type.
class FoodEffect;
class InactiveInventoryItem;
class InactiveRoomMob;
class RoomChestLoot;
class RoomComponent;

// The run scene's event hub. Handlers are called at once, in the order they were added; an event
// without handlers is not raised and builds no record. Subscribe with the owner so that a destroyed
// object's handlers are dropped: `bus->MatchPerformed.Add(this, &Me::_theEventPublisher_MatchPerformed)`.
class EventPublisher : public eng::Component {
public:
    // ---- events with a value
    Event<EventArgs<int>> PlayerAttacked;                 // a mob's melee damage on the hero
    Event<ResourceCollectedEventArgs> ResourceCollected;
    // PlayerAttackCommand and PlayerAttack share a record type but are raised separately; firing
    // one does not fire the other.
    Event<AttackCommandEventArgs> PlayerAttackCommand;
    Event<AttackCommandEventArgs> PlayerAttack;
    Event<EventArgs<int>> ShieldBoost;                    // sender: none
    Event<BackpackPickupEventArgs> BackpackPickup;        // sender: none
    Event<ItemFoundEventArgs> ItemFound;
    Event<EventArgs<InactiveRoomMob*>> ProjectileHit;     // the mob that shot
    Event<EventArgs<FoodEffect*>> FoodEaten;
    Event<AttackResultEventArgs> AttackResult;
    Event<EventArgs<RoomChestLoot*>> LootFound;
    Event<EventArgs<int>> LongMatch;                      // 4, or 5 for five or more
    Event<EventArgs<int>> MultiMatchPerformed;            // matches made at once, 2 or more
    Event<MatchPerformedEventArgs> MatchPerformed;
    Event<EventArgs<int>> StoneGained;                    // sender: the run director
    Event<EventArgs<int>> WoodGained;                     // sender: the run director
    // The tuple holds the reward source first and the amount second.
    Event<EventArgs<Tuple<RewardSource, int>>> GoldGained; // sender: the run director
    Event<EventArgs<int>> ExpGained;                      // sender: the run director
    Event<EventArgs<InactiveInventoryItem*>> ItemUsed;    // the definition of the item used
    Event<EventArgs<int>> ChainPerformed;                 // matches handled so far in this combo
    Event<EventArgs<InactiveRoomMob*>> MobKilled;
    Event<RoomComponentCompleteEventArgs> RoomComponentComplete;
    Event<EventArgs<int>> BestMatchesInTenSeconds;

    // ---- events without a value
    Event<> DisableInput;
    // Nothing here counts DisableInput against EnableInput, so after two disables and one enable
    // it is up to the handlers whether input is on.
    Event<> EnableInput;
    // The mob events in this group carry no value, so a handler that needs the mob itself has to
    // listen to MobKilled, which is fired by its own call.
    Event<> MobKilledInOneHit;
    Event<> RangedMobKilledUsingOnlySwordsAndAxes;
    Event<> ArmouredMobKilledWithOnlyOrbsAndStaves;
    Event<> MobKilledUsingOnlyOrbs;
    Event<> BossMobKilled;
    Event<> MobKilledJustInTime;
    Event<> MobKilledWithScroll;
    Event<> MobKilledWithPoision;
    Event<> FoodEatenJustInTime;
    Event<> FiveWithWildcard;
    Event<> ChestUnlockedWithOneAction;
    Event<> ChestOpenedWithOnlyKey;
    Event<> ItemUnlockedByScroll;
    Event<> TripleStrikeByScroll;
    // The figure in the name is not tested by the publisher; the caller has to check it before
    // firing.
    Event<> TwoHundredDamageWithOneAttack;
    Event<> ScoredTenMilAtDungeonMaster;
    Event<> ScoredTenMilAtExplorer;
    Event<> TenMilWithAllPotions;

    // 23 events with a value plus 20 without; the number is written by hand, so adding or removing
    // an event means changing it too.
    static constexpr int kEventCount = 43;

    // ---- raising
    void FireMobAttack(int amount);
    // Takes a finished record and passes it on with Fire, whereas Raise gets the loose values that
    // make up the record.
    void FireResourceCollected(const ResourceCollectedEventArgs& record) { ResourceCollected.Fire(this, record); }
    void FirePlayerAttackCommand(AttackSource source, int multiplier, MatchSource matchSource) {
        PlayerAttackCommand.Raise(this, source, multiplier, matchSource);
    }
    void FirePlayerAttack(AttackSource source, int multiplier, MatchSource matchSource) {
        PlayerAttack.Raise(this, source, multiplier, matchSource);
    }
    // The sender is null, so a handler must not read anything from it.
    void FireShieldBoost(int amount) { ShieldBoost.Raise(nullptr, amount); }
    // Note the order: the record's constructor takes (matchCount, location).
    void FireBackpackPickup(eng::Vec3 location, int matchCount) { BackpackPickup.Raise(nullptr, matchCount, location); }
    // A null item is passed on as it is, so handlers must test Item before using it.
    void FireItemFound(eng::Vec3 location, InactiveInventoryItem* item) { ItemFound.Raise(this, location, item); }
    void FireProjectileHit(InactiveRoomMob* mob) { ProjectileHit.Raise(this, mob); }
    void FireFoodEaten(FoodEffect* effect) { FoodEaten.Raise(this, effect); }
    void FireAttackResult(bool playerAttack, int damageAmount, AttackSpecialEffect specialEffect, int absorbed,
                          InactiveRoomMob* mobReference) {
        AttackResult.Raise(this, playerAttack, damageAmount, specialEffect, absorbed, mobReference);
    }
    void FireLootFound(RoomChestLoot* loot) { LootFound.Raise(this, loot); }
    void FireLongMatch(int length) { LongMatch.Raise(this, length); }
    void FireMultimatch(int count) { MultiMatchPerformed.Raise(this, count); }
    void FireMatch(BlockType matchType, int amount) { MatchPerformed.Raise(this, matchType, amount); }
    // The four gained events take their sender from the caller, so handlers see the director and
    // not this component. The record comes ready made and is not changed here.
    void FireStoneGained(eng::Object* director, const EventArgs<int>& record) { StoneGained.Fire(director, record); }
    void FireWoodGained(eng::Object* director, const EventArgs<int>& record) { WoodGained.Fire(director, record); }
    void FireGoldGained(eng::Object* director, const EventArgs<Tuple<RewardSource, int>>& record) {
        GoldGained.Fire(director, record);
    }
    void FireExpGained(eng::Object* director, const EventArgs<int>& record) { ExpGained.Fire(director, record); }
    // Takes the backpack item (anything with a BaseItem, method or field) and carries its definition.
    template <class BackpackItem>
        requires(!std::convertible_to<BackpackItem*, InactiveInventoryItem*>)
    void FireItemUsed(BackpackItem* item) {
        // Tested first so that BaseItem is not called when nobody listens.
        if (!ItemUsed.HasHandlers()) return;
        InactiveInventoryItem* definition = nullptr;
        // A null item still raises the event, with a null definition, so handlers must allow for
        // that.
        if (item) {
            // Decided at compile time: the method is called if the type has one, otherwise the
            // field of the same name is read.
            if constexpr (requires { item->BaseItem(); })
                definition = item->BaseItem();
            else
                definition = item->BaseItem;
        }
        ItemUsed.Raise(this, definition);
    }
    // Chosen for a definition or a type derived from it, since the template's constraint rules
    // those pointers out.
    void FireItemUsed(InactiveInventoryItem* definition) { ItemUsed.Raise(this, definition); }
    void FireChain(int matchesHandledThisCombo) { ChainPerformed.Raise(this, matchesHandledThisCombo); }
    void FireMobKilled(InactiveRoomMob* mob) { MobKilled.Raise(this, mob); }
    void FireRoomComponentComplete(RoomComponent* component, float time) {
        RoomComponentComplete.Raise(this, component, time);
    }
    void FireBestMatchesInTenSeconds(int count) { BestMatchesInTenSeconds.Raise(this, count); }

    void FireDisableInput() { DisableInput.Fire(this); }
    void FireEnableInput() { EnableInput.Fire(this); }
    void FireMobKilledInOneHit() { MobKilledInOneHit.Fire(this); }
    void FireRangedMobKilledUsingOnlySwordsAndAxes() { RangedMobKilledUsingOnlySwordsAndAxes.Fire(this); }
    void FireArmouredMobKilledWithOnlyOrbsAndStaves() { ArmouredMobKilledWithOnlyOrbsAndStaves.Fire(this); }
    void FireMobKilledUsingOnlyOrbs() { MobKilledUsingOnlyOrbs.Fire(this); }
    void FireBossMobKilled() { BossMobKilled.Fire(this); }
    void FireMobKilledJustInTime() { MobKilledJustInTime.Fire(this); }
    void FireMobKilledWithScroll() { MobKilledWithScroll.Fire(this); }
    void FireMobKilledWithPoision() { MobKilledWithPoision.Fire(this); }
    void FireFoodEatenJustInTime() { FoodEatenJustInTime.Fire(this); }
    void FireFiveWithWildcard() { FiveWithWildcard.Fire(this); }
    void FireChestUnlockedWithOneAction() { ChestUnlockedWithOneAction.Fire(this); }
    void FireChestOpenedWithOnlyKey() { ChestOpenedWithOnlyKey.Fire(this); }
    void FireItemUnlockedByScroll() { ItemUnlockedByScroll.Fire(this); }
    void FireTripleStrikeByScroll() { TripleStrikeByScroll.Fire(this); }
    void FireTwoHundredDamageWithOneAttack() { TwoHundredDamageWithOneAttack.Fire(this); }
    void FireScoredTenMilAtDungeonMaster() { ScoredTenMilAtDungeonMaster.Fire(this); }
    void FireScoredTenMilAtExplorer() { ScoredTenMilAtExplorer.Fire(this); }
    void FireTenMilWithAllPotions() { TenMilWithAllPotions.Fire(this); }
};

} // namespace tc
