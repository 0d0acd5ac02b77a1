#include <gtest/gtest.h>

#include <cmath>
#include <memory>
#include <string>
#include <vector>

#include "engine/core/Log.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/render/VectorText.h"
#include "presentation/LevelTransition.h"
#include "profile/LevelToken.h"
#include "profile/SerialisationHelper.h"
#include "tests/settings/TempFolder.h"
#include "tests/support/CaseName.h"
#include "tests/town/TownGame.h"
#include "town/NavPoint.h"
#include "town/OverworldActioner.h"
#include "town/OverworldCharacter.h"
#include "town/OverworldScoreCounter.h"
#include "town/Pannable.h"

using namespace tc;
using tc::testing::TownGame;
using SH = SerialisationHelper;

namespace {

using Settle = std::array<float, OverworldScoreCounter::Positions>;

struct SettleCase {
    const char* what;
    int score;
    Settle settle;
};

class SettleTimes : public ::testing::TestWithParam<SettleCase> {};

// A game started on a data folder holding a best score, and the record tokens the last runs left.
struct Visit {
    std::unique_ptr<TownGame> game;
    OverworldScoreCounter* counter = nullptr;

    Visit(const TempFolder& dir, int top, const std::vector<std::pair<int, int>>& records, bool portrait = false) {
        game = std::make_unique<TownGame>(dir.path, portrait);
        game->store->SetInt("TopScore", top);
        for (auto [previous, score] : records) HandOver::MakeLevelScoreToken(game->world, previous, score);
        game->Start();
        counter = game->Find<OverworldScoreCounter>();
    }
    std::string Shown() const { return counter->scoreMesh->text(); }
    bool DoorShown() {
        auto* registry = game->Find<OverworldActioner>();
        return registry->openDoorSprite->activeSelf() && !registry->closedDoorSprite->activeSelf() &&
               registry->doorOpenPoint->gameObject()->activeSelf();
    }
    bool Freedom() { return SH::GetAcheivementProgress(game->world, "Freedom") == 100; }
    // Runs until the roll has ended and its last delayed clicks have sounded.
    void RollOut() {
        for (int i = 0; i < 60 * 10 && counter->Rolling(); ++i) game->backend.Step(1);
        game->Seconds(0.3);
    }
};

} // namespace

// Up to the highest non-zero digit the positions settle at fixed times; each leading zero 0.1 s later.
TEST_P(SettleTimes, FollowTheHighestNonZeroDigit) {
    const Settle got = OverworldScoreCounter::SettleTimes(GetParam().score);
    for (size_t p = 0; p < got.size(); ++p) EXPECT_NEAR(got[p], GetParam().settle[p], 1e-4) << "position " << p;
}

INSTANTIATE_TEST_SUITE_P(
    Scores, SettleTimes,
    ::testing::Values(SettleCase{"zero", 0, {0.1f, 0.1f, 0.1f, 0.1f, 0.1f, 0.1f, 0.1f, 0.1f}},
                      SettleCase{"one digit", 7, {0.3f, 0.4f, 0.5f, 0.6f, 0.7f, 0.8f, 0.9f, 1.0f}},
                      SettleCase{"three digits", 250, {0.3f, 0.6f, 1.0f, 1.1f, 1.2f, 1.3f, 1.4f, 1.5f}},
                      SettleCase{"seven digits", 1234567, {0.3f, 0.6f, 1.0f, 1.5f, 2.4f, 4.0f, 5.0f, 5.1f}},
                      SettleCase{"the door's score", 10000000, {0.3f, 0.6f, 1.0f, 1.5f, 2.4f, 4.0f, 5.0f, 6.0f}},
                      SettleCase{"nine digits", 123456789, {0.3f, 0.6f, 1.0f, 1.5f, 2.4f, 4.0f, 5.0f, 6.0f}}),
    tc::testing::NameByWhat());

TEST(ScoreCounterDigits, AreZeroFilledToEight) {
    EXPECT_EQ(OverworldScoreCounter::Digits(0), "00000000");
    EXPECT_EQ(OverworldScoreCounter::Digits(98765), "00098765");
    EXPECT_EQ(OverworldScoreCounter::Digits(10000000), "10000000");
    EXPECT_EQ(OverworldScoreCounter::Digits(123456789), "123456789");
}

class ScoreCounterRoll : public ::testing::TestWithParam<bool> {};

