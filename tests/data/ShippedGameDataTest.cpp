/*
 * Loads the real game data file once and checks it against rules that the loader does not enforce
 * by itself or that other parts of the game count on. The suite keeps three shared results: the
 * parsed records, the raw text and whatever was logged during the load. Most tests walk the
 * records and check order, ranges and links between them. Some read the raw text, because the
 * order and spelling of attributes is gone once it is parsed. The last test compares the names in
 * the records with the English language file.
 */
#include <gtest/gtest.h>

#include <fstream>
#include <map>
#include <set>
#include <sstream>

#include "data/GameDataLoader.h"
#include "engine/core/Log.h"

// The game data we ship, checked against everything the rest of the game relies on.
namespace tc {
namespace {

using T = Challenge::Threshold;

const std::string kAsset = std::string(TC_SOURCE_DIR) + "/assets/gamedata.txt";
const std::string kEnglish = std::string(TC_SOURCE_DIR) + "/assets/lang/en/data.tsv";

// Loading is done once for the whole suite and the tests only read the result, so they can run in
// any order.
class ShippedGameData : public ::testing::Test {
protected:
    static void SetUpTestSuite() {
        // The capture has to exist before the load starts, and its text is copied into log_ while
        // it is still alive.
        eng::LogCapture log;
        text_ = new std::string(ReadTextFile(kAsset));
        data_ = new GameData();
        GameDataLoader(*data_, *text_, kAsset).LoadAll();
        log_ = new std::string(log.Text());
    }
    static void TearDownTestSuite() {
        delete data_;
        delete text_;
        delete log_;
    }
    static const GameData& D() { return *data_; }
    static const Rank* RankByName(const std::string& n) { return D().GetRankByName(n); }
    static const InactiveRoomMob* Mob(const std::string& n) { return D().FindMob(n); }

