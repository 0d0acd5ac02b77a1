/*
 * Works out which level a run plays and builds it. GetLevel takes a descriptor from ChooseLevel,
 * which uses the waiting level token or else falls back to the second rank with its open
 * objectives, and passes rank, objectives and tile distribution to Level::Create.
 */
#include "run/LevelLoader.h"

#include <algorithm>
#include <stdexcept>

#include "board/Level.h"
#include "core/ObjectBroker.h"
#include "data/Rank.h"
#include "profile/Database.h"

namespace tc {

LevelDescriptor LevelLoader::ChooseLevel(eng::World& world, const Database& database) {
    if (auto* token = world.FindObjectOfType<LevelDescriptorToken>()) return token->_actual;
    const GameData& data = database.Data();
    // The fallback reads list position 1, so two ranks are the least it can work with.
    if (data.AllRanks.size() < 2) throw std::logic_error("A run without a level token needs a second rank");
    return OpenObjectivesAt(database, data.AllRanks[1].get());
}

LevelDescriptor LevelLoader::OpenObjectivesAt(const Database& database, Rank* rank) {
    LevelDescriptor level;
    level.LevelRank = rank;
    if (!rank) return level;
    std::vector<Objective*> open;
    // Takes in unfinished objectives of this rank and of those below it; one without a rank is
    // left out.
    for (auto& o : database.Data().AllObjectives)
        if (!o->_isComplete && o->AtRank && rank->IsAtLeast(*o->AtRank)) open.push_back(o.get());
    // Objectives with equal indices keep their order in the database.
    std::stable_sort(open.begin(), open.end(),
                     [](Objective* a, Objective* b) { return a->ObjectiveIndex < b->ObjectiveIndex; });
    // Cut after sorting, so the three lowest indices remain.
    if (open.size() > 3) open.resize(3);
    level.LevelObjectives = std::move(open);
    return level;
}

Level LevelLoader::GetLevel(const TileGenerator& tileGenerator) {
    auto database = ObjectBroker::Find<Database>(world());
    if (!database) throw std::logic_error("A run needs the game data");
    LevelDescriptor chosen = ChooseLevel(world(), *database);
    // Rank 1 gets the tutorial variant of the tile distribution; a missing rank does not.
    const bool tutorialRank = chosen.LevelRank && chosen.LevelRank->RankIndex == 1;
    return Level::Create(Level::DefaultDistribution(tileGenerator, tutorialRank), LevelType::StandardQuesting,
                         chosen.LevelObjectives, chosen.LevelRank);
}

} // namespace tc