// In the town of each layout: the old best shows, then every step each position shows a spinning
// digit (never 0) until its settle time has passed and its own digit after; one click per spinning
// digit per step; the roll ends at the first step past the last settle time.
TEST_P(ScoreCounterRoll, SpinsEachDigitUntilItsSettleTime) {
    TempFolder dir;
    Visit v(dir, 98765, {{1234, 98765}}, GetParam());
    ASSERT_NE(v.counter, nullptr);
    ASSERT_TRUE(v.counter->Rolling());
    EXPECT_EQ(v.Shown(), "00001234");

    const std::string final = "00098765";
    const Settle settle = OverworldScoreCounter::SettleTimes(98765);
    const double begun = v.game->world.time.time;
    float lastSpin = 0;
    int steps = 0, spinning = 0;
    std::vector<bool> sawSpin(8, false), sawSettled(8, false);
    double ended = 0;
    for (int frame = 0; frame < 60 * 8 && v.counter->Rolling(); ++frame) {
        v.game->backend.Step(1);
        const float spin = v.counter->SpinTime();
        if (spin == 0) {
            EXPECT_EQ(v.Shown(), "00001234") << "the old best stands for the first 0.4 s";
            continue;
        }
        if (!v.counter->Rolling()) ended = v.game->world.time.time;
        if (spin == lastSpin) continue; // no step this frame
        lastSpin = spin;
        ++steps;
        const std::string shown = v.Shown();
        ASSERT_EQ(shown.size(), 8u);
        for (int p = 0; p < 8; ++p) {
            const char c = shown[size_t(7 - p)];
            if (spin > settle[size_t(p)]) {
                EXPECT_EQ(c, final[size_t(7 - p)]) << "position " << p << " at " << spin;
                sawSettled[size_t(p)] = true;
            } else {
                EXPECT_TRUE(c >= '1' && c <= '9') << "position " << p << " spins, showing " << c;
                sawSpin[size_t(p)] = true;
                ++spinning;
            }
        }
    }
    ASSERT_FALSE(v.counter->Rolling());
    EXPECT_EQ(v.Shown(), final);
    EXPECT_GT(lastSpin, settle[7]);
    EXPECT_LE(lastSpin - settle[7], 1.0f / 60 + OverworldScoreCounter::StepWait + 1e-4f) << "ends at the first step past it";
    for (int p = 0; p < 8; ++p) EXPECT_TRUE(sawSpin[size_t(p)] && sawSettled[size_t(p)]) << "position " << p;
    // At 60 frames a second a 0.025 s wait is two frames, and each step spins 1/60 + 0.025 s.
    const int expectedSteps = int(std::ceil(settle[7] / (1.0f / 60 + 0.025f)));
    EXPECT_EQ(steps, expectedSteps);
    EXPECT_NEAR(ended - begun, 0.4 + (expectedSteps - 1) * 2.0 / 60, 3.0 / 60);
    // Clicks sound up to 0.15 s after their step.
    v.game->Seconds(0.2);
    EXPECT_EQ(v.counter->ClicksPlayed(), spinning);
    EXPECT_FALSE(SH::GetDoorOpen(v.game->world));
}

INSTANTIATE_TEST_SUITE_P(Layouts, ScoreCounterRoll, ::testing::Values(false, true),
                         [](const auto& info) { return info.param ? "Portrait" : "Landscape"; });

namespace {

struct TokenCase {
    const char* what;
    int top;
    std::vector<std::pair<int, int>> records;
    bool rolls;
    const char* first; // shown when the town starts
    const char* last;  // shown once the roll is over
    bool door;
};

class ScoreTokens : public ::testing::TestWithParam<TokenCase> {};

} // namespace

// Every record token is taken and destroyed; the roll runs from the oldest best to the stored best,
// and a stale token (one left over a reset) neither rolls nor opens the door.
TEST_P(ScoreTokens, AreAllTakenAndTheStoredBestIsShown) {
    const TokenCase& c = GetParam();
    TempFolder dir;
    Visit v(dir, c.top, c.records);
    EXPECT_EQ(v.counter->Rolling(), c.rolls);
    EXPECT_EQ(v.Shown(), c.first);
    v.game->backend.Step(1);
    EXPECT_EQ(v.game->Find<LevelScoreToken>(), nullptr) << "every token is gone after the first frame";
    v.RollOut();
    EXPECT_EQ(v.Shown(), c.last);
    EXPECT_EQ(SH::GetDoorOpen(v.game->world), c.door);
    EXPECT_EQ(v.Freedom(), c.door);
}

