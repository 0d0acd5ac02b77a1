/*
 * Runs ObjectPool together with the match previews that draw on it, and compares how many pieces
 * wait in its four queues before and after. The fixture creates the pool and steps one frame, so
 * the queues are full when a test starts. Preview builds a run of tiles and calls init, which
 * takes caps, middle faces and links; Recycle gives them back. The last two tests empty queues, to
 * see that the pool still delivers, what it logs, and that the extra pieces stay.
 */
#include <gtest/gtest.h>

#include "board/InBetweenVis.h"
#include "board/MatchVis.h"
#include "board/ObjectPool.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/World.h"

using namespace tc;

namespace {

struct PreviewPoolTest : ::testing::Test {
    eng::World world;
    ObjectPool* pool = nullptr;
    PreviewPoolTest() {
        pool = world.CreateGameObject("ObjectPool")->AddComponent<ObjectPool>();
        world.Frame(1.0f / 60); // the pool fills when it first runs
    }
    MatchVis* Preview(int tiles, ScrollDirection dir, float x0 = 0) {
        auto* v = world.Instantiate(MakeMatchVisTemplate(), {})->GetComponent<MatchVis>();
        // Direction and points must be in place before init, which chooses and counts the pieces
        // by them.
        v->direction = dir;
        for (int i = 0; i < tiles; ++i) {
            // Three tiles stand at 0, 17.4 and 34.8 along the run.
            float step = 17.4f * static_cast<float>(i);
            v->matchPoints.push_back(dir == ScrollDirection::Horizontal ? eng::Vec3{x0 + step, 0, -1}
                                                                        : eng::Vec3{x0, step, -1});
        }
        v->init();
        return v;
    }
    // A snapshot of all four queues, so one comparison also catches a piece that went back to the
    // wrong queue.
    struct Waiting {
        int one, two, h, v;
        bool operator==(const Waiting&) const = default;
    };
    Waiting Now() const {
        return {pool->WaitingOneFaces(), pool->WaitingTwoFaces(), pool->WaitingHorizontalLinks(),
                pool->WaitingVerticalLinks()};
    }
};

} // namespace

TEST_F(PreviewPoolTest, PieceCountsFollowTheRunsLengthAndComeBackToTheirOwnQueues) {
    struct Case {
        int tiles;
        ScrollDirection dir;
    };
    const int full = ObjectPool::kInitialEach;
    for (Case c : {Case{3, ScrollDirection::Horizontal}, Case{5, ScrollDirection::Horizontal},
                   Case{3, ScrollDirection::Vertical}, Case{7, ScrollDirection::Vertical}}) {
        const bool h = c.dir == ScrollDirection::Horizontal;
        MatchVis* v = Preview(c.tiles, c.dir);
        EXPECT_NE(v->firstClosedFace, nullptr);
        EXPECT_NE(v->secondClosedFace, nullptr);
        EXPECT_EQ(v->middleTwoFaces.size(), static_cast<size_t>(c.tiles - 2)) << c.tiles;
        ASSERT_EQ(v->myInbetweens.size(), static_cast<size_t>(c.tiles - 1)) << c.tiles;
        for (InBetweenVis* l : v->myInbetweens) {
            EXPECT_EQ(l->IsHorizontal(), h);
            EXPECT_FALSE(l->inPool);
        }
        // A run of n tiles takes 2 caps, n - 2 middle faces and n - 1 links of its own direction.
        // Five horizontal tiles take 2, 3 and 4, and the vertical queue stays full.
        Waiting w{full - 2, full - (c.tiles - 2), h ? full - (c.tiles - 1) : full, h ? full : full - (c.tiles - 1)};
        EXPECT_EQ(Now(), w) << c.tiles << (h ? " horizontal" : " vertical");
        // No frame passes before the next count, so the pieces must be back when Recycle returns.
        v->Recycle();
        EXPECT_EQ(Now(), (Waiting{full, full, full, full}));
        world.Frame(1.0f / 60);
    }
}

