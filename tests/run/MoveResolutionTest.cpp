#include <gtest/gtest.h>

#include "board/BoardNotification.h"
#include "board/BoardText.h"
#include "board/ExplodeBreaky.h"
#include "board/FlashPool.h"
#include "board/MatchHelper.h"
#include "board/MoveFinder.h"
#include "board/TheGrid.h"
#include "board/TileBuffer.h"
#include "board/TileFlash.h"
#include "board/TilePool.h"
#include "core/ObjectBroker.h"
#include "engine/render/VectorText.h"
#include "presentation/ShakeController.h"
#include "run/StandardMatchHandler.h"
#include "tests/run/RunWorld.h"

using namespace tc;
using tc::testing::RunWorld;

namespace {

// A run with a board: the grid, its supply, the match finder and the move resolution.
struct BoardRun : RunWorld {
    TheGrid* grid = nullptr;
    MatchHelper* helper = nullptr;
    StandardMatchHandler* handler = nullptr;
    ShakeController* shake = nullptr;
    Level level;
    std::vector<std::string> moves; // MultiMatch, Match, Chain, Enable, BestWindow in order

    explicit BoardRun(std::vector<std::string_view> perks = {}) : RunWorld(2, perks, {}, true) {
        world.CreateGameObject("Main Camera");
        shake = world.CreateGameObject("ShakeController")->AddComponent<ShakeController>();
        grid = board.grid;
        helper = board.matchFinder;
        handler = scoring.handler;
        level = Level::Create(Level::DefaultDistribution(*generator, false), LevelType::StandardQuesting, {}, nullptr);
        grid->LoadForLevel(&level);
        auto add = [this](std::string s) { moves.push_back(std::move(s)); };
        bus->MultiMatchPerformed.Add([add](eng::Object*, const EventArgs<int>& e) {
            add("Multi " + std::to_string(e.TheValue()));
        });
        bus->MatchPerformed.Add([add](eng::Object*, const MatchPerformedEventArgs& e) {
            add("Match " + std::string(ToString(e.MatchedType)) + " " + std::to_string(e.Amount));
        });
        bus->ChainPerformed.Add([add](eng::Object*, const EventArgs<int>& e) {
            add("Chain " + std::to_string(e.TheValue()));
        });
        bus->TripleStrikeByScroll.Add([add](eng::Object*) { add("TripleByScroll"); });
        bus->EnableInput.Add([add](eng::Object*) { add("Enable"); });
    }

    void Deal(const std::string& rows) { ASSERT_TRUE(SetBoardFromLetters(*grid, *generator, rows)); }
    void Move(MatchSource source = MatchSource::BoardMovement) {
        director->HandleMatches(MatchSet({}, helper->GetAllMatches()), source);
    }
    // Until the move has given the board back.
    void Settle() {
        for (int i = 0; i < 60 * 20 && handler->Resolving(); ++i) world.Frame(1.0f / 60);
    }
    int Count(const std::string& prefix) const {
        int n = 0;
        for (auto& m : moves) n += m.rfind(prefix, 0) == 0 ? 1 : 0;
        return n;
    }
};

// Filler rows with no run of three either way.
const char* kA = "MKIBMKI";
const char* kB = "BIKMBIK";

std::string Rows(std::vector<std::string> bottomUp) {
    std::string out;
    for (auto it = bottomUp.rbegin(); it != bottomUp.rend(); ++it) out += *it + "/";
    return out;
}

struct StepCase {
    const char* what;
    std::vector<std::string> rows; // bottom row first; rows not given are filler
    MatchSource source;
    int combo;           // the combo counter before the step
    bool shake, hitStop; // asked of the shake controller
    const char* first;   // the first move events
};

} // namespace