INSTANTIATE_TEST_SUITE_P(
    Cases, ScoreTokens,
    ::testing::Values(
        TokenCase{"no record", 4321, {}, false, "00004321", "00004321", false},
        TokenCase{"one record", 5000, {{100, 5000}}, true, "00000100", "00005000", false},
        TokenCase{"two records, the newer found first",
                  9000,
                  {{5000, 9000}, {100, 5000}},
                  true,
                  "00000100",
                  "00009000",
                  false},
        TokenCase{"two records through the door", 12000000, {{9000000, 9500000}, {9500000, 12000000}}, true,
                  "09000000", "12000000", true},
        TokenCase{"a stale token after a reset", 0, {{0, 15000000}}, false, "00000000", "00000000", false},
        TokenCase{"a stale token above the best", 300, {{9999999, 12000000}}, false, "00000300", "00000300", false}),
    tc::testing::NameByWhat());

namespace {

struct DoorCase {
    const char* what;
    int previous, score;
    bool open;
};

class DoorThreshold : public ::testing::TestWithParam<DoorCase> {};

} // namespace

// The door opens at the end of the roll that reaches exactly 10,000,000, not a point below; once open
// it is open at the next start (a new game on the same data folder), where "Freedom" is reported again.
TEST_P(DoorThreshold, OpensForGoodAtTenMillion) {
    const DoorCase& c = GetParam();
    TempFolder dir;
    {
        Visit v(dir, c.score, {{c.previous, c.score}});
        v.game->Seconds(2);
        ASSERT_TRUE(v.counter->Rolling());
        EXPECT_FALSE(SH::GetDoorOpen(v.game->world)) << "not before the roll ends";
        EXPECT_FALSE(v.DoorShown());
        v.RollOut();
        EXPECT_EQ(SH::GetDoorOpen(v.game->world), c.open);
        EXPECT_EQ(v.DoorShown(), c.open);
        EXPECT_EQ(v.Freedom(), c.open);
        // Forget the report, to see it made again.
        v.game->store->SetString("Achievements", "");
    }
    Visit again(dir, c.score, {});
    EXPECT_FALSE(again.counter->Rolling());
    EXPECT_EQ(again.Shown(), OverworldScoreCounter::Digits(c.score));
    EXPECT_EQ(SH::GetDoorOpen(again.game->world), c.open);
    EXPECT_EQ(again.DoorShown(), c.open);
    EXPECT_EQ(again.Freedom(), c.open) << "reported again at the next start";
}

// Leaving the town in the middle of the roll ends it before its door check; the next town start
// checks the stored best at once.
TEST(DoorThreshold, ARollCutShortOpensTheDoorAtTheNextTownStart) {
    TempFolder dir;
    Visit v(dir, 10000000, {{9999999, 10000000}});
    v.game->Seconds(2);
    ASSERT_TRUE(v.counter->Rolling());
    v.game->world.LoadScene("NewOverworldLandscape");
    v.game->backend.Step(1);
    EXPECT_FALSE(SH::GetDoorOpen(v.game->world)) << "the cut roll made no check";
    v.game->backend.Step(2);
    auto* counter = v.game->Find<OverworldScoreCounter>();
    ASSERT_NE(counter, nullptr);
    EXPECT_FALSE(counter->Rolling());
    EXPECT_EQ(counter->scoreMesh->text(), "10000000");
    EXPECT_TRUE(SH::GetDoorOpen(v.game->world));
    v.counter = counter;
    EXPECT_TRUE(v.DoorShown());
    EXPECT_TRUE(v.Freedom());
}

INSTANTIATE_TEST_SUITE_P(Scores, DoorThreshold,
                         ::testing::Values(DoorCase{"one short", 9000000, 9999999, false},
                                           DoorCase{"exactly ten million", 9999999, 10000000, true}),
                         tc::testing::NameByWhat());

namespace {

// Slides the portrait picture as far left as it goes, so its right part (the gate) shows.
void PanToTheRight(TownGame& game) {
    auto& in = game.backend.input();
    const eng::Vec2 from{400, 600};
    in.InjectFingerDown(0, from);
    game.backend.Step(1);
    for (int i = 1; i <= 40; ++i) {
        in.InjectFingerMove(0, from - eng::Vec2{30.0f * float(i), 0});
        game.backend.Step(1);
    }
    in.InjectFingerUp(0, from - eng::Vec2{1200, 0});
    game.backend.Step(2);
}

class EndGameDoor : public ::testing::TestWithParam<bool> {};

} // namespace

