// Run display commands of tilecrawl-sim: entering a chosen rank, holding the progress value, and
// dumps of the tutorial, the reward ticker and the heads-up display.
#include <iomanip>
#include <sstream>

#include <functional>
#include <map>

#include "core/ObjectBroker.h"
#include "profile/Database.h"
#include "run/AutoPlayer.h"
#include "data/Rank.h"
#include "engine/core/GameObject.h"
#include "engine/render/TextMesh.h"
#include "engine/render/VectorText.h"
#include "profile/LevelToken.h"
#include "profile/SerialisationHelper.h"
#include "run/GameDirector.h"
#include "run/HealthBar.h"
#include "run/InformationTicker.h"
#include "run/InteractionController.h"
#include "run/InventoryController.h"
#include "run/MobHealthBar.h"
#include "run/MoveAndFade.h"
#include "run/RoomMob.h"
#include "run/ShieldNot.h"
#include "run/LevelLoader.h"
#include "run/RewardTicker.h"
#include "run/ShieldCounter.h"
#include "run/TutorialTrigger.h"
#include "tools/sim/SimRegistry.h"

namespace sim {
namespace {

// Brings a run into a wanted state and reports what its display shows. Dungeon leaves the level
// token and so comes before the run scene is entered, while Progress needs a director already in
// the scene. PlayUntil picks a test from Conditions by name, then lets an AutoPlayer act before
// each frame and runs the test after it. Game objects are looked up afresh by each command or
// dump, so none of them is remembered here from one script line to the next.
tc::GameDirector* Director(Context& ctx) {
    auto* d = ctx.world.FindObjectOfType<tc::GameDirector>();
    if (!d) Err(ctx) << "no run director in this scene\n";
    return d;
}

// dungeon RANK: what the town's dungeon selection leaves before it enters the run: the level token
// for the rank of that index with its open objectives (rank 1 also marks the first run), in place
// of any earlier one. 'enter' the run scene after it.
bool Dungeon(Context& ctx, const std::vector<std::string>& a, std::ostream&) {
    int index = 0;
    auto* db = ctx.world.FindObjectOfType<tc::Database>();
    // The database is tested before AllRanks is called on it, so a missing database and a rank out
    // of range end in the same usage message.
    if (a.size() != 1 || !ParseInt(a[0], index) || !db || index < 1 || index > static_cast<int>(db->AllRanks().size())) {
        Err(ctx) << "usage: dungeon RANK (1 to the number of ranks; needs the game data, after start-up)\n";
        return false;
    }
    // Old tokens go first and a frame runs before the new one is made. Turning the order round
    // would put the new token among those being destroyed.
    tc::HandOver::DestroyAllTokens(ctx.world);
    ctx.backend.Step(1);
    // Scripts count ranks from 1 and the list from 0, so "dungeon 1" takes element 0.
    tc::Rank* rank = db->AllRanks()[static_cast<size_t>(index - 1)].get();
    tc::LevelDescriptor level = tc::LevelLoader::OpenObjectivesAt(*db, rank);
    tc::HandOver::MakeLevelToken(ctx.world, level.LevelRank, level.LevelObjectives);
    // Only rank 1 sets this mark; for other ranks the command does not touch it, so one set
    // earlier is not cleared here.
    if (index == 1) tc::SerialisationHelper::SetVeryFirstRun(ctx.world);
    return true;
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
    // Sets the value once, and the run goes on changing it from there. To hold it, give play-until
    // a PROGRESS, which sets it again before each frame.
    d->SetCurrentProgress(value);
    return true;
}

// The hero at a mob whose bar shows it well hurt, not yet beaten.
bool HurtMob(eng::World& w) {
    auto* ic = w.FindObjectOfType<tc::InteractionController>();
    // Each link may be missing: no controller, no engaged mob, or a health bar of another type,
    // for which dynamic_cast gives null. All of these end as false.
    tc::RoomMob* mob = ic ? ic->GetEngagedMob() : nullptr;
    auto* bar = mob ? dynamic_cast<tc::MobHealthBar*>(mob->healthBar.get()) : nullptr;
    // Both limits are exclusive: a share of 0.5 counts, while 0.8 and 0.2 do not.
    return bar && !bar->IsHidden() && bar->Share() < 0.8f && bar->Share() > 0.2f;
}

// What play-until waits for.
const std::map<std::string, std::function<bool(eng::World&)>>& Conditions() {
    // Built on the first call and shared after that. PlayUntil relies on it being one and the same
    // map, as it compares an iterator from one call with end() from another.
    static const std::map<std::string, std::function<bool(eng::World&)>> c = {
        {"hurt-mob", HurtMob},
        {"shielded-fight",
         [](eng::World& w) {
             auto* d = w.FindObjectOfType<tc::GameDirector>();
             return d && d->currentShieldValue > 0 && HurtMob(w);
         }},
        {"shield-loss",
         [](eng::World& w) {
             return !w.FindObjectsOfType<tc::ShieldNot>().empty() || !w.FindObjectsOfType<tc::MoveAndFade>().empty();
         }},
        {"message",
         [](eng::World& w) {
             for (auto* t : w.FindObjectsOfType<tc::TutorialTrigger>())
                 if (t->Showing()) return true;
             return false;
         }},
        {"ticker-counting",
         [](eng::World& w) {
             auto* t = w.FindObjectOfType<tc::RewardTicker>();
             // Doubling the amount avoids a division. For a target of 30, a count of 15 is not yet
             // past half way (30 > 30 fails), but 16 is. A ticker that is animating is left out.
             return t && t->HasStarted() && !t->animating && t->currentDisplayAmount * 2 > t->Target();
         }},
        {"ticker-paid",
         [](eng::World& w) {
             auto* t = w.FindObjectOfType<tc::RewardTicker>();
             return t && t->Paid() > 0;
         }},
    };
    return c;
}

// play-until WHAT SECONDS [PROGRESS]: plays the board as 'play' does until WHAT holds, at most
// SECONDS, the progress value held at PROGRESS when given; fails when it never does. A drag under
// way is finished first.
bool PlayUntil(Context& ctx, const std::vector<std::string>& a, std::ostream&) {
    // -1 marks a progress value that was not given; no accepted value is negative, so the two
    // cannot be confused.
    float seconds = 0, hold = -1;
    // A wrong argument count is turned into "not found", so the test below stops before it reads
    // a[1].
    auto it = a.size() == 2 || a.size() == 3 ? Conditions().find(a[0]) : Conditions().end();
    if (it == Conditions().end() || !ParseFloat(a[1], seconds) || seconds < 0 ||
        (a.size() == 3 && (!ParseFloat(a[2], hold) || hold < 0 || hold > 100))) {
        Err(ctx) << "usage: play-until hurt-mob|shielded-fight|shield-loss|message|ticker-counting|ticker-paid SECONDS [PROGRESS]\n";
        return false;
    }
    // The director is looked up only when there is a value to hold. It reports its own absence, so
    // the next line just returns.
    tc::GameDirector* director = hold >= 0 ? Director(ctx) : nullptr;
    if (hold >= 0 && !director) return false;
    // This player lasts for one command and is separate from the one 'play' keeps, so its moves do
    // not show in "dump moves".
    tc::AutoPlayer player(ctx.world);
    // The limit is on the unscaled clock, so the game's time scale does not stretch it. With 0
    // seconds the loop never runs and the command fails without testing the condition.
    const double end = ctx.world.time.unscaledTime + seconds;
    while (ctx.world.time.unscaledTime < end) {
        if (director) director->SetCurrentProgress(hold);
        player.BeforeFrame();
        ctx.backend.Step(1);
        // The condition has to hold on a frame where no finger is down. One that is true only
        // during a drag is passed over, and the script never goes on with a finger still on the
        // board.
        if (it->second(ctx.world) && ctx.input.FingerCount() == 0) return true;
    }
    // Time is up, but a drag may be half done. The player goes on past the limit until the finger
    // lifts; the condition is no longer tested, nor the progress held.
    while (ctx.input.FingerCount() > 0) {
        player.BeforeFrame();
        ctx.backend.Step(1);
    }
    Err(ctx) << "no " << a[0] << " in " << a[1] << " s\n";
    return false;
}

bool DumpTutorial(Context& ctx, const std::vector<std::string>&, std::ostream& out) {
    tc::GameDirector* d = Director(ctx);
    if (!d) return false;
    int waiting = 0;
    std::string showing = "none";
    for (auto* t : ctx.world.FindObjectsOfType<tc::TutorialTrigger>()) {
        // Waiting counts the triggers that have not started. If several show at once, the last one
        // found gives the name.
        if (!t->started) ++waiting;
        if (t->Showing() && t->tutorialObject) showing = t->tutorialObject->name();
    }
    auto* backpack = ctx.world.FindObjectOfType<tc::InventoryController>();
    out << "message " << showing << ", waiting " << waiting << ", leeway " << (d->tutorialLeeway ? "yes" : "no")
        << ", finds held " << (backpack && backpack->suspendRolling ? "yes" : "no") << "\n";
    return true;
}

bool DumpTicker(Context& ctx, const std::vector<std::string>&, std::ostream& out) {
    auto* t = ctx.world.FindObjectOfType<tc::RewardTicker>();
    // A missing ticker, or one not started, is an answer and not an error, so a script can expect
    // "none".
    if (!t || !t->HasStarted()) {
        out << "none\n";
        return true;
    }
    const char* what = t->thisTickerType == tc::ResourceType::Gold ? "gold" : "experience";
    // Payment is tested first, so a paid ticker reads "paid" even while it animates; animating
    // without payment is what reads "failed".
    const char* state = t->Paid() ? "paid" : t->animating ? "failed" : "counting";
    out << state << " " << t->currentDisplayAmount << "/" << t->Target() << " " << what << "\n";
    return true;
}

// The shield and health lines are left out when their object is not in the scene, and show "?"
// when the object is there without its text. The news line is always printed, as "news off" if
// there is no ticker.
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

// A chain of &&: the first registration to return false would keep the ones after it from running.
const bool registered =
    RegisterCommand("dungeon", Dungeon,
                    "dungeon RANK: the level token the dungeon selection leaves for that rank and its open objectives; enter the run scene next") &&
    RegisterCommand("play-until", PlayUntil,
                    "play-until WHAT SECONDS [PROGRESS]: plays (the progress value held at PROGRESS) until a hurt mob is engaged "
                    "(with shields up), shields are lost, a tutorial message is up, the reward ticker is past half way or "
                    "has paid (hurt-mob, shielded-fight, shield-loss, message, ticker-counting, ticker-paid)") &&
    RegisterCommand("progress", Progress, "progress VALUE: sets the run's progress value") &&
    RegisterDump("tutorial", DumpTutorial, "tutorial: the message up, messages still waiting, the leeway and held backpack finds, on one line") &&
    RegisterDump("ticker", DumpTicker, "ticker: the reward ticker's state, count and resource, or none") &&
    RegisterDump("display", DumpDisplay, "display: the shield count, the hero's health and the news line");

} // namespace
} // namespace sim