TEST(MoveResolution, OneStepsNoticesShakesAndHitStopByCountLengthAndCombo) {
    const std::vector<StepCase> cases = {
        {"one match of three", {"PPPSWKW"}, MatchSource::BoardMovement, 0, false, false, "Match Sword 3"},
        {"one of four", {"PPPPWKW"}, MatchSource::BoardMovement, 0, true, true, "Match Sword 4"},
        {"two at once", {"PPPWSSS"}, MatchSource::BoardMovement, 0, true, true, "Multi 2"},
        {"three with a four by scroll", {"PPPPWKW", "SSSWKWK", "WWWKSKS"}, MatchSource::ScrollTransform, 0, true,
         true, "Multi 3"},
        {"a cascade step of three", {"PPPSWKW"}, MatchSource::BoardMovement, 1, false, true, "Match Sword 3"},
    };
    for (const StepCase& c : cases) {
        SCOPED_TRACE(c.what);
        BoardRun w;
        std::vector<std::string> rows = c.rows;
        while (rows.size() < 8) rows.push_back(rows.size() % 2 ? kA : kB);
        w.Deal(Rows(rows));
        w.handler->matchesHandledThisCombo = c.combo;
        const int multi = w.score->multiScore;
        w.Move(c.source);
        ASSERT_FALSE(w.moves.empty());
        EXPECT_EQ(w.moves[0], c.first);
        EXPECT_EQ(w.shake->inShake, c.shake);
        EXPECT_EQ(w.shake->inFriction, c.hitStop);
        EXPECT_EQ(w.Count("TripleByScroll"), c.source == MatchSource::ScrollTransform ? 1 : 0);
        if (w.Count("Multi") > 0) {
            EXPECT_GT(w.score->multiScore, multi);
        }
        w.Settle();
        EXPECT_EQ(w.Count("Enable"), 1);
        EXPECT_EQ(w.handler->matchesHandledThisCombo, 0);
    }
}

TEST(MoveResolution, ACascadeCarriesTheComboAndEndsWithOneEnableInput) {
    BoardRun w;
    // Breaking row 0's three swords drops row 1 by one: K S S over the stone at x 3 makes S S S.
    w.Deal(Rows({"PPPSMKW", "KSSMWPB", kB, kA, kB, kA, kB, kA}));
    int highest = 0;
    w.bus->MatchPerformed.Add([&](eng::Object*, const MatchPerformedEventArgs&) {
        highest = std::max(highest, w.handler->matchesHandledThisCombo + 1);
    });
    w.Move();
    w.Settle();
    ASSERT_GE(w.Count("Match"), 2);
    EXPECT_EQ(w.moves[0], "Match Sword 3");
    EXPECT_EQ(w.moves[1], "Match Stone 3");
    EXPECT_GE(highest, 2);
    EXPECT_EQ(w.Count("Enable"), 1);
    EXPECT_EQ(w.moves.back(), "Enable");
    EXPECT_EQ(w.handler->matchesHandledThisCombo, 0);
    // Every cell is filled again and every broken tile is back in its pool.
    for (int x = 0; x < 7; ++x)
        for (int y = 0; y < 8; ++y) EXPECT_NE(w.grid->GetGridItemAt(x, y), nullptr);
}

TEST(MoveResolution, TheFifthMatchChainsAndTheSeventhShowsTheChainNotice) {
    BoardRun w({BattlefieldFilter::pChainmaker});
    w.handler->boardNotificationTemplate = MakeBoardNotificationTemplate();
    // Seven rows each open with a different three, so seven matches come in one step.
    w.Deal(Rows({"PPPBKWK", "MMMKWBW", "KKKWBIB", "IIIBWMW", "BBBMKPK", "SSSKMWM", "WWWMSPS", kA}));
    w.director->SetCurrentProgress(50);
    const float before = w.director->CurrentProgress();
    w.Move();
    EXPECT_EQ(w.Count("Chain"), 3); // 5, 6, 7
    EXPECT_EQ(w.Count("Match"), 7);
    std::vector<BoardNotification*> notices = w.world.FindObjectsOfType<BoardNotification>();
    ASSERT_EQ(notices.size(), 2u); // the multi-strike, then the chain
    EXPECT_EQ(notices[0]->NotificationFirstLine->text(), "MultiMatchLine1");
    EXPECT_EQ(notices[1]->NotificationFirstLine->text(), "7-Chain!");
    // Chainmaker: 6 a time for the fifth, sixth and seventh.
    EXPECT_GE(w.director->CurrentProgress(), before + 3 * 6 * 0.25f - 1e-3f);
    w.Settle();
}

