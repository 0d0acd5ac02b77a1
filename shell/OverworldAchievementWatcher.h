#pragma once
#include "core/AchievementFront.h"
#include "engine/core/World.h"

namespace tc {

class Player;
class Socialite;

// The town's achievements: the four pieces of equipment at their best and the buildings restored.
// It looks when it first runs and whenever a shop, a restoration or a building upgrade asks it to.
class OverworldAchievementWatcher : public OverworldAchievementWatcherBase {
public:
    eng::Ref<Socialite> socialite;
    eng::Ref<Player> player;

    static constexpr int TopPartLevel = 8;

    void Start() override;
    void Refresh() override;

    // The watcher as the town scene holds it.
    static OverworldAchievementWatcher* Create(eng::World& world);
};

} // namespace tc
