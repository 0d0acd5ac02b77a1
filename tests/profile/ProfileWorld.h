/*
 * Builds the small, fully known game world on which the profile tests rest. The constructor sets
 * up the store and an empty Database, then Fill adds the records; a test may then add a filter or
 * a player through the helpers. SerialisationHelper keeps caches outside the world, so they are
 * cleared at both ends of its life. Tests elsewhere compare against the exact numbers made here,
 * so a change to a formula, a name or an order reaches their expected values.
 */
#pragma once
#include <memory>
#include <string>
#include <vector>

#include "engine/core/World.h"
#include "engine/settings/SettingsStore.h"
#include "profile/BattlefieldFilter.h"
#include "profile/Database.h"
#include "profile/Player.h"
#include "profile/SerialisationHelper.h"
#include "tests/support/KeepPortrait.h"

namespace tc::testing {

// A world with a settings store in memory and a Database filled in code: three ranks, three
// entries in every equipment chain, every perk and potion the rules filter names, a few
// objectives and tips.
struct ProfileWorld {
    KeepPortrait keepPortrait; // a layout the test sets after this goes with it
    eng::World world;
    // Both pointers only borrow: the store is a service of the world and the Database a component
    // in it, so neither may be used after the world is gone.
    eng::SettingsStore* store = nullptr;
    Database* db = nullptr;

    explicit ProfileWorld(std::string storePath = {}) {
        store = world.SetService(std::make_shared<eng::SettingsStore>(std::move(storePath)));
        // Values cached for an earlier world would otherwise be read in place of this store's.
        SerialisationHelper::ClearCaches();
        world.BeginBuild();
        db = world.CreateGameObject("Database")->AddComponent<Database>();
        // It has to be set before EndBuild, since Awake runs there and would go looking for a
        // source file.
        db->loaded = true; // filled below, not from a file
        world.EndBuild();
        world.DontDestroyOnLoad(db->gameObject()); // as after a real load
        Fill(db->Data());
    }
    ~ProfileWorld() { SerialisationHelper::ClearCaches(); }

    GameData& data() { return db->Data(); }
    // Ranks count from 1 but the list from 0, so the valid arguments are 1 to 3; there is no range
    // check.
    Rank* rank(int index) { return data().AllRanks[index - 1].get(); }
    // Gives null for an unknown name. The result points at the Database's own record, so setting a
    // field on it changes what the rules see.
    Perk* perk(std::string_view name) {
        for (auto& p : data().AllPerks)
            if (p->PerkName == name) return p.get();
        return nullptr;
    }
    // Calls Init at once, so the filter is ready without a frame being run. Each call adds another
    // filter object to the world.
    BattlefieldFilter* MakeFilter() {
        auto* f = world.CreateGameObject("Filter")->AddComponent<BattlefieldFilter>();
        f->Init();
        return f;
    }
    // The player template of the scenes: a Player with the template's hit points and experience.
    static eng::Template PlayerTemplate(int experience = 0) {
        // The experience is captured by value, because the template is run after this function has
        // returned.
        return [experience](eng::World& w) {
            auto* go = w.CreateGameObject("Player");
            go->AddComponent<Player>()->Experience = experience;
            return go;
        };
    }

    // Upgrade level n of every chain: stats that keep the formulas apart (bonus 10 x (n-1), etc.).
    static void FillChains(GameData& d) {
        // Levels are added in rising order, so level n ends up at position n-1, which is how the
        // tests pick them.
        for (int n = 1; n <= 3; ++n) {
            // Gold, wood, stone and experience prices. Level 1 is free, level 2 costs 100, 50, 40
            // and 10, and level 3 twice that.
            const int g = 100 * (n - 1), w = 50 * (n - 1), s = 40 * (n - 1), e = 10 * (n - 1);
            const std::string l = std::to_string(n);
            // The names come out as Sword1, Sabre and Sword3, because the level is joined to Sword
            // only. The damage is 5 to 8, 7 to 11 and 9 to 14.
            d.AddUpgrade(WeaponTypeUpgrade::Create(n == 2 ? "Sabre" : "Sword" + l, n, g, w, s, e, 3 + 2 * n, 5 + 3 * n, 1));
            // Bonus 0, 25 and 50 %: level 1 leaves the type's damage as it is, which gives tests a
            // plain base.
            d.AddUpgrade(WeaponMaterialUpgrade::Create("Metal" + l, n, g, w, s, e, 25 * (n - 1)));
            d.AddUpgrade(WeaponSharpnessUpgrade::Create("Edge" + l, n, g, w, s, e, 1.5 * n));
            // These names carry no level number. The tests of German endings rely on their three
            // different genders.
            d.AddUpgrade(ArmourTypeUpgrade::Create(n == 1 ? "Shirt" : n == 2 ? "Ring Mail" : "Plate", n, g, w, s, e, 10 * n));
            d.AddUpgrade(ArmourMaterialUpgrade::Create("Cloth" + l, n, g, w, s, e, 20 * n));
            d.AddUpgrade(ArmourHardnessUpgrade::Create("Hard" + l, n, g, w, s, e, 50 * (n - 1)));
            d.AddUpgrade(ShieldSizeUpgrade::Create("Size" + l, n, g, w, s, e, 2 + n));
            d.AddUpgrade(ShieldTypeUpgrade::Create("Kind" + l, n, g, w, s, e, n));
            d.AddUpgrade(ShieldMaterialUpgrade::Create("Wood" + l, n, g, w, s, e, 50 * (n - 1)));
            d.AddUpgrade(RingDecorationUpgrade::Create("Quality" + l, n, g, w, s, e, 2 * n, 4 * n));
            d.AddUpgrade(RingSettingUpgrade::Create("Gem" + l, n, g, w, s, e, 50 * (n - 1)));
            d.AddUpgrade(RingMaterialUpgrade::Create("Ash" + l, n, g, w, s, e, 2.5f * static_cast<float>(n)));
        }
    }

