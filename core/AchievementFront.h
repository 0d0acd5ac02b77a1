#pragma once
#include <string_view>

#include "engine/core/Component.h"

namespace tc {

// The achievement front as the layers under the shell see it: the town's score counter reports
// "Freedom" through it. The shell's Socialite implements it; find it by type.
class AchievementFront : public eng::Component {
public:
    // Stores the progress at once; sends it when the platform's service can take it.
    virtual void ReportAchievement(std::string_view cheevName, int progress) = 0;
};

// The town's achievement watcher as the town's screens see it: they ask it to look again after a
// purchase, a restoration or a building upgrade. The shell's OverworldAchievementWatcher implements it.
class OverworldAchievementWatcherBase : public eng::Component {
public:
    virtual void Refresh() = 0;
};

} // namespace tc
