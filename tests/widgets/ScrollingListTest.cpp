/*
 * Drives a scrolling list by drags, wheel moves, flings, picks and a linked slider, and reads the
 * outcome from its y position, its bounds and the mixer's voices. Scrolling towards the later rows
 * raises the list's y from 0 at the top. The fixture builds the jukebox and the list, and a test
 * then calls Load before it moves anything, because the bounds come from the loaded rows. A fling
 * is a MoveBy followed by DragEnd, and the frames after that carry the coasting or the snap back.
 * The mixer outlives a test's world, so it is reset on both sides of each test.
 */
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "engine/audio/AudioSource.h"
#include "engine/audio/AudioSystem.h"
#include "engine/core/GameObject.h"
#include "engine/core/World.h"
#include "engine/render/DrawList.h"
#include "engine/render/SpriteRenderer.h"
#include "presentation/OverworldJukebox.h"
#include "presentation/ScrollingList.h"
#include "presentation/ScrollingListItem.h"
#include "presentation/Slider.h"

using namespace tc;

namespace {

struct Row : ScrollingListItem {
    // With the list's padding of 1 this puts the rows 11 apart.
    float height = 10;
    // Count the list's calls, so a test can tell one call from a repeated one.
    int selects = 0, deselects = 0;
    float GetYSize() override { return height; }
    void Select() override { ++selects; }
    void Deselect() override { ++deselects; }
};

// A list of rows of height 10 at the origin; one screen pixel of drag moves it one unit.
struct ListTest : ::testing::Test {
    eng::World world;
    ScrollingList* list = nullptr;
    OverworldJukebox* jukebox = nullptr;
    std::vector<ScrollingListItem*> rows;

    ListTest() {
        eng::AudioSystem::GetMixer().Reset();
        eng::DrawList::Of(world).screenSize = {1024, 0.34f * 740};
        jukebox = world.CreateGameObject("OverworldJukebox")->AddComponent<OverworldJukebox>();
        jukebox->oneShotSource = jukebox->gameObject()->AddComponent<eng::AudioSource>();
        auto clip = std::make_shared<eng::AudioClip>();
        clip->name = "ratchet";
        // About four seconds at 44.1 kHz, long enough for a click's voice to be still in the mixer
        // when Clicks counts it.
        clip->samples.assign(44100 * 4, 0.1f);
        jukebox->ListRatchetClip = clip;
        list = world.CreateGameObject("List")->AddComponent<ScrollingList>();
    }
    ~ListTest() override { eng::AudioSystem::GetMixer().Reset(); }

    // Meant for one call per test: rows are appended, and the whole vector goes to LoadItems. The
    // frame beforehand lets the new list start up first.
    void Load(int n, bool iPhoneStyle = true) {
        list->iPhoneStyle = iPhoneStyle;
        Frames(1);
        for (int i = 0; i < n; ++i)
            rows.push_back(world.CreateGameObject("Row" + std::to_string(i))->AddComponent<Row>());
        list->LoadItems(rows, false);
    }
    float Y() const { return list->transform()->position().y; }
    // Counts voices on the jukebox's one-shot channel, so the number is of clicks started and
    // still held by the mixer, not a running total.
    size_t Clicks() const {
        size_t c = 0;
        for (auto& v : eng::AudioSystem::GetMixer().Voices()) c += v.channel == jukebox->oneShotSource->channel();
        return c;
    }
    void Frames(int n) {
        for (int i = 0; i < n; ++i) world.Frame(1.0f / 60);
    }
};

} // namespace

