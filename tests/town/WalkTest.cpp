/*
 * Checks how the town's hero walks, sleeps and wakes, and what his arrival or passing sets off.
 * Walker tests routes and steps in a bare world of six points, advanced by hand in frames of 0.1
 * s, so positions can be worked out exactly. The Zee test checks plain functions of time and
 * position. TownWalk runs the whole town on a temporary data folder, which outlives a restart so
 * that saved flags can be checked.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <map>

#include "profile/Database.h"
#include "engine/core/GameObject.h"
#include "engine/core/World.h"
#include "engine/physics/BoxCollider.h"
#include "profile/LevelToken.h"
#include "tests/settings/TempFolder.h"
#include "tests/town/TownGame.h"
#include "town/NavPoint.h"
#include "town/OverworldCharacter.h"
#include "town/RestoreGui.h"
#include "town/TwinkleTrigger.h"
#include "town/Zee.h"

using namespace tc;
using tc::testing::TownGame;

namespace {

// A hero awake on a line of points A(0,0) - B(10,0) - C(20,0) - D(30,0), a point P(30,10) off B,
// and a point E that nothing reaches. One unit a frame at 10 frames a second.
struct Walker : ::testing::Test {
    eng::World world;
    std::map<std::string, NavPoint*> p;
    OverworldCharacter* hero = nullptr;

    void SetUp() override {
        for (auto [name, x, y] : {std::tuple{"A", 0.0f, 0.0f}, {"B", 10.0f, 0.0f}, {"C", 20.0f, 0.0f},
                                  {"D", 30.0f, 0.0f}, {"P", 30.0f, 10.0f}, {"E", 99.0f, 99.0f}}) {
            eng::GameObject* go = world.CreateGameObject(name);
            go->transform()->SetPosition({x, y, 0});
            p[name] = go->AddComponent<NavPoint>();
        }
        NavPoint::Connect(p["A"], p["B"]);
        NavPoint::Connect(p["B"], p["C"]);
        NavPoint::Connect(p["C"], p["D"]);
        NavPoint::Connect(p["B"], p["P"]);
        hero = world.CreateGameObject("Character")->AddComponent<OverworldCharacter>();
        hero->currentNavPoint = p["A"];
        hero->inBed = false;
        hero->moveSpeed = 10;
        // One frame is run with the hero already placed and awake, before a test gives him a
        // route.
        world.Frame(0.1f);
    }
    void Seconds(float s) {
        // Rounding keeps float error from dropping a frame: 0.3f must give 3 frames, not 2.
        for (int i = 0; i < static_cast<int>(std::lround(s * 10)); ++i) world.Frame(0.1f);
    }
    eng::Vec3 At() { return hero->transform()->position(); }
    // Facing left is a turn of 180 degrees about y.
    bool FacingLeft() { return std::abs(hero->transform()->localEulerAngles().y - 180) < 0.01f; }
};

} // namespace

TEST_F(Walker, ADiagonalEdgeIsWalkedOnBothAxesUntilOneIsDoneThenStraight) {
    // The route is A, B, P. From B he has 20 to go on x and 10 on y, and each axis advances by a
    // full unit a frame. After 5 frames he is at (15, 5), where a straight line would have him at
    // (15, 2.5); after 10 y is done, and x takes 10 more.
    hero->MoveToNode(p["P"]);
    Seconds(1);
    EXPECT_NEAR(At().x, 10, 1e-3f); // at B
    Seconds(0.5f);
    EXPECT_NEAR(At().x, 15, 1e-3f);
    EXPECT_NEAR(At().y, 5, 1e-3f);
    Seconds(0.5f);
    EXPECT_NEAR(At().y, 10, 1e-3f) << "y done";
    EXPECT_NEAR(At().x, 20, 1e-3f);
    Seconds(1);
    EXPECT_NEAR(At().x, 30, 1e-4f) << "then straight on x";
    EXPECT_FALSE(hero->Walking());
    EXPECT_EQ(hero->currentNavPoint.get(), p["P"]);
    EXPECT_FALSE(FacingLeft()) << "he stands facing right";
}

TEST_F(Walker, ANewTargetAheadKeepsHimGoingOneBehindTurnsHimBackAtOnce) {
    hero->MoveToNode(p["D"]);
    Seconds(0.5f); // half way to B
    hero->MoveToNode(p["C"]);
    EXPECT_EQ(hero->currentNavPoint.get(), p["A"]) << "C lies beyond B: on he goes";
    ASSERT_EQ(hero->NodeRoute.size(), 2u);
    EXPECT_EQ(hero->NodeRoute[0].get(), p["B"]);
    // He is at x = 5, short of B, yet B becomes his current point and the route holds A alone. The
    // next frame takes him to 4, so he neither walks on to B first nor jumps there.
    hero->MoveToNode(p["A"]);
    EXPECT_EQ(hero->currentNavPoint.get(), p["B"]) << "B counts as reached";
    ASSERT_EQ(hero->NodeRoute.size(), 1u);
    EXPECT_EQ(hero->NodeRoute[0].get(), p["A"]);
    Seconds(0.1f);
    EXPECT_TRUE(FacingLeft());
    EXPECT_NEAR(At().x, 4, 1e-3f) << "back toward A from where he was";
    // Ten frames for the 4 units left: he has to stop on A and not overshoot.
    Seconds(1);
    EXPECT_NEAR(At().x, 0, 1e-4f);
    EXPECT_FALSE(hero->Walking());
}

TEST_F(Walker, AnUnreachablePointLeavesTheRouteAndAsleepHeOnlyRemembersIt) {
    hero->MoveToNode(p["D"]);
    Seconds(0.3f);
    // E has no connections, so no route is found and the old one of B, C and D stays.
    hero->MoveToNode(p["E"]);
    ASSERT_EQ(hero->NodeRoute.size(), 3u);
    EXPECT_EQ(hero->NodeRoute.back().get(), p["D"]);

    // The walk is cut off by hand and he is put back on A, so that the sleeping case starts from a
    // known place.
    hero->NodeRoute.clear();
    hero->transform()->SetPosition({0, 0, 0});
    hero->currentNavPoint = p["A"];
    hero->inBed = true;
    hero->MoveToNode(p["C"]);
    Seconds(1);
    EXPECT_EQ(At().x, 0) << "asleep";
    EXPECT_EQ(hero->NodeRoute.size(), 2u);
    hero->inBed = false;
    // 20 units at one a frame take exactly these 20 frames.
    Seconds(2);
    EXPECT_NEAR(At().x, 20, 1e-4f) << "woken, he walks the remembered route";
}

TEST(Zee, FadesInHoldsAndFadesOutOverItsLife) {
    // Pairs of age and expected alpha for a life of 3: up from 0 to 1 by age 1, level until 2,
    // then down to 0 at 3.
    const std::pair<float, float> cases[] = {{0, 0}, {0.5f, 0.5f}, {1, 1}, {1.5f, 1}, {1.8f, 1}, {2, 1}, {2.5f, 0.5f}, {3, 0}};
    for (auto [t, alpha] : cases) EXPECT_NEAR(Zee::AlphaAt(t, 3), alpha, 1e-5f) << t;
    // The drift noise is smooth and stays in [0, 1].
    for (float x = 0; x < 50; x += 0.37f) {
        const float n = Zee::Noise(x, x);
        EXPECT_GE(n, 0);
        EXPECT_LE(n, 1);
        // A step of 0.01 may change the noise by less than 0.05, so a jump between neighbouring
        // values would fail here.
        EXPECT_LT(std::abs(Zee::Noise(x + 0.01f, x + 0.01f) - n), 0.05f);
    }
}

// ---- the real town

namespace {

struct TownWalk : ::testing::Test {
    TempFolder dir;
    std::unique_ptr<TownGame> game = std::make_unique<TownGame>(dir.path);
    OverworldCharacter* Hero() { return game->Find<OverworldCharacter>(); }
    void Restart() {
        // The old game is torn down before the new one is built. Assigning alone would construct
        // the second while the first still lived, with both on the same folder.
        game.reset();
        game = std::make_unique<TownGame>(dir.path);
        game->Start();
    }
};

} // namespace

TEST_F(TownWalk, HeSleepsWithRisingZsWakesWithAJumpAndWondersWhereHeIsOnce) {
    game->Start();
    OverworldCharacter* hero = Hero();
    ASSERT_TRUE(hero && hero->inBed);
    game->Seconds(2.5);
    EXPECT_GE(game->world.FindObjectsOfType<Zee>().size(), 2u);
    EXPECT_TRUE(hero->inBed);
    const eng::Vec3 start = hero->currentNavPoint->transform()->position();
    ASSERT_TRUE(game->Press("WakeUpTrigger"));
    EXPECT_EQ(game->world.Find("WakeUpTrigger"), nullptr);
    game->Seconds(0.7);
    EXPECT_FALSE(hero->inBed);
    EXPECT_NEAR(hero->transform()->position().x, start.x, 0.01f) << "the jump lands him on his start point";
    EXPECT_NEAR(hero->transform()->position().y, start.y, 0.01f);
    EXPECT_EQ(hero->transform()->localEulerAngles(), (eng::Vec3{0, 0, 0}));
    EXPECT_EQ(game->world.Find("SpeechBubble"), nullptr);
    // Now 1.8 s after the tap. The bubble was absent at 0.7 s, so it came up in between.
    game->Seconds(1.1);
    eng::GameObject* bubble = game->world.Find("SpeechBubble");
    ASSERT_NE(bubble, nullptr);
    EXPECT_TRUE(SerialisationHelper::HasSaidWhereAmI(game->world));
    game->Seconds(2.1);
    EXPECT_EQ(game->world.Find("SpeechBubble"), nullptr) << "gone after 2 s";
    game->Seconds(3.5);
    EXPECT_TRUE(game->world.FindObjectsOfType<Zee>().empty()) << "no more z once he is up";

    Restart();
    EXPECT_TRUE(Hero()->inBed) << "every start finds him asleep";
    game->Press("WakeUpTrigger");
    // The first time the bubble came after 0.7 s and lasted 2 s, so at 2 s it would still be
    // showing if he asked again.
    game->Seconds(2);
    EXPECT_EQ(game->world.Find("SpeechBubble"), nullptr) << "he asks once per profile";
}

TEST_F(TownWalk, InAnotherLanguageHeSaysNothingAndTheFlagStaysUnset) {
    game->Start();
    auto* loc = game->world.Service<eng::Localization>();
    loc->AddLanguage("de", "German");
    ASSERT_TRUE(loc->SetCurrentLanguage("German"));
    // The language is changed before he wakes, ahead of the moment when he would speak.
    game->Press("WakeUpTrigger");
    game->Seconds(2.5);
    EXPECT_EQ(game->world.Find("SpeechBubble"), nullptr);
    EXPECT_FALSE(SerialisationHelper::HasSaidWhereAmI(game->world));
}

TEST_F(TownWalk, ATapWhileHeSleepsWaitsForHimAndATapOnHisOwnPointOpensAtOnce) {
    game->Start();
    OverworldCharacter* hero = Hero();
    ASSERT_TRUE(game->Press("Blacksmith"));
    game->Seconds(1);
    EXPECT_TRUE(hero->inBed);
    // Walking is true as soon as a route is set, even while he lies in bed.
    EXPECT_TRUE(hero->Walking()) << "the route waits";
    EXPECT_EQ(game->Find<RestoreGui>(), nullptr);
    game->Press("WakeUpTrigger");
    game->Seconds(2);
    EXPECT_FALSE(hero->Walking());
    EXPECT_EQ(hero->currentNavPoint->gameObject()->name(), "Blacksmith");
    ASSERT_NE(game->Find<RestoreGui>(), nullptr);
    game->Press("BackButton");
    game->backend.Step(1);
    ASSERT_EQ(game->Find<RestoreGui>(), nullptr);
    ASSERT_TRUE(game->Press("Blacksmith"));
    EXPECT_NE(game->Find<RestoreGui>(), nullptr) << "he stands there: it opens without a step";
}

TEST_F(TownWalk, TheTwinkleShowsOnlyAfterTheFirstRankUpWhileTheTrainerIsRuinedAndOnlyForTheHero) {
    game->Start();
    auto* trigger = game->Find<TwinkleTrigger>();
    ASSERT_NE(trigger, nullptr);
    Database& db = *game->Find<Database>();
    eng::GameObject* other = game->world.CreateGameObject("Mob");
    auto* otherBox = other->AddComponent<eng::BoxCollider>();
    auto* heroBox = Hero()->gameObject()->GetComponent<eng::Collider>();
    struct Case {
        bool token, rankTwo, trainerRuined, hero;
    };
    int shown = 0;
    // Each bit switches one condition, giving all 16 combinations. Bits 5, for example, is a token
    // and a ruined trainer, but the wrong rank and not the hero, so no twinkle is wanted.
    for (int bits = 0; bits < 16; ++bits) {
        const Case c{(bits & 1) != 0, (bits & 2) != 0, (bits & 4) != 0, (bits & 8) != 0};
        eng::GameObject* token = game->world.Find("RankUpToken");
        if (c.token && !token) HandOver::MakeRankUpToken(game->world);
        if (!c.token && token) game->world.Destroy(token);
        // The world is shared by the rounds, so stored and attained ranks are reset before this
        // round's are set.
        SerialisationHelper::Store(game->world).DeleteKey("RanksUnlocked");
        for (auto& r : db.AllRanks()) r->Attained = r->RankIndex == 1;
        db.SetRankComplete(*db.AllRanks()[0]);
        // Without rankTwo the second rank is completed as well, so the false case is a player who
        // is past the first rank-up, not one still before it.
        if (!c.rankTwo) db.SetRankComplete(*db.AllRanks()[1]);
        SerialisationHelper::SetBuildingLevel(game->world, "Trainer", c.trainerRuined ? 0 : 1);
        game->backend.Step(1);
        const bool want = c.token && c.rankTwo && c.trainerRuined && c.hero;
        EXPECT_EQ(trigger->ShouldTwinkle(c.hero ? *heroBox : *otherBox), want) << bits;
        shown += want;
    }
    // Counts the expected results, not the trigger's answers: just bits 15 wants a twinkle, so the
    // table holds one positive case.
    EXPECT_EQ(shown, 1);

    // Walking past it with all four, the hint shows where the trainer is, once.
    SerialisationHelper::SetBuildingLevel(game->world, "Trainer", 0);
    db.SetRankComplete(*db.AllRanks()[0]);
    for (auto& r : db.AllRanks()) r->Attained = r->RankIndex <= 2;
    if (!game->world.Find("RankUpToken")) HandOver::MakeRankUpToken(game->world);
    ASSERT_TRUE(game->WalkTo<OverworldCharacter>("Puzzled"));
    eng::GameObject* twinkle = game->world.Find("TwinkleParticles");
    ASSERT_NE(twinkle, nullptr);
    EXPECT_EQ(twinkle->transform()->position(), Locator::TwinkleParticles());
    EXPECT_EQ(game->Find<TwinkleTrigger>(), nullptr) << "a one-shot trigger";
    game->Seconds(6.5);
    EXPECT_EQ(game->world.Find("TwinkleParticles"), nullptr);
}
