/*
 * Checks the player's profile from start-up to combat rolls. LoadOrCreate either rebuilds the
 * player from the stored string or makes one from a template and saves it. Serialize and
 * Deserialize must mirror each other, with equipment stored as levels and turned back into
 * pointers to the Database's upgrades. The later tests cover spending, prices and random rolls,
 * where a BattlefieldFilter applies perks and potions to the player's own numbers.
 */
#include <gtest/gtest.h>

#include <set>

#include "engine/core/Log.h"
#include "engine/core/Random.h"
#include "tests/profile/ProfileWorld.h"
#include "tests/settings/TempFolder.h"

using namespace tc;
using tc::testing::ProfileWorld;

namespace {

// Every piece of equipment starts at level 1. Exp=25 comes from the template that the tests pass
// in, so the two have to change together.
constexpr const char* kFresh =
    "Version=1;WeaponType=1;WeaponMaterial=1;WeaponSharpness=1;ArmourType=1;ArmourMaterial=1;ArmourHardness=1;"
    "RingDecoration=1;RingMaterial=1;RingSetting=1;ShieldMaterial=1;ShieldType=1;ShieldSize=1;Gold=0;Stone=0;"
    "Wood=0;Exp=25;FindChance=15;";

struct PlayerTest : ::testing::Test {
    ProfileWorld w;
    Player* Fresh() { return Player::LoadOrCreate(w.world, ProfileWorld::PlayerTemplate(25)); }
};

} // namespace

TEST(PlayerStart, AFreshProfileIsSavedAtOnceToDisk) {
    TempFolder dir;
    const std::string file = dir.File("settings.txt");
    ProfileWorld w(file);
    Player* p = Player::LoadOrCreate(w.world, ProfileWorld::PlayerTemplate(25));
    ASSERT_NE(p, nullptr);
    EXPECT_EQ(SerialisationHelper::GetPlayerString(w.world), kFresh);
    // A second store opened on the same file sees only what was written to disk, not what the
    // first one holds in memory.
    EXPECT_EQ(eng::SettingsStore(file).GetString("Player"), kFresh);
    EXPECT_TRUE(p->gameObject()->IsPersistent());
    // Equipment is compared by address, so a player holding a copy of the upgrade would fail.
    EXPECT_EQ(p->Weapon.WeaponType, w.data().WeaponTypeUpgrades[0].get()) << "the Database's own record";
}

// The swap is part of the stored format: 120 wood is written as Stone=120 and read back as wood.
// Changing only the writing or only the reading side would exchange the two in profiles already
// saved.
TEST_F(PlayerTest, WoodAndStoneAreStoredUnderEachOthersNames) {
    Player* p = Fresh();
    p->CurrentWood = 120;
    p->CurrentStone = 45;
    std::string s = p->Serialize();
    EXPECT_NE(s.find(";Stone=120;Wood=45;"), std::string::npos) << s;
    std::string error;
    Player* again = Player::Deserialize(w.world, s, ProfileWorld::PlayerTemplate(), error);
    ASSERT_NE(again, nullptr) << error;
    EXPECT_EQ(again->CurrentWood, 120);
    EXPECT_EQ(again->CurrentStone, 45);
}

TEST_F(PlayerTest, TheProfileStringReadsBackEqual) {
    Player* p = Fresh();
    GameData& d = w.data();
    p->Weapon.WeaponType = d.WeaponTypeUpgrades[2].get();
    p->Armour.ArmourHardness = d.ArmourHardnessUpgrades[1].get();
    p->Ring.RingSetting = d.RingSettingUpgrades[2].get();
    p->Shield.ShieldSize = d.ShieldSizeUpgrades[1].get();
    p->Gold = -40; // nothing keeps money from going below 0
    p->CurrentWood = 2147483647;
    p->CurrentStone = 3;
    p->Experience = 999;
    // These values need different kinds of text: whole, fractional, seven digits long and very
    // small. The comparison below is exact, so no digit that matters may be lost in writing.
    for (float chance : {15.0f, 15.5f, 0.125f, 1234567.0f, 1e-5f}) {
        SCOPED_TRACE(chance);
        p->FindChance = chance;
        std::string s = p->Serialize();
        std::string error;
        Player* again = Player::Deserialize(w.world, s, ProfileWorld::PlayerTemplate(), error);
        ASSERT_NE(again, nullptr) << error;
        EXPECT_EQ(again->Serialize(), s);
        EXPECT_EQ(again->Weapon.WeaponType, p->Weapon.WeaponType);
        EXPECT_EQ(again->Armour.ArmourHardness, p->Armour.ArmourHardness);
        EXPECT_EQ(again->Ring.RingSetting, p->Ring.RingSetting);
        EXPECT_EQ(again->Shield.ShieldSize, p->Shield.ShieldSize);
        EXPECT_EQ(again->Gold, -40);
        EXPECT_EQ(again->CurrentWood, 2147483647);
        EXPECT_EQ(again->Experience, 999);
        EXPECT_EQ(again->FindChance, chance);
    }
    p->FindChance = 15.5f;
    EXPECT_NE(p->Serialize().find("FindChance=15.5;"), std::string::npos);
}

