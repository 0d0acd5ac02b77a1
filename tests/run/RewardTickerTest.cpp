#include <gtest/gtest.h>

#include <cmath>
#include <vector>

#include "data/EventPublisher.h"
#include "core/ObjectBroker.h"
#include "engine/core/GameObject.h"
#include "engine/core/Random.h"
#include "engine/core/World.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/render/TextMesh.h"
#include "presentation/FloatBounce.h"
#include "run/RewardTicker.h"
#include "run/RunDisplayTemplates.h"
#include "tests/run/RunWorld.h"

using namespace tc;

namespace {

constexpr float Step = 1.0f / 60;

// A scene with the locator and the bus, and tickers made from the run scene's template.
struct TickerWorld {
    eng::World world;
    EventPublisher* bus = nullptr;
    std::vector<ResourceCollectedEventArgs> paid;

    explicit TickerWorld(uint64_t seed = 1) {
        eng::Random::Seed(seed);
        world.BeginBuild();
        world.CreateGameObject("ObjectBroker")->AddComponent<ObjectBroker>();
        bus = world.CreateGameObject("EventPublisher")->AddComponent<EventPublisher>();
        world.EndBuild();
        bus->ResourceCollected.Add([this](eng::Object*, const ResourceCollectedEventArgs& e) { paid.push_back(e); });
    }
    // As the director makes it: the start rank's index + 1.
    RewardTicker* Make(int rankIndex) {
        eng::GameObject* go = world.Instantiate(RunDisplay::RewardTicker(), {-10, 70, -12});
        auto* t = go->GetComponent<RewardTicker>();
        t->rankMulti = rankIndex + 1;
        return t;
    }
    void Frames(int n) {
        for (int i = 0; i < n; ++i) world.Frame(Step);
    }
};

std::string Text(RewardTicker* t) { return t->amountMesh->text(); }

// ---- the charts

struct TargetRoll {
    int roll;
    int target;
    float perSecond;
};

class TickerTargets : public ::testing::TestWithParam<TargetRoll> {};

TEST_P(TickerTargets, EachRollPicksItsGoalAndBothResourcesShareTheChart) {
    const TargetRoll c = GetParam();
    auto descriptors = RewardTicker::BuildDescriptors();
    ASSERT_EQ(descriptors.size(), 2u);
    for (ResourceType r : {ResourceType::Gold, ResourceType::Experience}) {
        const TickerDescriptorTarget t = Helpers::PickByRoll(descriptors.at(r).targetRollchart, c.roll);
        EXPECT_EQ(t.target, c.target) << ToString(r) << " roll " << c.roll;
        EXPECT_FLOAT_EQ(t.incrementPerSecond, c.perSecond);
    }
}

// Weights 40, 30, 20, 10 stacked to 40, 70, 90, 100; rolls run from 1 to 99.
INSTANTIATE_TEST_SUITE_P(Boundaries, TickerTargets,
                         ::testing::Values(TargetRoll{1, 20, 2}, TargetRoll{39, 20, 2}, TargetRoll{40, 40, 3},
                                           TargetRoll{69, 40, 3}, TargetRoll{70, 50, 3.6f}, TargetRoll{89, 50, 3.6f},
                                           TargetRoll{90, 70, 4.2f}, TargetRoll{99, 70, 4.2f}));

TEST(RewardTicker, GoldTwoTimesInThreeWithItsOwnLook) {
    const auto chart = RewardTicker::ResourceChart();
    EXPECT_EQ(Helpers::PickByRoll(chart, 1), ResourceType::Gold);
    EXPECT_EQ(Helpers::PickByRoll(chart, 39), ResourceType::Gold);
    EXPECT_EQ(Helpers::PickByRoll(chart, 40), ResourceType::Experience);
    EXPECT_EQ(Helpers::PickByRoll(chart, 59), ResourceType::Experience);
    int gold = 0;
    eng::Random::Seed(5);
    for (int i = 0; i < 5900; ++i) gold += Helpers::RollValueByChart(chart) == ResourceType::Gold;
    EXPECT_NEAR(gold, 3900, 150); // 39 rolls in 59

    const auto d = RewardTicker::BuildDescriptors();
    EXPECT_EQ(d.at(ResourceType::Gold).iconName, "GoldIcon");
    EXPECT_EQ(d.at(ResourceType::Experience).iconName, "CrystalIcon");
    EXPECT_EQ(d.at(ResourceType::Gold).topColor, (eng::Color{1, 0.85f, 0, 1}));
    EXPECT_EQ(d.at(ResourceType::Experience).bottomColor, (eng::Color{0.8f, 0.27f, 0.8f, 1}));
}

// ---- counting and paying

struct CountCase {
    int rankIndex;
    uint64_t seed;
};

class TickerCount : public ::testing::TestWithParam<CountCase> {};

TEST_P(TickerCount, CountsFromOneAtItsRateAndPaysOnceAtTheTarget) {
    const CountCase c = GetParam();
    TickerWorld w(c.seed);
    RewardTicker* t = w.Make(c.rankIndex);
    w.Frames(1);
    const int multi = c.rankIndex + 5;
    ASSERT_EQ(t->rankMulti, multi);
    const int target = t->thisDescriptorTarget.target * multi;
    const float rate = t->thisDescriptorTarget.incrementPerSecond * static_cast<float>(multi);
    EXPECT_EQ(Text(t), std::to_string(static_cast<int>(1 + rate * Step)) + "/" + std::to_string(target));
    EXPECT_EQ(t->amountSprite->spriteName(), t->thisTickerType == ResourceType::Gold ? "GoldIcon" : "CrystalIcon");
    EXPECT_EQ(t->amountMesh->color, t->thisTickerDescriptor.topColor);

    // Halfway there by the clock, half the count on the text.
    const float due = static_cast<float>(target - 1) / rate;
    const int half = static_cast<int>(due / 2 / Step);
    w.Frames(half - 1);
    const std::string text = Text(t);
    ASSERT_NE(text.find('/'), std::string::npos);
    EXPECT_NEAR(std::stoi(text.substr(0, text.find('/'))), 1 + rate * Step * static_cast<float>(half), 1.0f);
    EXPECT_EQ(text.substr(text.find('/') + 1), std::to_string(target));
    EXPECT_TRUE(w.paid.empty());

    int frames = half;
    while (w.paid.empty() && frames < 60 * 60) {
        w.Frames(1);
        ++frames;
    }
    ASSERT_EQ(w.paid.size(), 1u);
    EXPECT_NEAR(static_cast<float>(frames) * Step, due, Step * 1.01f);
    EXPECT_GE(w.paid[0].amount, target);
    EXPECT_LE(w.paid[0].amount, target + static_cast<int>(rate * Step) + 1);
    EXPECT_EQ(w.paid[0].resourceType, t->thisTickerType);
    EXPECT_EQ(w.paid[0].source, RewardSource::Unspecified);
    EXPECT_EQ(t->gameObject()->GetComponent<FloatBounce>(), nullptr) << "the bobbing stops once it is won";

    // It stays, finished and faded, until the director stops it; the stop pays nothing more.
    eng::Ref<RewardTicker> ref(t);
    w.Frames(5 * 60);
    ASSERT_TRUE(eng::alive(ref));
    EXPECT_TRUE(t->animationDone);
    EXPECT_FLOAT_EQ(t->amountSprite->color.a, 0);
    t->StopTicker();
    w.Frames(2);
    EXPECT_FALSE(eng::alive(ref));
    EXPECT_EQ(w.paid.size(), 1u);
}

// The first case is the game's own example: rank 1, 20 at 2 a second, so 1/120 at 12 a second.
INSTANTIATE_TEST_SUITE_P(Ranks, TickerCount,
                         ::testing::Values(CountCase{1, 3}, CountCase{2, 8}, CountCase{5, 21}, CountCase{10, 40}));

TEST(RewardTicker, RankOneAtTwentyTakesNearlyTenSeconds) {
    // A seed whose rolls give the smallest goal, checked rather than assumed.
    for (uint64_t seed = 1; seed < 200; ++seed) {
        TickerWorld w(seed);
        RewardTicker* t = w.Make(1);
        w.Frames(1);
        if (t->thisDescriptorTarget.target != 20) continue;
        EXPECT_EQ(Text(t), "1/120");
        w.Frames(static_cast<int>(9.8f * 60));
        EXPECT_TRUE(w.paid.empty()) << "paid too soon";
        w.Frames(12);
        ASSERT_EQ(w.paid.size(), 1u);
        EXPECT_EQ(w.paid[0].amount, 120);
        return;
    }
    FAIL() << "no seed rolled a goal of 20";
}

TEST(RewardTicker, AStopBeforeTheTargetFailsPaysNothingAndGoesWhenItsBounceEnds) {
    TickerWorld w(4);
    RewardTicker* t = w.Make(2);
    eng::Ref<RewardTicker> ref(t);
    w.Frames(60);
    const float y = t->transform()->position().y;
    t->StopTicker();
    EXPECT_TRUE(t->animating);
    t->StopTicker(); // a second stop changes nothing
    w.Frames(60);
    ASSERT_TRUE(eng::alive(ref)) << "still falling";
    EXPECT_LT(t->transform()->position().y, y);
    EXPECT_EQ(t->gameObject()->GetComponent<FloatBounce>(), nullptr);
    w.Frames(30);
    EXPECT_FALSE(eng::alive(ref)) << "gone once the bounce (0.3 s up, 1 s down) has ended";
    EXPECT_TRUE(w.paid.empty());
}

TEST(RewardTicker, AStopBeforeItFirstRunsFailsItToo) {
    TickerWorld w(9);
    RewardTicker* t = w.Make(1);
    eng::Ref<RewardTicker> ref(t);
    t->StopTicker();
    EXPECT_TRUE(t->animating);
    w.Frames(90);
    EXPECT_FALSE(eng::alive(ref));
    EXPECT_TRUE(w.paid.empty());
}

// How it ends, on the amount's colours over time: a win flashes greens every 0.08 s for 0.5 s, a
// loss reds every 0.1 s for 0.6 s, each set drifting toward its end colours; then the icon, its
// backing and the amount fade out (0.1 s after a win, 0.2 s after a loss), and the ticker moves
// off (a win rises, a loss sinks).
struct EndCase {
    const char* name;
    bool win;
    float interval, duration, fade;
    eng::Color base, second; // the two sets' start colours (top)
};

class TickerEnd : public ::testing::TestWithParam<EndCase> {};

TEST_P(TickerEnd, FlashesItsColoursThenFadesOut) {
    const EndCase c = GetParam();
    TickerWorld w(3);
    RewardTicker* t = w.Make(1);
    w.Frames(2);
    const float y = t->transform()->position().y;
    if (c.win) {
        t->currentAmount = static_cast<float>(t->Target()); // its next frame reaches the goal
        w.Frames(1);
        ASSERT_EQ(w.paid.size(), 1u);
    } else {
        t->StopTicker();
        ASSERT_TRUE(w.paid.empty());
    }
    eng::TextMesh* amount = t->amountMesh.get();
    auto near = [](eng::Color a, eng::Color b) {
        return std::abs(a.r - b.r) < 0.07f && std::abs(a.g - b.g) < 0.07f && std::abs(a.b - b.b) < 0.07f;
    };
    int frames = 0;
    auto until = [&](float seconds) {
        for (; static_cast<float>(frames) * Step < seconds; ++frames) w.Frames(1);
    };
    // Inside the first interval, then inside the second (a frame either way).
    until(c.interval * 0.5f);
    EXPECT_TRUE(near(amount->color, c.base)) << "first interval";
    until(c.interval * 1.5f);
    EXPECT_TRUE(near(amount->color, c.second)) << "second interval";
    until(c.duration - 0.05f);
    EXPECT_FLOAT_EQ(amount->color.a, 1) << "faded before the flash ended";
    until(c.duration + c.fade + 0.1f);
    EXPECT_FLOAT_EQ(amount->color.a, 0);
    EXPECT_FLOAT_EQ(amount->color2.a, 0);
    for (auto* sprite : t->gameObject()->GetComponentsInChildren<eng::SpriteRenderer>())
        EXPECT_FLOAT_EQ(sprite->color.a, 0) << sprite->gameObject()->name();
    until(1.0f);
    if (c.win) EXPECT_GT(t->transform()->position().y, y + 20);
    else EXPECT_LT(t->transform()->position().y, y - 10);
}

INSTANTIATE_TEST_SUITE_P(Ends, TickerEnd,
                         ::testing::Values(EndCase{"Win", true, 0.08f, 0.5f, 0.1f, {0, 1, 0, 1}, {0.5f, 1, 0.5f, 1}},
                                           EndCase{"Loss", false, 0.1f, 0.6f, 0.2f, {1, 0, 0, 1}, {0.8f, 0, 0, 1}}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST(RewardTicker, NothingCountsWhileTheGameIsPaused) {
    TickerWorld w(6);
    RewardTicker* t = w.Make(3);
    w.Frames(30);
    const float amount = t->currentAmount;
    const std::string text = Text(t);
    w.world.time.timeScale = 0;
    w.Frames(600);
    EXPECT_EQ(t->currentAmount, amount);
    EXPECT_EQ(Text(t), text);
    EXPECT_TRUE(w.paid.empty());
}

// ---- the director's ticker

TEST(RewardTicker, TheDirectorKeepsOneTickerPaysItIntoTheProfileAndStopsItBelowNinety) {
    tc::testing::RunWorld w(2);
    RunDisplay::Build(w.world, *w.director, RunDisplay::ForLayout(false));
    w.hero->HasOfficiallyStarted = true;
    w.director->damageMultiplier = 0;
    auto tickers = [&] { return w.world.FindObjectsOfType<RewardTicker>().size(); };

    w.Frames(20, 0.1f); // 2 s in the stage, progress still above 92
    EXPECT_EQ(tickers(), 0u);
    w.Frames(2, 0.1f);
    ASSERT_EQ(tickers(), 1u);
    RewardTicker* first = w.world.FindObjectOfType<RewardTicker>();
    EXPECT_EQ(first->rankMulti, 2 + 1 + 4);
    w.Frames(10, 0.1f);
    EXPECT_EQ(tickers(), 1u) << "one at a time";

    // Held at the top it wins; the director pays it into the profile.
    const int gold = w.player->Gold, experience = w.player->Experience;
    for (int i = 0; i < 400 && first->Paid() == 0; ++i) {
        w.director->SetCurrentProgress(100);
        w.Frames(1, 0.1f);
    }
    ASSERT_EQ(first->Paid(), 1);
    EXPECT_EQ(w.player->Gold + w.player->Experience - gold - experience, first->currentDisplayAmount);

    // Below 90 it is stopped and forgotten; at 92 and up again a new one comes, even while the
    // old one is still on its way out.
    eng::Ref<RewardTicker> old(first);
    w.director->SetCurrentProgress(89);
    w.Frames(1, 0.1f);
    EXPECT_TRUE(first->stopReceived);
    EXPECT_FALSE(eng::alive(w.director->currentRewardTicker));
    w.director->SetCurrentProgress(100);
    w.Frames(1, 0.1f);
    ASSERT_TRUE(eng::alive(w.director->currentRewardTicker));
    EXPECT_TRUE(eng::alive(old)) << "its bounce has not ended";
    EXPECT_EQ(tickers(), 2u);
    RewardTicker* second = w.director->currentRewardTicker->GetComponent<RewardTicker>();
    ASSERT_NE(second, first);
    eng::Ref<RewardTicker> next(second);
    w.Frames(12, 0.1f);
    EXPECT_FALSE(eng::alive(old));
    EXPECT_EQ(tickers(), 1u);

    // Stopped before its goal it fails, and pays nothing.
    ASSERT_EQ(second->Paid(), 0);
    const int before = w.player->Gold + w.player->Experience;
    w.director->SetCurrentProgress(80);
    w.Frames(1, 0.1f);
    EXPECT_TRUE(second->animating);
    EXPECT_EQ(second->Paid(), 0);
    w.Frames(20, 0.1f);
    EXPECT_FALSE(eng::alive(next));
    EXPECT_EQ(w.player->Gold + w.player->Experience, before);
}

} // namespace
