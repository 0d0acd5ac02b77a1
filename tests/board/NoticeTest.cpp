/*
 * Creates board notices from their template, initialises them for a multiple strike, a chain or a
 * reward, and checks the texts, which lines are switched on and where the notice stands. The
 * layout comes from the static Locator::Portrait, which Make sets before it creates the notice.
 * The last two tests follow a notice through time: one steps frames until it is destroyed, the
 * other calls FadeAway directly and reads the corner colours.
 */
#include <gtest/gtest.h>

#include "board/BoardNotification.h"
#include "board/GridObject.h"
#include "core/Locator.h"
#include "engine/core/GameObject.h"
#include "engine/render/VectorText.h"
#include "tests/board/BoardFixture.h"
#include "tests/support/KeepPortrait.h"

using namespace tc;
using tc::test::BoardFixture;

namespace {

struct NoticeTest : BoardFixture {
    tc::testing::KeepPortrait keepPortrait;
    BoardNotification* Make(bool portrait, float minX = 5) {
        Locator::Portrait = portrait;
        eng::GameObject* go = world.Instantiate(MakeBoardNotificationTemplate(), {});
        auto* n = go->GetComponent<BoardNotification>();
        // Set before any Initialise call, which is where the notice is placed. In the multiple
        // strike test a 99 would show in the result if y or z were taken from here.
        n->minPosition = {minX, 99, 99};
        return n;
    }
    // Two tiles standing where a match's first and last tile would.
    std::vector<GridObject*> Targets(eng::Vec3 a, eng::Vec3 b) {
        std::vector<GridObject*> out;
        for (eng::Vec3 p : {a, b}) {
            // Bare tiles without a breaky are enough, since the tests give them nothing but a
            // position.
            GridObject* g = world.CreateGameObject("T")->AddComponent<GridObject>();
            g->transform()->SetPosition(p);
            out.push_back(g);
        }
        return out;
    }
    static eng::Vec3 At(BoardNotification* n) { return n->transform()->position(); }
    static bool On(eng::VectorText* t) { return t->gameObject()->activeSelf(); }
};

} // namespace

TEST_F(NoticeTest, MultiStrikeTermsByCountAndPlaceByLayout) {
    struct Case {
        int count;
        bool portrait;
        float minX;
        const char *line1, *line2;
        float x, y;
    };
    // Landscape ignores minX: 40 still gives 26. Portrait takes the larger of 0 and minX, so -10
    // gives 0 and 12 gives 12.
    const Case cases[] = {
        {2, false, 40, "DoubleMatchLine1", "DoubleMatchLine2", 26, -6},
        {3, false, 40, "TripleMatchLine1", "TripleMatchLine2", 26, -6},
        {4, false, 40, "MultiMatchLine1", "MultiMatchLine2", 26, -6},
        {9, true, -10, "MultiMatchLine1", "MultiMatchLine2", 0, 0},
        {2, true, 12, "DoubleMatchLine1", "DoubleMatchLine2", 12, 0},
    };
    for (const Case& c : cases) {
        BoardNotification* n = Make(c.portrait, c.minX);
        n->InitialiseForMultiStrike(c.count);
        EXPECT_EQ(n->NotificationFirstLine->text(), c.line1) << c.count;
        EXPECT_EQ(n->NotificationSecondLine->text(), c.line2) << c.count;
        EXPECT_FALSE(On(n->RewardText));
        EXPECT_TRUE(On(n->NotificationSecondLine));
        EXPECT_FLOAT_EQ(At(n).x, c.x) << c.count << (c.portrait ? " portrait" : " landscape");
        EXPECT_FLOAT_EQ(At(n).y, c.y);
        EXPECT_FLOAT_EQ(At(n).z, -12);
    }
}

TEST_F(NoticeTest, ChainNoticeShowsTheCountAloneAtTheMatchesMiddle) {
    for (bool portrait : {false, true}) {
        BoardNotification* n = Make(portrait, -20);
        // The middle is (-40, 30). Its x lies left of -20 and is raised to it, while y is used
        // without an offset.
        n->InitialiseForChain(7, Targets({-40, 10, -1}, {-40, 50, -1}));
        EXPECT_EQ(n->NotificationFirstLine->text(), "7-Chain!");
        EXPECT_FALSE(On(n->NotificationSecondLine));
        EXPECT_FALSE(On(n->RewardText));
        EXPECT_FLOAT_EQ(At(n).x, -20) << "held right of minPosition in both layouts";
        EXPECT_FLOAT_EQ(At(n).y, 30);
    }
}