// Every link waits in the pool first; once taken, its dots follow its two pieces out of line.
TEST_F(PreviewPoolTest, ALinkTakenFromThePoolBendsAfterItsPieces) {
    for (ScrollDirection dir : {ScrollDirection::Horizontal, ScrollDirection::Vertical}) {
        const bool h = dir == ScrollDirection::Horizontal;
        MatchVis* v = Preview(3, dir);
        InBetweenVis* l = v->myInbetweens.front();
        eng::Transform* to = l->secondSprite->transform();
        // Moves the link's second piece 6 units across the run, which leaves its distance along
        // the run unchanged.
        to->SetPosition(to->position() + (h ? eng::Vec3{0, 6, 0} : eng::Vec3{6, 0, 0}));
        // The dots are read after a frame, as the link needs one to follow its pieces.
        world.Frame(1.0f / 60);
        const eng::Vec3 from = l->firstSprite->transform()->position(), end = to->position();
        // With a single dot, front and back would be the same and the bend below could not be
        // measured.
        ASSERT_GE(l->InBetweenItems.size(), 2u);
        for (eng::GameObject* dot : l->InBetweenItems) {
            const eng::Vec3 p = dot->transform()->position();
            // Along the run, the dots must stay strictly between the two pieces.
            EXPECT_GT(h ? p.x : p.y, h ? from.x : from.y);
            EXPECT_LT(h ? p.x : p.y, h ? end.x : end.y);
        }
        const eng::Vec3 first = l->InBetweenItems.front()->transform()->position();
        const eng::Vec3 last = l->InBetweenItems.back()->transform()->position();
        EXPECT_GT(h ? last.y - first.y : last.x - first.x, 1.0f) << "bends toward the moved piece";
        v->Recycle();
    }
}

TEST_F(PreviewPoolTest, EleventhPreviewFindsTheCapsDryAndThePoolKeepsTheExtras) {
    eng::LogCapture log;
    std::vector<MatchVis*> alive;
    // Ten previews take 20 caps, which empties the queue exactly without a warning, so
    // kInitialEach has to be 20 for this test.
    for (int i = 0; i < 10; ++i) alive.push_back(Preview(3, ScrollDirection::Horizontal, 20.0f * static_cast<float>(i)));
    EXPECT_EQ(pool->WaitingOneFaces(), 0);
    EXPECT_FALSE(log.Contains("Pool Dry"));
    MatchVis* eleventh = Preview(3, ScrollDirection::Horizontal, 300);
    // The link queue is dry by now as well, since ten previews of three tiles took 20 links. Those
    // warnings lack the counted text, which leaves the two caps.
    EXPECT_EQ(log.Count("Pool Dry, creating newv"), 2) << "one for each cap; the links have their own word";
    ASSERT_NE(eleventh->firstClosedFace, nullptr);
    ASSERT_NE(eleventh->secondClosedFace, nullptr);
    EXPECT_NE(eleventh->firstClosedFace, eleventh->secondClosedFace);
    alive.push_back(eleventh);
    for (MatchVis* v : alive) v->Recycle();
    // The two caps made for the eleventh preview join the queue on return: 22 now wait.
    EXPECT_EQ(pool->WaitingOneFaces(), ObjectPool::kInitialEach + 2) << "grown for good, never shrunk";
    // Eleven previews used one middle face each, fewer than the pool held, so that queue did not
    // grow.
    EXPECT_EQ(pool->WaitingTwoFaces(), ObjectPool::kInitialEach);
}

TEST_F(PreviewPoolTest, DryLinkQueuesWarnWithTheirOwnWords) {
    struct Case {
        bool horizontal;
        const char* warning;
        const char* notWarning;
    };
    // The line break in the first text matters: without it, the text would also match the start of
    // the other warning, which goes on with a v.
    for (Case c : {Case{true, "Pool Dry, creating new\n", "creating newv"}, Case{false, "creating newv", nullptr}}) {
        std::vector<InBetweenVis*> taken;
        for (int i = 0; i < ObjectPool::kInitialEach; ++i)
            taken.push_back(c.horizontal ? pool->GetHorizontalInbetweenVis() : pool->GetVerticalInbetweenVis());
        // Capturing starts after the queue is emptied, so the text checked comes from the one
        // extra request.
        eng::LogCapture log;
        InBetweenVis* extra = c.horizontal ? pool->GetHorizontalInbetweenVis() : pool->GetVerticalInbetweenVis();
        ASSERT_NE(extra, nullptr);
        EXPECT_EQ(extra->IsHorizontal(), c.horizontal);
        EXPECT_TRUE(log.Contains(c.warning)) << log.Text();
        if (c.notWarning) {
            EXPECT_FALSE(log.Contains(c.notWarning)) << log.Text();
        }
        // The extra link goes back with the others, which is why the queue ends one above its
        // initial size.
        taken.push_back(extra);
        for (InBetweenVis* l : taken) {
            if (c.horizontal) pool->ReturnHorizontalInbetweenVis(l);
            else pool->ReturnVerticalInbetweenVis(l);
        }
        EXPECT_EQ(c.horizontal ? pool->WaitingHorizontalLinks() : pool->WaitingVerticalLinks(),
                  ObjectPool::kInitialEach + 1);
    }
}