TEST(MoveResolution, TheTenSecondWindowRaisesOnlyANewBest) {
    BoardRun w;
    std::vector<int> best;
    w.bus->BestMatchesInTenSeconds.Add([&](eng::Object*, const EventArgs<int>& e) { best.push_back(e.TheValue()); });
    w.Deal(Rows({"PPPSWKW", kA, kB, kA, kB, kA, kB, kA}));
    w.Move();
    w.Settle();
    ASSERT_FALSE(best.empty());
    const int first = best.back();
    // Eleven seconds later the window has emptied: the same three tiles are no new best.
    for (int i = 0; i < 11 * 60; ++i) w.world.Frame(1.0f / 60);
    const size_t raised = best.size();
    w.Deal(Rows({"PPPSWKW", kA, kB, kA, kB, kA, kB, kA}));
    w.Move();
    w.Settle();
    EXPECT_EQ(best.size(), raised);
    EXPECT_EQ(w.handler->bestMatchesInWindow, static_cast<float>(first));
}

TEST(MoveResolution, AnEmptySetStartsNothing) {
    BoardRun w;
    w.Deal(Rows({kA, kB, kA, kB, kA, kB, kA, kB}));
    w.director->HandleMatches(MatchSet{}, MatchSource::BoardMovement);
    w.Frames(60, 1.0f / 60);
    EXPECT_TRUE(w.moves.empty());
    EXPECT_FALSE(w.handler->Resolving());
}

TEST(MoveResolution, MatchedTilesFlashBurstIntoDebrisAndReturnToThePool) {
    BoardRun w;
    FlashPool* flashes = w.board.flashes;
    TilePool* pool = ObjectBroker::Find<TilePool>(w.world).get();
    ASSERT_NE(pool, nullptr);
    w.Deal(Rows({"PPPSWKW", kA, kB, kA, kB, kA, kB, kA}));
    const int waitingTiles = pool->Waiting();
    w.Move();
    int fewestFlashes = flashes->Waiting(), mostDebris = 0;
    for (int i = 0; i < 60 && w.handler->Resolving(); ++i) {
        w.world.Frame(1.0f / 60);
        fewestFlashes = std::min(fewestFlashes, flashes->Waiting());
        mostDebris = std::max(mostDebris, static_cast<int>(w.world.FindObjectsOfType<ExplodeBreaky>().size()));
    }
    w.Settle();
    // A flash and a burst for each of the first step's three tiles (a cascade may add more).
    EXPECT_LE(fewestFlashes, FlashPool::kInitialFlashes - 3);
    EXPECT_GE(mostDebris, 3);
    // The three broken tiles came back and three left again as the refill.
    EXPECT_EQ(pool->Waiting(), waitingTiles);
    EXPECT_EQ(w.Count("Enable"), 1);
}

// A drag commits only runs across its line; the stand-in player must not offer a run along it
// (it would drag, see nothing, and try the same move for ever).
TEST(MoveResolution, TheStandInPlayerOffersOnlyMovesTheDragCommits) {
    BoardRun w;
    // One row and nothing across it: shifted one to the left it reads W I K P K K K, a run along
    // the row only, so there is no move.
    auto* grid = w.world.CreateGameObject("Row")->AddComponent<TheGrid>();
    grid->_xSize = 7;
    grid->_YSize = 1;
    ASSERT_TRUE(SetBoardFromLetters(*grid, *w.generator, "KWIKPKK"));
    MoveFinder finder(w.world);
    std::optional<MoveFinder::LineMove> move = finder.Best(*grid, {BlockType::Key});
    EXPECT_FALSE(move.has_value()) << "row " << move->row << " shift " << move->shift;
}
