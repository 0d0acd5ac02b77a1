/*
 * Decides whether a roll yields loot by comparing a random number from 0 to 100 with a chance that
 * grows with the misses counted so far. RollItem asks CurrentChance first, then either draws from
 * the director's current rank or adds a miss. A roll within the chance leaves the counter as it
 * is.
 */
#include "run/ItemRoller.h"

#include <cmath>

#include "core/ObjectBroker.h"
#include "board/GameDirectorBase.h"
#include "data/Rank.h"
#include "engine/core/Random.h"
#include "profile/BattlefieldFilter.h"
#include "profile/Player.h"

namespace tc {

void ItemRoller::Start() { TakeServices(); }

void ItemRoller::TakeServices() {
    auto broker = ObjectBroker::Get(world());
    if (!broker) return;
    if (!thePlayer) thePlayer = broker->Service<Player>();
    if (!_theBattlefieldFilter) _theBattlefieldFilter = broker->Service<BattlefieldFilter>();
    if (!_theDirector) _theDirector = broker->Service<GameDirectorBase>();
}

float ItemRoller::CurrentChance() {
    // The chance can be asked for before Start has run, so the services are fetched here too.
    if (!HasStarted()) TakeServices();
    // Single precision throughout, as the rule is written: e^(4c/max - 3) reaches 2.718 (one
    // whole 100 %) at c = max.
    const float a = std::exp(4.0f * currentRolls / maxRollsBeforeFind - 3.0f);
    // After 5 misses of 10 the exponent is -1, giving 0.368 / 2.718, about 13.5 %.
    const float base = a / 2.718f * 100.0f;
    const float own = thePlayer ? thePlayer->FindChance : 0.0f;
    return base + (_theBattlefieldFilter ? _theBattlefieldFilter->FindChance(own) : own);
}

BaseLootItem* ItemRoller::RollItem() {
    const float chance = CurrentChance();
    const float f = eng::Random::Range(0.0f, 100.0f);
    if (f <= chance) {
        Rank* rank = _theDirector ? _theDirector->CurrentLevelRank() : nullptr;
        return rank ? rank->RollLoot(50, 50) : nullptr;
    }
    currentRolls += 1;
    return nullptr;
}

} // namespace tc
