/*
 * Turns the game-data text into the records of GameData by plain text search, without a general
 * XML parser. LoadAll runs the Load methods one after another; each cuts out its section or
 * sections, lets ForEach step through the elements and builds records from what the attribute
 * readers return. The order matters where records refer to others by name or position. A
 * DataFormatError raised while reading a section or element leaves as a DataLoadError with file
 * and line, the line being worked out from a pointer into the text.
 */
#include "data/GameDataLoader.h"

#include <algorithm>
#include <fstream>
#include <sstream>

#include "core/InvariantText.h"
#include "data/TextParser.h"
#include "engine/core/Log.h"

namespace tc {

// The base is built first, while file and expected are still whole; only then are they moved into
// the members. A message reads like "data.xml:12: expected a section".
DataLoadError::DataLoadError(std::string file, int line, std::string expected)
    : std::runtime_error(file + ":" + std::to_string(line) + ": expected " + expected), file_(std::move(file)),
      line_(line), expected_(std::move(expected)) {}

namespace {

// Attribute readers over one element's text: the first `Name="` anywhere wins.
std::optional<std::string_view> Attr(std::string_view el, std::string_view name) {
    // The search text includes the equals sign and the opening quote, so asking for Level passes
    // over LevelRequired but still matches the end of EnemyLevel. A name that is the tail of a
    // longer one must stand before it in the element.
    std::string prefix;
    prefix.reserve(name.size() + 2);
    prefix.append(name).append("=\"");
    return GetTextBetween(el, prefix, "\"");
}
int IntAttr(std::string_view el, std::string_view name) {
    // A missing attribute gives 0; one that is present but empty still goes to ParseInt.
    auto v = Attr(el, name);
    return v ? ParseInt(*v) : 0;
}
float FloatAttr(std::string_view el, std::string_view name) {
    auto v = Attr(el, name);
    return v ? ParseFloat(*v) : 0.0f;
}
double DoubleAttr(std::string_view el, std::string_view name) {
    auto v = Attr(el, name);
    return v ? ParseDouble(*v) : 0.0;
}
bool FlagAttr(std::string_view el, std::string_view name) {
    auto v = Attr(el, name);
    return v ? ParseFlag(*v) : false;
}
std::string TextAttr(std::string_view el, std::string_view name) {
    auto v = Attr(el, name);
    return v ? std::string(*v) : std::string();
}
std::optional<std::string_view> Child(std::string_view el, std::string_view tag) {
    // Only a bare opening tag matches, so a Gold element that carries an attribute counts as
    // absent and IntChild gives 0 for it.
    std::string open, close;
    open.append("<").append(tag).append(">");
    close.append("</").append(tag).append(">");
    return GetTextBetween(el, open, close);
}
int IntChild(std::string_view el, std::string_view tag) {
    auto v = Child(el, tag);
    return v ? ParseInt(*v) : 0;
}
std::string TextChild(std::string_view el, std::string_view tag) {
    auto v = Child(el, tag);
    return v ? std::string(*v) : std::string();
}

// Ties the tag of an upgrade section to a kind; the kind is taken from the section and not from
// the element.
struct SubsectionSpec {
    const char* name;
    UpgradeKind kind;
};
// The order in which the chains are read.
constexpr SubsectionSpec kUpgradeSections[] = {
    {"WeaponMaterialUpgrades", UpgradeKind::WeaponMaterial}, {"WeaponSharpnessUpgrades", UpgradeKind::WeaponSharpness},
    {"WeaponTypeUpgrades", UpgradeKind::WeaponType},         {"ArmourMaterialUpgrades", UpgradeKind::ArmourMaterial},
    {"ArmourHardnessUpgrades", UpgradeKind::ArmourHardness}, {"ArmourTypeUpgrades", UpgradeKind::ArmourType},
    {"ShieldMaterialUpgrades", UpgradeKind::ShieldMaterial}, {"ShieldSizeUpgrades", UpgradeKind::ShieldSize},
    {"ShieldTypeUpgrades", UpgradeKind::ShieldType},         {"RingMaterialUpgrades", UpgradeKind::RingMaterial},
    {"RingDecorationUpgrades", UpgradeKind::RingDecoration}, {"RingSettingUpgrades", UpgradeKind::RingSetting},
};

} // namespace

GameDataLoader::GameDataLoader(GameData& into, std::string_view text, std::string fileName, Options options)
    : data_(into), text_(text), fileName_(std::move(fileName)), options_(options) {}

int GameDataLoader::LineOf(const char* where) const {
    if (!where || where < text_.data() || where > text_.data() + text_.size()) return 0;
    return 1 + static_cast<int>(std::count(text_.data(), where, '\n'));
}

void GameDataLoader::Fail(const char* where, const std::string& expected) const {
    throw DataLoadError(fileName_, LineOf(where), expected);
}

// Returns the text between the two tags, with the tags left out. An absent section comes back as
// an empty optional and faulty text as an exception; both end in Fail, which throws, so the
// optional is set when it is read.
std::string_view GameDataLoader::Section(std::string_view open, std::string_view close,
                                         std::string_view within) const {
    std::optional<std::string_view> s;
    try {
        s = GetTextBetween(within, open, close);
    } catch (const DataFormatError& e) {
        Fail(e.Where(), e.what());
    }
    if (!s) Fail(within.data() + within.size(), "a section \"" + std::string(open) + "\"");
    return *s;
}

// Calls f for one element after another and adds the position to its errors. When loops are
// nested, as in LoadRanks, the inner one has already turned the error into a DataLoadError, which
// the outer catch lets through, so the line reported belongs to the child.
template <class F>
void GameDataLoader::ForEach(std::string_view section, std::string_view prefix, std::string_view suffix,
                             F&& f) const {
    TextParser parser(section, prefix, suffix);
    for (;;) {
        std::string_view el;
        try {
            el = parser.GetNext();
        } catch (const DataFormatError& e) {
            Fail(e.Where(), e.what());
        }
        // The end is marked by a null pointer and not by zero length, so an element without text
        // is not mistaken for it.
        if (!el.data()) return;
        try {
            f(el);
        } catch (const DataFormatError& e) {
            // An error that carries no position of its own is placed at the start of the current
            // element.
            const char* where = e.Where() ? e.Where() : section.data() + parser.LastStart();
            Fail(where, std::string(e.what()) + " in \"" + std::string(prefix) + "\"");
        }
    }
}

// Mobs, chest loot and inventory items must come before the ranks that look them up by name, and
// ranks before potions, building levels and objectives. Records are added to data_ as they are
// read, so an error leaves the earlier ones in place and a second call would append everything
// again.
void GameDataLoader::LoadAll() {
    LoadPerks();
    // The tile definitions are made in code by the board, not read from here.
    LoadMobs();
    LoadChestLoot();
    LoadInvetoryItems();
    LoadRanks();
    LoadUpgrades();
    LoadPotions();
    LoadBuildingUpgradeLevels();
    LoadProTips();
    LoadObjectives();
}

void GameDataLoader::LoadPerks() {
    ForEach(Section("<Perks>", "</Perks>", text_), "<Perk", "/>", [&](std::string_view el) {
        // GoldCost is never read: every perk is paid in experience only.
        data_.AllPerks.push_back(Perk::Create(IntAttr(el, "ExpCost"), 0, TextAttr(el, "Name"),
                                              TextAttr(el, "Description"), IntAttr(el, "LevelRequired")));
    });
}

// Missing attributes are not reported: the mob gets 0, false or an empty text for them.
std::unique_ptr<InactiveRoomMob> GameDataLoader::ReadMobFromXml(std::string_view el) const {
    // Read in field order; Sprite must stand before DeadSprite in the data.
    std::string name = TextAttr(el, "Name");
    int hitPoints = IntAttr(el, "HitPoints");
    std::string sprite = TextAttr(el, "Sprite");
    std::string dead = TextAttr(el, "DeadSprite");
    int level = IntAttr(el, "Level");
    bool ranged = FlagAttr(el, "Ranged");
    float timeBetween = FloatAttr(el, "TimeBetweenAttacks");
    int minDamage = IntAttr(el, "MinDamage");
    int maxDamage = IntAttr(el, "MaxDamage");
    float physical = FloatAttr(el, "PhysicalModifier");
    float magical = FloatAttr(el, "MagicalModifier");
    bool floating = FlagAttr(el, "Floating");
    bool boss = FlagAttr(el, "IsBoss");
    int exp = IntAttr(el, "ExpReward");
    return InactiveRoomMob::Create({.MobName = std::move(name),
                                    .Level = level,
                                    .SpriteName = std::move(sprite),
                                    .DeadSprite = std::move(dead),
                                    .IsRanged = ranged,
                                    .HitPoints = hitPoints,
                                    .TimeBetweenAttacks = timeBetween,
                                    .MinDamage = minDamage,
                                    .MaxDamage = maxDamage,
                                    .PhysicalModifier = physical,
                                    .MagicalModifier = magical,
                                    .Floating = floating,
                                    .ExpReward = exp,
                                    .IsBoss = boss});
}

void GameDataLoader::LoadMobs() {
    ForEach(Section("<Mobs>", "</Mobs>", text_), "<Mob ", "/>",
            [&](std::string_view el) { data_.AllRoomMobs.push_back(ReadMobFromXml(el)); });
}

// Level and name are attributes, the rewards are child elements, and a numeric reward that is left
// out counts as 0.
void GameDataLoader::LoadChestLoot() {
    ForEach(Section("<ChestLoot>", "</ChestLoot>", text_), "<LootItem", "</LootItem>", [&](std::string_view el) {
        int ilvl = IntAttr(el, "iLvl");
        std::string name = TextAttr(el, "ItemName");
        int gold = IntChild(el, "Gold");
        int wood = IntChild(el, "Wood");
        int stone = IntChild(el, "Stone");
        int points = IntChild(el, "Points");
        // Kept as a name: the inventory items are loaded after the chest loot, so there is nothing
        // to look up yet.
        std::string item = TextChild(el, "Item");
        data_.AllChestLoot.push_back(RoomChestLoot::Create(ilvl, std::move(name), gold, wood, stone, points, std::move(item)));
    });
}

void GameDataLoader::LoadInvetoryItems() {
    ForEach(Section("<InventoryItems>", "</InventoryItems>", text_), "<Item", "</Item>", [&](std::string_view el) {
        // The effects come from the same element text as the attributes below. The item's own
        // attributes stand first and so win, but one that is left out would be picked up from an
        // effect that has an attribute of that name.
        ItemEffectList effects = ItemEffectFactory::GetEffects(el);
        int level = IntAttr(el, "Level");
        std::string name = TextAttr(el, "Name");
        std::string sprite = TextAttr(el, "Sprite");
        data_.AllInventoryItems.push_back(
            InactiveInventoryItem::Create(level, std::move(name), std::move(sprite), std::move(effects)));
    });
}

void GameDataLoader::LoadRanks() {
    ForEach(Section("<Ranks>", "</Ranks>", text_), "<Rank ", "</Rank>", [&](std::string_view el) {
        // These lists hold plain pointers; GameData owns the mobs and keeps them at stable
        // addresses.
        std::vector<InactiveRoomMob*> mobs, rare;
        LootTable<InactiveInventoryItem> itemLoot;
        LootTable<RoomChestLoot> goldLoot;

        // The suffix starts at the slash, so the bracket before it stays in the child text and
        // marks the end of the name read below.
        ForEach(el, "<RankMob", "/RankMob>", [&](std::string_view child) {
            auto name = GetTextBetween(child, ">", "<");
            InactiveRoomMob* mob = name ? data_.FindMob(*name) : nullptr;
            // An unknown entry is left out: every later rule expects real records in these lists.
            if (!mob) {
                eng::Log::Error("Could not create mob with name " + std::string(child));
                return;
            }
            // Any non-empty Rarity makes the mob rare, whatever the text says; a missing or empty
            // one puts it in mobs.
            auto rarity = Attr(child, "Rarity");
            (rarity && !rarity->empty() ? rare : mobs).push_back(mob);
        });
        ForEach(el, "<ItemLoot ", "/>", [&](std::string_view child) {
            InactiveInventoryItem* item = data_.FindItem(TextAttr(child, "Name"));
            int weight = IntAttr(child, "DropChance");
            if (!item) {
                eng::Log::Error("Could not create item with name " + std::string(child));
                return;
            }
            itemLoot.Set(item, weight);
        });
        ForEach(el, "<GoldLoot ", "/>", [&](std::string_view child) {
            RoomChestLoot* loot = data_.FindChestLoot(TextAttr(child, "Name"));
            int weight = IntAttr(child, "DropChance");
            if (!loot) {
                eng::Log::Error("Could not create gold loto with name " + std::string(child));
                return;
            }
            goldLoot.Set(loot, weight);
        });

        int index = IntAttr(el, "RankIndex");
        // Must stand before DesktopScoreModifier in the data, because the search for ScoreModifier
        // also matches the end of that longer name.
        int portraitModifier = IntAttr(el, "ScoreModifier");
        int desktopModifier = IntAttr(el, "DesktopScoreModifier");
        std::string name = TextAttr(el, "RankName");
        int collection = IntAttr(el, "CollectionRate");
        int waveDelay = IntAttr(el, "WaveDelay");
        int enemyLevel = IntAttr(el, "EnemyLevel");
        int corridorReward = IntAttr(el, "CorridorReward");
        std::string sprite = TextAttr(el, "RankSprite");
        // Both score modifiers have been read by now, and the portrait option decides which one
        // the rank gets.
        data_.AllRanks.push_back(Rank::Create(index, std::move(name),
                                              options_.portrait ? portraitModifier : desktopModifier, collection,
                                              waveDelay, enemyLevel, corridorReward, std::move(mobs), std::move(rare),
                                              std::move(sprite), std::move(itemLoot), std::move(goldLoot)));
    });
}

// The costs are plain integers passed by position, so swapping two would still compile;
// NuggetCost, ShardCost and CrystalCost go in as w, s and e, after level and gold.
std::unique_ptr<Upgrade> GameDataLoader::ReadUpgradeFromXml(std::string_view el, UpgradeKind kind) const {
    std::string n = TextAttr(el, "UpgradeName");
    int l = IntAttr(el, "UpgradeLevel");
    int g = IntAttr(el, "GoldCost");
    int w = IntAttr(el, "NuggetCost");
    int s = IntAttr(el, "ShardCost");
    int e = IntAttr(el, "CrystalCost");
    switch (kind) {
    case UpgradeKind::WeaponMaterial:
        return WeaponMaterialUpgrade::Create(std::move(n), l, g, w, s, e, IntAttr(el, "BonusPercent"));
    case UpgradeKind::WeaponSharpness:
        return WeaponSharpnessUpgrade::Create(std::move(n), l, g, w, s, e, DoubleAttr(el, "CriticalChance"));
    case UpgradeKind::WeaponType: {
        int mn = IntAttr(el, "MinDamage");
        int mx = IntAttr(el, "MaxDamage");
        return WeaponTypeUpgrade::Create(std::move(n), l, g, w, s, e, mn, mx, IntAttr(el, "Range"));
    }
    case UpgradeKind::ArmourMaterial:
        return ArmourMaterialUpgrade::Create(std::move(n), l, g, w, s, e, IntAttr(el, "CountdownIncrease"));
    case UpgradeKind::ArmourHardness:
        return ArmourHardnessUpgrade::Create(std::move(n), l, g, w, s, e, IntAttr(el, "BonusPercent"));
    case UpgradeKind::ArmourType:
        return ArmourTypeUpgrade::Create(std::move(n), l, g, w, s, e, IntAttr(el, "PercentReduction"));
    case UpgradeKind::ShieldMaterial:
        return ShieldMaterialUpgrade::Create(std::move(n), l, g, w, s, e, IntAttr(el, "BonusPercent"));
    case UpgradeKind::ShieldSize:
        return ShieldSizeUpgrade::Create(std::move(n), l, g, w, s, e, IntAttr(el, "MaxShields"));
    case UpgradeKind::ShieldType:
        return ShieldTypeUpgrade::Create(std::move(n), l, g, w, s, e, IntAttr(el, "ShieldsPerMatch"));
    case UpgradeKind::RingMaterial:
        return RingMaterialUpgrade::Create(std::move(n), l, g, w, s, e, FloatAttr(el, "SpecialEffectChance"));
    case UpgradeKind::RingDecoration: {
        int mn = IntAttr(el, "MinDamage");
        int mx = IntAttr(el, "MaxDamage");
        return RingDecorationUpgrade::Create(std::move(n), l, g, w, s, e, mn, mx);
    }
    case UpgradeKind::RingSetting:
        return RingSettingUpgrade::Create(std::move(n), l, g, w, s, e, IntAttr(el, "BonusPercent"));
    }
    // Reached only for a value outside the cases above. ForEach catches DataFormatError alone, so
    // this exception leaves the loader without a file or line.
    throw std::logic_error("not implemented: upgrade kind " + std::to_string(static_cast<int>(kind)));
}

void GameDataLoader::LoadUpgrades() {
    // The subsections are searched inside this text, so they may stand in any order there, but
    // each one must exist.
    std::string_view upgrades = Section("<Upgrades>", "</Upgrades>", text_);
    for (const SubsectionSpec& section : kUpgradeSections) {
        std::string name = section.name;
        std::string_view sub = Section("<" + name + ">", "</" + name + ">", upgrades);
        // File order becomes chain order, and Chain promises level 1 first, so the data must list
        // the levels ascending; nothing sorts them here.
        ForEach(sub, "<Upgrade", "/>",
                [&](std::string_view el) { data_.AddUpgrade(ReadUpgradeFromXml(el, section.kind)); });
    }
}

Rank* GameDataLoader::GetRankByName(std::string_view name) const {
    Rank* r = data_.GetRankByName(name);
    if (!r) eng::Log::Warning("Could not find rank with name " + std::string(name));
    return r;
}

void GameDataLoader::LoadPotions() {
    ForEach(Section("<Potions>", "</Potions>", text_), "<Potion", "/>", [&](std::string_view el) {
        std::string name = TextAttr(el, "Name");
        std::string positive = TextAttr(el, "PositiveDescription");
        std::string negative = TextAttr(el, "NegativeDescription");
        std::string sprite = TextAttr(el, "SpriteName");
        std::string rankName = TextAttr(el, "RankRequired");
        // A potion without its rank would break the alchemist, so it is a load error.
        Rank* rank = GetRankByName(rankName);
        if (!rank) throw DataFormatError("a known rank name in RankRequired, not \"" + rankName + "\"", el.data());
        data_.AllPotions.push_back(
            Potion::Create(std::move(name), std::move(positive), std::move(negative), std::move(sprite), rank));
    });
}

std::unique_ptr<BuildingUpgradeLevel> GameDataLoader::ReadUpgradeLevel(std::string_view el) const {
    // A position in AllRanks counted from 1 in file order, not the RankIndex attribute. 0 or a
    // missing attribute means that no rank is required, and rank stays null.
    int position = IntAttr(el, "RequiredRank");
    Rank* rank = nullptr;
    if (position != 0) {
        // With five ranks loaded, 1 to 5 pass and position 3 takes element 2, while 6 and -1 are
        // errors. Before the ranks are loaded, every position but 0 would be rejected.
        if (position < 1 || position > static_cast<int>(data_.AllRanks.size()))
            throw DataFormatError("a RequiredRank between 1 and " + std::to_string(data_.AllRanks.size()) +
                                      ", not " + std::to_string(position),
                                  el.data());
        rank = data_.AllRanks[static_cast<size_t>(position - 1)].get();
    }
    int level = IntAttr(el, "Level");
    int stone = IntAttr(el, "StoneCost");
    int gold = IntAttr(el, "GoldCost");
    int wood = IntAttr(el, "WoodCost");
    int maxUpgrade = IntAttr(el, "MaxUpgrade");
    return BuildingUpgradeLevel::Create(level, stone, gold, wood, maxUpgrade, rank);
}

void GameDataLoader::LoadBuildingUpgradeLevels() {
    // The alchemist's levels are left out because they have no section, and Section fails on a
    // missing one.
    const std::pair<const char*, RecordList<BuildingUpgradeLevel>*> buildings[] = {
        {"BlacksmithUpgradeLevels", &data_.BlacksmithUpgradeLevels},
        {"JewelerUpgradeLevels", &data_.JewelerUpgradeLevels},
        {"ArmourerUpgradeLevels", &data_.ArmourerUpgradeLevels},
        {"TrainerUpgradeLevels", &data_.TrainerUpgradeLevels},
        {"ShieldmakerUpgradeLevels", &data_.ShieldmakerUpgradeLevels},
    };
    for (const auto& building : buildings) {
        std::string n = building.first;
        RecordList<BuildingUpgradeLevel>* list = building.second;
        ForEach(Section("<" + n + ">", "</" + n + ">", text_), "<UpgradeLevel", "/>",
                [&](std::string_view el) { list->push_back(ReadUpgradeLevel(el)); });
    }
}

void GameDataLoader::LoadProTips() {
    ForEach(Section("<Protips>", "</Protips>", text_), "<Protip", "/>", [&](std::string_view el) {
        std::string tip = TextAttr(el, "Text");
        data_.AllProTips.push_back(Protip::Create(std::move(tip), IntAttr(el, "Index")));
    });
}

void GameDataLoader::LoadObjectives() {
    ForEach(Section("<Objectives>", "</Objectives>", text_), "<Objective", "</Objective>", [&](std::string_view el) {
        // Cut out on its own, so that the thresholds are searched only in the Challenge element
        // and not among the objective's rewards.
        auto challengeText = GetTextBetween(el, "<Challenge", "/>");
        if (!challengeText) throw DataFormatError("a <Challenge .../> element", el.data());
        Challenge challenge = ChallengeFactory::CreateChallenge(*challengeText);
        std::string rankName = TextAttr(el, "AtRank");
        // Asks data_ directly and so logs no warning; the exception below already names the rank.
        Rank* rank = data_.GetRankByName(rankName);
        if (!rank) throw DataFormatError("a known rank name in AtRank, not \"" + rankName + "\"", el.data());
        int index = IntAttr(el, "ObjectiveIndex");
        std::string name = TextAttr(el, "ObjectiveName");
        std::string description = TextAttr(el, "ObjectiveDescription");
        std::string sprite = TextAttr(el, "SpriteName");
        int gold = IntAttr(el, "GoldReward");
        int stone = IntAttr(el, "StoneReward");
        int wood = IntAttr(el, "WoodReward");
        int exp = IntAttr(el, "ExpReward");
        // Only this exact spelling counts; a space before the slash would leave the flag false.
        bool unlock = el.find("<RankUnlock/>") != std::string_view::npos;
        data_.AllObjectives.push_back(Objective::Create(index, std::move(name), std::move(description),
                                                        std::move(sprite), rank, gold, stone, wood, exp, challenge,
                                                        unlock));
    });
}

std::string ReadTextFile(const std::string& path) {
    // Binary mode keeps the bytes as they are. A line end of two characters still counts once, as
    // LineOf looks for the newline alone.
    std::ifstream in(path, std::ios::binary);
    if (!in) throw DataLoadError(path, 0, "a readable file");
    std::ostringstream out;
    // An empty file sets failbit on out, but str() still gives an empty text; the first missing
    // section then stops the load.
    out << in.rdbuf();
    return out.str();
}

} // namespace tc
