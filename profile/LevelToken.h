#pragma once
#include <string_view>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/World.h"

namespace tc {

class Rank;
class Objective;

// The rank and objectives chosen in town, carried into the run.
struct LevelDescriptor {
    Rank* LevelRank = nullptr;
    std::vector<Objective*> LevelObjectives;
};

// On the persistent object "LevelToken": kept while the same level is replayed, destroyed when
// the player goes back to town.
class LevelDescriptorToken : public eng::Component {
public:
    LevelDescriptor _actual;
};

// A run that beat the best score leaves the old and the new best for the town's counter.
class LevelScoreToken : public eng::Component {
public:
    int PreviousScore = 0;
    int Score = 0;
};

// The objects that carry results across a scene change.
namespace HandOver {
inline constexpr std::string_view LevelTokenName = "LevelToken";
inline constexpr std::string_view RankUpTokenName = "RankUpToken";
inline constexpr std::string_view LevelScoreTokenName = "LevelScoreToken";

LevelDescriptorToken* MakeLevelToken(eng::World& world, Rank* rank, std::vector<Objective*> objectives);
// An empty object whose name says that a rank was unlocked.
eng::GameObject* MakeRankUpToken(eng::World& world);
LevelScoreToken* MakeLevelScoreToken(eng::World& world, int previousScore, int score);
// A run's end: a score above the stored best becomes the best, and the old and new best are left
// for the town's counter. False when the score is no record.
bool KeepBestScore(eng::World& world, int score);
// Both resets end every hand-over: each "RankUpToken", "LevelToken" and LevelScoreToken.
void DestroyAllTokens(eng::World& world);
} // namespace HandOver

} // namespace tc
