// Run display commands of tilecrawl-sim: entering a chosen rank, holding the progress value, and
// dumps of the tutorial, the reward ticker and the heads-up display.
#include <iomanip>
#include <sstream>

#include "profile/Database.h"
#include "data/Rank.h"
#include "engine/core/GameObject.h"
#include "engine/render/TextMesh.h"
#include "engine/render/VectorText.h"
#include "profile/LevelToken.h"
#include "profile/SerialisationHelper.h"
#include "run/GameDirector.h"
#include "run/HealthBar.h"
#include "run/InformationTicker.h"
#include "run/LevelLoader.h"
#include "run/RewardTicker.h"
#include "run/ShieldCounter.h"
#include "run/TutorialTrigger.h"
#include "tools/sim/SimRegistry.h"

namespace sim {
namespace {

// dungeon RANK: what the town's dungeon selection leaves before it enters the run: the level token
// for the rank of that index with its open objectives (rank 1 also marks the first run).
bool Dungeon(Context& ctx, const std::vector<std::string>& a, std::ostream&) {
    int index = 0;
    auto* db = ctx.world.FindObjectOfType<tc::Database>();
    if (a.size() != 1 || !ParseInt(a[0], index) || !db || index < 1 || index > static_cast<int>(db->AllRanks().size())) {
        Err(ctx) << "usage: dungeon RANK (1 to the number of ranks; needs the game data, after start-up)\n";
        return false;
    }
    for (auto* t : ctx.world.FindObjectsOfType<tc::LevelDescriptorToken>()) ctx.world.Destroy(t->gameObject());
    tc::Rank* rank = db->AllRanks()[static_cast<size_t>(index - 1)].get();
    tc::LevelDescriptor level = tc::LevelLoader::OpenObjectivesAt(*db, rank);
    tc::HandOver::MakeLevelToken(ctx.world, level.LevelRank, level.LevelObjectives);
    if (index == 1) tc::SerialisationHelper::SetVeryFirstRun(ctx.world);
    return true;
}

tc::GameDirector* Director(Context& ctx) {
    auto* d = ctx.world.FindObjectOfType<tc::GameDirector>();
    if (!d) Err(ctx) << "no run director in this scene\n";
    return d;
}

// progress VALUE: sets the run's progress value (0 to 100), as a run that keeps walking would.
bool Progress(Context& ctx, const std::vector<std::string>& a, std::ostream&) {
    float value = 0;
    if (a.size() != 1 || !ParseFloat(a[0], value) || value < 0 || value > 100) {
        Err(ctx) << "usage: progress VALUE (0 to 100)\n";
        return false;
    }
    tc::GameDirector* d = Director(ctx);
    if (!d) return false;
    d->SetCurrentProgress(value);
    return true;
}

bool DumpTutorial(Context& ctx, const std::vector<std::string>&, std::ostream& out) {
    tc::GameDirector* d = Director(ctx);
    if (!d) return false;
    int waiting = 0;
    std::string showing = "none";
    for (auto* t : ctx.world.FindObjectsOfType<tc::TutorialTrigger>()) {
        if (!t->started) ++waiting;
        if (t->Showing() && t->tutorialObject) showing = t->tutorialObject->name();
    }
    out << "message " << showing << "\n";
    out << "waiting " << waiting << "\n";
    out << "leeway " << (d->tutorialLeeway ? "yes" : "no") << "\n";
    out << "finds held " << (d->suspendBackpackRolling ? "yes" : "no") << "\n";
    out << "time scale " << ctx.world.time.timeScale << "\n";
    return true;
}

bool DumpTicker(Context& ctx, const std::vector<std::string>&, std::ostream& out) {
    auto* t = ctx.world.FindObjectOfType<tc::RewardTicker>();
    if (!t || !t->HasStarted()) {
        out << "none\n";
        return true;
    }
    const char* what = t->thisTickerType == tc::ResourceType::Gold ? "gold" : "experience";
    const char* state = t->Paid() ? "paid" : t->animating ? "failed" : "counting";
    out << state << " " << t->currentDisplayAmount << "/" << t->Target() << " " << what << "\n";
    return true;
}

bool DumpDisplay(Context& ctx, const std::vector<std::string>&, std::ostream& out) {
    if (auto* c = ctx.world.FindObjectOfType<tc::ShieldCounter>())
        out << "shields " << (c->currentValue ? c->currentValue->text() : "?") << "\n";
    if (auto* h = ctx.world.FindObjectOfType<tc::HealthBar>())
        out << "health " << (h->healthText ? h->healthText->text() : "?") << "\n";
    if (auto* n = ctx.world.FindObjectOfType<tc::InformationTicker>())
        out << "news " << (n->informationMesh ? n->informationMesh->text() : "") << "\n";
    else
        out << "news off\n";
    return true;
}

const bool registered =
    RegisterCommand("dungeon", Dungeon,
                    "dungeon RANK: the level token the dungeon selection leaves for that rank and its open objectives") &&
    RegisterCommand("progress", Progress, "progress VALUE: sets the run's progress value") &&
    RegisterDump("tutorial", DumpTutorial, "tutorial: the message up, messages still waiting, the leeway, held backpack finds, the time scale") &&
    RegisterDump("ticker", DumpTicker, "ticker: the reward ticker's state, count and resource, or none") &&
    RegisterDump("display", DumpDisplay, "display: the shield count, the hero's health and the news line");

} // namespace
} // namespace sim