TEST_F(ListTest, ItemsStandOnePaddingApartAndSetTheBounds) {
    // Moved before loading, to show that rows take the list's x and sit 0.1 in front of its z.
    list->transform()->SetPosition({5, 0, -2});
    Load(3);
    for (int i = 0; i < 3; ++i) {
        eng::Vec3 p = rows[static_cast<size_t>(i)]->transform()->position();
        EXPECT_FLOAT_EQ(p.y, -11.0f * static_cast<float>(i));
        EXPECT_FLOAT_EQ(p.x, 5);
        EXPECT_FLOAT_EQ(p.z, -2.1f);
        EXPECT_EQ(rows[static_cast<size_t>(i)]->transform()->parent(), list->transform());
    }
    EXPECT_FLOAT_EQ(list->_topBound, 0);
    // Three rows of 10 and two gaps of 1 make 32. The rubber band adds 15 at either end, giving
    // -15 and 47.
    EXPECT_FLOAT_EQ(list->_bottomBound, 32);
    EXPECT_FLOAT_EQ(list->_bandedTopBound, -15);
    EXPECT_FLOAT_EQ(list->_bandedBottomBound, 47);
}

TEST_F(ListTest, BoundsByStyleAndSource) {
    struct Case {
        // The drag flag tells a finger's move from the wheel's.
        bool iPhoneStyle, drag;
        float dy, y;
    };
    const Case cases[] = {
        {true, true, -100, -15},  // a drag runs out to the rubber band
        {true, false, 100, 47},   // so does the wheel
        {false, true, -100, 0},   // a plain list ignores drags
        {false, false, -100, 0},  // and stops the wheel at the hard bound
        {false, false, 100, 32},
        {true, true, 7, 7},
    };
    Load(3);
    for (const Case& c : cases) {
        // The style is read at the time of the move, so it can change after loading. Going back to
        // 0 keeps the cases independent: a wheel move of 100 ends at 47 with the band and at 32
        // without.
        list->iPhoneStyle = c.iPhoneStyle;
        list->transform()->SetPosition({0, 0, 0});
        list->MoveBy(0, c.dy, c.drag);
        EXPECT_FLOAT_EQ(Y(), c.y) << c.iPhoneStyle << c.drag << " dy " << c.dy;
    }
}

TEST_F(ListTest, DraggedPastTheTopStopsAtTheBandAndSnapsBackInAQuarterSecond) {
    Load(5);
    list->MoveBy(0, -40, true);
    EXPECT_FLOAT_EQ(Y(), -15);
    list->DragEnd();
    // Seven frames are 0.12 s, partway back. Nine more make 16, or 0.27 s, just past the 15 frames
    // of a quarter second.
    Frames(7);
    EXPECT_LT(Y(), 0);
    EXPECT_GT(Y(), -15);
    Frames(9);
    EXPECT_FLOAT_EQ(Y(), 0);
    EXPECT_FALSE(list->Coasting());
}

TEST_F(ListTest, FlingCoastsSlowingDownAndAFingerStopsIt) {
    // Forty rows are 439 units tall. The drag and the eleven coasting steps checked below, none
    // above 9.2, cover at most 111.2, so no bound cuts the fling short.
    Load(40);
    list->MoveBy(0, 10, true);
    list->DragEnd();
    EXPECT_TRUE(list->Coasting());
    // The last drag step sets the speed: 10 units, cut to 92 percent, give 9.2.
    EXPECT_NEAR(Y(), 10 + 9.2f, 1e-4f) << "the first coasting step runs at once";
    float last = Y(), lastStep = 9.2f;
    for (int i = 0; i < 10; ++i) {
        Frames(1);
        float step = Y() - last;
        EXPECT_GT(step, 0);
        EXPECT_LT(step, lastStep);
        last = Y();
        lastStep = step;
    }
    list->FingerDown();
    Frames(3);
    EXPECT_FLOAT_EQ(Y(), last);

    list->MoveBy(0, 10, true);
    list->DragEnd();
    Frames(200);
    EXPECT_FALSE(list->Coasting()) << "stops by itself once slower than 0.2";
}

