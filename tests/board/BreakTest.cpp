/*
 * Follows a tile from the request to break, through a pooled flash and the caller's callback, to a
 * burst of debris and the tile's return to its pool. The later tests take the parts one at a time:
 * the debris bodies, the alpha steps of a flash, the growth of the flash pool and the look of a
 * track tile. Work is spread over frames, so the tests step the world and compare pool counts
 * before and after.
 */
#include <gtest/gtest.h>

#include <algorithm>

#include "board/BreakyTile.h"
#include "board/ExplodeBreaky.h"
#include "board/FlashPool.h"
#include "board/InactiveBreakyTile.h"
#include "board/TileFlash.h"
#include "core/LayerHelp.h"
#include "data/EventPublisher.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/physics/Rigidbody.h"
#include "engine/render/SpriteRenderer.h"
#include "tests/board/BoardFixture.h"

using namespace tc;
using tc::test::BoardFixture;

namespace {

struct BreakTest : BoardFixture {
    FlashPool* flashes = nullptr;
    // The board has no flash pool unless it is asked for, so the fixture requests one and keeps
    // the builder's pointer.
    BreakTest() : BoardFixture({.flashes = true}) { flashes = board.flashes; }
    // Takes a tile from the pool without placing it in the grid. kindIndex is a position in
    // AllBreakyTiles(), so the tests depend on the order of that list.
    BreakyTile* Tile(int kindIndex, eng::Vec3 at = {10, 20, -1}) {
        BreakyTile* t = pool->GetFromPool();
        t->InitialiseTo(*AllBreakyTiles()[static_cast<size_t>(kindIndex)], nullptr);
        t->transform()->SetPosition(at);
        return t;
    }
    std::vector<ExplodeBreaky*> Debris() { return world.FindObjectsOfType<ExplodeBreaky>(); }
};

} // namespace

TEST_F(BreakTest, FlashThenCallbackThenDebrisThenBackToThePool) {
    BreakyTile* tile = Tile(0);
    // Read after the tile has left the pool, so its return shows as exactly one more.
    int waitingTiles = pool->Waiting();
    int calls = 0;
    tile->Break([&] { ++calls; });
    EXPECT_TRUE(tile->breaking);
    EXPECT_EQ(flashes->Waiting(), FlashPool::kInitialFlashes) << "nothing happens in the frame of the call";

    Frames(1);
    ASSERT_EQ(flashes->Waiting(), FlashPool::kInitialFlashes - 1);
    std::vector<TileFlash*> out = world.FindObjectsOfType<TileFlash>();
    TileFlash* flash = nullptr;
    // The search also finds flashes still waiting, which are children of the pool; the one in use
    // has no parent.
    for (TileFlash* f : out)
        if (!f->transform()->parent()) flash = f;
    ASSERT_NE(flash, nullptr);
    eng::Vec3 p = flash->transform()->position();
    EXPECT_FLOAT_EQ(p.x, 10);
    EXPECT_FLOAT_EQ(p.y, 20);
    // The flash is drawn 0.1 nearer than the tile's z of -1.
    EXPECT_NEAR(p.z, -1.1f, 1e-5f);
    EXPECT_EQ(calls, 0);
    EXPECT_TRUE(Debris().empty());

    Frames(10);
    EXPECT_EQ(calls, 1);
    EXPECT_EQ(flashes->Waiting(), FlashPool::kInitialFlashes);
    EXPECT_FLOAT_EQ(flash->theSprite->color.a, 0) << "a flash waits transparent";
    EXPECT_FALSE(tile->breaking);
    EXPECT_EQ(pool->Waiting(), waitingTiles + 1);
    EXPECT_EQ(tile->transform()->parent(), pool->transform());
    ASSERT_EQ(Debris().size(), 1u);
    eng::Vec3 d = Debris()[0]->transform()->position();
    // The burst is offset from the tile by +4 in x and -9 in y: 10 becomes 14 and 20 becomes 11.
    EXPECT_FLOAT_EQ(d.x, 14);
    EXPECT_FLOAT_EQ(d.y, 11);
    EXPECT_FLOAT_EQ(d.z, LayerHelp::DebrisLayer); // over the board, under the end-of-run popup
}

TEST_F(BreakTest, ASecondBreakRequestIsIgnored) {
    BreakyTile* tile = Tile(3);
    int waitingTiles = pool->Waiting();
    int calls = 0;
    tile->Break([&] { ++calls; });
    // Adding 100 makes a wrongly accepted request stand out in the total. This one arrives before
    // the break has started, the next one while the flash is already out.
    tile->Break([&] { calls += 100; });
    Frames(1);
    tile->Break([&] { calls += 100; });
    Frames(12);
    EXPECT_EQ(calls, 1);
    EXPECT_EQ(pool->Waiting(), waitingTiles + 1) << "queued once, not twice";
    EXPECT_EQ(Debris().size(), 1u);
}

TEST_F(BreakTest, EveryBreakingKindLeavesItsOwnBurstAndTheBlankTileNone) {
    struct Case {
        int index;
        const char* debrisName; // empty: none
    };
    const Case cases[] = {{0, "SwordShardDebris"}, {1, "RingShardDebris"}, {2, "KeyShardDebris"},
                          {3, "ItemShardDebris"},  {4, "BootsShardDebris"}, {5, "StoneShardDebris"},
                          {6, "WoodShardDebris"},  {7, "WildShardDebris"}, {8, ""}};
    for (const Case& c : cases) {
        BreakyTile* tile = Tile(c.index);
        tile->Break({});
        Frames(9);
        std::vector<ExplodeBreaky*> bursts = Debris();
        if (!*c.debrisName) {
            EXPECT_TRUE(bursts.empty()) << c.index;
            continue;
        }
        ASSERT_EQ(bursts.size(), 1u) << c.index;
        EXPECT_EQ(bursts[0]->gameObject()->name(), c.debrisName);
        // Debris() searches the whole world, so a burst left over from this case would spoil the
        // count of the next.
        Frames(80); // past its lifetime
        EXPECT_TRUE(Debris().empty()) << c.debrisName << " outlives its time";
    }
}

