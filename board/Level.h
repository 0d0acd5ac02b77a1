#pragma once
#include <utility>
#include <vector>

namespace tc {

class InactiveBreakyTile;
class Objective;
class Rank;
class TileGenerator;

enum class LevelType { StandardQuesting = 0, Endless = 1, DistanceSmash = 2 };

// A cumulative tile chart: running weight totals (single precision) to kinds, ascending.
using TileRollChart = std::vector<std::pair<float, const InactiveBreakyTile*>>;
using TileDistribution = std::vector<std::pair<const InactiveBreakyTile*, float>>;

// One run's board set-up: the tile weights, the objectives and rank, and the chart built from
// the weights.
class Level {
public:
    static Level Create(TileDistribution distribution, LevelType type, std::vector<Objective*> objectives,
                        Rank* rank);
    // The weights of a run: the tutorial rank (index 1) deals few keys, items and wild tiles.
    static TileDistribution DefaultDistribution(const TileGenerator& generator, bool tutorialRank);
    static Level GetDefault(const TileGenerator& generator, std::vector<Objective*> objectives, Rank* rank);

    static TileRollChart GenerateRollChart(const TileDistribution& distribution);

    const TileDistribution& BreakyDistribution() const { return _breakyDistribution; }
    const TileRollChart& GetRollChart() const { return _rollChart; }

    LevelType levelType = LevelType::StandardQuesting;
    std::vector<Objective*> levelObjectives;
    Rank* levelRank = nullptr;

private:
    TileDistribution _breakyDistribution;
    TileRollChart _rollChart;
};

} // namespace tc