TEST_F(NoticeTest, RewardNoticeHeldRightOfMinPositionInPortraitOnly) {
    struct Case {
        bool portrait;
        float x;
    };
    // The middle of the two tiles is (-30, 0). Landscape keeps -30, portrait raises it to minX 5,
    // and in both the notice stands 10 above the middle.
    for (const Case& c : {Case{false, -30}, Case{true, 5}}) {
        BoardNotification* n = Make(c.portrait, 5);
        n->InitialiseTo(Targets({-50, 0, -1}, {-10, 0, -1}), "4InARowLine1", "4InARowLine2", "2x Stone");
        EXPECT_EQ(n->NotificationFirstLine->text(), "4InARowLine1");
        EXPECT_EQ(n->RewardText->text(), "2x Stone");
        EXPECT_FLOAT_EQ(At(n).x, c.x) << (c.portrait ? "portrait" : "landscape");
        EXPECT_FLOAT_EQ(At(n).y, 10);
    }
}

TEST_F(NoticeTest, HiddenAtFirstThenRisesScalesAndDiesWithItsRise) {
    BoardNotification* n = Make(false);
    n->InitialiseForMultiStrike(2);
    n->raiseSpeed = 0.5f;
    n->fadeAwayDelay = 0.4f;
    n->fadeAwayTime = 2.0f; // still fading when the rise ends
    // The notice destroys itself during the last frames, so its end is asked through the Ref; n
    // must not be used after that.
    eng::Ref<BoardNotification> ref(n);
    Frames(1);
    EXPECT_FLOAT_EQ(At(n).y, 300) << "out of sight for its first 0.15 s";
    Frames(7); // 0.133 s
    EXPECT_FLOAT_EQ(At(n).y, 300);
    // Eleven frames make 0.183 s, past the 0.15 s, so the notice has come down from 300 to its
    // landscape place near -6.
    Frames(3);
    EXPECT_LT(At(n).y, 0);
    EXPECT_GT(At(n).y, -6 - 0.01f);
    Frames(10);
    EXPECT_GT(At(n).y, -6) << "rising";
    EXPECT_NE(n->NotificationFirstLine->transform()->localScale().x, 1.0f);
    // That makes 41 frames, about 0.68 s. The fade would need 0.4 + 2.0 = 2.4 s, so it cannot be
    // what ended the notice.
    Frames(20);
    EXPECT_FALSE(eng::alive(ref)) << "destroyed when the rise ends, fade or no fade";
}

TEST_F(NoticeTest, FadeKeepsEachLinesColoursAndSharesTheFirstLinesWithTheSecond) {
    BoardNotification* n = Make(false);
    n->NotificationFirstLine->SetVerticalGradient({1, 0, 0, 1}, {0, 0, 1, 1});
    // Green throughout, so the red, blue and zero green expected below can come only from the
    // first line's gradient.
    n->NotificationSecondLine->SetVerticalGradient({0, 1, 0, 1}, {0, 1, 0, 1});
    n->RewardText->SetVerticalGradient({0.2f, 0.3f, 0.4f, 1}, {0.5f, 0.6f, 0.7f, 1});
    n->FadeAway(1.0f);
    n->FadeAway(0.5f); // dropped by the every-other rule
    EXPECT_FLOAT_EQ(n->NotificationSecondLine->topLeft.a, 1.0f);
    // The third call counts again, so 0.4 is the alpha that remains. One more or one fewer call
    // before it would make this one the dropped call.
    n->FadeAway(0.4f);
    for (eng::VectorText* t : {n->NotificationFirstLine, n->NotificationSecondLine}) {
        EXPECT_FLOAT_EQ(t->topLeft.r, 1);
        EXPECT_FLOAT_EQ(t->topRight.r, 1);
        EXPECT_FLOAT_EQ(t->bottomLeft.b, 1);
        EXPECT_FLOAT_EQ(t->bottomRight.g, 0);
        EXPECT_FLOAT_EQ(t->topLeft.a, 0.4f);
        EXPECT_FLOAT_EQ(t->bottomRight.a, 0.4f);
    }
    EXPECT_FLOAT_EQ(n->RewardText->topLeft.g, 0.3f);
    EXPECT_FLOAT_EQ(n->RewardText->bottomLeft.b, 0.7f);
    EXPECT_FLOAT_EQ(n->RewardText->bottomRight.a, 0.4f);
}
