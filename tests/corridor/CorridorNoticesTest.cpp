// The corridor's floating displays: reward notices, damage numbers, the padlock row, the bounce.
#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <stdexcept>
#include <string>
#include <vector>

#include "engine/core/GameObject.h"
#include "engine/core/World.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/render/TextMesh.h"
#include "presentation/CurrencyDisplay.h"
#include "run/Bouncedown.h"
#include "run/CorridorNotification.h"
#include "run/DamageNotification.h"
#include "run/LockDisplay.h"

using namespace eng;
using namespace tc;

namespace {

// The margins used below, such as 0.02 s and 0.03 s, are whole numbers of this step, so a coarser
// one would blur the checks made just before and just after an event.
constexpr float kDt = 0.01f;

void Advance(World& w, float seconds) {
    const int n = static_cast<int>(std::lround(seconds / kDt));
    for (int i = 0; i < n; ++i) w.Frame(kDt);
}

// ---- the fade's thinning, shared by both notices

struct ThinningCase {
    // Becomes part of the test's name, so it must be unique in its suite and made of letters and
    // digits.
    const char* name;
    bool damage; // DamageNotification, else CorridorNotification
};

class NoticeFades : public ::testing::TestWithParam<ThinningCase> {};

// Calls FadeAway by hand and runs no frame, so the alphas seen come from the listed values alone
// and not from the notice's own timed fade.
TEST_P(NoticeFades, ChangeTheTextsOnEveryFourthStepButAlwaysOnNoughtAndOne) {
    World world;
    GameObject* go = world.Instantiate(GetParam().damage ? DamageNotification::MakeTemplate()
                                                          : CorridorNotification::MakeTemplate(),
                                       {0, 0, 0});
    // The two notices are separate component types, so the call is wrapped here and one table of
    // steps can serve both.
    std::function<void(float)> fade;
    TextMesh* text = nullptr;
    if (GetParam().damage) {
        auto* n = go->GetComponent<DamageNotification>();
        // The damage case watches the effect's word, so Go is given an effect that shows one.
        n->Go(12, AttackSpecialEffect::CriticalHit);
        fade = [n](float v) { n->FadeAway(v); };
        text = n->specialEffectText.get();
    } else {
        auto* n = go->GetComponent<CorridorNotification>();
        fade = [n](float v) { n->FadeAway(v); };
        text = n->text.get();
    }
    ASSERT_NE(text, nullptr);
    // value given -> the alpha the text shows afterwards
    const std::vector<std::pair<float, float>> steps = {
        {1, 1},       {0.9f, 1},    {0.8f, 1},    {0.7f, 1}, {0.6f, 0.6f}, // the fourth in-between value
        {0.5f, 0.6f}, {0.4f, 0.6f}, {0.3f, 0.6f}, {0.2f, 0.2f},
        {0.15f, 0.2f}, {0, 0},      // nought always lands
        {0.5f, 0},    {1, 1},       // and so does one, whatever the count
    };
    // The steps share one count, so their order matters. 0.9, 0.8 and 0.7 leave the alpha at 1 and
    // 0.6 is the fourth, which lands; 0.5 to 0.3 are held back and 0.2 lands. 0.15 starts a new
    // count, yet 0 lands at once.
    for (auto [given, shown] : steps) {
        fade(given);
        EXPECT_EQ(text->color.a, shown) << "after " << given;
        // Both colours of the text's gradient must fade together, or one edge of the letters would
        // stay behind.
        EXPECT_EQ(text->color2.a, shown) << "after " << given;
    }
}

INSTANTIATE_TEST_SUITE_P(CorridorNotices, NoticeFades,
                         ::testing::Values(ThinningCase{"Rewards", false}, ThinningCase{"Damage", true}),
                         [](const auto& info) { return std::string(info.param.name); });

// ---- the reward notice

struct RewardCase {
    const char* name;
    int gold, wood, stone, exp, score;
    // Runs parallel to the texts and amounts lists in the test, so all three must keep the same
    // order. An amount of nought hides its pair: Kill has only exp 12 and score 20, so only the
    // last two are true.
    std::vector<bool> shown; // gold, wood, ore, exp, score pairs
};

class RewardNotices : public ::testing::TestWithParam<RewardCase> {};

TEST_P(RewardNotices, ShowTheirAmountsRiseAndFadeOutThenGo) {
    const RewardCase c = GetParam();
    World world;
    GameObject* go = world.Instantiate(CorridorNotification::MakeTemplate(), {-10, 70, -12});
    // The notice removes itself during the test. The Ref can still be asked about it then, while
    // go and n must not be used any more.
    Ref<GameObject> notice(go);
    auto* n = go->GetComponent<CorridorNotification>();
    n->Go("", c.gold, c.wood, c.stone, c.exp, c.score);
    CurrencyDisplay* r = n->rewardDisplay.get();
    ASSERT_NE(r, nullptr);
    world.Frame(kDt); // its first run
    const std::vector<TextMesh*> texts = {r->goldCostTextMesh.get(), r->woodCostTextMesh.get(),
                                          r->oreCostTextMesh.get(), r->expCostTextMesh.get(),
                                          r->scoreCostTextMesh.get()};
    const std::vector<int> amounts = {c.gold, c.wood, c.stone, c.exp, c.score};
    for (size_t i = 0; i < texts.size(); ++i) {
        EXPECT_EQ(texts[i]->gameObject()->activeSelf(), c.shown[i]) << i;
        if (c.shown[i]) {
            EXPECT_EQ(texts[i]->text(), std::to_string(amounts[i]));
        }
    }
    EXPECT_EQ(n->text->text(), "");
    // Risen by its amount once its rise is over, still fully there before its fade starts.
    const float fadeEnd = n->fadeAwayDelay + n->fadeAwayTime;
    // raiseSpeed is used as a length of time in seconds, not as a speed: the notice must have
    // climbed raiseAmount by then. With the one frame already run, this stops 0.01 s short of the
    // end of the rise, which the tolerance covers.
    Advance(world, n->raiseSpeed - 0.02f);
    EXPECT_NEAR(go->transform()->position().y, 70 + n->raiseAmount, 0.01f);
    // Brings the total to 0.04 s before fadeEnd, where the notice must still exist. The 0.06 s
    // that follow carry it to 0.02 s past the end.
    Advance(world, fadeEnd - n->raiseSpeed - 0.03f);
    ASSERT_TRUE(alive(notice));
    Advance(world, 0.06f);
    EXPECT_FALSE(alive(notice)) << "gone when its fade ends";
}

INSTANTIATE_TEST_SUITE_P(
    CorridorNotices, RewardNotices,
    ::testing::Values(RewardCase{"Kill", 0, 0, 0, 12, 20, {false, false, false, true, true}},
                      RewardCase{"Chest", 40, 5, 3, 0, 100, {true, true, true, false, true}},
                      RewardCase{"ItemDrop", 0, 0, 0, 0, 0, {false, false, false, false, false}}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(CorridorNotification, ItsOwnTextStandsAsGivenAndTheFadeReachesTheRewards) {
    World world;
    GameObject* go = world.Instantiate(CorridorNotification::MakeTemplate(), {0, 0, 0});
    auto* n = go->GetComponent<CorridorNotification>();
    n->Go("Dragon slain", 3, 0, 0, 0, 0);
    world.Frame(kDt);
    EXPECT_EQ(n->text->text(), "Dragon slain");
    // Nought lands whatever the step count is, so a single call is enough to see the fade passed
    // on to the reward's text and its icon.
    n->FadeAway(0);
    EXPECT_EQ(n->rewardDisplay->goldCostTextMesh->color.a, 0);
    EXPECT_EQ(n->rewardDisplay->goldCostSprite->color.a, 0);
}

TEST(CorridorNotification, WithoutAnimateUpItStaysWhereItIs) {
    World world;
    GameObject* go = world.Instantiate(CorridorNotification::MakeTemplate(), {0, 5, 0});
    Ref<GameObject> notice(go);
    auto* n = go->GetComponent<CorridorNotification>();
    // Set before Go and before any frame has run.
    n->animateUp = false;
    n->Go("", 1, 0, 0, 0, 0);
    Advance(world, 5);
    // Not only the place is checked: the notice must still exist and its text be at full alpha, so
    // the flag holds back the fade and the removal too.
    ASSERT_TRUE(alive(notice));
    EXPECT_EQ(go->transform()->position().y, 5);
    EXPECT_EQ(n->text->color.a, 1);
}

// ---- the damage number

struct EffectCase {
    AttackSpecialEffect effect;
    const char* word; // null: no word shown
    Color top, bottom;
};

class DamageNumbers : public ::testing::TestWithParam<EffectCase> {};

TEST_P(DamageNumbers, ShowTheNumberAndTheEffectsWordInItsColours) {
    const EffectCase c = GetParam();
    World world;
    GameObject* go = world.Instantiate(DamageNotification::MakeTemplate(), {30, 40, -12});
    auto* n = go->GetComponent<DamageNotification>();
    n->Go(137, c.effect);
    EXPECT_EQ(n->damageText->text(), "137");
    GameObject* word = n->specialEffectText->gameObject();
    // Without a word there are no colours and no punch to look at, so the case ends here.
    if (!c.word) {
        EXPECT_FALSE(word->activeSelf()) << "only the number";
        return;
    }
    ASSERT_TRUE(word->activeSelf());
    EXPECT_EQ(n->specialEffectText->text(), c.word);
    EXPECT_EQ(n->specialEffectText->color, c.top);
    EXPECT_EQ(n->specialEffectText->color2, c.bottom);
    // The word is punched up and settles back by the end of the punch.
    const Vec3 rest = word->transform()->localScale();
    float largest = 0;
    // The cast cuts the quotient down to whole frames, so two more are added to be sure the loop
    // runs past the end of the punch. The peak has to be collected on the way, since nothing of it
    // is left afterwards.
    for (int i = 0; i < static_cast<int>(DamageNotification::EffectPunchTime / kDt) + 2; ++i) {
        world.Frame(kDt);
        largest = std::max(largest, word->transform()->localScale().x - rest.x);
    }
    EXPECT_GT(largest, 0.3f);
    EXPECT_NEAR(word->transform()->localScale().x, rest.x, 1e-4f);
}

// The test names come from ToString, so an effect can be listed only once here and its string must
// be valid in a test name.
INSTANTIATE_TEST_SUITE_P(
    CorridorNotices, DamageNumbers,
    ::testing::Values(EffectCase{AttackSpecialEffect::None, nullptr, {}, {}},
                      EffectCase{AttackSpecialEffect::CriticalHit, "Critical!", {1, 0.48f, 0.48f, 1}, {0.6f, 0.16f, 0.16f, 1}},
                      EffectCase{AttackSpecialEffect::Freeze, "Freeze!", {0.27f, 0.39f, 1, 1}, {0.18f, 0.16f, 0.59f, 1}},
                      EffectCase{AttackSpecialEffect::Poison, "Poison!", {0.27f, 1, 0.27f, 1}, {0.18f, 0.59f, 0.18f, 1}}),
    [](const auto& info) { return std::string(ToString(info.param.effect)); });

TEST(DamageNotification, AnEffectOutOfRangeIsAnError) {
    World world;
    GameObject* go = world.Instantiate(DamageNotification::MakeTemplate(), {0, 0, 0});
    auto* n = go->GetComponent<DamageNotification>();
    // The cast gets a number past the compiler that stands for no effect. Go has to refuse it with
    // an exception.
    EXPECT_THROW(n->Go(5, static_cast<AttackSpecialEffect>(7)), std::out_of_range);
}

TEST(DamageNotification, RisesAndIsGoneWhenItsFadeEnds) {
    World world;
    GameObject* go = world.Instantiate(DamageNotification::MakeTemplate(), {30, 40, -12});
    Ref<GameObject> notice(go);
    auto* n = go->GetComponent<DamageNotification>();
    n->Go(9, AttackSpecialEffect::Freeze);
    // Copied out while the component exists, since it goes together with the notice.
    const float rise = n->raiseSpeed, raise = n->raiseAmount, fadeEnd = n->fadeAwayDelay + n->fadeAwayTime;
    Advance(world, rise - 0.02f);
    EXPECT_NEAR(go->transform()->position().y, 40 + raise, 0.01f);
    // Adds up to 0.05 s before fadeEnd; the last 0.06 s then end 0.01 s after it.
    Advance(world, fadeEnd - rise - 0.03f);
    ASSERT_TRUE(alive(notice));
    // The thinned fade keeps its last in-between alpha until nought arrives, so the number is
    // still visible this close to the end.
    EXPECT_GT(n->damageText->color.a, 0);
    Advance(world, 0.06f);
    EXPECT_FALSE(alive(notice));
}

// ---- the padlock row

struct LockRow : ::testing::Test {
    World world;
    GameObject* chest = nullptr;
    LockDisplay* display = nullptr;
    // Outlives the row, so a test can ask whether it is gone. The raw display pointer, and
    // Opened() which reads through it, may be used only while this is alive.
    Ref<GameObject> displayObject;
    // Relative to the chest, the row's parent: the place where the row comes to rest after sliding
    // in.
    static constexpr Vec3 kStart{-7, 10, -0.5f};

    void SetUp() override {
        chest = world.CreateGameObject("RoomChest");
        chest->transform()->SetPosition({40, 59, -2}); // a room's depth
        GameObject* go = world.Instantiate(LockDisplay::MakeTemplate(), chest->transform()->position(), chest->transform());
        display = go->GetComponent<LockDisplay>();
        displayObject = go;
    }
    // Looks only among the root objects. Bursts are not children of the row, which is why they can
    // still be counted once the row has gone.
    int Bursts() {
        int n = 0;
        for (GameObject* go : world.RootObjects())
            if (go->name() == "PadlockBurst") ++n;
        return n;
    }
    // Goes by the sprite each padlock shows, and passes over padlocks that have been destroyed.
    int Opened() {
        int n = 0;
        for (auto& lock : display->lockItems)
            if (lock && lock->GetComponent<SpriteRenderer>()->spriteName() == LockDisplay::UnlockedSprite) ++n;
        return n;
    }
};

TEST_F(LockRow, SlidesIntoPlaceOnTheContractLayerWithOnePadlockPerLock) {
    display->Initialise(3, kStart);
    ASSERT_EQ(display->lockItems.size(), 3u);
    EXPECT_EQ(display->locks, 3);
    for (int i = 0; i < 3; ++i)
        EXPECT_EQ(display->lockItems[i]->transform()->localPosition(),
                  (Vec3{static_cast<float>(i) * display->lockSeperator.x, static_cast<float>(i) * display->lockSeperator.y, 0}));
    // Read before any frame, so this is where the slide begins: the resting place plus
    // startPositionOffset.
    const Vec3 first = display->transform()->localPosition();
    EXPECT_EQ(first.x, kStart.x + display->startPositionOffset.x);
    EXPECT_EQ(first.y, kStart.y + display->startPositionOffset.y);
    // This is the world depth. With the chest at -2 the row's local z has to be -4, so the -0.5 in
    // kStart is not what decides it.
    EXPECT_FLOAT_EQ(display->transform()->position().z, -6) << "the contract layer, whatever its chest's depth";
    Advance(world, LockDisplay::SlideTime + kDt);
    const Vec3 rest = display->transform()->localPosition();
    EXPECT_NEAR(rest.x, kStart.x, 1e-4f);
    EXPECT_NEAR(rest.y, kStart.y, 1e-4f);
    EXPECT_EQ(Opened(), 0);
}

TEST_F(LockRow, OpensPadlocksOneCallAtATimeAndSlidesAwayOnceAllAreOpen) {
    display->Initialise(3, kStart);
    // Long enough for the slide in to finish, so the position taken as rest further down is a
    // settled one.
    Advance(world, 1.2f);
    display->UpdateLockDisplay(2); // at 1.2 s
    EXPECT_EQ(Opened(), 2);
    EXPECT_EQ(Bursts(), 2) << "one for each padlock this call opened";
    EXPECT_FALSE(display->AnimatingAway());
    Advance(world, 0.5f);
    // The argument is the total opened so far, not an addition: going from 2 to 3 opens one
    // padlock.
    display->UpdateLockDisplay(3); // at 1.7 s
    EXPECT_EQ(Opened(), 3);
    EXPECT_EQ(Bursts(), 3) << "one more, for the third";
    const Vec3 rest = display->transform()->localPosition();
    Advance(world, LockDisplay::AwayDelay - 0.02f); // 2.08 s
    EXPECT_EQ(display->transform()->localPosition(), rest) << "still during its delay";
    Advance(world, 0.04f); // 2.12 s
    EXPECT_GT(display->transform()->localPosition().y, rest.y) << "sliding away 0.4 s after the last call";
    Advance(world, 0.6f); // 2.72 s
    EXPECT_EQ(Bursts(), 1) << "the first two are gone 1.5 s after they were made";
    Advance(world, 0.4f); // 3.12 s
    EXPECT_FALSE(alive(displayObject)) << "gone when the slide ends";
    EXPECT_EQ(Bursts(), 1) << "the last burst outlives the row";
    // The third burst was made at 1.7 s, so its 1.5 s run out at 3.2 s, between the last check and
    // the next.
    Advance(world, 0.1f); // 3.22 s
    EXPECT_EQ(Bursts(), 0);
}

TEST_F(LockRow, MoreOpenedThanItHasOpensAllAndSlidesAwayOnce) {
    display->Initialise(2, kStart);
    Advance(world, 1.2f);
    const Vec3 rest = display->transform()->localPosition();
    display->UpdateLockDisplay(5);
    // Made with no frame in between. It must neither open nor burst anything again, though
    // currentUnlocked keeps the 6 as given and is not cut down to the two padlocks there are.
    display->UpdateLockDisplay(6);
    EXPECT_EQ(Opened(), 2);
    EXPECT_EQ(Bursts(), 2);
    EXPECT_EQ(display->currentUnlocked, 6);
    Advance(world, LockDisplay::AwayDelay + LockDisplay::SlideTime - 0.02f);
    ASSERT_TRUE(alive(displayObject));
    // One offset from rest, so the second call has not added a slide of its own. The tolerance is
    // for the 0.02 s still to go.
    EXPECT_NEAR(display->transform()->localPosition().y, rest.y + display->startPositionOffset.y, 0.05f);
    Advance(world, 0.04f);
    EXPECT_FALSE(alive(displayObject));
}

TEST_F(LockRow, OpeningDuringTheSlideInStillSlidesAwayToItsOffset) {
    display->Initialise(1, kStart);
    Advance(world, 0.1f); // still sliding in
    display->UpdateLockDisplay(1);
    Advance(world, LockDisplay::AwayDelay + LockDisplay::SlideTime - 0.02f);
    ASSERT_TRUE(alive(displayObject));
    // The goal is counted from kStart, not from where the row was when the call came. At 0.1 s it
    // was still on its way in, and an offset added to that place would end too far out.
    EXPECT_NEAR(display->transform()->localPosition().y, kStart.y + display->startPositionOffset.y, 0.05f);
}

TEST_F(LockRow, ADismissedRowSlidesAwayAsItIsAndAGonePadlockIsSkipped) {
    display->Initialise(3, kStart);
    Advance(world, 1.2f);
    world.Destroy(display->lockItems[0].get());
    // Lets the destroy take effect before the row is asked to open anything.
    world.Frame(kDt);
    // The total counts places in the row, not padlocks still there, so 1 covers just the empty
    // first place and does not pass on to the second padlock.
    display->UpdateLockDisplay(1); // the first is gone: nothing to open
    EXPECT_EQ(Opened(), 0);
    EXPECT_EQ(Bursts(), 0);
    // No padlock is open, yet the row leaves with the same delay and slide as a fully opened one.
    display->DismissAsIs();
    Advance(world, LockDisplay::AwayDelay + LockDisplay::SlideTime + 0.02f);
    EXPECT_FALSE(alive(displayObject));
}

// ---- the bounce the reward ticker uses

struct BounceCase {
    const char* name;
    // down is measured from the apex, not from the start. Defaults goes from 68 up to 78 and then
    // down 40 to 38; RestAtTheTop goes from 68 to 74 and down 20 to 54.
    float up, apexTime, atApex, down, bottomTime;
    bool withCallback;
};

class Bounces : public ::testing::TestWithParam<BounceCase> {};

TEST_P(Bounces, GoUpThenDownByTheirDistancesAndCallBackAtTheBottom) {
    const BounceCase c = GetParam();
    World world;
    GameObject* go = world.CreateGameObject("ticker");
    go->transform()->SetPosition({28, 68, -12});
    auto* b = go->AddComponent<Bouncedown>();
    // The fields are filled in after AddComponent but before the first frame, so the bounce must
    // not read them earlier than that.
    b->distanceUp = c.up;
    b->timeToApex = c.apexTime;
    b->timeAtApex = c.atApex;
    b->distanceDown = c.down;
    b->timeToBottom = c.bottomTime;
    // No world time is negative, so -1 remains only if the callback was never run.
    double calledAt = -1;
    if (c.withCallback) b->callback = [&] { calledAt = world.time.time; };
    Advance(world, c.apexTime);
    EXPECT_NEAR(go->transform()->position().y, 68 + c.up, 1e-3f) << "at the apex";
    if (c.atApex > 0) {
        // Stops two steps before the rest ends, to look while the ticker is still at the top, and
        // then makes up those two steps so the total time stays exact.
        Advance(world, c.atApex - 2 * kDt);
        EXPECT_NEAR(go->transform()->position().y, 68 + c.up, 1e-3f) << "resting at the apex";
        Advance(world, 2 * kDt);
    }
    // The extra 0.1 s shows that the ticker stays at the bottom once it is there.
    Advance(world, c.bottomTime + 0.1f);
    EXPECT_NEAR(go->transform()->position().y, 68 + c.up - c.down, 1e-3f);
    EXPECT_EQ(go->transform()->position().x, 28);
    if (c.withCallback) {
        // Expected at 0.5 + 0 + 1 = 1.5 s for Defaults and 0.3 + 0.25 + 0.6 = 1.15 s for
        // RestAtTheTop, give or take two frames.
        EXPECT_NEAR(calledAt, c.apexTime + c.atApex + c.bottomTime, 2 * kDt);
    }
}

// NoCallback repeats the numbers of Defaults with the callback left unset, so reaching the bottom
// has to work without one.
INSTANTIATE_TEST_SUITE_P(CorridorNotices, Bounces,
                         ::testing::Values(BounceCase{"Defaults", 10, 0.5f, 0, 40, 1, true},
                                           BounceCase{"RestAtTheTop", 6, 0.3f, 0.25f, 20, 0.6f, true},
                                           BounceCase{"NoCallback", 10, 0.5f, 0, 40, 1, false}),
                         [](const auto& info) { return std::string(info.param.name); });

} // namespace