    // These are pointers so that the objects are made in SetUpTestSuite and freed in
    // TearDownTestSuite, not at program start and end. They are null outside that span.
    static GameData* data_;
    static std::string* text_;
    static std::string* log_;
};
GameData* ShippedGameData::data_ = nullptr;
std::string* ShippedGameData::text_ = nullptr;
std::string* ShippedGameData::log_ = nullptr;

// The log must be empty, so even a harmless message written during the load makes this fail.
TEST_F(ShippedGameData, LoadsWithoutAnyErrorOrWarning) { EXPECT_EQ(*log_, ""); }

TEST_F(ShippedGameData, TenRanksInIndexOrder) {
    ASSERT_EQ(D().AllRanks.size(), 10u);
    std::set<std::string> names;
    for (size_t i = 0; i < D().AllRanks.size(); ++i) {
        const Rank& r = *D().AllRanks[i];
        // Rank numbers start at 1 while the list starts at 0, so the rank at position 7 has index
        // 8.
        EXPECT_EQ(r.RankIndex, static_cast<int>(i) + 1);
        EXPECT_TRUE(names.insert(r.RankName).second) << r.RankName;
        EXPECT_FALSE(r.SpriteName.empty());
        EXPECT_GE(r.ScoreModifier, 1);
        EXPECT_GE(r.CollectionRate, 1);
        if (i > 0) {
            // The score modifier has to rise from rank to rank, but the collection rate may stay
            // the same.
            EXPECT_GT(r.ScoreModifier, D().AllRanks[i - 1]->ScoreModifier) << r.RankName;
            EXPECT_GE(r.CollectionRate, D().AllRanks[i - 1]->CollectionRate) << r.RankName;
        }
    }
    // The events for ten million at ranks 8 and 9 are named after these two.
    EXPECT_EQ(D().AllRanks[7]->RankName, "Explorer");
    EXPECT_EQ(D().AllRanks[8]->RankName, "DungeonMaster");
    // Both layouts play the same game.
    size_t at = 0;
    // The blank after the name keeps the search from stopping at the Ranks and RankMob tags.
    while ((at = text_->find("<Rank ", at)) != std::string::npos) {
        size_t end = text_->find('>', at);
        std::string open = text_->substr(at, end - at);
        // This text is also the tail of DesktopScoreModifier. If the desktop attribute stood
        // first, the search would hit 7 characters after its start, so s would be greater than d
        // and the order check below would fail.
        size_t s = open.find("ScoreModifier=\"");
        size_t d = open.find("DesktopScoreModifier=\"");
        ASSERT_NE(s, std::string::npos);
        ASSERT_NE(d, std::string::npos);
        EXPECT_LT(s, d) << open;
        // 15 and 22 are the lengths of the two attribute names with the equals sign and opening
        // quote, so each substr yields the bare value. The values are compared as text, so 3 and
        // 3.0 would count as different.
        EXPECT_EQ(open.substr(s + 15, open.find('"', s + 15) - s - 15),
                  open.substr(d + 22, open.find('"', d + 22) - d - 22)) << open;
        // Going on from the end of this tag is what moves the search to the next rank; otherwise
        // it would find the same one again.
        at = end;
    }
}

// An ASSERT leaves only the function it stands in, so an empty table ends this check but not the
// calling test. The text passed in tells which table failed.
template <class R>
void CheckWeights(const LootTable<R>& table, const std::string& what) {
    ASSERT_FALSE(table.empty()) << what;
    for (const auto& [record, weight] : table) EXPECT_GE(weight, 2) << what;
}

TEST_F(ShippedGameData, EveryRankHasMobsAndLoot) {
    for (const auto& r : D().AllRanks) {
        SCOPED_TRACE(r->RankName);
        EXPECT_GE(r->RankMobs.size(), 3u);
        // Taking away the strongest mob must leave something. Three entries of the same mob would
        // satisfy the size check above but fail here, because repeats of it are taken out too.
        EXPECT_FALSE(r->GetRankMobsSansStrongest().empty());
        EXPECT_GE(r->RankRareMobs.size(), 1u);
        CheckWeights(r->RankItemLoot, "items");
        CheckWeights(r->RankGoldLoot, "chest loot");
        for (const auto& [item, w] : r->RankItemLoot)
            EXPECT_NE(item->effects.at(0)->Kind(), ItemEffectKind::PotionItem) << item->ItemName;
        // The rare mobs are the rank's bosses; the tutorial rank never reaches its second stage.
        if (r->RankIndex > 1) {
            for (auto* m : r->RankRareMobs) EXPECT_TRUE(m->IsBoss) << m->MobName;
        }
    }
}

TEST_F(ShippedGameData, MobsAreWhole) {
    std::set<std::string> names;
    for (const auto& m : D().AllRoomMobs) {
        SCOPED_TRACE(m->MobName);
        EXPECT_TRUE(names.insert(m->MobName).second);
        // The sprite name follows from the mob's name with everything but letters and digits
        // removed: Water Elemental needs RoomMob_WaterElemental. The cast to unsigned char is
        // needed because isalnum is undefined for negative char values.
        EXPECT_EQ(m->SpriteName, "RoomMob_" + [&] {
            std::string k;
            for (char c : m->MobName)
                if (std::isalnum(static_cast<unsigned char>(c))) k += c;
            return k;
        }());
        EXPECT_EQ(m->DeadSprite, m->SpriteName + "_Dead");
        EXPECT_GT(m->HitPoints, 0);
        EXPECT_GT(m->TimeBetweenAttacks, 0.0f);
        // Minimum and maximum may be equal, but a mob that does no damage at all is not allowed.
        EXPECT_LE(m->MinDamage, m->MaxDamage);
        EXPECT_GT(m->MinDamage, 0);
        EXPECT_GT(m->PhysicalModifier, 0.0f);
        EXPECT_GT(m->MagicalModifier, 0.0f);
        EXPECT_GT(m->ExpReward, 0);
    }
    // The projectile sprites exist for exactly these three.
    std::set<std::string> ranged;
    for (const auto& m : D().AllRoomMobs)
        if (m->IsRanged) ranged.insert(m->MobName);
    // The sets must match exactly, so a newly added ranged mob fails here until it is listed too.
    EXPECT_EQ(ranged, (std::set<std::string>{"Water Elemental", "Ninja", "Goblin Cannon Crew"}));
    for (const char* n : {"Treant", "White Dragon", "Red Dragon", "Black Dragon", "Goblin"}) EXPECT_TRUE(Mob(n)) << n;
    for (const char* n : {"Treant", "White Dragon", "Red Dragon", "Black Dragon"}) EXPECT_TRUE(Mob(n)->IsBoss) << n;
    // Every mob is met somewhere.
    std::set<const InactiveRoomMob*> used;
    // The set holds pointers, so a mob that appears at several ranks counts once. If the sizes
    // differ, some mob in the list belongs to no rank, either as a common or as a rare one.
    for (const auto& r : D().AllRanks) {
        used.insert(r->RankMobs.begin(), r->RankMobs.end());
        used.insert(r->RankRareMobs.begin(), r->RankRareMobs.end());
    }
    EXPECT_EQ(used.size(), D().AllRoomMobs.size());
}

TEST_F(ShippedGameData, TwelveChainsOfEight) {
    for (int k = 0; k < kUpgradeKindCount; ++k) {
        // The number is cast back to its kind, which relies on the kinds being numbered from 0
        // without gaps.
        const auto& chain = D().Chain(static_cast<UpgradeKind>(k));
        ASSERT_EQ(chain.size(), 8u) << k;
        for (size_t i = 0; i < chain.size(); ++i) {
            SCOPED_TRACE(chain[i]->UpgradeName());
            EXPECT_EQ(chain[i]->UpgradeLevel(), static_cast<int>(i) + 1);
            EXPECT_EQ(chain[i]->Kind(), static_cast<UpgradeKind>(k));
            // The first upgrade may be free, and for the second only the gold cost has to be above
            // zero. From the third on, all four costs must be higher than those of the upgrade
            // before.
            if (i == 1) {
                EXPECT_GT(chain[i]->GoldCost(), 0);
            }
            if (i > 1) {
                EXPECT_GT(chain[i]->GoldCost(), chain[i - 1]->GoldCost());
                EXPECT_GT(chain[i]->NuggetCost(), chain[i - 1]->NuggetCost());
                EXPECT_GT(chain[i]->ShardCost(), chain[i - 1]->ShardCost());
                EXPECT_GT(chain[i]->CrystalCost(), chain[i - 1]->CrystalCost());
            }
        }
    }
    for (const auto& u : D().WeaponTypeUpgrades) EXPECT_LE(u->minDamage, u->maxDamage);
    for (const auto& u : D().RingDecorationUpgrades) EXPECT_LE(u->minDamage, u->maxDamage);
    // The armour never takes away 100 percent or more of a hit, whatever the combination.
    for (const auto& h : D().ArmourHardnessUpgrades)
        for (const auto& t : D().ArmourTypeUpgrades) {
            // The hardness bonus raises the reduction of the armour type. A bonus of 50 gives a
            // factor of 1.5, so a reduction of 60 becomes 90 and passes, while 70 would become 105
            // and fail.
            float f = (static_cast<float>(h->bonusPercent) + 100.0f) / 100.0f;
            EXPECT_LT(f * static_cast<float>(t->percentReduction), 100.0f);
        }
    // The upgrade lists have different record types, so the parameter is left generic; all it
    // needs is UpgradeName on the elements.
    auto names = [](const auto& list) {
        std::set<std::string> s;
        for (const auto& u : list) s.insert(u->UpgradeName());
        return s;
    };
    // The German gender rules look for these.
    EXPECT_TRUE(names(D().WeaponTypeUpgrades).count("Sabre"));
    EXPECT_TRUE(names(D().ArmourTypeUpgrades).count("Shirt"));
    EXPECT_TRUE(names(D().ArmourTypeUpgrades).count("Ring Mail"));
}

TEST_F(ShippedGameData, BuildingLevels) {
    // One row per building, with the number of levels it must have. The shop flag marks those
    // whose levels open up further upgrades; the trainer is the exception and skips these checks.
    struct B {
        const char* name;
        const RecordList<BuildingUpgradeLevel>* list;
        size_t count;
        bool shop;
    } buildings[] = {{"blacksmith", &D().BlacksmithUpgradeLevels, 3, true},
                     {"jeweler", &D().JewelerUpgradeLevels, 3, true},
                     {"armourer", &D().ArmourerUpgradeLevels, 3, true},
                     {"shieldmaker", &D().ShieldmakerUpgradeLevels, 3, true},
                     {"trainer", &D().TrainerUpgradeLevels, 4, false}};
    for (const auto& b : buildings) {
        SCOPED_TRACE(b.name);
        ASSERT_EQ(b.list->size(), b.count);
        // Only the first level must name a rank. For the trainer this very pointer is compared
        // again further down.
        ASSERT_NE((*b.list)[0]->requiredRank, nullptr);
        for (size_t i = 0; i < b.count; ++i) {
            const auto& l = *(*b.list)[i];
            EXPECT_EQ(l.UpgradeLevel, static_cast<int>(i) + 1);
            // The first level has nothing to be compared with, so its costs are not checked. Later
            // levels must cost more in gold, wood and stone alike.
            if (i > 0) {
                EXPECT_GT(l.GoldCost, (*b.list)[i - 1]->GoldCost);
                EXPECT_GT(l.WoodCost, (*b.list)[i - 1]->WoodCost);
                EXPECT_GT(l.StoneCost, (*b.list)[i - 1]->StoneCost);
                if (b.shop) {
                    EXPECT_GT(l.MaxUpgradeLevel, (*b.list)[i - 1]->MaxUpgradeLevel);
                }
            }
        }
        if (b.shop) {
            // The third and last level of a shop has to open upgrade 8, which is where the upgrade
            // chains end. A lower limit would leave upgrades that can never be bought.
            EXPECT_EQ((*b.list)[2]->MaxUpgradeLevel, 8);
        }
    }
    // The town's hint expects the trainer to be restorable once rank 2 is reached.
    EXPECT_EQ(D().TrainerUpgradeLevels[0]->requiredRank, D().AllRanks[1].get());
    EXPECT_TRUE(D().AlchemistUpgradeLevels.empty());
}

TEST_F(ShippedGameData, PerksAndPotions) {
    // The loaded names must equal this set, so adding, dropping or renaming a perk in the data
    // means changing it here as well.
    const std::set<std::string> perks = {
        "Learned",  "Lucky",      "Triumphant",     "Treasurer", "Turtle",         "Spiky Armor", "Keen Eyed",
        "Ninja",    "Master Builder", "Thriller",   "Loot Lust", "Mage",           "Epicure",     "Merciless",
        "Staffmaker", "Blacksmith", "Fancy Footwork", "Big Pockets", "Lockpicker", "Enchanter",   "Armourer",
        "Tinker",   "Tank",       "Shieldsmith",    "Dragonslayer", "High Roller", "Resourceful", "Chainmaker"};
    std::set<std::string> loaded;
    for (const auto& p : D().AllPerks) {
        EXPECT_TRUE(loaded.insert(p->PerkName).second) << p->PerkName;
        EXPECT_GE(p->UpgradeLevelRequired, 1);
        EXPECT_LE(p->UpgradeLevelRequired, 4);
        EXPECT_GT(p->ExperienceCost, 0);
    }
    EXPECT_EQ(loaded, perks);
    for (int level = 1; level <= 4; ++level) {
        int count = 0;
        // The comparison adds 1 for a match and 0 otherwise. Each of the four levels needs at
        // least one perk.
        for (const auto& p : D().AllPerks) count += p->UpgradeLevelRequired == level;
        EXPECT_GT(count, 0) << level;
    }

    const std::set<std::string> potions = {"Peasant's Tonic", "Gambler's Brew",    "Flask of Security",
                                           "Potion of Midas", "Bottled Wind",      "Hero's Elixir",
                                           "Philanthropic Brew", "Potion of Invulnerability", "Potion of Holdfast"};
    std::set<std::string> loadedPotions;
    for (const auto& p : D().AllPotions) {
        loadedPotions.insert(p->PotionName);
        ASSERT_NE(p->RankRequired, nullptr) << p->PotionName;
        // The alchemist opens at the fifth rank.
        EXPECT_GE(p->RankRequired->RankIndex, 5) << p->PotionName;
        EXPECT_FALSE(p->SpriteName.empty());
    }
    EXPECT_EQ(loadedPotions, potions);
    // A set swallows duplicates, so a potion listed twice would pass the comparison above and is
    // caught only by this count.
    EXPECT_EQ(D().AllPotions.size(), 9u);
}

TEST_F(ShippedGameData, ItemsAndChestLoot) {
    std::set<ItemEffectKind> kinds;
    for (const auto& i : D().AllInventoryItems) {
        SCOPED_TRACE(i->ItemName);
        EXPECT_EQ(i->ItemLevel, 1);
        // With exactly one effect per item, looking at effect 0 below covers the whole item.
        ASSERT_EQ(i->effects.size(), 1u);
        kinds.insert(i->effects[0]->Kind());
        // Each cast gives null for the other effect types, so an item is only held to the rules of
        // its own effect.
        if (auto* d = dynamic_cast<const DamageEffect*>(i->effects[0].get())) {
            EXPECT_LE(d->MinDamage, d->MaxDamage);
        }
        if (auto* u = dynamic_cast<const UnlockEffect*>(i->effects[0].get())) {
            EXPECT_GE(u->UnlockAmount, 1);
        }
        if (auto* f = dynamic_cast<const FoodEffect*>(i->effects[0].get())) {
            EXPECT_GT(f->EnergyBoost, 0);
        }
    }
    EXPECT_EQ(kinds.size(), 5u); // every effect kind
    for (const auto& l : D().AllChestLoot) {
        // Any one of gold, wood or stone is enough, but chest loot must always bring points as
        // well.
        EXPECT_GT(l->GoldReward + l->WoodReward + l->StoneReward, 0) << l->LootName;
        EXPECT_GT(l->ScoreReward, 0) << l->LootName;
    }
}

TEST_F(ShippedGameData, ObjectivesAndTheirRankUnlocks) {
    // The position gives the rank: the first name belongs to rank 1 and the ninth to rank 9. Rank
    // 10 has nothing above it to unlock, so it is not in the list.
    const std::vector<std::string> unlocks = {"Learn to Play",     "Master Wayfarer", "Master Vagabond",
                                              "Master Crawler",    "Master Scout",    "Master Questor",
                                              "Master Adventurer", "Master Explorer", "DungeonMaster"};
    std::map<int, int> unlocksPerRank;
    std::set<int> indices;
    int lastIndex = 0, lastRank = 0;
    for (const auto& o : D().AllObjectives) {
        SCOPED_TRACE(o->ObjectiveName);
        EXPECT_TRUE(indices.insert(o->ObjectiveIndex).second);
        // Lower ranks have lower indices, so their leftovers are offered first.
        EXPECT_GT(o->ObjectiveIndex, lastIndex);
        EXPECT_GE(o->AtRank->RankIndex, lastRank);
        lastIndex = o->ObjectiveIndex;
        lastRank = o->AtRank->RankIndex;
        if (o->_isRankUnlock) ++unlocksPerRank[o->AtRank->RankIndex];
        EXPECT_TRUE(o->ObjectiveChallenge.HasAny());
        // No objective may ask for these four. A threshold that is absent and one that is set to 0
        // are both accepted; only a positive one fails.
        for (T never : {T::HighestSpeed, T::BossesJumped, T::ChestsJumped, T::MobsJumped})
            EXPECT_FALSE(o->ObjectiveChallenge.Get(never).value_or(0) > 0);
        EXPECT_GT(o->GoldReward, 0);
    }
    EXPECT_GE(D().AllObjectives.size(), 27u);
    // Reading with [] adds a missing rank with the value 0, so a rank without an unlock is
    // reported as 0 and not 1. The check for rank 10 uses count, which adds nothing.
    for (int r = 1; r <= 9; ++r) EXPECT_EQ(unlocksPerRank[r], 1) << "rank " << r;
    EXPECT_EQ(unlocksPerRank.count(10), 0u);
    for (size_t i = 0; i < unlocks.size(); ++i) {
        const Objective* found = nullptr;
        for (const auto& o : D().AllObjectives)
            if (o->ObjectiveName == unlocks[i]) {
                found = o.get();
                break;
            }
        // Stops here when the name is missing, as the lines below go through the pointer.
        ASSERT_NE(found, nullptr) << unlocks[i];
        EXPECT_EQ(found->AtRank->RankIndex, static_cast<int>(i) + 1) << unlocks[i];
        EXPECT_TRUE(found->_isRankUnlock) << unlocks[i];
    }
}

// MobsKilled is also found inside BossMobsKilled, so it must come first wherever both are set.
TEST_F(ShippedGameData, MobsKilledStandsBeforeBossMobsKilled) {
    size_t at = 0;
    int checked = 0;
    while ((at = text_->find("<Challenge", at)) != std::string::npos) {
        size_t end = text_->find("/>", at);
        std::string challenge = text_->substr(at, end - at);
        size_t boss = challenge.find("BossMobsKilled=\"");
        if (boss != std::string::npos) {
            // The same text is the tail of BossMobsKilled. If that attribute comes first or stands
            // alone, the search hits 4 characters after its start, so mobs is greater than boss
            // and the check fails.
            size_t mobs = challenge.find("MobsKilled=\"");
            EXPECT_LT(mobs, boss) << challenge;
            ++checked;
        }
        at = end;
    }
    // Makes sure that at least one challenge was really compared; without it the test would also
    // pass if the search found nothing.
    EXPECT_GT(checked, 0);
}

// Each objective offered at a rank can be met there and at every rank above (the run moves up
// ranks, and the dungeon shows open objectives of lower ranks too).
TEST_F(ShippedGameData, EveryObjectiveCanBeMet) {
    // Looks through common and rare mobs alike, so a boss that is only rare still makes a boss
    // objective possible.
    auto hasMob = [](const Rank& r, auto pred) {
        for (auto* m : r.RankMobs)
            if (pred(*m)) return true;
        for (auto* m : r.RankRareMobs)
            if (pred(*m)) return true;
        return false;
    };
    // Only the first effect of an item is looked at, the same one the statistics go by when an
    // item is used. Drop weights play no part: being in the table is enough.
    auto hasItem = [](const Rank& r, auto pred) {
        for (const auto& [item, w] : r.RankItemLoot)
            if (pred(*item->effects.at(0))) return true;
        return false;
    };
    for (const auto& o : D().AllObjectives) {
        const Challenge& c = o->ObjectiveChallenge;
        for (const auto& r : D().AllRanks) {
            // An objective of rank 4 is checked against ranks 4 to 10 and skipped for 1 to 3.
            if (!r->IsAtLeast(*o->AtRank)) continue;
            SCOPED_TRACE(o->ObjectiveName + " at " + r->RankName);
            // This asks whether the threshold is set, not whether it is above zero.
            if (c.Get(T::BossMobsKilled)) {
                EXPECT_GT(r->RankIndex, 1); // no second stage in the tutorial
                EXPECT_TRUE(hasMob(*r, [](const InactiveRoomMob& m) { return m.IsBoss; }));
            }
            if (c.Get(T::RangedMobsKilledWithOnlyWeapons) || c.Get(T::RangedMobsKilledInTen)) {
                EXPECT_TRUE(hasMob(*r, [](const InactiveRoomMob& m) { return m.IsRanged; }));
            }
            if (c.Get(T::ArmouredMobsKilledWithOnlySpells) || c.Get(T::ArmouredMobsKilledInTen)) {
                // Armoured means taking less than full physical damage; the bound just under 1
                // keeps a modifier of 1.0 from counting.
                EXPECT_TRUE(hasMob(*r, [](const InactiveRoomMob& m) { return m.PhysicalModifier < 0.99f; }));
            }
            if (c.Get(T::AxeUses)) {
                EXPECT_TRUE(hasItem(*r, [](const ItemEffect& e) {
                    auto* d = dynamic_cast<const DamageEffect*>(&e);
                    // An axe is any item that does damage of the Sword type, so damage from a
                    // staff does not help here.
                    return d && d->AttackType == AttackSource::Sword;
                }));
            }
            // The four scroll challenges all need the same thing, an item that transforms the
            // board.
            if (c.Get(T::ScrollsUsed) || c.Get(T::TripleStrikeByScrolls) || c.Get(T::ItemsUnlockedByScroll) ||
                c.Get(T::MobsKilledWithScroll)) {
                EXPECT_TRUE(hasItem(*r, [](const ItemEffect& e) { return e.Kind() == ItemEffectKind::BoardTransform; }));
            }
            if (c.Get(T::ChestsOpenedWithOnlyKey)) {
                EXPECT_TRUE(hasItem(*r, [](const ItemEffect& e) { return e.Kind() == ItemEffectKind::Unlock; }));
            }
            if (c.Get(T::FoodUses) || c.Get(T::FoodsEatenJustInTime)) {
                EXPECT_TRUE(hasItem(*r, [](const ItemEffect& e) { return e.Kind() == ItemEffectKind::Food; }));
            }
        }
    }
}

// The designer's model of a strong rank-10 run (see the notes at the top of the data file):
// 6 minutes, 144 s of walking, 230 matches and 40 multi-matches, 50 kills, 15 chests.
TEST_F(ShippedGameData, AStrongRunAtTheTopRankPassesTenMillion) {
    const Rank& top = *D().AllRanks.back();
    double meanExp = 0;
    // A plain average: a mob listed twice for the rank weighs twice as much. Rare mobs are left
    // out.
    for (auto* m : top.RankMobs) meanExp += m->ExpReward;
    meanExp /= static_cast<double>(top.RankMobs.size());
    double totalWeight = 0, meanPoints = 0;
    for (const auto& [loot, w] : top.RankGoldLoot) {
        totalWeight += w;
        // Points are weighted by how often the loot drops. Weights of 60 and 40 with 200 and 700
        // points give (12000 + 28000) / 100 = 400.
        meanPoints += w * loot->ScoreReward;
    }
    meanPoints /= totalWeight;
    // The first three products are fixed and come to 28800 + 3220 + 1400 = 33420. The data adds
    // 81.5 times the mean experience and 11.25 times the mean chest points, so changing those
    // shifts the result.
    double base = 144 * 200 + 230 * 14 + 40 * 35 + 50 * meanExp * 1.63 + 15 * 0.75 * meanPoints;
    EXPECT_GT(base * top.ScoreModifier, 10'000'000.0);
    // ... and a short, plain run (3 minutes, half of everything) does not.
    EXPECT_LT(base * 0.5 * top.ScoreModifier, 10'000'000.0);
}

TEST_F(ShippedGameData, EveryTermHasEnglishText) {
    std::map<std::string, std::string> english;
    std::ifstream in(kEnglish);
    // Stops at once if the file cannot be opened; otherwise each term below would be reported as
    // missing.
    ASSERT_TRUE(in) << kEnglish;
    std::string line;
    int n = 0;
    while (std::getline(in, line)) {
        ++n;
        size_t tab = line.find('\t');
        ASSERT_NE(tab, std::string::npos) << "line " << n;
        // The first tab divides key and text, and any further tab stays in the text. A key that
        // appears twice fails here, since emplace keeps the first entry and reports false.
        EXPECT_TRUE(english.emplace(line.substr(0, tab), line.substr(tab + 1)).second) << line;
        EXPECT_FALSE(line.substr(tab + 1).empty()) << line;
    }
    // Ninja is the name of both a perk and a mob, and both lead to the same key. The variant with
    // the underscore is a separate key, so it is put in by hand.
    std::vector<std::string> terms = {"Ninja_"};
    for (const auto& p : D().AllPerks) terms.insert(terms.end(), {p->PerkName, p->PerkDescription});
    for (const auto& p : D().AllPotions)
        terms.insert(terms.end(), {p->PotionName, p->PositiveDescription, p->NegativeDescription});
    for (const auto& r : D().AllRanks) terms.push_back(r->RankName);
    for (const auto& m : D().AllRoomMobs) terms.push_back(m->MobName);
    for (const auto& o : D().AllObjectives) terms.insert(terms.end(), {o->ObjectiveName, o->ObjectiveDescription});
    for (const auto& t : D().AllProTips) terms.push_back(t->Tip);
    for (const auto& i : D().AllInventoryItems) terms.push_back(i->ItemName);
    for (const auto& l : D().AllChestLoot) terms.push_back(l->LootName);
    for (int k = 0; k < kUpgradeKindCount; ++k)
        for (auto* u : D().Chain(static_cast<UpgradeKind>(k))) terms.push_back(u->UpgradeName());
    // Terms may occur more than once in the list, which only repeats the lookup. Each missing one
    // is reported, not just the first.
    for (const auto& t : terms) EXPECT_TRUE(english.count(t)) << "no English for " << t;
}

} // namespace
} // namespace tc