    // Ranks must come before potions and objectives, which take pointers to them. Each rank is
    // held by its own unique_ptr, so those pointers stay good while the list grows.
    static void Fill(GameData& d) {
        FillChains(d);
        // Only in the third row do the two rates differ, so a test that should tell them apart
        // needs rank 3.
        const int rates[3][2] = {{1, 1}, {2, 2}, {3, 5}}; // score modifier, collection rate
        for (int i = 1; i <= 3; ++i) {
            auto r = std::make_unique<Rank>();
            r->RankIndex = i;
            r->RankName = "Rank" + std::to_string(i);
            r->ScoreModifier = rates[i - 1][0];
            r->CollectionRate = rates[i - 1][1];
            d.AllRanks.push_back(std::move(r));
        }
        // The names are taken from the filter's own constants, so a lookup by such a constant
        // finds its perk. Each one costs 100 experience.
        for (std::string_view name :
             {BattlefieldFilter::pLearned,       BattlefieldFilter::pLucky,          BattlefieldFilter::pTriumphant,
              BattlefieldFilter::pTreasurer,     BattlefieldFilter::pTurtle,         BattlefieldFilter::pSpikyArmour,
              BattlefieldFilter::pKeenEyed,      BattlefieldFilter::pNinja,          BattlefieldFilter::pMasterBuilder,
              BattlefieldFilter::pThriller,      BattlefieldFilter::pLootLust,       BattlefieldFilter::pMage,
              BattlefieldFilter::pEpicure,       BattlefieldFilter::pMerciless,      BattlefieldFilter::pMasterStaffmaker,
              BattlefieldFilter::pBlacksmith,    BattlefieldFilter::pFancyFootwork,  BattlefieldFilter::pBigPockets,
              BattlefieldFilter::pLockpicker,    BattlefieldFilter::pEnchanter,      BattlefieldFilter::pMasterArmourer,
              BattlefieldFilter::pTinker,        BattlefieldFilter::pTank,           BattlefieldFilter::pShieldsmith,
              BattlefieldFilter::pDragonslayer,  BattlefieldFilter::pHighRoller,     BattlefieldFilter::pResourceful,
              BattlefieldFilter::pChainmaker})
            d.AllPerks.push_back(Perk::Create(100, 0, std::string(name), "PERK_DESC", 1));
        // Every potion is tied to the second rank, at position 1.
        for (std::string_view name : {BattlefieldFilter::poLabourers, BattlefieldFilter::poGamblers,
                                      BattlefieldFilter::poSecurity, BattlefieldFilter::poMidas,
                                      BattlefieldFilter::poBottledWind, BattlefieldFilter::poHeros,
                                      BattlefieldFilter::poPhilanthropic, BattlefieldFilter::poInvulnerability,
                                      BattlefieldFilter::poHoldfast})
            d.AllPotions.push_back(Potion::Create(std::string(name), "POS", "NEG", "Potion", d.AllRanks[1].get()));
        for (int i = 0; i < 3; ++i) d.AllProTips.push_back(Protip::Create("TIP_" + std::to_string(i), i));
        // 11 stands before 2 on purpose of order: sorting by index and keeping the list order then
        // give different results.
        const int indices[] = {1, 11, 2, 3};
        for (int idx : indices) {
            auto o = std::make_unique<Objective>();
            o->ObjectiveIndex = idx;
            o->ObjectiveName = "Objective" + std::to_string(idx);
            // Objective 3 belongs to rank 2 and the others to rank 1.
            o->AtRank = d.AllRanks[idx == 3 ? 1 : 0].get();
            d.AllObjectives.push_back(std::move(o));
        }
        // The two mobs differ in name, sprites and level only, so a choice between them cannot
        // rest on their fighting values.
        d.AllRoomMobs.push_back(InactiveRoomMob::Create({.MobName = "Goblin",
                                                         .Level = 1,
                                                         .SpriteName = "G",
                                                         .DeadSprite = "GD",
                                                         .HitPoints = 10,
                                                         .TimeBetweenAttacks = 3,
                                                         .MinDamage = 1,
                                                         .MaxDamage = 2,
                                                         .ExpReward = 5}));
        d.AllRoomMobs.push_back(InactiveRoomMob::Create({.MobName = "Rat",
                                                         .Level = 2,
                                                         .SpriteName = "R",
                                                         .DeadSprite = "RD",
                                                         .HitPoints = 10,
                                                         .TimeBetweenAttacks = 3,
                                                         .MinDamage = 1,
                                                         .MaxDamage = 2,
                                                         .ExpReward = 5}));
    }
};

} // namespace tc::testing