// The door that opens during the visit takes a tap at once: the hero walks to it and the curtain
// comes down on the credits of the layout.
TEST_P(EndGameDoor, OpenedDuringTheVisitLeadsToTheCreditsOfTheLayout) {
    const bool portrait = GetParam();
    const std::string credits = portrait ? "EndgameScene" : "EndGameSceneLandscape";
    TempFolder dir;
    Visit v(dir, 10000000, {{9999999, 10000000}}, portrait);
    // A game built without its credits has a scene of that name stand in for them.
    if (!v.game->world.HasScene(credits))
        v.game->world.RegisterScene(credits, [](eng::World& w) { w.CreateGameObject("Credits"); });
    v.RollOut();
    ASSERT_TRUE(v.DoorShown());
    if (portrait) PanToTheRight(*v.game);
    ASSERT_TRUE(v.game->WalkTo<OverworldCharacter>(std::string(OverworldActioner::DoorOpenPoint), 20));
    ASSERT_NE(v.game->Find<LevelTransition>(), nullptr) << "the curtain comes down";
    v.game->Seconds(1);
    EXPECT_EQ(v.game->world.sceneName(), credits);
}

// Without a credits scene in the game the door logs it and the player stays in town, not stuck
// behind a curtain.
TEST_P(EndGameDoor, WithoutCreditsTheTownGoesOn) {
    const bool portrait = GetParam();
    TempFolder dir;
    {
        TownGame game(dir.path, portrait);
        if (game.world.HasScene(portrait ? "EndgameScene" : "EndGameSceneLandscape"))
            GTEST_SKIP() << "the credits are in this game";
        game.store->SetInt("TopScore", 10000000);
        game.store->SetInt("DoorOpen", 1);
        game.Start();
        eng::LogCapture log;
        if (portrait) PanToTheRight(game);
        ASSERT_TRUE(game.WalkTo<OverworldCharacter>(std::string(OverworldActioner::DoorOpenPoint), 20));
        game.Seconds(1);
        EXPECT_TRUE(log.Contains(portrait ? "EndgameScene" : "EndGameSceneLandscape")) << log.Text();
        EXPECT_EQ(game.world.sceneName(), portrait ? "NewOverworld" : "NewOverworldLandscape");
        EXPECT_EQ(game.Find<LevelTransition>(), nullptr);
        EXPECT_TRUE(game.Press("Dungeon")) << "the town still takes taps";
    }
}

INSTANTIATE_TEST_SUITE_P(Layouts, EndGameDoor, ::testing::Values(false, true),
                         [](const auto& info) { return info.param ? "Portrait" : "Landscape"; });

// While the door is open each town start keeps the lowest total play time as the best run time;
// a full reset makes it recordable again.
TEST(BestRunTime, OnlyFallsWhileTheDoorIsOpenAndAResetLetsItBeRecordedAgain) {
    TempFolder dir;
    struct Step {
        const char* what;
        bool door;
        int timeSpent;
        int best;
    };
    const Step steps[] = {{"door shut", false, 300, SH::DefaultBestRuntime},
                          {"door open: the first time", true, 600, 600},
                          {"a longer total", true, 900, 600},
                          {"a shorter total", true, 500, 500}};
    auto visit = [&](bool door, int timeSpent) {
        TownGame game(dir.path);
        game.store->SetInt("DoorOpen", door ? 1 : 0);
        game.store->SetString("LifetimeStats", "sTimeSpent=" + std::to_string(timeSpent) + ";");
        game.Start();
        return SH::GetBestBestTime(game.world);
    };
    for (const Step& s : steps) EXPECT_EQ(visit(s.door, s.timeSpent), s.best) << s.what;
    {
        TownGame game(dir.path);
        game.Start();
        SH::ExtraHardDeleteAll(game.world);
        EXPECT_EQ(SH::GetBestBestTime(game.world), SH::DefaultBestRuntime);
    }
    EXPECT_EQ(visit(true, 700), 700) << "after a full reset";
}