TEST_F(PlayerTest, AStoredProfileThatCannotBeReadIsSetAsideAndPlayStartsFresh) {
    const std::string good = kFresh;
    // Replaces the first match only. The text to replace must occur in the fresh profile,
    // otherwise replace throws for a position out of range.
    auto with = [&](const std::string& from, const std::string& to) {
        std::string s = good;
        s.replace(s.find(from), from.size(), to);
        return s;
    };
    struct Case {
        std::string text;
        const char* reason;
    };
    const Case cases[] = {
        {with("Gold=0;", ""), "\"Gold\" is missing"},
        {with("FindChance=15;", ""), "\"FindChance\" is missing"},
        {good + "Gold=5;", "\"Gold\" appears twice"},
        {with("Exp=25;", "Exp25;"), "has no \"=\""},
        {with("Gold=0;", "Gold=lots;"), "Gold: expected a whole number"},
        {with("Gold=0;", "Gold=99999999999;"), "within 32 bits"},
        {with("FindChance=15;", "FindChance=1,5;"), "FindChance: expected a decimal number"},
        {with("WeaponType=1;", "WeaponType=4;"), "WeaponType level 4 is outside its chain of 3"},
        {with("ShieldSize=1;", "ShieldSize=0;"), "ShieldSize level 0 is outside its chain"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text);
        // Each case gets its own world and store, so that no player or stored text is left over
        // from the case before.
        ProfileWorld local;
        SerialisationHelper::SavePlayer(local.world, c.text);
        eng::LogCapture log;
        Player* p = Player::LoadOrCreate(local.world, ProfileWorld::PlayerTemplate(25));
        ASSERT_NE(p, nullptr);
        // Several cases fail only after other fields have been read, so a player begun for the bad
        // text must be gone by now.
        EXPECT_EQ(local.world.FindObjectsOfType<Player>().size(), 1u) << "no half-made player is left";
        EXPECT_EQ(local.store->GetString("Player.unreadable"), c.text);
        // The fresh profile has already been saved in place of the bad text, which is kept under
        // the other key.
        EXPECT_EQ(SerialisationHelper::GetPlayerString(local.world), kFresh);
        EXPECT_TRUE(log.Contains(c.reason)) << log.Text();
    }
    // Unknown names are not read; the version is not checked.
    std::string error;
    EXPECT_NE(Player::Deserialize(w.world, with("Version=1;", "Version=7;Extra=x;"),
                                  ProfileWorld::PlayerTemplate(), error),
              nullptr)
        << error;
}

TEST_F(PlayerTest, MoneyAndResourcesRaiseStatsUpdated) {
    Player* p = Fresh();
    int raised = 0;
    p->statsUpdated.Add([&](eng::Object*) { ++raised; });
    p->RemoveMoney(10, 0, 0, 0);
    // One event for each of the four amounts, even those that are 0.
    EXPECT_EQ(raised, 4);
    EXPECT_EQ(p->Gold, -10);
    // Score is accepted but changes nothing on the player and raises no event.
    p->AddResource(ResourceType::Score, 100);
    EXPECT_EQ(raised, 4);
    p->AddResource(ResourceType::Wood, 3);
    p->AddResource(ResourceType::Stone, 4);
    p->AddResource(ResourceType::Gold, 5);
    p->AddResource(ResourceType::Experience, 6);
    // Four more events, one for each call that changed something.
    EXPECT_EQ(raised, 8);
    EXPECT_EQ(p->CurrentWood, 3);
    EXPECT_EQ(p->CurrentStone, 4);
    EXPECT_EQ(p->Gold, -5);
    EXPECT_EQ(p->Experience, 31);
    EXPECT_THROW(p->AddResource(static_cast<ResourceType>(9), 1), std::out_of_range);
}

