#pragma once
#include "engine/core/Component.h"
#include "profile/LevelToken.h"

namespace tc {

class Database;
class Level;
class Rank;
class TileGenerator;

// The run's level comes from the "LevelToken" the dungeon selection left; a run scene entered
// without one plays the second rank with its first three open objectives.
class LevelLoader : public eng::Component {
public:
    // The rank and objectives the run gets; the run's Level is Level::GetDefault of them.
    static LevelDescriptor ChooseLevel(eng::World& world, const Database& database);
    // A rank with its first three open objectives: those not complete whose rank it reaches, by
    // objective index.
    static LevelDescriptor OpenObjectivesAt(const Database& database, Rank* rank);
    // The run's board set-up for the chosen rank and objectives; the scene's game data.
    Level GetLevel(const TileGenerator& tileGenerator);
};

} // namespace tc