namespace {

struct LanguageCase {
    const char* what;
    const char* language;
    bool captions;
    const char* plate;
    float spacing;
    eng::Vec3 at;
};

class CounterLanguage : public ::testing::TestWithParam<LanguageCase> {};

} // namespace

// Captions show on the plain plates of other languages, the English plate carries its own words;
// the digits are spaced and nudged for the font of the language.
TEST_P(CounterLanguage, LaysTheCounterOut) {
    const LanguageCase& c = GetParam();
    TempFolder dir;
    TownGame game(dir.path);
    auto* loc = game.world.Service<eng::Localization>();
    for (const char* name : {"German", "Portuguese", "Italian", "Japanese", "Korean", "Traditional Chinese",
                             "Simplified Chinese"})
        loc->AddLanguage(tc::testing::CaseName(name), name);
    game.Start();
    auto* counter = game.Find<OverworldScoreCounter>();
    ASSERT_TRUE(loc->SetCurrentLanguage(c.language));
    counter->SizeCheck(c.language);
    EXPECT_EQ(counter->LocTextScore->gameObject()->activeSelf(), c.captions);
    EXPECT_EQ(counter->LocTextFreedom->gameObject()->activeSelf(), c.captions);
    EXPECT_EQ(counter->englishLettering->activeSelf(), !c.captions);
    EXPECT_EQ(counter->CounterBackground->spriteName(), c.plate);
    for (eng::VectorText* mesh : {counter->scoreMesh.get(), counter->freedomMesh.get()}) {
        EXPECT_FLOAT_EQ(mesh->characterSpacing, c.spacing);
        const eng::Vec3 p = mesh->transform()->localPosition();
        EXPECT_NEAR(p.x, c.at.x, 1e-5);
        EXPECT_NEAR(p.y, c.at.y, 1e-5);
    }
}

INSTANTIATE_TEST_SUITE_P(
    Languages, CounterLanguage,
    ::testing::Values(LanguageCase{"English", "English", false, "CounterBackground", 0, {0, 0, 0}},
                      LanguageCase{"German", "German", true, "CounterBackgroundVBlank", 0, {0, 0, 0}},
                      LanguageCase{"Portuguese", "Portuguese", true, "CounterBackgroundExtraVBlank", 0, {0, 0, 0}},
                      LanguageCase{"Italian", "Italian", true, "CounterBackgroundExtraVBlank", 0, {0, 0, 0}},
                      LanguageCase{"Japanese", "Japanese", true, "CounterBackgroundVBlank", 2.2f, {0.45f, -0.05f, 0}},
                      LanguageCase{"Korean", "Korean", true, "CounterBackgroundVBlank", 2.3f, {0.45f, 0.05f, 0}},
                      LanguageCase{"Traditional Chinese", "Traditional Chinese", true, "CounterBackgroundVBlank",
                                   1.84f, {0.45f, 0.05f, 0}},
                      LanguageCase{"Simplified Chinese", "Simplified Chinese", true, "CounterBackgroundVBlank", 1.84f,
                                   {0.45f, 0.05f, 0}}),
    tc::testing::NameByWhat());

// With no language named, the fit follows the font the digits use now; on a short phone the plate
// moves to its own corner, further for the long captions.
TEST(CounterLanguage, FollowsTheDigitsFontAndMovesOnAShortPhone) {
    TempFolder dir;
    TownGame game(dir.path, true);
    game.world.Service<eng::Localization>()->AddLanguage("pt", "Portuguese");
    game.Start();
    auto* counter = game.Find<OverworldScoreCounter>();
    counter->scoreMesh->fontAsset = "FontKO";
    counter->SizeCheck("");
    EXPECT_FLOAT_EQ(counter->freedomMesh->characterSpacing, 2.3f);

    Locator::Platform = PlatformKind::Android;
    Locator::IsTall = Locator::IsSuperTall = false;
    counter->SizeCheck("");
    eng::Vec3 p = counter->CounterBackground->transform()->localPosition();
    EXPECT_NEAR(p.x, 35.49325f, 1e-4);
    EXPECT_NEAR(p.y, 82.33875f, 1e-4);
    game.world.Service<eng::Localization>()->SetCurrentLanguage("Portuguese");
    counter->SizeCheck("Portuguese");
    p = counter->CounterBackground->transform()->localPosition();
    EXPECT_NEAR(p.x, 31.49325f, 1e-4);
    EXPECT_NEAR(p.y, 76.33875f, 1e-4);
}
