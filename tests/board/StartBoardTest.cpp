/*
 * Deals whole 7 by 8 boards through the loader and checks what a player would meet: no ready-made
 * match, a timed drop with input switched off, one click per landed tile, letters dealt in order,
 * and a clean refusal when no board is possible. The fixture builds a board with match finder and
 * loader and subscribes to both input events, so each test reads their order and time from one
 * list. Tests that depend on time advance it themselves through Frames; a deal alone runs no
 * frames.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "board/BoardLoader.h"
#include "board/BreakyTile.h"
#include "board/MatchHelper.h"
#include "data/EventPublisher.h"
#include "engine/audio/AudioSource.h"
#include "engine/audio/AudioSystem.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Tween.h"
#include "presentation/Jukebox.h"
#include "tests/board/BoardFixture.h"

using namespace tc;
using tc::test::BoardFixture;

namespace {

struct StartBoardTest : BoardFixture {
    BoardLoader* loader = nullptr;
    MatchHelper* helper = nullptr;
    std::vector<std::string> events;

    StartBoardTest() : BoardFixture({.matchFinder = true, .loader = true}) {
        loader = board.loader;
        helper = board.matchFinder;
        // The subscription happens before any deal, so the event fired at time 0 is caught too.
        bus->DisableInput.Add([this](eng::Object*) { events.push_back("DisableInput@" + Now()); });
        bus->EnableInput.Add([this](eng::Object*) { events.push_back("EnableInput@" + Now()); });
    }
    // Time in tenths of a second, rounded by adding a half and cutting: 2.1 s gives 21.5, which
    // becomes "21". Small float errors from summing frames therefore don't change the text.
    std::string Now() const { return std::to_string(static_cast<int>(world.time.time * 10 + 0.5)); }
};

} // namespace

TEST_F(StartBoardTest, NeverHoldsAMatchOrAWildTileOverManySeeds) {
    for (uint64_t seed = 1; seed <= 80; ++seed) {
        // Seeding inside the loop makes each deal repeatable from the seed printed on failure.
        eng::Random::Seed(seed);
        ASSERT_TRUE(loader->GenerateStartBoard(&level)) << seed;
        ASSERT_TRUE(helper->GetAllMatches().empty()) << "seed " << seed << "\n" << Board();
        for (int x = 0; x < 7; ++x)
            for (int y = 0; y < 8; ++y) {
                GridObject* t = At(x, y);
                // ASSERT rather than EXPECT, because the next line follows the pointer.
                ASSERT_NE(t, nullptr);
                ASSERT_NE(t->breaky->GetBlockType(), BlockType::Wild) << seed;
                EXPECT_EQ(t->CurrentX(), x);
                EXPECT_EQ(t->CurrentY(), y);
            }
        // back to the pool for the next deal
        for (int x = 0; x < 7; ++x)
            for (int y = 0; y < 8; ++y) {
                GridObject* t = At(x, y);
                // The loop runs no frames, so each tile is still at the start of its drop here. It
                // leaves the grid first to free the cell, then its tween is stopped so that it
                // can't go on moving an object that the pool may hand out again.
                grid->RemoveTile(t);
                eng::Tween::Stop(t->gameObject());
                pool->ReturnToPool(t->breaky);
            }
    }
}

TEST_F(StartBoardTest, DropsInWithInputOffUntilTwoPointOneSeconds) {
    ASSERT_TRUE(loader->GenerateStartBoard(&level));
    ASSERT_EQ(events, (std::vector<std::string>{"DisableInput@0"}));
    // every tile starts above its cell
    for (int x = 0; x < 7; ++x)
        EXPECT_GT(At(x, 0)->transform()->position().y, grid->GridSpaceToWorldSpace(x, 0).y + 17.9f + 139);
    Frames(120, 0.0175f); // 2.1 s
    EXPECT_EQ(events.size(), 2u);
    // Two more frames run before the positions are compared, because that comparison is exact and
    // has no tolerance.
    Frames(2, 0.0175f);
    EXPECT_EQ(events, (std::vector<std::string>{"DisableInput@0", "EnableInput@21"}));
    for (int x = 0; x < 7; ++x)
        for (int y = 0; y < 8; ++y) EXPECT_EQ(At(x, y)->transform()->position(), grid->GridSpaceToWorldSpace(x, y));
}

TEST_F(StartBoardTest, EveryLandingTileClicksOnce) {
    // The mixer is reached through a static call and outlives this test's world, so voices are
    // cleared here and again at the end.
    eng::AudioSystem::GetMixer().Reset();
    auto* jukebox = world.CreateGameObject("Jukebox")->AddComponent<Jukebox>();
    jukebox->oneshotSource = jukebox->gameObject()->AddComponent<eng::AudioSource>();
    for (eng::ClipPtr* c : {&jukebox->TileHit1, &jukebox->TileHit2}) {
        auto clip = std::make_shared<eng::AudioClip>();
        clip->name = "click";
        clip->samples.assign(44100 * 4, 0.1f); // still sounding when counted
        *c = clip;
    }
    auto clicks = [&] {
        size_t n = 0;
        // Adds the comparison as 0 or 1, which counts only the voices on the jukebox's own
        // channel.
        for (auto& v : eng::AudioSystem::GetMixer().Voices()) n += v.channel == jukebox->oneshotSource->channel();
        return n;
    };
    ASSERT_TRUE(loader->GenerateStartBoard(&level));
    // Ten frames make 0.175 s; the 110 that follow bring the total to 2.1 s, the length of the
    // drop.
    Frames(10, 0.0175f);
    EXPECT_EQ(clicks(), 0u) << "nothing has landed yet";
    Frames(110, 0.0175f);
    // 56 is 7 columns times 8 rows, so a tile that clicked twice or not at all would show.
    EXPECT_EQ(clicks(), 56u);
    eng::AudioSystem::GetMixer().Reset();
}

// The buffer takes the first letters, the board the next ones; a rejected tile uses up its letter.
TEST_F(StartBoardTest, ScriptedLettersAreDealtInOrderAndRejectsSpendTheirLetter) {
    // With two places the buffer swallows exactly "KK", and the first S goes to the board.
    buffer->_bufferSize = 2;
    std::string board = "KK" "SSSM" "X" "PMIB" "WPMIBSW"; // buffer, then column 0 from row 0 up
    // then a cycle that never makes three
    std::string rest;
    // These 60 letters and the 18 above give 78, against 2 for the buffer and 56 for the cells,
    // which leaves 20 for rejected tiles.
    for (int i = 0; i < 60; ++i) rest += "PMIBSW"[i % 6];
    generator->tileList = board + rest;
    ASSERT_TRUE(loader->GenerateStartBoard(&level));
    // column 0: S S (third S rejected) M (X rejected) P M I B W
    std::string col0;
    for (int y = 0; y < 8; ++y) {
        // Turns the block type back into its letter by searching all tiles, so the column can be
        // compared as one string.
        for (const auto& k : AllBreakyTiles())
            if (k->blockType == At(0, y)->breaky->GetBlockType()) col0 += k->Letter();
    }
    EXPECT_EQ(col0, "SSMPMIBW");
    // W filled row 7 of column 0, so the P after it starts column 1.
    EXPECT_EQ(At(1, 0)->breaky->GetBlockType(), BlockType::Sword); // the letter after column 0's last
    // A lower bound only: the third S and the X are certain, while later columns may reject more.
    EXPECT_GE(loader->Rejections(), 2);
}

TEST_F(StartBoardTest, GivesUpAfterEightHundredRejectionsWithoutTheInputEvents) {
    // With a single entry in the distribution each draw is stone, so a third one in a row can't be
    // avoided.
    TileDistribution stoneOnly = {{generator->GetByBreakyType(BlockType::Stone), 1.0f}};
    Level stones = Level::Create(stoneOnly, LevelType::StandardQuesting, {}, nullptr);
    eng::LogCapture log;
    EXPECT_FALSE(loader->GenerateStartBoard(&stones));
    EXPECT_TRUE(log.Contains("Couldnt Creater a board with no matches. something has gone wrong"));
    // The counter stands one past 800 because the deal stops when the limit is exceeded, not when
    // it is reached.
    EXPECT_EQ(loader->Rejections(), 801);
    // A failed deal leaves input as it was, since neither the off nor the on event is sent.
    EXPECT_TRUE(events.empty());
    // two stones stand in column 0, then the third cell could never be filled
    EXPECT_NE(At(0, 1), nullptr);
    EXPECT_EQ(At(0, 2), nullptr);
}
