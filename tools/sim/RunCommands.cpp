// Run commands of tilecrawl-sim: the run's state, and a player that makes the best move it finds.
#include <iomanip>
#include <memory>
#include <sstream>

#include "core/ObjectBroker.h"
#include "data/Rank.h"
#include "data/Records.h"
#include "data/RoomComponent.h"
#include "engine/core/GameObject.h"
#include "profile/BattlefieldFilter.h"
#include "profile/Database.h"
#include "profile/Player.h"
#include "profile/SerialisationHelper.h"
#include "run/AutoPlayer.h"
#include "run/GameDirector.h"
#include "run/InteractionControllerBase.h"
#include "run/LevelCompleteNotification.h"
#include "run/ScoreTracker.h"
#include "tools/sim/SimRegistry.h"

namespace sim {
namespace {

// Moves between scenes, plays or ends a run, and prints its state. The automatic player is kept at
// file level because its list of moves and a drag under way must last from one 'play' to the next;
// EnsurePlayer makes a new one for another world or scene. Before each frame the player acts, then
// the backend steps once. The moves dump reads that same player and so needs a 'play' first, while
// the other dumps look their objects up in the world each time.
std::unique_ptr<tc::AutoPlayer> g_player;
// The world and scene that g_player was made for. The pointer is only compared, never followed.
eng::World* g_playerWorld = nullptr;
std::string g_playerScene;

const char* Kind(tc::RoomComponent* c) {
    if (!c) return "none";
    switch (c->Kind()) {
    case tc::RoomComponentKind::Mob: return "mob";
    case tc::RoomComponentKind::Chest: return "chest";
    case tc::RoomComponentKind::Door: return "door";
    }
    return "none";
}

// rules: what the run's rules filter is made of (perks owned, potions on) and a few of its answers.
bool DumpRulesLines(Context& ctx, std::ostream& out);

// The lines go into a buffer first, then the whole text is passed on with the arguments. If the
// rules cannot be read, the && stops there and nothing reaches out.
bool DumpRules(Context& ctx, const std::vector<std::string>& a, std::ostream& out) {
    std::ostringstream all;
    return DumpRulesLines(ctx, all) && DumpLinesWith(ctx, all.str(), a, out);
}

bool DumpRulesLines(Context& ctx, std::ostream& out) {
    auto filter = tc::ObjectBroker::Find<tc::BattlefieldFilter>(ctx.world);
    auto db = tc::ObjectBroker::Find<tc::Database>(ctx.world);
    // Both are needed: the database lists the perks and potions, the filter gives the sample
    // answers. The check comes before the first output.
    if (!filter || !db) {
        Err(ctx) << "no rules filter in this scene\n";
        return false;
    }
    out << "perks";
    bool any = false;
    for (const auto& perk : db->AllPerks())
        if (perk->Aquired) {
            out << " [" << perk->PerkName << "]";
            any = true;
        }
    out << (any ? "\n" : " none\n");
    out << "potions";
    // The flag is used again for the potions. Without this reset, one owned perk would keep "none"
    // from being printed when no potion is on.
    any = false;
    for (const auto& potion : db->AllPotions())
        if (tc::SerialisationHelper::IsPotionActive(ctx.world, potion->PotionName)) {
            out << " [" << potion->PotionName << "]";
            any = true;
        }
    out << (any ? "\n" : " none\n");
    // This format stays on the stream for what follows. DumpRules passes its own buffer, so the
    // setting does not leak into the script's output.
    out << std::fixed << std::setprecision(1);
    // The filter is asked with round numbers so that its effect can be read off: an answer of 125
    // to 100 would mean a quarter more.
    out << "wood 100 board -> " << filter->Wood(100, tc::ResourceSource::Board) << "\n";
    out << "exp 100 -> " << filter->Exp(100) << "\n";
    out << "find 10 -> " << filter->FindChance(10) << "\n";
    out << "item slots " << filter->ItemSlots() << "\n";
    return true;
}

bool DumpRun(Context& ctx, const std::vector<std::string>&, std::ostream& out) {
    auto* director = ctx.world.FindObjectOfType<tc::GameDirector>();
    if (!director) {
        Err(ctx) << "no run director in this scene\n";
        return false;
    }
    tc::Rank* rank = director->CurrentLevelRank();
    // The two fixed decimals hold for each floating-point value printed after this, the stage time
    // for one, and not for whole numbers.
    out << std::fixed << std::setprecision(2) << "progress " << director->CurrentProgress() << "\n";
    out << "stage " << (director->currentStageInRank == tc::StageInRank::FirstStage ? "first" : "second")
        << " time " << director->TimeInStage << "\n";
    // With no rank set, the line reads "rank none 0".
    out << "rank " << (rank ? rank->RankName : "none") << " " << (rank ? rank->RankIndex : 0) << "\n";
    out << "score " << (director->scoreTracker ? director->scoreTracker->CurrentScore() : 0) << "\n";
    out << "shields " << director->currentShieldValue << "\n";
    if (auto* p = ctx.world.FindObjectOfType<tc::Player>())
        out << "resources gold " << p->Gold << " wood " << p->CurrentWood << " stone " << p->CurrentStone << " exp "
            << p->Experience << "\n";
    // These defaults also stand when the scene has no interaction controller, so "engaged none"
    // and "walking no" do not prove that there is one.
    tc::RoomComponent* engaged = nullptr;
    bool moving = false;
    if (auto ic = tc::ObjectBroker::Find<tc::InteractionControllerBase>(ctx.world)) {
        engaged = ic->EngagedComponent();
        moving = ic->moving;
    }
    out << "engaged " << Kind(engaged);
    if (engaged && engaged->MobDefinition()) out << " " << engaged->MobDefinition()->MobName;
    out << "\n";
    out << "walking " << (moving ? "yes" : "no") << "\n";
    out << "complete " << (director->levelComplete ? "yes" : "no") << " after " << director->TotalTimeSpent << "\n";
    // The line is absent until a first 'play' has made the player.
    if (g_player) out << "moves " << g_player->MovesMade() << "\n";
    return true;
}

bool DumpMoves(Context& ctx, const std::vector<std::string>&, std::ostream& out) {
    if (!g_player) {
        Err(ctx) << "no moves: 'play' first\n";
        return false;
    }
    out << g_player->MovesText();
    return true;
}

// Keeps the player while both the world and the scene name match. Replacing it starts an empty
// move list, so "dump moves" then tells only of the new one.
void EnsurePlayer(Context& ctx) {
    if (!g_player || g_playerWorld != &ctx.world || g_playerScene != ctx.world.sceneName()) {
        g_player = std::make_unique<tc::AutoPlayer>(ctx.world);
        g_playerWorld = &ctx.world;
        g_playerScene = ctx.world.sceneName();
    }
}

// play SECONDS: runs the game clock, moving whenever the board takes input.
// play to-end MAXSECONDS: the same until the run has ended and its popup is up.
bool Play(Context& ctx, const std::vector<std::string>& a, std::ostream&) {
    float seconds = 0;
    const bool toEnd = a.size() == 2 && a[0] == "to-end";
    // The seconds come last in both forms, "play 5" and "play to-end 300", so a.back() serves
    // both. The count test before it keeps an empty list from being read.
    if ((a.size() != 1 && !toEnd) || !ParseFloat(a.back(), seconds) || seconds < 0) {
        Err(ctx) << "usage: play SECONDS, or play to-end MAXSECONDS\n";
        return false;
    }
    auto* director = ctx.world.FindObjectOfType<tc::GameDirector>();
    if (toEnd && !director) {
        Err(ctx) << "no run director in this scene\n";
        return false;
    }
    EnsurePlayer(ctx);
    // Held as a Ref and tested again on each pass of the loop, since the director may go away
    // while frames run.
    eng::Ref<tc::GameDirector> run(director);
    const double end = ctx.world.time.unscaledTime + seconds;
    while (ctx.world.time.unscaledTime < end) {
        // Tested before the frame, so a run that is already over returns without running one. A
        // director that is gone counts as ended too. The finger is lifted first, so no drag is
        // left hanging.
        if (toEnd && (!run || run->levelCompletePopupObject)) {
            g_player->LiftFinger();
            return true;
        }
        g_player->BeforeFrame();
        ctx.backend.Step(1);
    }
    if (!toEnd) return true; // a later play goes on with the drag
    g_player->LiftFinger();
    Err(ctx) << "the run did not end within " << a.back() << " s\n";
    return false;
}

// The end-of-run popup: "none", or how far it has got with the objectives.
bool DumpPopup(Context& ctx, const std::vector<std::string>&, std::ostream& out) {
    auto* popup = ctx.world.FindObjectOfType<tc::LevelCompleteNotification>();
    if (!popup) {
        out << "none\n";
        return true;
    }
    int fulfilled = 0, paid = 0;
    // rewardsPaid is read with the same index and no check of its own, so it must be at least as
    // long as objectiveFulfilled.
    for (size_t i = 0; i < popup->objectiveFulfilled.size(); ++i) {
        fulfilled += popup->objectiveFulfilled[i] ? 1 : 0;
        paid += popup->rewardsPaid[i] ? 1 : 0;
    }
    out << "score " << popup->score << " objectives " << popup->gameObjectives.size() << " fulfilled " << fulfilled
        << " paid " << paid << (popup->doingTransition ? " leaving" : "") << "\n";
    return true;
}

// end-run: holds the run's progress at 0, frame after frame, until its progress model ends the run
// (a walking hero still gains a little each frame, so it ends once he stands).
bool EndRun(Context& ctx, const std::vector<std::string>& a, std::ostream&) {
    auto* director = ctx.world.FindObjectOfType<tc::GameDirector>();
    if (!a.empty() || !director) {
        // The director decides the message: if it is missing, that is reported even when there
        // were stray arguments as well.
        Err(ctx) << (director ? "usage: end-run\n" : "no run director in this scene\n");
        return false;
    }
    eng::Ref<tc::GameDirector> run(director);
    // Allows 60 seconds of unscaled time, so a run that will not end makes the command fail
    // instead of looping on.
    const double end = ctx.world.time.unscaledTime + 60;
    while (run && !run->levelComplete && ctx.world.time.unscaledTime < end) {
        run->SetCurrentProgress(0);
        ctx.backend.Step(1);
    }
    // Only a director that still exists and is marked complete counts. If it vanished first, this
    // fails, whereas "play to-end" takes that for an end.
    if (run && run->levelComplete) return true;
    Err(ctx) << "the run did not end within 60 s\n";
    return false;
}

// enter NAME: loads a scene as a scene change does, and runs its first frame.
bool Enter(Context& ctx, const std::vector<std::string>& a, std::ostream&) {
    if (a.size() != 1 || !ctx.world.HasScene(a[0])) {
        Err(ctx) << "usage: enter SCENE (a registered scene's name)\n";
        return false;
    }
    ctx.world.LoadScene(a[0]);
    // The scene changes at the end of a frame, so the first step finishes the old scene and the
    // second is the new one's first frame.
    ctx.backend.Step(2);
    return true;
}

// Registration stops at the first call that returns false, so the order here decides which names
// would be left out.
const bool registered =
    RegisterCommand("enter", Enter, "enter SCENE: changes to the scene at the end of the frame and runs into it") &&
    RegisterCommand("play", Play,
                    "play SECONDS | to-end MAXSECONDS: plays the run's board, the best line shift whenever it takes "
                    "input; to-end stops when the run's popup is up") &&
    RegisterCommand("end-run", EndRun, "end-run: holds the run's progress at 0 until the progress model ends it") &&
    RegisterDump("popup", DumpPopup, "popup: none, or the end-of-run popup's score and objectives fulfilled and paid") &&
    RegisterDump("run", DumpRun, "run: progress, stage, rank, score, shields, resources and what the hero stands at") &&
    RegisterDump("rules", DumpRules, "rules: the perks owned and potions on that the rules filter sees, and a few of its answers") &&
    RegisterDump("moves", DumpMoves, "moves: every line shift the player has made, with the frame it began");

} // namespace
} // namespace sim
