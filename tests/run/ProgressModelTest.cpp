/*
 * Runs whole game worlds frame by frame to pin down how a run's progress falls, rises and ends. A
 * table of one-second cases covers the decay rates, and longer runs cover what minutes of play do
 * to stage, rank and the end of the run. A test sets the hero, interaction and director state
 * first and then steps frames, since progress and time are read back from the director afterwards.
 * The last two tests call the director directly, for boosts and for the mapping from progress to
 * the hero's place.
 */
#include <gtest/gtest.h>

#include "tests/run/RunWorld.h"
#include "tests/support/CaseName.h"
#include "tests/support/KeepPortrait.h"

using namespace tc;
using tc::testing::FakeMob;
using tc::testing::KeepPortrait;
using tc::testing::NameByWhat;
using tc::testing::RunWorld;

namespace {

// One second of ten frames of 0.1 s from the hero's start. Standing decay is
// f x (1 + 0.1 x (0.1 + ... + 1.0) / 70) = f x 1.0078571 over that second.
struct DecayCase {
    // Shown when a case fails, through PrintTo.
    const char* what;
    int rank;
    StageInRank stage;
    float start;
    // With started false the clock still runs but progress holds, which is why the run-in case
    // expects 100 and a time of 1.
    bool moving, attacking, boss, portrait, started;
    float timeScale;
    float expected;
    // Tells a stopped clock from a mere lack of decay: the portrait lunge and time scale 0 expect
    // 0 here, the tutorial leeway case expects 1.
    float expectedTime; // TotalTimeSpent after the second
};

const std::vector<DecayCase>& DecayCases() {
    // The factor f can be read back from the expected values: 0.75 in the first stage, 0.95 in the
    // second, 0.65 in the tutorial rank. A landscape lunge lowers 0.75 to 0.45 against a mob and
    // 0.3 against a boss, so 100 - 0.45 x 1.0078571 = 99.5464643.
    static const std::vector<DecayCase> cases = {
        {"first stage", 2, StageInRank::FirstStage, 100, false, false, false, false, true, 1, 99.2441071f, 1},
        {"second stage", 2, StageInRank::SecondStage, 100, false, false, false, false, true, 1, 99.0425357f, 1},
        {"tutorial rank", 1, StageInRank::FirstStage, 50, false, false, false, false, true, 1, 49.3448929f, 1},
        {"tutorial leeway: no decay at 5", 1, StageInRank::FirstStage, 5, false, false, false, false, true, 1, 5, 1},
        {"landscape lunge at a mob", 2, StageInRank::FirstStage, 100, false, true, false, false, true, 1, 99.5464643f, 1},
        {"landscape lunge at a boss", 2, StageInRank::FirstStage, 100, false, true, true, false, true, 1, 99.6976429f, 1},
        {"portrait lunge: the frame stops", 2, StageInRank::FirstStage, 100, false, true, false, true, true, 1, 100, 0},
        {"walking gains 1.25 a second", 2, StageInRank::FirstStage, 50, true, false, false, false, true, 1, 51.25f, 1},
        {"walking stops at 100", 2, StageInRank::FirstStage, 99.5f, true, false, false, false, true, 1, 100, 1},
        {"time scale 0", 2, StageInRank::FirstStage, 100, false, false, false, false, true, 0, 100, 0},
        {"during the run-in", 2, StageInRank::FirstStage, 100, false, false, false, false, false, 1, 100, 1},
    };
    return cases;
}

// GoogleTest finds this overload by argument lookup, so it must stay in the same namespace as
// DecayCase; without it a failure prints the raw bytes of the struct.
void PrintTo(const DecayCase& c, std::ostream* os) { *os << c.what; }

struct ProgressDecay : ::testing::TestWithParam<DecayCase> {};

} // namespace

// Each case its own run, in its own layout.
TEST_P(ProgressDecay, PerStageRankLungeAndLayoutMatchesHandWorkedValues) {
    const DecayCase& c = GetParam();
    // Declared before the run, so the layout is chosen before the world is built and the guard is
    // destroyed after it.
    KeepPortrait layout(c.portrait);
    RunWorld w(c.rank);
    FakeMob* mob = w.world.CreateGameObject("Mob")->AddComponent<FakeMob>();
    mob->definition = w.data().AllRoomMobs[0].get();
    mob->definition->IsBoss = c.boss;
    // The lunge cases differ by whom the hero is engaged with, so the mob must be engaged before
    // the frames run.
    w.interaction->engaged = mob;
    w.director->currentStageInRank = c.stage;
    w.director->SetCurrentProgress(c.start);
    w.interaction->moving = c.moving;
    w.hero->attacking = c.attacking;
    w.hero->HasOfficiallyStarted = c.started;
    w.world.time.timeScale = c.timeScale;
    w.Frames(10, 0.1f);
    EXPECT_NEAR(w.director->CurrentProgress(), c.expected, 1e-4);
    EXPECT_NEAR(w.director->TotalTimeSpent, c.expectedTime, 1e-4);
}

INSTANTIATE_TEST_SUITE_P(Cases, ProgressDecay, ::testing::ValuesIn(DecayCases()), NameByWhat());

