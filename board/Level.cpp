/*
 * Puts together the board set-up of a run. GetDefault picks the tile weights by rank and passes
 * them to Create, which stores them and derives the roll chart.
 */
#include "board/Level.h"

#include "board/TileGenerator.h"
#include "data/Rank.h"

namespace tc {

Level Level::Create(TileDistribution distribution, LevelType type, std::vector<Objective*> objectives,
                    Rank* rank) {
    Level l;
    l._breakyDistribution = std::move(distribution);
    l.levelType = type;
    l.levelObjectives = std::move(objectives);
    l.levelRank = rank;
    // The parameter has been moved from, so the chart must be built from the stored member.
    l._rollChart = GenerateRollChart(l._breakyDistribution);
    return l;
}

TileRollChart Level::GenerateRollChart(const TileDistribution& distribution) {
    TileRollChart chart;
    float running = 0;
    for (const auto& [templ, weight] : distribution) {
        // Weights of 0.187, 0.187 and 0.08 give the entries 0.187, 0.374 and 0.454.
        running += weight;
        chart.emplace_back(running, templ);
    }
    return chart;
}

TileDistribution Level::DefaultDistribution(const TileGenerator& g, bool tutorialRank) {
    struct Row {
        BlockType kind;
        float tutorial, other;
    };
    // The weights are relative and do not add up to 1: the tutorial column sums to about 0.774,
    // the other to about 1.061.
    static constexpr Row rows[] = {
        {BlockType::Sword, 0.187f, 0.187f}, {BlockType::Ring, 0.187f, 0.187f},
        {BlockType::Key, 0.08f, 0.187f},    {BlockType::Item, 0.08f, 0.122f},
        {BlockType::Boots, 0.08f, 0.102f},  {BlockType::Stone, 0.08f, 0.112f},
        {BlockType::Wood, 0.08f, 0.112f},   {BlockType::Wild, 0.0001f, 0.052f},
    };
    TileDistribution d;
    for (const Row& r : rows) d.emplace_back(g.GetByBreakyType(r.kind), tutorialRank ? r.tutorial : r.other);
    return d;
}

Level Level::GetDefault(const TileGenerator& generator, std::vector<Objective*> objectives, Rank* rank) {
    // Without a rank the ordinary weights apply.
    bool tutorial = rank && rank->RankIndex == 1;
    return Create(DefaultDistribution(generator, tutorial), LevelType::StandardQuesting, std::move(objectives), rank);
}

} // namespace tc
