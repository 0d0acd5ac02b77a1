/*
 * Checks FontLoader's slot fields and the choice LoadFonts makes from them. Each field starts out
 * naming an engine font slot, and a scene may point it at another. LoadFonts copies two of these
 * fields into FontToUse and SmallFontToUse, so a changed field takes effect at the next call.
 */
#include <gtest/gtest.h>

#include <set>
#include <string>

#include "core/ObjectBroker.h"
#include "engine/core/World.h"
#include "presentation/FontLoader.h"

using eng::FontSlot;
using tc::FontLoader;

TEST(FontLoader, EachOfTheTwelveSlotsNamesTheTextMeshFontOfItsName) {
    eng::World world;
    auto* fonts = world.CreateGameObject("Fonts")->AddComponent<FontLoader>();
    // Pointers to members let the loop read each field from the live component and compare it with
    // the name written beside it.
    const std::pair<const char*, FontSlot FontLoader::*> slots[] = {
        {"FourteenBorderCollected", &FontLoader::FourteenBorderCollected},
        {"FixedSysFourteen", &FontLoader::FixedSysFourteen},
        {"FixedSysSixtyFour", &FontLoader::FixedSysSixtyFour},
        {"RegularSix", &FontLoader::RegularSix},
        {"DroidFont", &FontLoader::DroidFont},
        {"NineSixty", &FontLoader::NineSixty},
        {"BiggyFont", &FontLoader::BiggyFont},
        {"EvenBiggier", &FontLoader::EvenBiggier},
        {"CollectedExtraSmall", &FontLoader::CollectedExtraSmall},
        {"FixedSysExtraSmall", &FontLoader::FixedSysExtraSmall},
        {"ProggySquare", &FontLoader::ProggySquare},
        {"DoublePixelBerry", &FontLoader::DoublePixelBerry},
    };
    std::set<FontSlot> distinct;
    for (auto& [name, member] : slots) {
        FontSlot s = fonts->*member;
        EXPECT_STREQ(eng::SlotInfo(s).name, name);
        // Left unset here and filled by the lookup. The ASSERT ends the test on failure, before
        // the value is read.
        FontSlot byName;
        ASSERT_TRUE(eng::FontSlotByName(name, byName)) << name;
        EXPECT_EQ(s, byName);
        distinct.insert(s);
    }
    // A row entered twice, or two fields sharing a slot, would leave the set smaller than twelve.
    EXPECT_EQ(distinct.size(), 12u);
}

TEST(FontLoader, LoadFontsPicksTheBorderedAndTheExtraSmallSlotsAsTheSceneSetThem) {
    eng::World world;
    auto* fonts = world.CreateGameObject("Fonts")->AddComponent<FontLoader>();
    // Both start on a slot that neither expected result uses, so a LoadFonts that did nothing
    // would fail.
    fonts->FontToUse = FontSlot::RegularSix;
    fonts->SmallFontToUse = FontSlot::RegularSix;
    fonts->LoadFonts(true);
    EXPECT_EQ(fonts->FontToUse, FontSlot::FourteenBorderCollected);
    EXPECT_EQ(fonts->SmallFontToUse, FontSlot::FixedSysExtraSmall);
    // A scene that points the slots elsewhere gets those fonts.
    fonts->FourteenBorderCollected = FontSlot::BiggyFont;
    fonts->FixedSysExtraSmall = FontSlot::ProggySquare;
    // The argument is false here and true above, yet the same two fields are read in both calls.
    fonts->LoadFonts(false);
    EXPECT_EQ(fonts->FontToUse, FontSlot::BiggyFont);
    EXPECT_EQ(fonts->SmallFontToUse, FontSlot::ProggySquare);
    EXPECT_EQ(tc::ObjectBroker::Find<tc::FontLoader>(world).get(), fonts);
}
