/*
 * Tests four display widgets, each case in a small world of its own, by reading back positions,
 * texts, colours and active flags. CurrencyDisplay is driven straight through its setters, while
 * the two bars and the objective panel are first wired up or made from a template and given a
 * frame before their state is read. BarWorld and PanelWorld hold that setup for the tests that
 * share it. Time passes only when a test calls Frame, so the delayed part of the panel's switch to
 * complete is checked by counting frames.
 */
#include <gtest/gtest.h>

#include <stdexcept>

#include "data/Objective.h"
#include "engine/core/GameObject.h"
#include "engine/core/World.h"
#include "engine/loc/Localization.h"
#include "engine/render/ParticleEmitter.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/render/TextMesh.h"
#include "engine/render/VectorText.h"
#include "presentation/CompletionBar.h"
#include "presentation/CurrencyDisplay.h"
#include "presentation/GeneralPurposeBar.h"
#include "presentation/ObjectivePanel.h"

using namespace tc;

namespace {

// Frames count as time here: 60 of them make one second, so the 90 frames in the failed panel's
// test are 1.5 seconds.
constexpr float kStep = 1.0f / 60;

// The expected places fix the layout rule: a shown pair takes the next place and a hidden one
// leaves no gap. A row advances 20 per pair and 2 more after gold, so five shown pairs stand at 0,
// 22, 42, 62 and 82, while wood without gold starts at 0 and puts ore at 20. A column goes down 5
// per pair, with nothing added for gold.
TEST(CurrencyDisplay, ShowsAndLaysOutTheAmountsThatCount) {
    struct Case {
        const char* what;
        bool horizontal, showZero, custom;
        int values[5];
        // Expected local x (horizontal) or y (vertical) of each shown pair; -999: hidden.
        float at[5];
    };
    // Comparing this float exactly is sound, because the table holds the very same value and no
    // real place comes near it.
    const float H = -999;
    const Case cases[] = {
        {"all zero, zeros hidden", true, false, false, {0, 0, 0, 0, 0}, {H, H, H, H, H}},
        {"gold and wood in a row", true, false, false, {10, 5, 0, 0, 0}, {0, 22, H, H, H}},
        {"no gold: wood first", true, false, false, {0, 5, 3, 0, 0}, {H, 0, 20, H, H}},
        {"a column, no gold bonus", false, false, false, {1, 2, 3, 4, 5}, {0, -5, -10, -15, -20}},
        {"zeros shown", true, true, false, {0, 0, 0, 0, 0}, {0, 22, 42, 62, 82}},
    };
    for (const Case& k : cases) {
        eng::World world;
        CurrencyDisplay* d = CurrencyDisplay::Create(world, nullptr, k.horizontal);
        // Both flags go in before SetValues, because the layout is read right after that call with
        // no frame in between.
        d->showZeroItems = k.showZero;
        d->customArrangement = k.custom;
        d->SetValues(k.values[0], k.values[1], k.values[2], k.values[3], k.values[4]);
        eng::TextMesh* texts[] = {d->goldCostTextMesh.get(), d->woodCostTextMesh.get(), d->oreCostTextMesh.get(),
                                  d->expCostTextMesh.get(), d->scoreCostTextMesh.get()};
        eng::SpriteRenderer* icons[] = {d->goldCostSprite.get(), d->woodCostSprite.get(), d->oreCostSprite.get(),
                                        d->expCostSprite.get(), d->scoreCostSprite.get()};
        for (int i = 0; i < 5; ++i) {
            const bool shown = k.at[i] != H;
            EXPECT_EQ(texts[i]->gameObject()->activeSelf(), shown) << k.what << " " << i;
            EXPECT_EQ(icons[i]->gameObject()->activeSelf(), shown) << k.what << " " << i;
            // The amount is written even to a hidden text, so a zero that is not shown still reads
            // "0".
            EXPECT_EQ(texts[i]->text(), std::to_string(k.values[i])) << k.what;
            if (!shown) continue;
            // The layout moves the icon's parent, not the icon itself, so the place is read one
            // level up.
            eng::Vec3 p = icons[i]->transform()->parent()->localPosition();
            EXPECT_FLOAT_EQ(k.horizontal ? p.x : p.y, k.at[i]) << k.what << " " << i;
            EXPECT_FLOAT_EQ(k.horizontal ? p.y : p.x, 0) << k.what << " " << i;
        }
    }
}

// With wood as the only amount, the automatic row would put its holder at 0; that (7, 3, 0)
// survives SetValues shows that customArrangement switches the placing off. FadeTo replaces the
// alpha alone, on a sprite's colour and on both colours of a text.
TEST(CurrencyDisplay, CustomArrangementKeepsPlacesAndFadeKeepsColours) {
    eng::World world;
    CurrencyDisplay* d = CurrencyDisplay::Create(world, nullptr, true);
    d->customArrangement = true;
    eng::Transform* woodHolder = d->woodCostSprite->transform()->parent();
    woodHolder->SetLocalPosition({7, 3, 0});
    d->SetValues(0, 5, 0, 0, 0);
    EXPECT_EQ(woodHolder->localPosition(), (eng::Vec3{7, 3, 0}));

    d->goldCostSprite->color = {0.2f, 0.4f, 0.6f, 1};
    d->woodCostTextMesh->SetColors({1, 0, 0, 1}, {0, 1, 0, 1});
    d->FadeTo(0.25f);
    EXPECT_EQ(d->goldCostSprite->color, (eng::Color{0.2f, 0.4f, 0.6f, 0.25f}));
    EXPECT_EQ(d->woodCostTextMesh->color, (eng::Color{1, 0, 0, 0.25f}));
    EXPECT_EQ(d->woodCostTextMesh->color2, (eng::Color{0, 1, 0, 0.25f}));
}

// A bar sprite of 120 x 12 sprite pixels (25 units wide) under a holder.
struct BarWorld {
    eng::World world;
    GeneralPurposeBar* bar = nullptr;
    eng::SpriteRenderer* fill = nullptr;
    // The bar is wired up before EndBuild and then gets one frame, so a test meets it with its
    // fields set and its first frame behind it.
    explicit BarWorld(BarFillType type, eng::Vec3 local) {
        world.BeginBuild();
        eng::GameObject* root = world.CreateGameObject("Bar");
        bar = root->AddComponent<GeneralPurposeBar>();
        eng::GameObject* f = world.CreateGameObject("Fill", root->transform());
        f->transform()->SetLocalPosition(local);
        fill = f->AddComponent<eng::SpriteRenderer>();
        fill->SetSprite("BarFill");
        bar->_barSprite = fill;
        bar->barFillType = type;
        // Only the coordinate along the fill axis goes in. A local of 6 gives -6 here, and the
        // bar's start along that axis then comes out as 6 - (-6) = 12.
        bar->magicfloat = -(type == BarFillType::LeftToRight ? local.x : local.y);
        world.EndBuild();
        world.Frame(kStep);
    }
};

TEST(GeneralPurposeBar, ScalesAlongItsAxisAndKeepsTheNearEndInPlace) {
    for (BarFillType type : {BarFillType::LeftToRight, BarFillType::BottomToTop}) {
        const bool x = type == BarFillType::LeftToRight;
        // The fill stands at 6 along the tested axis and at 2 across it, so a mix-up of the axes
        // would show; the 2 and the depth of -1 must come through unchanged.
        BarWorld b(type, x ? eng::Vec3{6, 2, -1} : eng::Vec3{2, 6, -1});
        const float length = b.bar->_startLength;
        EXPECT_NEAR(length, 120 / 4.8f, 1e-4f);
        // The end that must not move. The bounds are fetched anew on each call, so the result
        // follows the scale set just before.
        auto nearEnd = [&] {
            eng::Bounds bounds = b.fill->bounds();
            return x ? bounds.min().x : bounds.center.y - bounds.extents.x; // the length is measured along x
        };
        // The arguments are the minimum, the maximum and the current value: 10 in 0 to 10 is scale
        // 1, and the 3 used further down is scale 0.3.
        b.bar->SetBarPosition(0, 10, 10);
        EXPECT_FLOAT_EQ(x ? b.fill->transform()->localScale().x : b.fill->transform()->localScale().y, 1);
        b.bar->SetBarPosition(0, 10, 0);
        eng::Vec3 p = b.fill->transform()->localPosition();
        EXPECT_FLOAT_EQ(x ? b.fill->transform()->localScale().x : b.fill->transform()->localScale().y, 0);
        // At the minimum: (start - startLength) x 0.5; with magicfloat = -local the start is twice the local.
        const eng::Vec3 start = b.bar->_startBarPosition;
        EXPECT_FLOAT_EQ(x ? start.x : start.y, 12);
        // With a length of 25 this is (12 - 25) * 0.5 = -6.5. That is also 6 - 12.5, the left end
        // of a centred 25-unit bar standing at 6, so the empty bar has shrunk onto its near end.
        EXPECT_NEAR(x ? p.x : p.y, (12 - length) * 0.5f, 1e-4f);
        EXPECT_FLOAT_EQ(x ? p.y : p.x, 2);
        EXPECT_FLOAT_EQ(p.z, -1);
        if (x) {
            // The bar was just emptied, so it is filled again to take the reference for its left
            // end. At 3 of 10 the width must then be 0.3 * 25 = 7.5.
            b.bar->SetBarPosition(0, 10, 10);
            const float full = nearEnd();
            b.bar->SetBarPosition(0, 10, 3);
            EXPECT_NEAR(nearEnd(), full, 1e-4f) << "the left end stays where it was";
            EXPECT_NEAR(b.fill->bounds().size().x, 0.3f * length, 1e-4f);
        }
    }
}

TEST(GeneralPurposeBar, RefusesAnUnknownFillTypeAndHidesBothSprites) {
    BarWorld b(BarFillType::LeftToRight, {0, 0, 0});
    // BarWorld has already run a frame with a valid type, so the bad value and the cleared
    // doneBounds go in just before the call that has to throw. Hiding and showing must still work
    // after the throw.
    b.bar->barFillType = static_cast<BarFillType>(2);
    b.bar->doneBounds = false;
    EXPECT_THROW(b.bar->SetBarPosition(0, 1, 1), std::out_of_range);
    b.bar->HideBars();
    EXPECT_FALSE(b.fill->enabled());
    b.bar->ShowBars();
    EXPECT_TRUE(b.fill->enabled());
}

// The background is centred on x = 10 and 25 wide, so it runs from -2.5 to 22.5. A value of 5 out
// of 10 puts the marker at 10, while 15 stops at 22.5 and -3 at -2.5.
TEST(CompletionBar, PlacesTheMarkerAlongTheBarClampedToItsEnds) {
    struct Case {
        float current, expectedFraction;
    };
    for (Case k : {Case{0, 0}, Case{5, 0.5f}, Case{15, 1}, Case{-3, 0}}) {
        eng::World world;
        world.BeginBuild();
        eng::GameObject* back = world.CreateGameObject("Back");
        back->transform()->SetPosition({10, 0, 0});
        back->AddComponent<eng::SpriteRenderer>()->SetSprite("BarBackground"); // 25 units wide
        eng::GameObject* marker = world.CreateGameObject("Marker");
        marker->transform()->SetPosition({0, 4, -1});
        auto* bar = world.CreateGameObject("Bar")->AddComponent<CompletionBar>();
        bar->_backgroundBar = back;
        bar->_slider = marker;
        // Both values are given before the first frame; the marker is read only after it, once the
        // bar reports that it is initialised.
        bar->SetMaxValue(10);
        bar->SetCurrentValue(k.current);
        world.EndBuild();
        world.Frame(kStep);
        ASSERT_TRUE(bar->initialised);
        EXPECT_NEAR(bar->leftPosition, 10 - 12.5f, 1e-4f);
        EXPECT_NEAR(marker->transform()->position().x, bar->leftPosition + k.expectedFraction * 25, 1e-4f) << k.current;
        EXPECT_EQ(marker->transform()->position().y, 4);
    }
}

struct PanelWorld {
    eng::World world;
    Objective objective;
    ObjectivePanel* panel = nullptr;
    PanelWorld() {
        // The service and its term are in place before the panel is made, because the description
        // is shown through a lookup of OBJ_X.
        auto* loc = world.SetService(std::make_shared<eng::Localization>());
        loc->AddLanguage("en", "English");
        loc->AddTerm("en", "OBJ_X", "Open two chests");
        // The language is chosen by its display name, not by the code "en" that AddTerm takes.
        loc->SetCurrentLanguage("English");
        objective.ObjectiveName = "Treasure Hunter";
        objective.ObjectiveDescription = "OBJ_X";
        objective.SpriteName = "Obj_TreasureHunter";
        // The amounts differ so that a reward in the wrong slot is noticed: stone is expected in
        // the ore text, and the zero exp must leave its pair hidden.
        objective.GoldReward = 50;
        objective.StoneReward = 20;
        objective.WoodReward = 30;
        objective.ExpReward = 0;
        eng::GameObject* go = world.Instantiate(ObjectivePanel::MakeTemplate(), {4, 6, -15});
        panel = go->GetComponent<ObjectivePanel>();
        panel->InitialiseToObjective(&objective);
        world.Frame(kStep);
    }
};

TEST(ObjectivePanel, ShowsTheObjectiveWithItsRewardsHidden) {
    PanelWorld w;
    // The name appears just as the objective holds it, while the description is the translated
    // term.
    EXPECT_EQ(w.panel->objectiveName->text(), "Treasure Hunter");
    EXPECT_EQ(w.panel->objectiveDescription->text(), "Open two chests");
    EXPECT_EQ(w.panel->iconSprite->spriteName(), "Obj_TreasureHunter");
    EXPECT_FALSE(w.panel->theCurrencyDisplay->gameObject()->activeSelf());
}

TEST(ObjectivePanel, CompleteTurnsGreenBurstsThenShowsTheRewardsInTheirSlots) {
    PanelWorld w;
    // The colours and the burst must be there at once, before another frame runs. The swap comes
    // later: after one frame the description still stands, and after 62 frames, about 1.03
    // seconds, the rewards have taken its place.
    w.panel->SwitchToObjectiveComplete();
    EXPECT_EQ(w.panel->objectiveName->topLeft, (eng::Color{0, 1, 0, 1}));
    EXPECT_EQ(w.panel->objectiveDescription->bottomRight, (eng::Color{0, 0.7f, 0, 1}));
    auto* burst = w.world.FindObjectOfType<eng::ParticleEmitter>();
    ASSERT_NE(burst, nullptr);
    // The panel was made at (4, 6, -15), so the burst stands (32, 10, -5) away from it.
    EXPECT_EQ(burst->transform()->position(), (eng::Vec3{36, 16, -20}));
    w.world.Frame(kStep);
    EXPECT_TRUE(w.panel->objectiveDescription->gameObject()->activeSelf());
    for (int i = 0; i < 61; ++i) w.world.Frame(kStep);
    EXPECT_FALSE(w.panel->objectiveDescription->gameObject()->activeSelf());
    CurrencyDisplay* d = w.panel->theCurrencyDisplay.get();
    EXPECT_TRUE(d->gameObject()->activeSelf());
    EXPECT_EQ(d->goldCostTextMesh->text(), "50");
    EXPECT_EQ(d->woodCostTextMesh->text(), "30");
    EXPECT_EQ(d->oreCostTextMesh->text(), "20");
    EXPECT_FALSE(d->expCostSprite->gameObject()->activeSelf());
    EXPECT_FALSE(d->scoreCostSprite->gameObject()->activeSelf());
    // Two more seconds, by which time the burst's object must be gone from the world.
    for (int i = 0; i < 120; ++i) w.world.Frame(kStep);
    EXPECT_EQ(w.world.FindObjectOfType<eng::ParticleEmitter>(), nullptr) << "the burst clears itself away";
}

TEST(ObjectivePanel, FailedTurnsRedAndKeepsTheDescription) {
    PanelWorld w;
    w.panel->SwitchToObjectiveFailed();
    // These 1.5 seconds run well past the 62 frames by which a completed panel has swapped, so a
    // swap started by a failure would be caught here.
    for (int i = 0; i < 90; ++i) w.world.Frame(kStep);
    EXPECT_EQ(w.panel->objectiveName->topRight, (eng::Color{0.9f, 0.2f, 0.2f, 1}));
    EXPECT_EQ(w.panel->objectiveDescription->bottomLeft, (eng::Color{0.8f, 0, 0, 1}));
    EXPECT_TRUE(w.panel->objectiveDescription->gameObject()->activeSelf());
    EXPECT_FALSE(w.panel->theCurrencyDisplay->gameObject()->activeSelf());
    EXPECT_EQ(w.world.FindObjectOfType<eng::ParticleEmitter>(), nullptr);
}

} // namespace
