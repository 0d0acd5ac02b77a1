/*
 * Goes once through nine fixed pairs of objective name and rank index, and records the rank again
 * wherever the objective is complete. SerialisationHelper::DoRankFix keeps the once-only mark in
 * the settings store.
 */
#include "profile/RankFixer.h"

#include <string>

#include "core/ObjectBroker.h"
#include "engine/core/Log.h"
#include "profile/Database.h"
#include "profile/SerialisationHelper.h"

namespace tc {

void RankFixer::Start() {
    // Looked up ahead of the once-only check, so the field is filled on starts without a repair
    // too.
    theDatabase = ObjectBroker::Find<Database>(world());
    if (!SerialisationHelper::DoRankFix(world())) return;
    eng::Log::Info("Correcting Ranks...");
    if (!eng::alive(theDatabase)) {
        eng::Log::Error("Correcting Ranks needs the Database; none in the scene");
        return;
    }
    static constexpr std::pair<const char*, int> kUnlocks[] = {
        {"Learn to Play", 1},    {"Master Wayfarer", 2}, {"Master Vagabond", 3},
        {"Master Crawler", 4},   {"Master Scout", 5},    {"Master Questor", 6},
        {"Master Adventurer", 7}, {"Master Explorer", 8}, {"DungeonMaster", 9},
    };
    const GameData& data = theDatabase->Data();
    // Objectives are matched by exact name and ranks by RankIndex, with the first match taken.
    // Renaming an objective in the game data makes its pair fall out with a warning.
    for (auto [name, index] : kUnlocks) {
        const Objective* objective = nullptr;
        for (auto& o : data.AllObjectives)
            if (o->ObjectiveName == name) {
                objective = o.get();
                break;
            }
        const Rank* rank = nullptr;
        for (auto& r : data.AllRanks)
            if (r->RankIndex == index) {
                rank = r.get();
                break;
            }
        // A data file without one of the pairs skips it rather than failing the repair.
        if (!objective || !rank) {
            eng::Log::Warning(std::string("Correcting Ranks: no objective \"") + name + "\" or rank " +
                              std::to_string(index));
            continue;
        }
        // An incomplete objective leaves its rank untouched; this step never takes a rank away.
        if (objective->_isComplete) theDatabase->SetRankComplete(*rank);
    }
}

} // namespace tc
