/*
 * Runs a Stone to Wood scroll on a real board and checks the timing of its steps, the matches it
 * hands over and when input is switched. The fixture wires an ItemEffectProcessor to the grid, a
 * match finder, an event bus and a recording director, and its sparkle factory and bus handlers
 * note the world time of what they see. A test deals a board, uses the scroll and follows it frame
 * by frame until the director is called. Times are compared with the moment of use, with a
 * tolerance of one and a half 10 ms frames.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <vector>

#include "board/BreakyTile.h"
#include "board/GridObject.h"
#include "board/MatchHelper.h"
#include "data/EventPublisher.h"
#include "core/LayerHelp.h"
#include "board/GameDirectorBase.h"
#include "data/ItemEffect.h"
#include "engine/core/GameObject.h"
#include "run/ItemEffectProcessor.h"
#include "tests/board/BoardFixture.h"

using namespace tc;

namespace {

// The director as a scroll meets it: it is handed the matches the change made.
struct MatchRecorder : GameDirectorBase {
    // One hand-over to the director. lengths holds the tile count of each match, so an empty list
    // means the director was called without any match.
    struct Call {
        double time;
        MatchSource source;
        std::vector<int> lengths;
    };
    std::vector<Call> calls;
    void BoostTime(int, bool) override {}
    void HandleMatches(MatchSet set, MatchSource source) override {
        Call c{world().time.time, source, {}};
        for (const Match& m : set.tileMatches) c.lengths.push_back(m.Count());
        calls.push_back(c);
    }
};

// Five stones, of which the one at the top left makes three woods with its neighbours.
constexpr const char* kFiveStones = "WWSPMKI\n"
                                    "MKIBSPM\n"
                                    "KIBPMSK\n"
                                    "IBPMKIS\n"
                                    "BPMKIBP\n"
                                    "PMKIBPM\n"
                                    "MKSBPMK\n"
                                    "KIBPMKI\n";

// Collects what the scroll does as lists of times. The processor's collaborators are assigned by
// hand before the build ends, and the setup's single frame has passed before a test takes its
// start time.
struct Scroll : test::BoardFixture {
    static constexpr float dt = 0.01f;
    EventPublisher* bus = nullptr;
    MatchRecorder* director = nullptr;
    ItemEffectProcessor* processor = nullptr;
    std::vector<double> sparkles; // when each was made
    std::vector<std::pair<double, std::string>> input;
    std::vector<eng::GameObject*> sparkleObjects;
    ItemEffectList scroll;

    Scroll() {
        world.BeginBuild();
        bus = world.CreateGameObject("EventPublisher")->AddComponent<EventPublisher>();
        director = world.CreateGameObject("Director")->AddComponent<MatchRecorder>();
        auto* finder = world.CreateGameObject("MatchHelper")->AddComponent<MatchHelper>();
        finder->_theGrid = grid;
        processor = world.CreateGameObject("ItemEffectProcessor")->AddComponent<ItemEffectProcessor>();
        processor->grid = grid;
        processor->matchFinder = finder;
        processor->_theDirector = director;
        processor->_theEventPublisher = bus;
        // The processor calls this factory for a new sparkle, so the time noted here is the moment
        // it was made. The object is kept as well, because its position is read later.
        processor->tileChangeTemplate = [this](eng::World& w) {
            eng::GameObject* go = w.CreateGameObject("Sparkle");
            sparkles.push_back(w.time.time);
            sparkleObjects.push_back(go);
            return go;
        };
        world.EndBuild();
        bus->DisableInput.Add([this](eng::Object*) { input.emplace_back(world.time.time, "off"); });
        bus->EnableInput.Add([this](eng::Object*) { input.emplace_back(world.time.time, "on"); });
        scroll.push_back(BoardTransformEffect::Create(BlockType::Stone, BlockType::Wood));
        Frames(1, dt);
    }

    // Uses the scroll and follows the board every 10 ms until it has been handed over.
    std::vector<double> UseAndWatch(const std::vector<GridObject*>& watched) {
        // -1 marks a tile not yet seen as wood; the loop below writes a time only over that mark,
        // so the first sighting stands.
        std::vector<double> changed(watched.size(), -1);
        eng::GameObject* icon = world.CreateGameObject("Icon");
        EXPECT_TRUE(processor->ProcessEffects(scroll, icon));
        // Ends at the director's first call, or after 200 frames, which is 2 s. The slowest board
        // here needs 1.4 s, so a scroll that never hands over fails the test and does not hang it.
        for (int i = 0; i < 200 && director->calls.empty(); ++i) {
            Frames(1, dt);
            for (size_t k = 0; k < watched.size(); ++k)
                if (changed[k] < 0 && watched[k]->breaky->GetBlockType() == BlockType::Wood) changed[k] = world.time.time;
        }
        return changed;
    }
};

TEST_F(Scroll, ChangesItsTilesOneByOneAndHandsTheirMatchesToTheDirectorAsAScrollsMatches) {
    Deal(kFiveStones);
    // Column by column from the left, each from the bottom up.
    const std::vector<GridObject*> stones = {At(2, 1), At(2, 7), At(4, 6), At(5, 5), At(6, 4)};
    // At takes the column, then the row counted from the bottom, both from 0. The S in the top
    // line WWSPMKI is therefore At(2, 7), and the one in MKSBPMK, second line from the bottom, is
    // At(2, 1).
    for (GridObject* g : stones) ASSERT_EQ(g->breaky->GetBlockType(), BlockType::Stone);
    const double t0 = world.time.time;
    const std::vector<double> changed = UseAndWatch(stones);

    ASSERT_EQ(sparkles.size(), 5u);
    for (size_t n = 0; n < 5; ++n) {
        SCOPED_TRACE(n);
        // Sparkles start at 0, 0.05, 0.10, 0.15 and 0.20 s. Each tile changes 0.25 s after its own
        // sparkle, so the last turns to wood at about 0.45 s, well before the hand-over.
        EXPECT_NEAR(sparkles[n] - t0, 0.05 * static_cast<double>(n), 0.015);
        EXPECT_NEAR(changed[n] - sparkles[n], 0.25, 0.015) << "a quarter second after its sparkle";
        const eng::Vec3 at = sparkleObjects[n]->transform()->position(), tile = stones[n]->transform()->position();
        EXPECT_NEAR(at.x, tile.x, 1e-4f);
        EXPECT_NEAR(at.y, tile.y, 1e-4f);
        EXPECT_FLOAT_EQ(at.z, LayerHelp::SkillAnimationLayer);
    }
    ASSERT_EQ(director->calls.size(), 1u);
    // Five stones at 0.05 s each and a closing second: 5 x 0.05 + 1 = 1.25.
    EXPECT_NEAR(director->calls[0].time - t0, 1.25, 0.015);
    EXPECT_EQ(director->calls[0].source, MatchSource::ScrollTransform);
    // The changed stone at the top left completes WWW, one match of three; the other four stones
    // make none.
    EXPECT_EQ(director->calls[0].lengths, std::vector<int>{3});
    // Input off from the start; the move resolution gives it back, not the scroll.
    ASSERT_EQ(input.size(), 1u);
    EXPECT_EQ(input[0].second, "off");
    EXPECT_NEAR(input[0].first, t0, 1e-9);
    EXPECT_EQ(Board().find('S'), std::string::npos);
}

// Without a match there is no move resolution to give input back, so the scroll has to do it. The
// director is called all the same, with an empty set.
TEST_F(Scroll, AScrollThatMakesNoMatchGivesTheBoardBackAndStillCallsTheDirector) {
    Deal(test::kStripedBoard);
    const double t0 = world.time.time;
    UseAndWatch({});
    EXPECT_EQ(sparkles.size(), 8u); // every stripe's stone
    ASSERT_EQ(director->calls.size(), 1u);
    EXPECT_TRUE(director->calls[0].lengths.empty());
    // Eight stones stretch the wait to 8 x 0.05 + 1 = 1.4 s, which shows that it grows with the
    // number of tiles changed.
    EXPECT_NEAR(director->calls[0].time - t0, 8 * 0.05 + 1, 0.015);
    ASSERT_EQ(input.size(), 2u);
    EXPECT_EQ(input[1].second, "on");
    EXPECT_NEAR(input[1].first, director->calls[0].time, 1e-9) << "given back as it is handed over";
}

// With no stone to change only the closing second remains, 0 x 0.05 + 1 = 1. The use still counts
// as valid, and input goes off and comes back on.
TEST_F(Scroll, ABoardWithoutTheKindStillTakesTheScroll) {
    Deal("WWPMKIB\nMKIBPMK\nKIBPMKI\nIBPMKIB\nBPMKIBP\nPMKIBPM\nMKIBPMK\nKIBPMKI\n");
    const double t0 = world.time.time;
    UseAndWatch({});
    EXPECT_TRUE(sparkles.empty());
    ASSERT_EQ(director->calls.size(), 1u);
    EXPECT_NEAR(director->calls[0].time - t0, 1, 0.015);
    EXPECT_EQ(input.size(), 2u);
}

} // namespace