TEST_F(PlayerTest, UpgradesAreAffordableByTheirFilteredPrices) {
    Player* p = Fresh();
    // The filter is not passed to the calls below; it only has to exist in the world for the
    // prices to go through it.
    w.MakeFilter();
    Upgrade* sabre = w.data().WeaponTypeUpgrades[1].get(); // 100 gold, 50 wood, 40 stone, 10 exp
    EXPECT_FALSE(p->CanAffordUpgrade(nullptr));
    p->Gold = 100;
    p->CurrentWood = 50;
    p->CurrentStone = 40;
    p->Experience = 9;
    EXPECT_FALSE(p->CanAffordUpgrade(sabre));
    p->Experience = 10;
    EXPECT_TRUE(p->CanAffordUpgrade(sabre));
    // Five short of the full price of 100, and exactly the price once the perk is owned: 100 x
    // 0.95 = 95.
    p->Gold = 95;
    EXPECT_FALSE(p->CanAffordUpgrade(sabre));
    w.perk(BattlefieldFilter::pBlacksmith)->Aquired = true; // x 0.95: 95 gold
    EXPECT_TRUE(p->CanAffordUpgrade(sabre));
    EXPECT_FALSE(p->CanAffordUpgrade(w.data().ArmourTypeUpgrades[1].get())) << "armour prices are not cut";
    EXPECT_TRUE(p->CanAffordUpgrade(w.data().ArmourTypeUpgrades[0].get())) << "level 1 costs nothing";

    // 10 experience is left from above, too little for the perk.
    Perk learned = *w.perk(BattlefieldFilter::pLearned); // 100 exp
    EXPECT_FALSE(p->CanAfford(learned));
    p->Experience = 100;
    EXPECT_TRUE(p->CanAfford(learned));
}

TEST_F(PlayerTest, AttackRollsStayInRangeAndPassTheFilter) {
    // A fixed seed makes the rolls repeat from run to run, so the counts below cannot fail by
    // chance now and then.
    eng::Random::Seed(7);
    Player* p = Fresh(); // weapon 5..8, staff 2..4, crit 1.5 %, staff effect 2.5 %
    BattlefieldFilter* f = w.MakeFilter();
    std::set<int> weapon, staff;
    for (int i = 0; i < 400; ++i) {
        weapon.insert(p->RollWeaponDamage(*f));
        staff.insert(p->RollStaffDamage(*f));
    }
    // Comparing whole sets proves two things: no roll leaves the range, and both ends can be
    // rolled.
    EXPECT_EQ(weapon, (std::set<int>{5, 6, 7, 8}));
    EXPECT_EQ(staff, (std::set<int>{2, 3, 4}));

    SerialisationHelper::SetPotionActive(w.world, BattlefieldFilter::poGamblers,
                                         true); // damage x 0.75, chances +25
    weapon.clear();
    for (int i = 0; i < 400; ++i) weapon.insert(p->RollWeaponDamage(*f));
    // The roll is made first and scaled afterwards: 5, 6, 7 and 8 become 4, 4, 5 and 6.
    EXPECT_EQ(weapon, (std::set<int>{4, 5, 6})); // 3.75, 4.5, 5.25, 6 rounded half to even
    int crits = 0, freezes = 0, poisons = 0;
    for (int i = 0; i < 2000; ++i) {
        crits += p->RollCriticalHit(*f);
        AttackSpecialEffect e = p->RollSpecialEffect(*f);
        EXPECT_NE(e, AttackSpecialEffect::CriticalHit);
        freezes += e == AttackSpecialEffect::Freeze;
        poisons += e == AttackSpecialEffect::Poison;
    }
    // 1.5 + 25 = 26.5 %, or 530 of 2000 rolls. The margin of 80 is about four standard deviations.
    EXPECT_NEAR(crits, 2000 * 0.265, 80);
    // Freeze and poison share one chance, 2.5 + 25 = 27.5 %, so only their sum has a known target
    // of 550.
    EXPECT_NEAR(freezes + poisons, 2000 * 0.275, 80);
    EXPECT_GT(freezes, 0);
    EXPECT_GT(poisons, 0);
}

TEST_F(PlayerTest, ZeroChancesNeverHit) {
    Player* p = Fresh();
    BattlefieldFilter* f = w.MakeFilter();
    // This writes through the player's pointer into the upgrade record itself. The fixture builds
    // a new world for each test, so the change ends here.
    p->Weapon.Sharpness->criticalChance = 0;
    p->Ring.RingMaterial->chanceToSpecial = 0;
    for (int i = 0; i < 500; ++i) {
        EXPECT_FALSE(p->RollCriticalHit(*f));
        EXPECT_EQ(p->RollSpecialEffect(*f), AttackSpecialEffect::None);
    }
}
