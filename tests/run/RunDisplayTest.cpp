/*
 * Checks the run's display: the shield counter with its falling number or badge, the health bars
 * of hero and mob, and the line of news. A test makes a DisplayWorld, which puts the layout into
 * the static Locator, and then has RunDisplay::Build make the display and hand it to an idle
 * director. It drives one part by a direct call, by the player's stats event or by a bus event,
 * steps frames where time matters, and reads texts, colours, scales and positions back. The layout
 * must be set before Build, and the camera before the first frame if the news line is to stay.
 */
#include <gtest/gtest.h>

#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "data/EventPublisher.h"
#include "core/Locator.h"
#include "core/ObjectBroker.h"
#include "data/Records.h"
#include "engine/core/GameObject.h"
#include "engine/core/Random.h"
#include "engine/core/World.h"
#include "engine/loc/Localization.h"
#include "engine/render/Camera.h"
#include "engine/render/DrawList.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/render/TextMesh.h"
#include "engine/render/VectorText.h"
#include "profile/Player.h"
#include "run/GameDirector.h"
#include "run/HealthBar.h"
#include "run/InformationTicker.h"
#include "run/MobHealthBar.h"
#include "run/MoveAndFade.h"
#include "run/RunDisplayTemplates.h"
#include "run/ShieldCounter.h"
#include "run/ShieldNot.h"

using namespace tc;

namespace {

// One frame at 60 a second. The tests divide a duration by it and cut the result to a whole
// number, so float rounding can make a count one frame shorter than the sum on paper; their limits
// leave room for that.
constexpr float Step = 1.0f / 60;

// A scene with the locator, the bus, the English texts and the profile, in the layout asked for.
struct DisplayWorld {
    eng::World world;
    EventPublisher* bus = nullptr;
    Player* player = nullptr;

    // Locator's values are static and outlive a test, so they are reset first and the layout is
    // written after that; a later reset could wipe it. The fixed seed makes random choices repeat
    // from run to run, and the texts are loaded before the components are built.
    explicit DisplayWorld(bool portrait, bool tall = true) {
        eng::Random::Seed(2);
        Locator::ResetForTests();
        Locator::Portrait = portrait;
        Locator::IsTall = tall;
        world.SetService(std::make_shared<eng::Localization>())->LoadDefault();
        world.BeginBuild();
        world.CreateGameObject("ObjectBroker")->AddComponent<ObjectBroker>();
        bus = world.CreateGameObject("EventPublisher")->AddComponent<EventPublisher>();
        player = world.CreateGameObject("Player")->AddComponent<Player>();
        world.EndBuild();
    }
    // Keeps this test's layout from leaking into the next one in the same process, since Locator's
    // values do not belong to the world.
    ~DisplayWorld() { Locator::ResetForTests(); }

