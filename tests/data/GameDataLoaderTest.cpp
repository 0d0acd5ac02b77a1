/*
 * Loads small text assets through GameDataLoader and checks the records, the cross-references, the
 * log and the errors that come out. Most tests start from a minimal asset and swap one section, so
 * the rest stays valid and a result can be traced to that section. Attribute values are found by
 * plain text search, which makes attribute order matter in several cases. Unknown mobs and loot in
 * a rank are logged and skipped, while malformed values and unknown rank names stop the load with
 * a file and line. Records loaded before such a stop remain in the GameData.
 */
#include <gtest/gtest.h>

#include <algorithm>

#include "data/GameDataLoader.h"
#include "engine/core/Log.h"
#include "tests/data/MiniGameData.h"

namespace tc {
namespace {

using testdata::MiniAsset;
using testdata::MiniAssetWith;

int LineOfMarker(const std::string& text, const std::string& marker) {
    size_t at = text.find(marker);
    EXPECT_NE(at, std::string::npos) << marker;
    return 1 + static_cast<int>(std::count(text.begin(), text.begin() + static_cast<long>(at), '\n'));
}

// Keeps the asset text next to the data loaded from it. Load moves the text into the member before
// the loader is built, so the text outlives the loader.
struct Loaded {
    GameData data;
    std::string text;
    void Load(std::string t, bool portrait = false) {
        text = std::move(t);
        // The flag fills the loader's options. Its default, false, selects the desktop score
        // modifier for ranks.
        GameDataLoader(data, text, "gamedata.txt", {portrait}).LoadAll();
    }
};

TEST(GameDataLoader, MinimalAssetLoadsEveryRecord) {
    // Must exist before the load to catch what the load writes. A valid asset is expected to log
    // nothing at all.
    eng::LogCapture log;
    Loaded l;
    l.Load(MiniAsset());
    EXPECT_EQ(log.Text(), "");
    // Sizes are asserted rather than expected where an index follows, so a short list ends the
    // test before an element is read out of range.
    ASSERT_EQ(l.data.AllPerks.size(), 1u);
    EXPECT_EQ(l.data.AllPerks[0]->PerkName, "Learned");
    EXPECT_EQ(l.data.AllPerks[0]->ExperienceCost, 150);
    ASSERT_EQ(l.data.AllRoomMobs.size(), 2u);
    const InactiveRoomMob& goblin = *l.data.AllRoomMobs[0];
    EXPECT_EQ(goblin.SpriteName, "RoomMob_Goblin");
    EXPECT_EQ(goblin.DeadSprite, "RoomMob_Goblin_Dead");
    EXPECT_FLOAT_EQ(goblin.TimeBetweenAttacks, 4.0f);
    EXPECT_EQ(goblin.ExpReward, 10);
    ASSERT_EQ(l.data.AllChestLoot.size(), 1u);
    EXPECT_EQ(l.data.AllChestLoot[0]->GoldReward, 40);
    EXPECT_EQ(l.data.AllChestLoot[0]->ScoreReward, 200);
    EXPECT_EQ(l.data.AllChestLoot[0]->WoodReward, 0); // absent child
    ASSERT_EQ(l.data.AllInventoryItems.size(), 1u);
    ASSERT_EQ(l.data.AllInventoryItems[0]->effects.size(), 1u);
    ASSERT_EQ(l.data.AllRanks.size(), 2u);
    EXPECT_EQ(l.data.AllRanks[0]->ScoreModifier, 2); // desktop value outside portrait
    ASSERT_EQ(l.data.WeaponTypeUpgrades.size(), 2u);
    EXPECT_EQ(l.data.WeaponTypeUpgrades[1]->UpgradeName(), "Sabre");
    EXPECT_EQ(l.data.WeaponTypeUpgrades[1]->NuggetCost(), 50);
    // Compares addresses: the chain must point at the very records WeaponTypeUpgrades owns, in the
    // same order, and not at copies.
    EXPECT_EQ(l.data.Chain(UpgradeKind::WeaponType)[1], l.data.WeaponTypeUpgrades[1].get());
    EXPECT_DOUBLE_EQ(l.data.WeaponSharpnessUpgrades[0]->criticalChance, 1.5);
    EXPECT_FLOAT_EQ(l.data.RingMaterialUpgrades[0]->chanceToSpecial, 2.5f);
    ASSERT_EQ(l.data.AllPotions.size(), 1u);
    // The asset gives a rank name, and the record holds a pointer to the matching entry of
    // AllRanks. The ranks must therefore be loaded before the potions and objectives that refer to
    // them.
    EXPECT_EQ(l.data.AllPotions[0]->RankRequired, l.data.AllRanks[1].get());
    EXPECT_EQ(l.data.AllProTips.size(), 1u);
    ASSERT_EQ(l.data.AllObjectives.size(), 1u);
    EXPECT_TRUE(l.data.AllObjectives[0]->_isRankUnlock);
    EXPECT_EQ(l.data.AllObjectives[0]->AtRank, l.data.AllRanks[0].get());
    EXPECT_EQ(l.data.AllObjectives[0]->ObjectiveChallenge.Get(Challenge::Threshold::MobsKilled), 2);
    EXPECT_TRUE(l.data.AlchemistUpgradeLevels.empty());
}

// The minimal asset has ScoreModifier="3" ahead of DesktopScoreModifier="2". Portrait takes the
// first match for ScoreModifier, which is 3, where the desktop reading gives 2.
TEST(GameDataLoader, PortraitKeepsTheFirstScoreModifier) {
    Loaded l;
    l.Load(MiniAsset(), /*portrait=*/true);
    EXPECT_EQ(l.data.AllRanks[0]->ScoreModifier, 3);
}

// The first `Name="` of an element wins, children included: attribute order is part of the format.
TEST(GameDataLoader, FirstOccurrenceOfAnAttributeWins) {
    {
        Loaded l;
        // SpriteName=" ends in Name=", so the search for the name stops there and never gets to
        // "Real".
        l.Load(MiniAssetWith("Potions", R"(<Potions><Potion SpriteName="Potion_X" Name="Real" RankRequired="Novice"/></Potions>)"));
        EXPECT_EQ(l.data.AllPotions[0]->PotionName, "Potion_X");
    }
    {
        Loaded l;
        auto asset = MiniAsset();
        // Must match the minimal asset character for character. If that text changes, find returns
        // npos and replace throws, so the case cannot pass without having swapped anything.
        std::string from = R"(ScoreModifier="3" DesktopScoreModifier="2")";
        asset.replace(asset.find(from), from.size(), R"(DesktopScoreModifier="2" ScoreModifier="3")");
        l.Load(asset, /*portrait=*/true);
        // After the swap the search for ScoreModifier=" first hits the tail of
        // DesktopScoreModifier="2", so even portrait reads 2.
        EXPECT_EQ(l.data.AllRanks[0]->ScoreModifier, 2);
    }
    {
        Loaded l;
        // The same overlap: Sprite=" is found inside DeadSprite=", which comes first, so both
        // fields read "Dead" and "Alive" is ignored.
        l.Load(MiniAssetWith("Mobs", R"(<Mobs><Mob Name="M" DeadSprite="Dead" Sprite="Alive" Level="1"/></Mobs>)"));
        EXPECT_EQ(l.data.AllRoomMobs[0]->SpriteName, "Dead");
        EXPECT_EQ(l.data.AllRoomMobs[0]->DeadSprite, "Dead");
    }
    {
        // The item's own attributes come first, so an effect tag after them does not take them over.
        Loaded l;
        l.Load(MiniAssetWith("InventoryItems",
                             R"(<InventoryItems><Item Level="1" Name="Key Ring" Sprite="Item_Keys"><UnlockEffect Amount="2"/></Item>
<Item Name="Odd"><FoodEffect Name="Soup" EnergyBoost="30"/></Item></InventoryItems>)"));
        EXPECT_EQ(l.data.AllInventoryItems[0]->ItemName, "Key Ring");
        EXPECT_EQ(l.data.AllInventoryItems[0]->ItemLevel, 1);
        EXPECT_EQ(l.data.AllInventoryItems[1]->ItemName, "Odd");
        // This item has no Level, and an absent number reads as 0.
        EXPECT_EQ(l.data.AllInventoryItems[1]->ItemLevel, 0);
    }
}

// A gold cost in the asset is ignored: 999 goes in and 0 comes out. Perks also start as not
// acquired, whatever their cost.
TEST(GameDataLoader, PerksAlwaysCostNoGold) {
    Loaded l;
    l.Load(MiniAssetWith("Perks", R"(<Perks><Perk ExpCost="5" GoldCost="999" Name="Lucky"/></Perks>)"));
    EXPECT_EQ(l.data.AllPerks[0]->GoldCost, 0);
    EXPECT_FALSE(l.data.AllPerks[0]->Aquired);
}

// Letter case is free, but the word must be true or false; the error table below shows "yes" being
// refused.
TEST(GameDataLoader, FlagsReadInAnyLetterCase) {
    Loaded l;
    l.Load(MiniAssetWith("Mobs", R"(<Mobs><Mob Name="A" Ranged="TRUE" IsBoss="False"/><Mob Name="B" Ranged="tRuE" Floating="FALSE"/></Mobs>)"));
    EXPECT_TRUE(l.data.AllRoomMobs[0]->IsRanged);
    EXPECT_FALSE(l.data.AllRoomMobs[0]->IsBoss);
    EXPECT_TRUE(l.data.AllRoomMobs[1]->IsRanged);
    EXPECT_EQ(l.data.AllRoomMobs[1]->HitPoints, 0); // absent int
}

TEST(GameDataLoader, RankChildren) {
    const std::string ranks = R"(<Ranks>
  <Rank RankIndex="7" RankName="Novice" RankSprite="R1">
    <RankMob>Goblin</RankMob><RankMob Rarity="">Rat</RankMob><RankMob Rarity="false">Goblin</RankMob><RankMob>Goblin</RankMob>
    <ItemLoot Name="Throwing Axe" DropChance="40"/>
    <GoldLoot Name="Small Purse" DropChance="60"/>
    <GoldLoot Name="Big Purse" DropChance="10"/>
    <GoldLoot Name="Small Purse" DropChance="25"/>
  </Rank>
  <Rank RankIndex="3" RankName="Wayfarer"><RankMob>Rat</RankMob></Rank>
</Ranks>)";
    auto sections = testdata::MiniSections();
    sections["Ranks"] = ranks;
    // Both purses have to exist as chest loot, because a rank's GoldLoot names are looked up there
    // and unknown ones are left out.
    sections["ChestLoot"] = R"(<ChestLoot><LootItem ItemName="Small Purse"><Gold>5</Gold></LootItem><LootItem ItemName="Big Purse"><Gold>50</Gold></LootItem></ChestLoot>)";
    Loaded l;
    l.Load(testdata::Join(sections));
    const Rank& r = *l.data.AllRanks[0];
    InactiveRoomMob* goblin = l.data.AllRoomMobs[0].get();
    InactiveRoomMob* rat = l.data.AllRoomMobs[1].get();
    // A mob is rare when Rarity has some text, whatever it says: "false" puts the third entry in
    // the rare list, while an empty Rarity leaves Rat an ordinary mob. Order and repeats are kept,
    // so Goblin stands twice.
    EXPECT_EQ(r.RankMobs, (std::vector<InactiveRoomMob*>{goblin, rat, goblin}));
    EXPECT_EQ(r.RankRareMobs, (std::vector<InactiveRoomMob*>{goblin}));
    // Three GoldLoot elements give two entries, because a repeated name updates its entry instead
    // of adding one.
    ASSERT_EQ(r.RankGoldLoot.size(), 2u);
    EXPECT_EQ(r.RankGoldLoot.Entries()[0].first->LootName, "Small Purse");
    EXPECT_EQ(r.RankGoldLoot.Entries()[0].second, 25); // the last weight, at its first place
    EXPECT_EQ(r.RankGoldLoot.Entries()[1].second, 10);
    // Stored as written in the asset, although this rank is the first in the list.
    EXPECT_EQ(r.RankIndex, 7);
}

// An unknown mob or loot name costs only that entry, and the load goes on. The messages quote the
// element's own text and are compared literally, so rewording a log line breaks this test.
TEST(GameDataLoader, UnknownNamesInARankAreLoggedAndLeftOut) {
    eng::LogCapture log;
    Loaded l;
    l.Load(MiniAssetWith("Ranks", R"(<Ranks><Rank RankIndex="1" RankName="Novice"><RankMob>Ghost</RankMob><RankMob>Goblin</RankMob>
<ItemLoot Name="Nothing" DropChance="4"/><GoldLoot Name="Nowt" DropChance="4"/></Rank>
<Rank RankIndex="2" RankName="Wayfarer"/></Rank></Ranks>)"));
    EXPECT_TRUE(log.Contains("Could not create mob with name >Ghost<")) << log.Text();
    EXPECT_TRUE(log.Contains("Could not create item with name Name=\"Nothing\" DropChance=\"4\"")) << log.Text();
    EXPECT_TRUE(log.Contains("Could not create gold loto with name Name=\"Nowt\" DropChance=\"4\"")) << log.Text();
    EXPECT_EQ(l.data.AllRanks[0]->RankMobs.size(), 1u);
    EXPECT_TRUE(l.data.AllRanks[0]->RankItemLoot.empty());
}

TEST(GameDataLoader, BuildingRequiredRankIsAPositionNotAnIndex) {
    auto sections = testdata::MiniSections();
    // A reference into the map, so the edit below reaches the asset when the sections are joined.
    std::string& ranks = sections["Ranks"];
    // 13 is the length of RankIndex="2", so the whole attribute is replaced.
    ranks.replace(ranks.find(R"(RankIndex="2")"), 13, R"(RankIndex="9")");
    Loaded l;
    l.Load(testdata::Join(sections));
    ASSERT_EQ(l.data.BlacksmithUpgradeLevels.size(), 1u);
    // RequiredRank counts ranks from 1 in asset order. The building still gets the second rank
    // after that rank's index became 9; a lookup by index would not find it.
    EXPECT_EQ(l.data.BlacksmithUpgradeLevels[0]->requiredRank, l.data.AllRanks[1].get());
    EXPECT_EQ(l.data.BlacksmithUpgradeLevels[0]->StoneCost, 100);
    EXPECT_EQ(l.data.BlacksmithUpgradeLevels[0]->MaxUpgradeLevel, 3);
}

// The tag is searched for through the whole objective, so one nested inside Extra counts. The
// second objective writes it with a space before the slash, which is not the same text.
TEST(GameDataLoader, RankUnlockCountsAnywhereInTheObjective) {
    Loaded l;
    l.Load(MiniAssetWith("Objectives", R"(<Objectives>
<Objective ObjectiveIndex="1" AtRank="Novice"><Challenge/><Extra><RankUnlock/></Extra></Objective>
<Objective ObjectiveIndex="2" AtRank="Novice"><Challenge/><RankUnlock /></Objective>
</Objectives>)"));
    EXPECT_TRUE(l.data.AllObjectives[0]->_isRankUnlock);
    EXPECT_FALSE(l.data.AllObjectives[1]->_isRankUnlock); // the exact text only
    // A Challenge element has to be present but may be empty; it then sets no thresholds.
    EXPECT_FALSE(l.data.AllObjectives[1]->ObjectiveChallenge.HasAny());
}

// Each broken input names the file, the line of the fault and what was expected.
struct BrokenCase {
    // Becomes the last part of the test's name, so it must be unique in the table and use only
    // letters, digits or underscores.
    const char* name;
    // The section of the minimal asset that the text replaces. An empty text removes the section,
    // as MissingSection does.
    const char* section;
    const char* text;
    const char* lineMarker; // the fault's line holds this text; null: the end of the text
    const char* expected;   // a part of the message
};

class GameDataLoaderErrors : public ::testing::TestWithParam<BrokenCase> {};

TEST_P(GameDataLoaderErrors, NameFileLineAndWhatWasExpected) {
    const BrokenCase& c = GetParam();
    std::string text = c.section[0] ? MiniAssetWith(c.section, c.text) : std::string(c.text);
    GameData data;
    // Caught by hand instead of with EXPECT_THROW because the file, line and message are checked
    // too. FAIL ends the test when the load succeeds.
    try {
        GameDataLoader(data, text, "assets/gamedata.txt").LoadAll();
        FAIL() << "no error";
    } catch (const DataLoadError& e) {
        EXPECT_EQ(e.File(), "assets/gamedata.txt");
        // A section that is absent has no line of its own, so the error is placed on the last line
        // of the text.
        int line = c.lineMarker ? LineOfMarker(text, c.lineMarker)
                                : 1 + static_cast<int>(std::count(text.begin(), text.end(), '\n'));
        EXPECT_EQ(e.Line(), line) << e.what();
        EXPECT_NE(std::string(e.what()).find(c.expected), std::string::npos) << e.what();
        // Searching backwards from position 0 can match only at the start, so this checks that the
        // message begins with file, line and "expected".
        EXPECT_EQ(std::string(e.what()).rfind("assets/gamedata.txt:" + std::to_string(e.Line()) + ": expected ", 0), 0u)
            << e.what();
    }
}

// The markers also fix which line is blamed. A bad value is reported on its own line, even when
// its element began earlier, as in YesForFlag. An unclosed element or section is reported where it
// opens, and a missing upgrade chain at the end of the surrounding Upgrades section. IntTooBig
// uses 2147483648, one more than a signed 32-bit number can hold.
INSTANTIATE_TEST_SUITE_P(
    Table, GameDataLoaderErrors,
    ::testing::Values(
        BrokenCase{"EmptyInt", "Perks", "<Perks>\n<Perk Name=\"A\"/>\n<Perk ExpCost=\"\" Name=\"B\"/></Perks>",
                   "ExpCost=\"\"", "a whole number, not \"\""},
        BrokenCase{"WordForInt", "Mobs", "<Mobs>\n\n<Mob Name=\"A\" HitPoints=\"lots\"/></Mobs>", "lots",
                   "a whole number, not \"lots\""},
        BrokenCase{"IntTooBig", "Mobs", "<Mobs>\n<Mob Name=\"A\" HitPoints=\"2147483648\"/></Mobs>", "2147483648",
                   "within 32 bits"},
        BrokenCase{"CommaReal", "Mobs", "<Mobs>\n<Mob Name=\"A\" TimeBetweenAttacks=\"2,5\"/></Mobs>", "2,5",
                   "a decimal number, not \"2,5\""},
        BrokenCase{"YesForFlag", "Mobs", "<Mobs>\n<Mob Name=\"A\"\n Ranged=\"yes\"/></Mobs>", "yes",
                   "true or false, not \"yes\""},
        BrokenCase{"UnclosedValue", "Perks", "<Perks>\n<Perk Name=\"A/>\n</Perks>", "<Perk Name",
                   "a closing quote after Name=\""},
        BrokenCase{"UnclosedElement", "Protips", "<Protips>\n<Protip Text=\"T\" Index=\"1\">\n</Protips>", "<Protip Text",
                   "\"/>\" to close \"<Protip\""},
        BrokenCase{"UnclosedSection", "Objectives", "<Objectives>\n<Objective AtRank=\"Novice\"><Challenge/></Objective>",
                   "<Objectives>", "\"</Objectives>\" to close \"<Objectives>\""},
        BrokenCase{"MissingSection", "Protips", "", nullptr, "a section \"<Protips>\""},
        BrokenCase{"UnknownObjectiveRank", "Objectives",
                   "<Objectives>\n<Objective ObjectiveIndex=\"1\" AtRank=\"Nobody\"><Challenge/></Objective></Objectives>",
                   "Nobody", "a known rank name in AtRank, not \"Nobody\""},
        BrokenCase{"ObjectiveWithoutChallenge", "Objectives",
                   "<Objectives>\n\n<Objective ObjectiveIndex=\"1\" AtRank=\"Novice\"></Objective></Objectives>",
                   "ObjectiveIndex", "a <Challenge .../> element"},
        BrokenCase{"BadChallengeValue", "Objectives",
                   "<Objectives>\n<Objective AtRank=\"Novice\">\n<Challenge MobsKilled=\"x\"/></Objective></Objectives>",
                   "MobsKilled", "a whole number, not \"x\""},
        BrokenCase{"UnknownPotionRank", "Potions", "<Potions>\n<Potion Name=\"P\" RankRequired=\"Nobody\"/></Potions>",
                   "Nobody", "a known rank name in RankRequired"},
        BrokenCase{"RequiredRankOutside", "TrainerUpgradeLevels",
                   "<TrainerUpgradeLevels>\n<UpgradeLevel RequiredRank=\"3\" Level=\"1\"/></TrainerUpgradeLevels>",
                   "RequiredRank=\"3\"", "a RequiredRank between 1 and 2, not 3"},
        BrokenCase{"UnknownTileType", "InventoryItems",
                   "<InventoryItems>\n<Item Name=\"S\"><BoardTransformEffect From=\"Gold\" To=\"Wood\"/></Item></InventoryItems>",
                   "From=\"Gold\"", "a tile type name, not \"Gold\""},
        BrokenCase{"EffectWithoutEnd", "InventoryItems",
                   "<InventoryItems>\n<Item Name=\"S\">\n<UnlockEffect Amount=\"1\"></Item></InventoryItems>",
                   "UnlockEffect", "\"/>\" to close \"<UnlockEffect \""},
        BrokenCase{"MissingUpgradeChain", "Upgrades", "<Upgrades>\n<WeaponMaterialUpgrades></WeaponMaterialUpgrades></Upgrades>",
                   "</Upgrades>", "a section \"<WeaponSharpnessUpgrades>\""}),
    [](const auto& info) { return std::string(info.param.name); });

// A failed load is not rolled back. Ranks and upgrades come before potions and stay, the faulty
// potion is not added, and the objectives are not reached. A caller that catches the error is left
// with partly filled data.
TEST(GameDataLoader, WhatLoadedBeforeAFaultStays) {
    GameData data;
    std::string text = MiniAssetWith("Potions", "<Potions><Potion Name=\"P\" RankRequired=\"Nobody\"/></Potions>");
    EXPECT_THROW(GameDataLoader(data, text, "f").LoadAll(), DataLoadError);
    EXPECT_EQ(data.AllRanks.size(), 2u);
    EXPECT_EQ(data.WeaponTypeUpgrades.size(), 2u);
    EXPECT_TRUE(data.AllPotions.empty());
    EXPECT_TRUE(data.AllObjectives.empty());
}

// A list stops at 500 elements; a list of 500 logs it too, on the request that would find the end.
TEST(GameDataLoader, FiveHundredElementBound) {
    // One below, at and one above the bound.
    for (int count : {499, 500, 501}) {
        std::string tips = "<Protips>";
        for (int i = 0; i < count; ++i) tips += "<Protip Text=\"T" + std::to_string(i) + "\"/>";
        tips += "</Protips>";
        // The log and the data are new for each count; otherwise the message from 500 would still
        // be there to satisfy the check for 501.
        eng::LogCapture log;
        Loaded l;
        l.Load(MiniAssetWith("Protips", tips));
        // With 501 tips the last one, T500, is dropped and the load still succeeds, so the log
        // line is the sole sign that the list was cut.
        EXPECT_EQ(l.data.AllProTips.size(), static_cast<size_t>(std::min(count, 500))) << count;
        EXPECT_EQ(log.Contains("I've run 500 times, somethign is probably wrong"), count >= 500) << count;
    }
}

} // namespace
} // namespace tc