TEST_F(ListTest, ClicksAsItPassesButNotAtTheBand) {
    // Thirty rows are 329 units tall, so no move here comes near the bottom.
    Load(30);
    list->MoveBy(0, 20, true);
    EXPECT_EQ(Clicks(), 0u);
    list->MoveBy(0, 6, true); // 26 units since the last click
    EXPECT_EQ(Clicks(), 1u);
    // The count restarts from 0 after a click; the excess is not carried over.
    EXPECT_FLOAT_EQ(list->movementSinceLastRatchet, 0);

    list->transform()->SetPosition({0, -15, 0});
    size_t before = Clicks();
    list->DoSingleTick(true);
    EXPECT_EQ(Clicks(), before) << "a wheel tick at the band moves nothing and says nothing";
    // Goes the other way, from -15 to 25.
    list->DoSingleTick(false);
    EXPECT_EQ(Clicks(), before + 2) << "40 units: one ratchet and the tick's own click";
}

TEST_F(ListTest, LinkedSliderFollowsTheListAndMovesIt) {
    world.BeginBuild();
    auto* barGo = world.CreateGameObject("Bar");
    auto* bar = barGo->AddComponent<SliderBar>();
    bar->barBackground = barGo->AddComponent<eng::SpriteRenderer>();
    bar->barBackground->SetSprite("WideSmallButton");
    bar->theSlider = world.CreateGameObject("Knob")->AddComponent<Slider>();
    bar->theSlider->ParentBar = bar;
    world.EndBuild();
    // Linked before Load, so the slider is in place when the bounds are set.
    list->scrollSlider = bar;
    Load(3); // bounds 0 .. 32
    list->MoveBy(0, 8, true);
    // The slider runs against y: 8 of 32 is a quarter of the way down, which leaves 75.
    EXPECT_EQ(bar->currentValue, 75);
    list->MoveBy(0, 24, true);
    EXPECT_EQ(bar->currentValue, 0) << "0 at the bottom";
    bar->RequestMove({bar->EndPosition.x + 10, 0, 0}); // the knob to 100
    EXPECT_FLOAT_EQ(Y(), 0) << "100 is the top";
    // Halfway along the bar is 50, and half of 32 is 16.
    bar->RequestMove({(bar->ZeroPosition.x + bar->EndPosition.x) / 2, 0, 0});
    EXPECT_FLOAT_EQ(Y(), 16);
}

TEST_F(ListTest, PickingSelectsOneItemAndAStrangerIsAnError) {
    Load(3);
    std::vector<ScrollingListItem*> raised;
    list->SelectedItemChanged.Add([&](eng::Object* sender, const EventArgs<ScrollingListItem*>& e) {
        EXPECT_EQ(sender, list);
        raised.push_back(e.TheValue());
    });
    list->ItemPicked(rows[1]->gameObject());
    list->ItemPicked(rows[2]->gameObject());
    EXPECT_EQ(raised, (std::vector<ScrollingListItem*>{rows[1], rows[2]}));
    auto* r1 = static_cast<Row*>(rows[1]);
    auto* r2 = static_cast<Row*>(rows[2]);
    // One select from its own pick, one deselect when the next row was picked.
    EXPECT_EQ(r1->selects, 1);
    EXPECT_EQ(r1->deselects, 1);
    EXPECT_EQ(list->SelectedItem(), rows[2]);
    // Runs the item's hook but leaves the selection on record, so SelectedItem can return a row
    // that has been deselected.
    list->Deselect();
    EXPECT_EQ(r2->deselects, 1);
    EXPECT_EQ(list->SelectedItem(), rows[2]) << "still recorded";

    eng::GameObject* stranger = world.CreateGameObject("Stranger");
    // It has the right component but was not given to LoadItems; membership in the list decides,
    // not type.
    stranger->AddComponent<Row>();
    try {
        list->ItemPicked(stranger);
        FAIL() << "no error";
    } catch (const std::exception& e) {
        EXPECT_STREQ(e.what(), "Strangeris not in this list");
    }
    // The failed pick threw before raising the event.
    EXPECT_EQ(raised.size(), 2u);
}
