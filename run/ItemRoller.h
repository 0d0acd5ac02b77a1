#pragma once
#include "engine/core/Component.h"
#include "run/RoomMobParts.h"

namespace tc {

class BattlefieldFilter;
class GameDirectorBase;
class Player;

// What a killed mob drops. Each miss makes the next drop likelier: the chance climbs from under
// 2 % (plus the player's find chance) to certain after maxRollsBeforeFind misses in a row.
class ItemRoller : public ItemRollerBase {
public:
    float maxRollsBeforeFind = 10; // scene value, above 0
    float currentRolls = 0;        // misses so far; a drop does not reset it

    eng::Ref<Player> thePlayer;
    eng::Ref<BattlefieldFilter> _theBattlefieldFilter;
    eng::Ref<GameDirectorBase> _theDirector; // its current rank's loot

    void Start() override;
    // An item or a chest-loot record of the director's current rank, or null.
    BaseLootItem* RollItem() override;
    // The chance in percent of the next roll finding something.
    float CurrentChance();

private:
    void TakeServices();
};

} // namespace tc
