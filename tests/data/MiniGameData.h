/*
 * Supplies tests with a small but complete game data text, built in memory from named sections.
 * The sections start as a map from key to text, and joining that map gives the text a loader can
 * read. A test takes the whole text as it is, or has one section replaced before the joining. The
 * map is built anew on each call, so tests cannot disturb one another through it.
 */
#pragma once
#include <map>
#include <string>

namespace tc::testdata {

// The smallest complete game-data text, one section per key, so that a test can replace the one
// section it is about.
inline std::map<std::string, std::string> MiniSections() {
    // The sections refer to each other by name or by rank number, so a replacement has to keep
    // what others use. The ranks need the mobs Goblin and Rat, the item Throwing Axe and the loot
    // Small Purse. The objective needs the rank Novice, the potion needs Wayfarer, and the
    // blacksmith asks for rank 2. Some values, such as the CriticalChance of 1.5, have a fraction
    // on purpose useful to tests of number reading.
    return {
        {"Perks", R"(<Perks>
  <Perk ExpCost="150" Name="Learned" Description="PERK_LEARNED" LevelRequired="1"/>
</Perks>)"},
        {"Mobs", R"(<Mobs>
  <Mob Name="Goblin" HitPoints="40" Sprite="RoomMob_Goblin" DeadSprite="RoomMob_Goblin_Dead" Level="1" Ranged="false" TimeBetweenAttacks="4.0" MinDamage="3" MaxDamage="5" PhysicalModifier="1.0" MagicalModifier="1.0" Floating="false" IsBoss="false" ExpReward="10"/>
  <Mob Name="Rat" HitPoints="20" Sprite="RoomMob_Rat" DeadSprite="RoomMob_Rat_Dead" Level="2" Ranged="false" TimeBetweenAttacks="3.0" MinDamage="1" MaxDamage="2" PhysicalModifier="1.0" MagicalModifier="1.0" Floating="false" IsBoss="false" ExpReward="5"/>
</Mobs>)"},
        {"ChestLoot", R"(<ChestLoot>
  <LootItem iLvl="1" ItemName="Small Purse"><Gold>40</Gold><Points>200</Points></LootItem>
</ChestLoot>)"},
        {"InventoryItems", R"(<InventoryItems>
  <Item Level="1" Name="Throwing Axe" Sprite="Item_Axe"><DamageEffect Type="Sword" MinDamage="20" MaxDamage="30"/></Item>
</InventoryItems>)"},
        {"Ranks", R"(<Ranks>
  <Rank RankIndex="1" ScoreModifier="3" DesktopScoreModifier="2" RankName="Novice" CollectionRate="1" WaveDelay="0" EnemyLevel="0" CorridorReward="0" RankSprite="Rank_01">
    <RankMob>Goblin</RankMob>
    <RankMob Rarity="rare">Rat</RankMob>
    <ItemLoot Name="Throwing Axe" DropChance="40"/>
    <GoldLoot Name="Small Purse" DropChance="60"/>
  </Rank>
  <Rank RankIndex="2" ScoreModifier="6" DesktopScoreModifier="5" RankName="Wayfarer" CollectionRate="2" WaveDelay="0" EnemyLevel="0" CorridorReward="0" RankSprite="Rank_02">
    <RankMob>Rat</RankMob>
    <ItemLoot Name="Throwing Axe" DropChance="40"/>
    <GoldLoot Name="Small Purse" DropChance="60"/>
  </Rank>
</Ranks>)"},
        {"Upgrades", R"(<Upgrades>
  <WeaponMaterialUpgrades><Upgrade UpgradeName="Iron" UpgradeLevel="1" GoldCost="0" NuggetCost="0" ShardCost="0" CrystalCost="0" BonusPercent="0"/></WeaponMaterialUpgrades>
  <WeaponSharpnessUpgrades><Upgrade UpgradeName="Blunt" UpgradeLevel="1" GoldCost="0" NuggetCost="0" ShardCost="0" CrystalCost="0" CriticalChance="1.5"/></WeaponSharpnessUpgrades>
  <WeaponTypeUpgrades><Upgrade UpgradeName="Dagger" UpgradeLevel="1" GoldCost="0" NuggetCost="0" ShardCost="0" CrystalCost="0" MinDamage="3" MaxDamage="5" Range="1"/><Upgrade UpgradeName="Sabre" UpgradeLevel="2" GoldCost="200" NuggetCost="50" ShardCost="40" CrystalCost="10" MinDamage="5" MaxDamage="8" Range="1"/></WeaponTypeUpgrades>
  <ArmourMaterialUpgrades><Upgrade UpgradeName="Cloth" UpgradeLevel="1" GoldCost="0" NuggetCost="0" ShardCost="0" CrystalCost="0" CountdownIncrease="5"/></ArmourMaterialUpgrades>
  <ArmourHardnessUpgrades><Upgrade UpgradeName="Soft" UpgradeLevel="1" GoldCost="0" NuggetCost="0" ShardCost="0" CrystalCost="0" BonusPercent="0"/></ArmourHardnessUpgrades>
  <ArmourTypeUpgrades><Upgrade UpgradeName="Shirt" UpgradeLevel="1" GoldCost="0" NuggetCost="0" ShardCost="0" CrystalCost="0" PercentReduction="5"/></ArmourTypeUpgrades>
  <ShieldMaterialUpgrades><Upgrade UpgradeName="Wicker" UpgradeLevel="1" GoldCost="0" NuggetCost="0" ShardCost="0" CrystalCost="0" BonusPercent="0"/></ShieldMaterialUpgrades>
  <ShieldSizeUpgrades><Upgrade UpgradeName="Buckler" UpgradeLevel="1" GoldCost="0" NuggetCost="0" ShardCost="0" CrystalCost="0" MaxShields="3"/></ShieldSizeUpgrades>
  <ShieldTypeUpgrades><Upgrade UpgradeName="Plain" UpgradeLevel="1" GoldCost="0" NuggetCost="0" ShardCost="0" CrystalCost="0" ShieldsPerMatch="1"/></ShieldTypeUpgrades>
  <RingMaterialUpgrades><Upgrade UpgradeName="Ash" UpgradeLevel="1" GoldCost="0" NuggetCost="0" ShardCost="0" CrystalCost="0" SpecialEffectChance="2.5"/></RingMaterialUpgrades>
  <RingDecorationUpgrades><Upgrade UpgradeName="Crude" UpgradeLevel="1" GoldCost="0" NuggetCost="0" ShardCost="0" CrystalCost="0" MinDamage="2" MaxDamage="4"/></RingDecorationUpgrades>
  <RingSettingUpgrades><Upgrade UpgradeName="Glass" UpgradeLevel="1" GoldCost="0" NuggetCost="0" ShardCost="0" CrystalCost="0" BonusPercent="0"/></RingSettingUpgrades>
</Upgrades>)"},
        {"Potions", R"(<Potions>
  <Potion Name="Peasant's Tonic" PositiveDescription="POT_POS" NegativeDescription="POT_NEG" SpriteName="Potion_Peasant" RankRequired="Wayfarer"/>
</Potions>)"},
        {"BlacksmithUpgradeLevels", R"(<BlacksmithUpgradeLevels>
  <UpgradeLevel RequiredRank="2" Level="1" StoneCost="100" GoldCost="0" WoodCost="100" MaxUpgrade="3"/>
</BlacksmithUpgradeLevels>)"},
        {"JewelerUpgradeLevels", R"(<JewelerUpgradeLevels><UpgradeLevel RequiredRank="1" Level="1" MaxUpgrade="3"/></JewelerUpgradeLevels>)"},
        {"ArmourerUpgradeLevels", R"(<ArmourerUpgradeLevels><UpgradeLevel RequiredRank="1" Level="1" MaxUpgrade="3"/></ArmourerUpgradeLevels>)"},
        {"TrainerUpgradeLevels", R"(<TrainerUpgradeLevels><UpgradeLevel RequiredRank="1" Level="1" MaxUpgrade="1"/></TrainerUpgradeLevels>)"},
        {"ShieldmakerUpgradeLevels", R"(<ShieldmakerUpgradeLevels><UpgradeLevel RequiredRank="1" Level="1" MaxUpgrade="3"/></ShieldmakerUpgradeLevels>)"},
        {"Protips", R"(<Protips>
  <Protip Text="TIP_ONE" Index="0"/>
</Protips>)"},
        {"Objectives", R"(<Objectives>
  <Objective ObjectiveIndex="1" ObjectiveName="Learn to Play" ObjectiveDescription="OBJ_LEARN_DESC" SpriteName="Obj_Learn" AtRank="Novice" GoldReward="100" StoneReward="0" WoodReward="0" ExpReward="50"><Challenge MobsKilled="2"/><RankUnlock/></Objective>
</Objectives>)"},
    };
}

// Only the section texts are written out, each followed by a line break; the keys serve for lookup
// and order alone. An empty map gives an empty string.
inline std::string Join(const std::map<std::string, std::string>& sections) {
    std::string out;
    // A map is walked in key order, not in the order written above. Objectives and Potions
    // therefore come before the Ranks they name, and Ranks comes before Upgrades, so whoever reads
    // the text must not count on definitions standing before their uses.
    for (const auto& [name, text] : sections) out += text + "\n";
    return out;
}

// Gives the unchanged text, in which the references between sections can all be resolved.
inline std::string MiniAsset() { return Join(MiniSections()); }

// Gives the same text with one section exchanged. The new text must bring its own enclosing tags,
// since nothing is wrapped around it. An empty text drops the section and leaves just a blank
// line.
inline std::string MiniAssetWith(const std::string& section, const std::string& text) {
    auto s = MiniSections();
    // A known key has its text replaced. A key that is not in the map is added as a further
    // section while the originals stay, so the key must be spelt as in MiniSections for a
    // replacement to happen.
    s[section] = text;
    return Join(s);
}

} // namespace tc::testdata
