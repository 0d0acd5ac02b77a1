#pragma once
#include <utility>

#include "core/Containers.h"
#include "core/Types.h"
#include "engine/core/Math.h"

namespace tc {

class InactiveInventoryItem;
class InactiveRoomMob;
class RoomComponent;

// The one-value argument of an event.
template <class T>
class EventArgs {
public:
    explicit EventArgs(T theValue) : _theValue(std::move(theValue)) {}
    const T& TheValue() const { return _theValue; }

private:
    T _theValue;
};

struct ResourceCollectedEventArgs {
    int amount = 0;
    ResourceType resourceType = ResourceType::Wood;
    RewardSource source = RewardSource::Unspecified;
    ResourceCollectedEventArgs(int amount_, ResourceType resourceType_, RewardSource source_ = RewardSource::Unspecified)
        : amount(amount_), resourceType(resourceType_), source(source_) {}
};

struct ItemFoundEventArgs {
    eng::Vec3 Location;                    // world position where the item appeared
    InactiveInventoryItem* Item = nullptr; // may be null: loot of another kind
    ItemFoundEventArgs(eng::Vec3 location, InactiveInventoryItem* item) : Location(location), Item(item) {}
};

struct BackpackPickupEventArgs {
    int matchCount = 0;  // 1, 2, 3 for matches of 3, 4, 5 or more tiles
    eng::Vec3 location;  // the match's midpoint
    BackpackPickupEventArgs(int matchCount_, eng::Vec3 location_) : matchCount(matchCount_), location(location_) {}
};

struct MatchPerformedEventArgs {
    BlockType MatchedType = BlockType::Null;
    int Amount = 0; // tiles in the match
    MatchPerformedEventArgs(BlockType matchedType, int amount) : MatchedType(matchedType), Amount(amount) {}
};

struct RoomComponentCompleteEventArgs {
    RoomComponent* ComponentCompleted = nullptr;
    float CompleteTime = 0; // seconds the component was engaged
    RoomComponentCompleteEventArgs(RoomComponent* componentCompleted, float completeTime)
        : ComponentCompleted(componentCompleted), CompleteTime(completeTime) {}
};

struct AttackCommandEventArgs {
    AttackSource Source = AttackSource::Sword;
    int Multiplier = 1; // 1, 2, 3 for matches of 3, 4, 5 or more tiles
    MatchSource matchSource = MatchSource::None;
    AttackCommandEventArgs(AttackSource source, int multiplier, MatchSource matchSource_)
        : Source(source), Multiplier(multiplier), matchSource(matchSource_) {}
};

struct AttackResultEventArgs {
    bool PlayerAttack = false; // the hero dealt the damage
    int DamageAmount = 0;
    AttackSpecialEffect specialEffect = AttackSpecialEffect::None;
    int absorbed = 0; // damage the shield took
    InactiveRoomMob* mobReference = nullptr;
    AttackResultEventArgs(bool playerAttack, int damageAmount, AttackSpecialEffect specialEffect_, int absorbed_,
                          InactiveRoomMob* mobReference_)
        : PlayerAttack(playerAttack), DamageAmount(damageAmount), specialEffect(specialEffect_), absorbed(absorbed_),
          mobReference(mobReference_) {}
};

} // namespace tc