TEST_F(BreakTest, DebrisFragmentsFlyApartEachWithItsOwnPush) {
    eng::GameObject* go = world.Instantiate(MakeDebrisTemplate(BlockType::Stone), {0, 0, -20});
    auto* burst = go->GetComponent<ExplodeBreaky>();
    // The bodies are given their push only once the world runs, so velocities are read after a
    // frame.
    Frames(1);
    ASSERT_GE(burst->children.size(), 4u);
    std::vector<float> speeds;
    for (eng::Rigidbody* b : burst->children) {
        EXPECT_GT(b->velocity.Length(), 1.0f);
        speeds.push_back(b->velocity.Length());
    }
    std::sort(speeds.begin(), speeds.end());
    EXPECT_GT(speeds.back() - speeds.front(), 0.01f) << "strengths and centres are drawn per body";
    eng::Vec3 before = burst->children[0]->transform()->position();
    Frames(5);
    EXPECT_NE(burst->children[0]->transform()->position().y, before.y);
    // Converts seconds to frames at 60 per second; the cast rounds down and the 2 extra frames
    // make up for it. The burst and its bodies are gone afterwards.
    Frames(static_cast<int>(burst->timeUntilDestroy * 60) + 2);
    EXPECT_TRUE(Debris().empty());
}

TEST_F(BreakTest, FlashShowsEveryOtherValueButAlwaysTheEnds) {
    TileFlash* flash = flashes->GetFromPool();
    struct Step {
        float v;
        bool shown;
    };
    // everyOther 1: a value is dropped while the counter has not yet reached it.
    const Step steps[] = {{0.0f, true}, {0.1f, false}, {0.2f, true}, {0.3f, false}, {1.0f, true},
                          {0.4f, false}, {0.0f, true}, {0.5f, false}, {0.55f, true}};
    // Holds the alpha now on the sprite, which a dropped value must leave unchanged.
    float last = flash->theSprite->color.a;
    for (const Step& s : steps) {
        flash->DoFadeIn(s.v);
        float now = flash->theSprite->color.a;
        if (s.shown) EXPECT_FLOAT_EQ(now, s.v) << s.v;
        else EXPECT_FLOAT_EQ(now, last) << s.v << " should be dropped";
        last = now;
    }
}

TEST_F(BreakTest, FlashCounterCarriesOverFromTheLastFlash) {
    // The first step of a fade is a small non-zero value: it shows only when the counter left by
    // earlier values has reached everyOther.
    for (bool carried : {false, true}) {
        TileFlash* flash = flashes->GetFromPool();
        // Set by hand because the pool hands out its longest-waiting flash, so the second round
        // need not get the one used in the first.
        flash->current = carried ? flash->everyOther : 0;
        flash->Flash({});
        Frames(1);
        if (carried) EXPECT_GT(flash->theSprite->color.a, 0.0f);
        else EXPECT_FLOAT_EQ(flash->theSprite->color.a, 0.0f);
        Frames(8);
        EXPECT_EQ(flashes->Waiting(), FlashPool::kInitialFlashes);
    }
}

TEST_F(BreakTest, DryFlashPoolWarnsGrowsByOneAndKeepsTheExtra) {
    eng::LogCapture log;
    std::vector<TileFlash*> taken;
    for (int i = 0; i < FlashPool::kInitialFlashes; ++i) taken.push_back(flashes->GetFromPool());
    EXPECT_FALSE(log.Contains("Pool Dry"));
    EXPECT_EQ(flashes->Waiting(), 0);
    // One request beyond the initial stock is met by a new flash and a warning, not by null.
    TileFlash* extra = flashes->GetFromPool();
    ASSERT_NE(extra, nullptr);
    EXPECT_EQ(log.Count("Pool Dry, creating new"), 1);
    for (TileFlash* t : taken) EXPECT_NE(t, extra);
    taken.push_back(extra);
    // Returned in the order taken, which makes the front of the list the oldest in the pool.
    for (TileFlash* t : taken) flashes->ReturnToPool(t);
    EXPECT_EQ(flashes->Waiting(), FlashPool::kInitialFlashes + 1);
    EXPECT_EQ(flashes->GetFromPool(), taken.front()) << "the oldest waiting flash goes first";
}

TEST_F(BreakTest, TrackTileTakesTheScenesPublisherAndTheTrackLook) {
    BreakyTile* t = pool->GetFromPool();
    t->InitialiseForTrack(*AllBreakyTiles()[2]);
    // No publisher was passed to InitialiseForTrack, so the tile has to find it in the scene.
    EXPECT_EQ(t->_theEventPublisher, bus); // the fixture's, the scene's only one
    EXPECT_EQ(t->GetBlockType(), BlockType::Key);
    EXPECT_EQ(t->TileName, "KeyBreaky");
    EXPECT_FLOAT_EQ(t->SpriteScale().x, 0.5f);
    EXPECT_FLOAT_EQ(t->SpriteColor().r, 0.5f);
    EXPECT_FALSE(t->ColliderEnabled());
}
