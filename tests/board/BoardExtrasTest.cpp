/*
 * Runs three board helpers, a consistency watcher, a track of waiting tiles and a swipe pointer,
 * for counted frames and reads the fields they leave behind. The watcher and track tests use a
 * full board, while the swipe tests need only an empty world. The watcher's break hook and the
 * pointer's Reverse flag are static and outlive a test, so the fixtures put them back. Timing is
 * counted in frames of 1/60 s.
 */
#include <gtest/gtest.h>

#include <set>

#include "board/AlternateScroller.h"
#include "board/BoardWatcher.h"
#include "board/BreakyTile.h"
#include "board/Matchtrack.h"
#include "board/SwipePointer.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "tests/board/BoardFixture.h"

using namespace tc;
using tc::test::BoardFixture;
using tc::test::kStripedBoard;

namespace {

struct SentinelTest : BoardFixture {
    BoardWatcher* watcher = nullptr;
    int breaks = 0;
    // Initialised before the constructor body swaps the hook, so it holds the previous one. The
    // replacement captures this and must not outlast the fixture.
    std::function<void()> savedBreak = BoardWatcher::DebuggerBreak;
    SentinelTest() {
        Deal(kStripedBoard);
        BoardWatcher::DebuggerBreak = [this] { ++breaks; };
        watcher = world.CreateGameObject("BoardWatcher")->AddComponent<BoardWatcher>();
    }
    ~SentinelTest() override { BoardWatcher::DebuggerBreak = savedBreak; }
};

} // namespace

TEST_F(SentinelTest, SilentOnAGoodBoardAndAngryAtEachTileThatForgotItsCell) {
    eng::LogCapture log;
    Frames(30);
    EXPECT_EQ(log.Text(), "");
    EXPECT_EQ(watcher->_theGrid.get(), grid);
    At(2, 5)->SetCurrentY(4);
    At(6, 0)->SetCurrentX(1);
    // The tiles were spoilt after frame 30, so frames 31 to 39 pass unnoticed and frame 40 makes
    // the next check.
    Frames(9);
    EXPECT_EQ(log.Text(), "") << "checks only on every tenth frame";
    Frames(1);
    EXPECT_EQ(log.Count("BOARD SENTINEL IS ANGRY"), 2);
    EXPECT_TRUE(log.Contains("array is 2,5 but stat is 2,4"));
    EXPECT_TRUE(log.Contains("array is 6,0 but stat is 1,0"));
    // A row-by-row walk would report 6,0 first, because row 0 comes before row 5.
    EXPECT_LT(log.Text().find("2,5"), log.Text().find("6,0")) << "column by column";
    EXPECT_EQ(breaks, 2);
    EXPECT_EQ(At(2, 5)->CurrentY(), 4) << "it changes nothing";
}

TEST_F(SentinelTest, HoldsItsPeaceWhileALineIsDragged) {
    // No frame runs between this and the creation of the scroller, so the watcher cannot see the
    // bad tile before the drag begins.
    At(0, 0)->SetCurrentX(3);
    eng::GameObject* drag = world.CreateGameObject("Scroller");
    drag->AddComponent<AlternateScroller>();
    eng::LogCapture log;
    Frames(40);
    EXPECT_FALSE(log.Contains("ANGRY"));
    world.Destroy(drag);
    Frames(1);
    int egg = watcher->egg;
    // Stops one frame short of the next multiple of ten: with egg at 41 this runs 8 frames, to 49,
    // and the single frame below makes it 50.
    Frames(10 - egg % 10 - 1);
    EXPECT_FALSE(log.Contains("ANGRY"));
    Frames(1);
    EXPECT_EQ(log.Count("BOARD SENTINEL IS ANGRY"), 1) << "the next tenth frame after the drag checks again";
}