TEST(ProgressModel, AnIdleRunEndsOnceAfterTheStageChangeAndBeforeTheRankUp) {
    RunWorld w(2);
    w.hero->HasOfficiallyStarted = true;
    float endedAt = -1;
    // Gives up after 200 s of frames; endedAt then stays -1 and the check below fails instead of
    // the test hanging.
    for (int i = 0; i < 200 * 60 && endedAt < 0; ++i) {
        w.world.Frame(1.0f / 60);
        if (w.director->levelComplete) endedAt = w.director->TotalTimeSpent;
    }
    // 0.75 (t + t^2/140) for 60 s leaves 35.71; 0.95 (...) takes it to 0 at t = 78.87 s.
    EXPECT_NEAR(endedAt, 78.87f, 0.1f);
    EXPECT_EQ(w.director->currentStageInRank, StageInRank::SecondStage);
    EXPECT_TRUE(w.score->locked);
    // Ten more seconds at the end state must not complete the level again.
    w.Frames(600, 1.0f / 60);
    EXPECT_EQ(w.director->levelCompleteCount, 1);
}

TEST(ProgressModel, StagesEveryMinuteThenTheNextRankWhileTheFilterKeepsTheStartRank) {
    RunWorld w(2);
    w.hero->HasOfficiallyStarted = true;
    w.interaction->moving = true; // walking keeps the run alive
    // 60.1 s in all: the one frame beyond 600 carries the clock past the minute despite rounding
    // in the sum of 0.1 s steps.
    w.Frames(601, 0.1f);
    EXPECT_EQ(w.director->currentStageInRank, StageInRank::SecondStage);
    EXPECT_EQ(w.director->CurrentLevelRank(), w.rank(2));
    w.Frames(601, 0.1f);
    EXPECT_EQ(w.director->currentStageInRank, StageInRank::FirstStage);
    EXPECT_EQ(w.director->CurrentLevelRank(), w.rank(3));
    // The filter still holds the rank the run began with, although the director has moved on to
    // the next.
    EXPECT_EQ(w.filter->battlefieldRank, w.rank(2));
    // The last rank gives itself back: the run stays in it.
    w.Frames(1202, 0.1f);
    EXPECT_EQ(w.director->CurrentLevelRank(), w.rank(3));
    EXPECT_GT(w.score->CurrentScore(), 0); // the walk scores
}

TEST(ProgressModel, TheTutorialRankNeverChangesStageAndItsHitsCannotEndIt) {
    RunWorld w(1);
    EXPECT_TRUE(w.director->tutorialLeeway);
    w.hero->HasOfficiallyStarted = true;
    // 130 s, long enough for two stage changes in an ordinary rank.
    w.Frames(1300, 0.1f);
    EXPECT_EQ(w.director->currentStageInRank, StageInRank::FirstStage);
    EXPECT_EQ(w.director->CurrentLevelRank(), w.rank(1));
    EXPECT_FALSE(w.director->levelComplete);
    // A hit just above the floor that costs more than what is left.
    w.director->SetCurrentProgress(6);
    // 50 is far more than the 6 left, so only the floor of 5 can keep the run going.
    w.bus->FireMobAttack(50);
    w.Frames(2, 0.1f);
    EXPECT_FALSE(w.director->levelComplete);
    EXPECT_GE(w.director->CurrentProgress(), 5);
}

TEST(ProgressModel, BoostsCapAt100AndMoveTheHomeOnlyOnceTheComponentIsDone) {
    RunWorld w(2);
    w.director->SetCurrentProgress(99);
    // A quarter of the amount reaches the progress: 99 + 25 x 0.25 = 105.25, which is cut to 100.
    w.director->BoostTime(25, false);
    EXPECT_FLOAT_EQ(w.director->CurrentProgress(), 100);
    auto* chest = w.world.CreateGameObject("Chest")->AddComponent<tc::testing::FakeChest>();
    w.interaction->engaged = chest;
    w.director->SetCurrentProgress(40);
    // A marker position that no progress value is expected to give, so a move of the home shows at
    // once.
    w.hero->homePosition = {1, 2, 3};
    w.director->BoostTime(25, true);
    EXPECT_EQ(w.hero->homePosition, (eng::Vec3{1, 2, 3}));
    chest->Handled = true;
    w.director->BoostTime(25, true);
    // Both boosts counted towards progress, 40 + 6.25 + 6.25 = 52.5, although only the second,
    // with the chest handled, moved the home.
    EXPECT_EQ(w.hero->homePosition, GameDirector::GetCharacterPosition(52.5f));
}

// The mapping is not a straight line between -64 and 64: progress 50 lies at -26.51 rather than 0,
// and the step from 95 to 100 covers 14.16 units against 5.86 from 90 to 95.
TEST(ProgressModel, CharacterPositionRunsFromTheFailPointToTheRankUpPoint) {
    KeepPortrait layout(true);
    EXPECT_NEAR(GameDirector::GetCharacterPosition(0).x, -64, 1e-3);
    EXPECT_NEAR(GameDirector::GetCharacterPosition(50).x, -26.51f, 1e-2);
    EXPECT_NEAR(GameDirector::GetCharacterPosition(90).x, 43.98f, 1e-2);
    EXPECT_NEAR(GameDirector::GetCharacterPosition(95).x, 49.84f, 1e-2);
    EXPECT_NEAR(GameDirector::GetCharacterPosition(100).x, 64, 1e-3);
}