    void Frames(int n, float dt = Step) {
        for (int i = 0; i < n; ++i) world.Frame(dt);
    }
    // A director to hand the display to; it never runs.
    GameDirector& Director() {
        // Each call makes another object, so a test that needs its director again has to keep the
        // address.
        eng::GameObject* go = world.CreateGameObject("GameDirector");
        // Switched off before the component is added, so the director is inactive from its first
        // moment.
        go->SetActive(false);
        return *go->AddComponent<GameDirector>();
    }
    template <class T>
    std::vector<T*> All() {
        return world.FindObjectsOfType<T>();
    }
};

// ---- the shield counter

struct ShieldCase {
    // Becomes part of the test's name, so it must be unique in the suite and hold just letters,
    // digits and underscores.
    const char* what;
    bool portrait;
    // The count before, the count after and the full count. The first may lie above the full one,
    // as in 5 to 2 with a maximum of 2.
    int from, to, max;
    const char* dropped; // the falling number's or the badge's text, or none
    // Whether the number swells on the change: true for the gains, false for the losses and for an
    // unchanged count.
    bool punched;
};

class ShieldCounterCase : public ::testing::TestWithParam<ShieldCase> {};

// Sets a first value, waits until its effects on the number have settled, then makes the change
// under test and looks at it one frame later. The layout decides what a loss shows: a falling
// number in portrait, a badge in landscape.
TEST_P(ShieldCounterCase, ShowsTheCountAndItsGainOrLossForTheLayout) {
    const ShieldCase c = GetParam();
    DisplayWorld w(c.portrait);
    ShieldCounter* counter = RunDisplay::Build(w.world, w.Director(),
                                               RunDisplay::ForLayout(c.portrait))
                                 .shieldCounter;
    w.Frames(1);
    counter->UpdateValue(c.from, c.max);
    w.Frames(30); // the first value's punch is over
    // The resting scale to compare with. Read any sooner, it could still contain the first value's
    // punch and the comparison after the change would mean nothing.
    const float home = counter->currentValue->transform()->localScale().x;
    counter->UpdateValue(c.to, c.max);
    w.Frames(1);
    const float scale = counter->currentValue->transform()->localScale().x;
    if (c.punched) EXPECT_GT(scale, home + 1);
    else EXPECT_FLOAT_EQ(scale, home);

    EXPECT_EQ(counter->currentValue->text(), std::to_string(c.to));
    // The colour depends on the count being equal to the maximum, not on the direction of the
    // change: 5 to 2 with a maximum of 2 is a loss and still shows Full.
    EXPECT_EQ(counter->currentValue->color, c.to == c.max ? ShieldCounter::Full : ShieldCounter::NotFull);

    // The first update was about half a second ago, less than a falling number or a badge lasts.
    // One left by it would still be found here, so the counts below also show that the first value
    // dropped nothing.
    const std::vector<MoveAndFade*> falling = w.All<MoveAndFade>();
    const std::vector<ShieldNot*> badges = w.All<ShieldNot>();
    if (!c.dropped) {
        EXPECT_TRUE(falling.empty() && badges.empty());
        return;
    }
    if (c.portrait) {
        ASSERT_EQ(falling.size(), 1u);
        EXPECT_TRUE(badges.empty());
        auto* text = falling[0]->gameObject()->GetComponent<eng::TextMesh>();
        EXPECT_EQ(text->text(), c.dropped);
        EXPECT_FLOAT_EQ(falling[0]->transform()->localScale().x, counter->homeTextScale);
        const eng::Vec3 from = counter->currentValue->transform()->position();
        // Tells later whether the component still exists; the raw pointer cannot be asked once the
        // object is gone.
        eng::Ref<MoveAndFade> ref(falling[0]);
        // With the frame already run this is about 88 frames, or 1.47 s: the number has fallen its
        // 45 units and is almost transparent but still there. Six more frames take it past 1.5 s,
        // and it must be gone.
        w.Frames(static_cast<int>(1.45f / Step));
        ASSERT_TRUE(eng::alive(ref));
        EXPECT_NEAR(falling[0]->transform()->position().y, from.y - 45, 0.5f);
        EXPECT_LT(text->color.a, 0.05f);
        w.Frames(6);
        EXPECT_FALSE(eng::alive(ref));
    } else {
        ASSERT_EQ(badges.size(), 1u);
        EXPECT_TRUE(falling.empty());
        ShieldNot* badge = badges[0];
        EXPECT_EQ(badge->text->text(), c.dropped);
        EXPECT_EQ(badge->transform()->position(), counter->lossBadgePosition);
        eng::Ref<ShieldNot> ref(badge);
        // One frame more than the 0.1 s asks for, so that a count cut short still reaches the end
        // of the fade-in.
        w.Frames(static_cast<int>(0.1f / Step) + 1);
        EXPECT_NEAR(badge->shield->color.a, 1, 0.01f) << "in over 0.1 s";
        EXPECT_NEAR(badge->text->color.a, 1, 0.01f);
        EXPECT_EQ(badge->text->color.r, 1);
        EXPECT_FLOAT_EQ(badge->text->color.g, 0.2f);
        EXPECT_NEAR(badge->flash->color.a, 0.25f, 0.01f);
        EXPECT_EQ(badge->flash->color.g, 1);
        // Brings the badge to just under a second, about 59 frames in all, where it is fading but
        // alive. The six frames after that carry it over the second.
        w.Frames(static_cast<int>(0.85f / Step));
        ASSERT_TRUE(eng::alive(ref));
        EXPECT_LT(badge->shield->color.a, 0.5f);
        w.Frames(6);
        EXPECT_FALSE(eng::alive(ref)) << "gone after a second";
    }
}

INSTANTIATE_TEST_SUITE_P(
    Changes, ShieldCounterCase,
    ::testing::Values(ShieldCase{"portrait_loss", true, 5, 2, 6, "-3", false},
                      ShieldCase{"landscape_loss", false, 5, 2, 6, "-3", false},
                      ShieldCase{"loss_to_a_full_two", false, 5, 2, 2, "-3", false},
                      ShieldCase{"gain_to_full", true, 3, 6, 6, nullptr, true},
                      ShieldCase{"gain_below_full", false, 1, 2, 6, nullptr, true},
                      ShieldCase{"no_change", true, 4, 4, 6, nullptr, false}),
    [](const auto& info) { return std::string(info.param.what); });

TEST(ShieldCounter, GrowsOnTallPortraitScreensAndKeepsTheSceneScaleInLandscape) {
    struct Case {
        bool portrait, tall;
        float background, text;
    };
    for (const Case c : {Case{true, true, 1.5f, 2}, Case{true, false, 1.2f, 1.5f}, Case{false, true, 1.25f, 1.6f}}) {
        DisplayWorld w(c.portrait, c.tall);
        // Kept because the display is reached through this same director further down; a second
        // call to Director() would return one that Build knows nothing of.
        GameDirector* director = &w.Director();
        ShieldCounter* counter = RunDisplay::Build(w.world, *director, RunDisplay::ForLayout(c.portrait)).shieldCounter;
        // Placed where the layout has it as soon as it is made.
        EXPECT_EQ(counter->transform()->position(), Locator::ShieldPosition());
        w.Frames(1);
        EXPECT_FLOAT_EQ(counter->background->transform()->localScale().x, c.background);
        EXPECT_FLOAT_EQ(counter->currentValue->transform()->localScale().x, c.text);
        // The director's place for it reaches it.
        director->display.shieldCounter(3, 4);
        // Read without a frame in between, so the director's call must change the text at once.
        EXPECT_EQ(counter->currentValue->text(), "3");
    }
}

// ---- the bars

struct BarCase {
    int current, max;
    // The expected filled part, held between 0 and 1: 150 of 100 gives 1, -5 of 100 gives 0, and a
    // maximum of 0 gives 0 instead of a division by zero.
    float share;
};

class Bars : public ::testing::TestWithParam<BarCase> {};

// The fill shrinks from the right: its left end stays where the full bar's was, wherever the bar
// stands (the hero's in the world, a mob's inside the mob).
TEST_P(Bars, TheFillShrinksFromTheRightAndNeverGrowsPastFull) {
    const BarCase c = GetParam();
    DisplayWorld w(false);
    w.player->TotalHitPoints = c.max;
    w.player->CurrentHitPoints = c.current;
    RunDisplay::Places places = RunDisplay::ForLayout(false);
    places.healthBar = {-57, -47, -9}; // off the world's middle, where halving the place would show
    HealthBar* hero = RunDisplay::Build(w.world, w.Director(), places)
                          .healthBar;
    // Measured before the first frame, while the fill still has its built size. After that frame
    // the bar has drawn the player's health, and the full width could no longer be read from it.
    const eng::Bounds full = hero->healthSprite->bounds();
    const float fullScale = hero->healthSprite->transform()->localScale().x;
    w.Frames(1);
    const eng::Bounds now = hero->healthSprite->bounds();
    EXPECT_NEAR(hero->healthSprite->transform()->localScale().x, fullScale * c.share, 1e-5f);
    EXPECT_NEAR(now.min().x, full.min().x, 1e-3f) << "left end";
    EXPECT_NEAR(now.max().x - now.min().x, (full.max().x - full.min().x) * c.share, 1e-3f);
    // The text shows the raw numbers even where the fill is limited, so 150 of 100 reads "150/100"
    // beside a bar that is just full.
    EXPECT_EQ(hero->healthText->text(), std::to_string(c.current) + "/" + std::to_string(c.max));

    // A mob's bar inside a mob that stands somewhere in the corridor.
    eng::GameObject* mob = w.world.CreateGameObject("Mob");
    mob->transform()->SetPosition({40, 60, -2});
    eng::GameObject* barGo = w.world.CreateGameObject("MobHealthBar", mob->transform());
    barGo->transform()->SetLocalPosition({0, 22, -0.5f});
    auto* bar = barGo->AddComponent<MobHealthBar>();
    eng::GameObject* fillGo = w.world.CreateGameObject("HealthFill", barGo->transform());
    auto* fill = fillGo->AddComponent<eng::SpriteRenderer>();
    fill->SetSprite("RoomMob_HealthFill");
    bar->healthSprite = fill;
    // Taken once the sprite is set, as the bounds come from it, and before the bar is told of any
    // health, so it holds the untouched width.
    const eng::Bounds mobFull = fill->bounds();
    bar->Initialise(c.max, c.max);
    bar->SetHealth(c.current, c.max);
    EXPECT_FLOAT_EQ(bar->Share(), c.share);
    EXPECT_NEAR(fill->transform()->localScale().x, c.share, 1e-5f);
    EXPECT_NEAR(fill->bounds().min().x, mobFull.min().x, 1e-3f);
    // The bar stands at y 60 + 22 = 82 in the world, but the fill's position is relative to its
    // parent. Shrinking may move it sideways only; a world height written here by mistake would
    // lift it off the bar.
    EXPECT_EQ(fill->transform()->localPosition().y, 0);
}

INSTANTIATE_TEST_SUITE_P(Shares, Bars,
                         ::testing::Values(BarCase{0, 100, 0}, BarCase{50, 100, 0.5f}, BarCase{100, 100, 1},
                                           BarCase{150, 100, 1}, BarCase{-5, 100, 0}, BarCase{7, 0, 0}));

TEST(HealthBar, RedrawsOnTheProfilesStatsAndLetsGoWhenDestroyed) {
    DisplayWorld w(true);
    HealthBar* bar = RunDisplay::Build(w.world, w.Director(),
                                       RunDisplay::ForLayout(true))
                         .healthBar;
    w.Frames(1);
    EXPECT_EQ(bar->healthText->text(), "100/100");
    // One listener after the first frame: the bar has subscribed, and has done so once.
    EXPECT_EQ(w.player->statsUpdated.Count(), 1);
    w.player->CurrentHitPoints = 40;
    // The event redraws the bar inside the call, so no frame is needed before the checks.
    w.player->statsUpdated.Fire(w.player);
    EXPECT_EQ(bar->healthText->text(), "40/100");
    // The share is applied on top of the scale the bar was built with: 40 of 100 gives 0.4 of
    // start.xScale, not a plain 0.4.
    EXPECT_NEAR(bar->healthSprite->transform()->localScale().x, bar->start.xScale * 0.4f, 1e-5f);
    w.world.Destroy(bar->gameObject());
    w.Frames(1);
    // A listener left behind would have the player's next event call into a destroyed bar.
    EXPECT_EQ(w.player->statsUpdated.Count(), 0);
}

// ---- the line of news

struct NewsCase {
    const char* what;
    bool playerAttack;
    AttackSpecialEffect effect;
    int damage, absorbed;
    // False passes a null mob, and the line then starts with an empty name, hence the leading
    // space in " attacks Player for 2".
    bool withMob;
    const char* line;
    eng::Color color;
};

class NewsLines : public ::testing::TestWithParam<NewsCase> {};

TEST_P(NewsLines, EachAttackGetsItsLineAndColour) {
    const NewsCase c = GetParam();
    DisplayWorld w(true);
    InformationTicker* news = RunDisplay::Build(w.world, w.Director(),
                                                RunDisplay::ForLayout(true))
                                  .newsLine;
    // A view that holds the strip under the board: a tall phone's.
    eng::GameObject* cam = w.world.CreateGameObject("Main Camera");
    cam->transform()->SetPosition({0, 2.3f, -100});
    auto* camera = cam->AddComponent<eng::Camera>();
    camera->orthographicSize = 118.5f;
    eng::DrawList::Of(w.world).screenSize = {540, 960};
    // The view is in place before this frame because the news line removes itself where it has no
    // room, and the checks below need it alive.
    w.Frames(1);
    ASSERT_TRUE(eng::alive(eng::Ref<InformationTicker>(news)));
    InactiveRoomMob goblin;
    goblin.MobName = "Goblin";
    // Damage and absorbed are separate numbers: 7 with 3 absorbed is told as 7, with the 3 in
    // brackets, and the brackets are left out when nothing was absorbed.
    w.bus->FireAttackResult(c.playerAttack, c.damage, c.effect, c.absorbed, c.withMob ? &goblin : nullptr);
    EXPECT_EQ(news->informationMesh->text(), c.line);
    EXPECT_EQ(news->informationMesh->color, c.color);
}

// The colour of lines without a special effect, whoever attacks.
const eng::Color White{1, 1, 1, 1};
INSTANTIATE_TEST_SUITE_P(
    Attacks, NewsLines,
    ::testing::Values(
        NewsCase{"hero_crit", true, AttackSpecialEffect::CriticalHit, 12, 0, true, "Player crits Goblin for 12", {1, 0.2f, 0.2f, 1}},
        NewsCase{"hero_hit", true, AttackSpecialEffect::None, 5, 0, true, "Player attacks Goblin for 5", White},
        NewsCase{"hero_freeze", true, AttackSpecialEffect::Freeze, 3, 0, true, "Player freezes Goblin for 3", {0.4f, 0.4f, 1, 1}},
        NewsCase{"hero_poison", true, AttackSpecialEffect::Poison, 4, 0, true, "Player poisons Goblin for 4", {0.2f, 1, 0.2f, 1}},
        NewsCase{"mob_hit_absorbed", false, AttackSpecialEffect::None, 7, 3, true, "Goblin attacks Player for 7 (3 absorbed)", White},
        NewsCase{"mob_hit", false, AttackSpecialEffect::None, 4, 0, true, "Goblin attacks Player for 4", White},
        NewsCase{"shot_from_no_mob", false, AttackSpecialEffect::None, 2, 0, false, " attacks Player for 2", White}),
    [](const auto& info) { return std::string(info.param.what); });

TEST(InformationTicker, FindsLootAndFoodHaveTheirLinesAndEveryLineFadesAfterASecond) {
    DisplayWorld w(true);
    InformationTicker* news = RunDisplay::Build(w.world, w.Director(),
                                                RunDisplay::ForLayout(true))
                                  .newsLine;
    eng::GameObject* cam = w.world.CreateGameObject("Main Camera");
    cam->transform()->SetPosition({0, 2.3f, -100});
    cam->AddComponent<eng::Camera>()->orthographicSize = 118.5f;
    eng::DrawList::Of(w.world).screenSize = {540, 960};
    w.Frames(1);
    EXPECT_EQ(news->informationMesh->color.a, 0) << "nothing to tell yet";

    InactiveInventoryItem bread;
    bread.ItemName = "Bread";
    w.bus->FireItemFound({0, 0, 0}, &bread);
    EXPECT_EQ(news->informationMesh->text(), "Found Bread");
    w.bus->FireItemFound({0, 0, 0}, nullptr); // not an item: nothing to say
    EXPECT_EQ(news->informationMesh->text(), "Found Bread");
    RoomChestLoot purse;
    purse.LootName = "Small Purse";
    purse.GoldReward = 25;
    w.bus->FireLootFound(&purse);
    EXPECT_EQ(news->informationMesh->text(), "Found Small Purse (25 Gold)");
    // Food has a fixed line, so a null item is fine here, unlike a find, which stays silent
    // without one.
    w.bus->FireFoodEaten(nullptr);
    EXPECT_EQ(news->informationMesh->text(), "*chomp*");

    // Seconds after the line -> its alpha.
    const std::pair<float, float> fade[] = {{0.5f, 1}, {1.0f, 1}, {1.5f, 0.5f}, {2.0f, 0}, {3.0f, 0}};
    // Full for the first second, then down in a straight line to 0 at two seconds and held there:
    // 1.5 s gives 0.5.
    for (auto [seconds, alpha] : fade) EXPECT_FLOAT_EQ(InformationTicker::AlphaAfter(seconds), alpha) << seconds;
    // Alpha drops by 0.02 in a 0.02 s frame, so the tolerance of 0.03 allows for being one frame
    // off. The next 30 frames bring the time to 2.1 s, past the end of the fade, where exactly 0
    // is due.
    w.Frames(75, 0.02f); // 1.5 s
    EXPECT_NEAR(news->informationMesh->color.a, 0.5f, 0.03f);
    w.Frames(30, 0.02f);
    EXPECT_EQ(news->informationMesh->color.a, 0);
}

// The first and third cases are both tall and share the screen size, so the camera's height and
// size alone decide between them. The second case is told apart by the tall flag that DisplayWorld
// puts into Locator.
TEST(InformationTicker, GoesOnScreensThatAreNotTallOrDoNotHoldIt) {
    struct Case {
        const char* what;
        bool tall;
        float ortho, cameraY;
        bool stays;
    };
    const Case cases[] = {
        {"a 9:16 phone", true, 118.5f, 2.3f, true},
        {"a 2:3 screen is not tall", false, 100, 0, false},
        {"tall, but the strip under the board is off the screen", true, 105.3f, -3.6f, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        DisplayWorld w(true, c.tall);
        InformationTicker* news = RunDisplay::Build(w.world, w.Director(),
                                                    RunDisplay::ForLayout(true))
                                      .newsLine;
        eng::GameObject* cam = w.world.CreateGameObject("Main Camera");
        cam->transform()->SetPosition({0, c.cameraY, -100});
        cam->AddComponent<eng::Camera>()->orthographicSize = c.ortho;
        eng::DrawList::Of(w.world).screenSize = {540, 960};
        // Taken before the frames, since the news line may be destroyed during them.
        eng::Ref<InformationTicker> ref(news);
        w.Frames(2);
        EXPECT_EQ(eng::alive(ref), c.stays);
        // The news line is the sole listener to attacks in this world, so 0 shows that it also
        // unsubscribed when it went.
        EXPECT_EQ(w.bus->AttackResult.Count(), c.stays ? 1 : 0);
    }
}

} // namespace