TEST_F(BoardFixture, MatchTrackShowsFourGreyHalfSizeTilesSpacedFromItsPosition) {
    eng::Random::Seed(7);
    int waiting = pool->Waiting();
    eng::GameObject* go = world.CreateGameObject("Matchtrack");
    go->transform()->SetPosition({40, -20, -3});
    auto* track = go->AddComponent<Matchtrack>();
    track->_theTilePool = pool;
    track->_tileGenerator = generator;
    Frames(1);
    ASSERT_EQ(track->trackList.size(), 4u);
    EXPECT_EQ(pool->Waiting(), waiting - 4);
    // Half-size tiles stand 8.7 apart, and the third sits on the track's own position: 40 + (i -
    // 2) * 8.7 gives 22.6 for i = 0 and 48.7 for i = 3.
    const float xs[] = {22.6f, 31.3f, 40.0f, 48.7f};
    std::set<BlockType> standard{BlockType::Stone, BlockType::Wood, BlockType::Boots, BlockType::Key,
                                 BlockType::Sword, BlockType::Ring, BlockType::Item};
    for (size_t i = 0; i < 4; ++i) {
        BreakyTile* t = track->trackList[i].breaky;
        EXPECT_NEAR(t->transform()->position().x, xs[i], 1e-4f);
        EXPECT_FLOAT_EQ(t->transform()->position().y, -20);
        EXPECT_FLOAT_EQ(t->transform()->position().z, -3);
        EXPECT_EQ(t->transform()->parent(), go->transform());
        EXPECT_TRUE(standard.count(t->GetBlockType())) << static_cast<int>(t->GetBlockType());
        EXPECT_FLOAT_EQ(t->SpriteScale().x, 0.5f);
        EXPECT_FLOAT_EQ(t->SpriteColor().g, 0.5f);
        EXPECT_FALSE(t->ColliderEnabled());
    }
    // Over many tracks every standard kind turns up and no other.
    std::set<BlockType> seen;
    // Thirty tracks of four give 120 draws, repeatable because of the seed set at the top of the
    // test.
    for (int n = 0; n < 30; ++n) {
        auto* more = world.CreateGameObject("Matchtrack")->AddComponent<Matchtrack>();
        more->_theTilePool = pool;
        more->_tileGenerator = generator;
        Frames(1);
        for (const TrackItem& item : more->trackList) seen.insert(item.breaky->GetBlockType());
    }
    EXPECT_EQ(seen, standard);
}

namespace {

struct SwipeTest : ::testing::Test {
    eng::World world;
    SwipeTest() { SwipePointer::Reverse = false; }
    ~SwipeTest() override { SwipePointer::Reverse = false; }
    SwipePointer* Make(float warmup) {
        auto* p = world.Instantiate(MakeSwipePointerTemplate(), {})->GetComponent<SwipePointer>();
        p->startPoint = {-30, 0, 5};
        p->endPoint = {30, 10, 5};
        p->warmupAmount = warmup;
        p->warmupTime = 0.25f;
        p->swipeTime = 0.5f;
        return p;
    }
    void Frames(int n) {
        for (int i = 0; i < n; ++i) world.Frame(1.0f / 60);
    }
};

} // namespace

TEST_F(SwipeTest, WarmsUpFromHalfWayThenSweepsToTheEndAndGoes) {
    SwipePointer* p = Make(0.5f);
    // The pointer object destroys itself after its sweep, so its end has to be observed through a
    // Ref; p must not be used by then.
    eng::Ref<SwipePointer> ref(p);
    Frames(3);
    EXPECT_FALSE(p->particles->activeSelf()) << "nothing until doit";
    p->doit = true;
    Frames(1);
    EXPECT_FALSE(p->doit);
    EXPECT_FLOAT_EQ(p->transform()->position().x, 0) << "first shown half-way";
    EXPECT_FLOAT_EQ(p->transform()->position().y, 5);
    // The depth is the pointer's own: both end points have z = 5, yet it is shown at -4.
    EXPECT_FLOAT_EQ(p->transform()->position().z, -4);
    EXPECT_FALSE(p->particles->activeSelf());
    Frames(14);
    EXPECT_FALSE(p->particles->activeSelf());
    Frames(1); // the warm-up's 0.25 s
    EXPECT_TRUE(p->particles->activeSelf());
    EXPECT_NEAR(p->transform()->position().x, -30, 1e-3f) << "back at the start";
    Frames(20);
    // 20 frames are two thirds of the 0.5 s sweep, where steady motion would only have reached x =
    // 10, so this also pins the fast start of the movement.
    EXPECT_GT(p->transform()->position().x, 20) << "sweeping to the end";
    Frames(20);
    EXPECT_FALSE(eng::alive(ref));
}

TEST_F(SwipeTest, SuccessivePointersGlideInOppositeDirections) {
    float ends[2];
    for (int i = 0; i < 2; ++i) {
        SwipePointer* p = Make(0);
        p->doit = true;
        Frames(1);
        float shown = p->transform()->position().x;
        EXPECT_FLOAT_EQ(shown, i == 0 ? -30 : 30);
        // Warm-up and sweep take 0.75 s, or 45 frames. Stopping at 40 leaves the pointer nearly at
        // its end but still alive, so p can be read below.
        Frames(40);
        ends[i] = p->transform()->position().x;
        EXPECT_FLOAT_EQ(p->startPoint.x, i == 0 ? -30 : 30) << "the exchange is kept";
    }
    EXPECT_NEAR(ends[0], 30, 0.5f);
    EXPECT_NEAR(ends[1], -30, 0.5f);
    EXPECT_FALSE(SwipePointer::Reverse) << "toggled twice";
}
