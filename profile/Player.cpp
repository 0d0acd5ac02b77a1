/*
 * Turns the player's profile into one "key=value;" string and back, and holds the currency,
 * pricing and combat-roll rules that work on it. LoadOrCreate drives start-up: a stored string
 * goes through ParseProfile into a ProfileRecord, then through Apply, which looks each part level
 * up in the Database chains; without a usable string, Init feeds Apply a record of first-level
 * parts. Serialize and Save are the way back. Twelve part levels travel by position, so PartKeys,
 * kPartKinds and the array in Serialize must keep one common order.
 */
#include "profile/Player.h"

#include <algorithm>
#include <map>
#include <stdexcept>

#include "core/InvariantText.h"
#include "core/ObjectBroker.h"
#include "engine/core/Log.h"
#include "engine/core/Random.h"
#include "profile/BattlefieldFilter.h"
#include "profile/Database.h"
#include "profile/SerialisationHelper.h"
#include "profile/StoredText.h"

namespace tc {
namespace {

// The chain each part key reads from, in the order of PartKeys().
constexpr UpgradeKind kPartKinds[12] = {
    UpgradeKind::WeaponType,     UpgradeKind::WeaponMaterial, UpgradeKind::WeaponSharpness,
    UpgradeKind::ArmourType,     UpgradeKind::ArmourMaterial, UpgradeKind::ArmourHardness,
    UpgradeKind::RingDecoration, UpgradeKind::RingMaterial,   UpgradeKind::RingSetting,
    UpgradeKind::ShieldMaterial, UpgradeKind::ShieldType,     UpgradeKind::ShieldSize,
};

// The cast is unchecked, so the index used by the caller has to agree with T: Apply passes
// parts[1] as a WeaponMaterialUpgrade because kPartKinds[1] is WeaponMaterial.
template <class T>
T* As(Upgrade* u) {
    return static_cast<T*>(u); // every chain holds its own kind only
}

} // namespace

const std::vector<std::string_view>& Player::PartKeys() {
    // Built on the first call and shared from then on. Moving a key here without moving its entry
    // in kPartKinds and in Serialize would store one part's level under another part's name.
    static const std::vector<std::string_view> keys{
        sWeaponType,     sWeaponMaterial, sWeaponSharpness, sArmourType, sArmourMaterial, sArmourHardness,
        sRingDecoration, sRingMaterial,   sRingSetting,     sShieldMaterial, sShieldType, sShieldSize};
    return keys;
}

void Player::Start() { world().DontDestroyOnLoad(gameObject()); }

void Player::Init() {
    // Deserialize sets the same flag, so calling Init on a loaded player leaves the stored profile
    // as it is.
    if (loaded) return;
    eng::Ref<Database> db = ObjectBroker::Find<Database>(world());
    if (!db) throw std::logic_error("A fresh profile needs the Database");
    ProfileRecord fresh;
    // A new record holds level 0 everywhere, which Apply rejects; 1 is the lowest level and picks
    // the first part of a chain.
    std::fill(std::begin(fresh.levels), std::end(fresh.levels), 1);
    // Apply overwrites Experience from the record, so the template's value has to be copied in
    // first or it would become 0. Hit points need no such step, as Apply does not touch them.
    fresh.Exp = Experience; // experience and hit points keep the template's values
    fresh.FindChance = 15;
    std::string error;
    if (!Apply(fresh, *db, error)) throw std::logic_error("A fresh profile cannot be made: " + error);
    loaded = true;
}

// Works in two passes: all twelve levels are checked and looked up before the first member is
// assigned. A false return therefore leaves the player as it was, with `error` naming the first
// part that failed.
bool Player::Apply(const ProfileRecord& r, const Database& db, std::string& error) {
    Upgrade* parts[12];
    for (size_t i = 0; i < 12; ++i) {
        const std::vector<Upgrade*>& chain = db.Chain(kPartKinds[i]);
        const int level = r.levels[i];
        // Levels count from 1 and the chain from 0. With a chain of 5 parts, level 3 takes
        // chain[2], while 0 and 6 are refused.
        if (level < 1 || level > static_cast<int>(chain.size())) {
            error = std::string(PartKeys()[i]) + " level " + FormatInt(level) + " is outside its chain of " +
                    FormatInt(static_cast<long long>(chain.size()));
            return false;
        }
        parts[i] = chain[level - 1];
    }
    // The Create calls take the material first, while the record has its own order for each piece,
    // so the indices are not in sequence: the weapon uses 1, 0, 2 and the ring 7, 8, 6.
    Weapon = Weapon::Create(As<WeaponMaterialUpgrade>(parts[1]), As<WeaponTypeUpgrade>(parts[0]),
                            As<WeaponSharpnessUpgrade>(parts[2]));
    Armour = Armour::Create(As<ArmourMaterialUpgrade>(parts[4]), As<ArmourTypeUpgrade>(parts[3]),
                            As<ArmourHardnessUpgrade>(parts[5]));
    Ring = Ring::Create(As<RingMaterialUpgrade>(parts[7]), As<RingSettingUpgrade>(parts[8]),
                        As<RingDecorationUpgrade>(parts[6]));
    Shield = Shield::Create(As<ShieldMaterialUpgrade>(parts[9]), As<ShieldTypeUpgrade>(parts[10]),
                            As<ShieldSizeUpgrade>(parts[11]));
    Gold = r.Gold;
    CurrentWood = r.Wood;
    CurrentStone = r.Stone;
    Experience = r.Exp;
    FindChance = r.FindChance;
    return true;
}

// Needs all twelve parts in place, as Apply leaves them, because each pointer is followed without
// a check. The result starts "Version=1;WeaponType=1;" for a first-level weapon type, and each
// entry, the last one too, ends in ";".
std::string Player::Serialize() const {
    const Upgrade* parts[12] = {Weapon.WeaponType,         Weapon.Material,         Weapon.Sharpness,
                                Armour.ArmourType,         Armour.ArmourMaterial,   Armour.ArmourHardness,
                                Ring.RingDecoration,       Ring.RingMaterial,       Ring.RingSetting,
                                Shield.ShieldMaterial,     Shield.ShieldType,       Shield.ShieldSize};
    std::string out;
    out.reserve(256);
    auto entry = [&](std::string_view key, const std::string& value) {
        out += key;
        out += '=';
        out += value;
        out += ';';
    };
    entry(sVersion, "1");
    // The part's own UpgradeLevel is written, and Apply later uses that number as a position in
    // the chain. Reloading gives the same part only while the two agree.
    for (size_t i = 0; i < 12; ++i) entry(PartKeys()[i], FormatInt(parts[i]->UpgradeLevel()));
    // These go out through the key constants, not literals, since two of the names are crossed: 7
    // wood is written as "Stone=7" and comes back as wood through the same constant.
    entry(sGold, FormatInt(Gold));
    entry(sWood, FormatInt(CurrentWood));
    entry(sStone, FormatInt(CurrentStone));
    entry(sExp, FormatInt(Experience));
    entry(sFindChance, FormatStoredFloat(FindChance));
    return out;
}

// Writes into the settings store without asking it to save; LoadOrCreate does that itself for a
// fresh profile. Null slots in the backpack are passed over.
void Player::Save() const {
    SerialisationHelper::SavePlayer(world(), Serialize());
    std::vector<std::string> names;
    for (const InactiveInventoryItem* item : CurrentInventory)
        if (item) names.push_back(item->ItemName);
    SerialisationHelper::SetCarriedItemNames(world(), names);
}

void Player::LoadCarriedItems(const Database& db) {
    // Cleared first, so a repeated load replaces the backpack instead of doubling it.
    CurrentInventory.clear();
    for (const std::string& name : SerialisationHelper::GetCarriedItemNames(world())) {
        if (InactiveInventoryItem* item = db.Data().FindItem(name)) CurrentInventory.push_back(item);
        else eng::Log::Warning("The carried backpack names \"" + name + "\", which is no item of the game data; left out");
    }
}

// Splits the text into a table first and then picks the wanted keys, so the order of entries does
// not matter and unknown keys are ignored. `out` is written only at the end, and keeps its old
// values on failure.
bool Player::ParseProfile(std::string_view text, ProfileRecord& out, std::string& error) {
    // The table holds views rather than copies, so the text has to stay alive until the values are
    // read.
    std::map<std::string_view, std::string_view> table;
    for (std::string_view piece : SplitText(text, ';', true)) {
        size_t eq = piece.find('=');
        if (eq == std::string_view::npos) {
            error = "the piece \"" + std::string(piece.substr(0, 40)) + "\" has no \"=\"";
            return false;
        }
        std::string_view value = piece.substr(eq + 1);
        // Anything from a second "=" on is dropped: "Gold=5=7" reads as 5.
        value = value.substr(0, value.find('='));
        // emplace does not overwrite, and its false result is what reveals a repeated key.
        if (!table.emplace(piece.substr(0, eq), value).second) {
            error = "the key \"" + std::string(piece.substr(0, eq)) + "\" appears twice";
            return false;
        }
    }
    auto find = [&](std::string_view key, std::string_view& value) {
        auto it = table.find(key);
        if (it == table.end()) {
            error = "the key \"" + std::string(key) + "\" is missing";
            return false;
        }
        value = it->second;
        return true;
    };
    auto readInt = [&](std::string_view key, int& into) {
        std::string_view v;
        std::string why;
        if (!find(key, v)) return false;
        if (TryParseInt(v, into, &why)) return true;
        error = std::string(key) + ": expected " + why;
        return false;
    };
    ProfileRecord r;
    // Only the form of the numbers is checked here. Whether a level exists in its chain is for
    // Apply, which has the Database.
    for (size_t i = 0; i < 12; ++i)
        if (!readInt(PartKeys()[i], r.levels[i])) return false;
    if (!readInt(sGold, r.Gold) || !readInt(sWood, r.Wood) || !readInt(sStone, r.Stone) || !readInt(sExp, r.Exp))
        return false;
    std::string_view v;
    std::string why;
    if (!find(sFindChance, v)) return false;
    if (!TryParseFloat(v, r.FindChance, &why)) {
        error = std::string(sFindChance) + ": expected " + why;
        return false;
    }
    out = r;
    return true;
}

// The text and the Database are checked before anything is instantiated, so those failures leave
// no object behind. Failures after that destroy the new object before returning null.
Player* Player::Deserialize(eng::World& world, std::string_view text, const eng::Template& playerTemplate,
                            std::string& error) {
    ProfileRecord r;
    if (!ParseProfile(text, r, error)) return nullptr;
    eng::Ref<Database> db = ObjectBroker::Find<Database>(world);
    if (!db) {
        error = "there is no Database to read the equipment from";
        return nullptr;
    }
    eng::GameObject* go = world.Instantiate(playerTemplate);
    Player* p = go ? go->GetComponent<Player>() : nullptr;
    if (!p) {
        error = "the player template holds no Player";
        if (go) world.Destroy(go);
        return nullptr;
    }
    if (!p->Apply(r, *db, error)) {
        world.Destroy(go);
        return nullptr;
    }
    p->loaded = true;
    return p;
}

Player* Player::LoadOrCreate(eng::World& world, const eng::Template& playerTemplate) {
    std::string text = SerialisationHelper::GetPlayerString(world);
    if (!text.empty()) {
        std::string error;
        // The backpack is read separately because the profile string does not contain it.
        if (Player* p = Deserialize(world, text, playerTemplate, error)) {
            if (eng::Ref<Database> db = ObjectBroker::Find<Database>(world)) p->LoadCarriedItems(*db);
            world.DontDestroyOnLoad(p->gameObject());
            return p;
        }
        // Moves the string out of the way under another key before the fresh profile is saved over
        // "Player" below.
        SerialisationHelper::SetAside(world, "Player", text, error);
    }
    eng::GameObject* go = world.Instantiate(playerTemplate);
    Player* p = go ? go->GetComponent<Player>() : nullptr;
    if (!p) throw std::logic_error("The player template holds no Player");
    p->Init();
    // Saved at once, to disk too, so that the very first start already leaves a profile.
    p->Save();
    SerialisationHelper::Store(world).Save();
    world.DontDestroyOnLoad(go);
    return p;
}

void Player::FireUpdate() {
    if (statsUpdated.HasHandlers()) statsUpdated.Fire(this);
}

// Fires the update after each currency, so handlers run four times, and the first three calls see
// a partly paid price. The amounts are not compared with the balances here.
void Player::RemoveMoney(int gold, int wood, int stone, int exp) {
    Gold -= gold;
    FireUpdate();
    CurrentWood -= wood;
    FireUpdate();
    CurrentStone -= stone;
    FireUpdate();
    Experience -= exp;
    FireUpdate();
}

void Player::AddResource(ResourceType resourceType, int amount) {
    switch (resourceType) {
    case ResourceType::Wood: CurrentWood += amount; break;
    case ResourceType::Stone: CurrentStone += amount; break;
    case ResourceType::Gold: Gold += amount; break;
    case ResourceType::Experience: Experience += amount; break;
    // The player holds no score, so nothing changes and no update is fired.
    case ResourceType::Score: return;
    default: throw std::out_of_range("resourceType");
    }
    FireUpdate();
}

bool Player::CanAfford(const Perk& perk) const { return Experience >= perk.ExperienceCost && Gold >= perk.GoldCost; }

// An upgrade is affordable when all four currencies cover their price after the filter for its
// piece has adjusted it. A null upgrade, or a scene without a filter, counts as not affordable.
bool Player::CanAffordUpgrade(const Upgrade* upgrade) const {
    if (!upgrade) return false;
    BattlefieldFilter* filter = ObjectBroker::Find<BattlefieldFilter>(world()).get();
    if (!filter) {
        eng::Log::Error("No rules filter in the scene to price " + upgrade->UpgradeName());
        return false;
    }
    // Choosing the price rule once lets the four comparisons share it. A new EquipmentPiece needs
    // its own case, as calling through a null member pointer is undefined.
    int (BattlefieldFilter::*cost)(int) = nullptr;
    switch (PieceOf(upgrade->Kind())) {
    case EquipmentPiece::Staff: cost = &BattlefieldFilter::StaffUpgradeCost; break;
    case EquipmentPiece::Weapon: cost = &BattlefieldFilter::WeaponUpgradeCost; break;
    case EquipmentPiece::Armour: cost = &BattlefieldFilter::ArmourUpgradeCost; break;
    case EquipmentPiece::Shield: cost = &BattlefieldFilter::ShieldUpgradeCost; break;
    }
    return Gold >= (filter->*cost)(upgrade->GoldCost()) && CurrentWood >= (filter->*cost)(upgrade->NuggetCost()) &&
           CurrentStone >= (filter->*cost)(upgrade->ShardCost()) &&
           Experience >= (filter->*cost)(upgrade->CrystalCost());
}

// The roll is made first and the filter then adjusts the rolled number. For damage 3 to 5 the call
// is Range(3, 6), which puts the maximum within reach.
int Player::RollWeaponDamage(BattlefieldFilter& filter) const {
    return filter.WeaponDamage(eng::Random::Range(Weapon.GetMinDamage(), Weapon.GetMaxDamage() + 1));
}
int Player::RollStaffDamage(BattlefieldFilter& filter) const {
    return filter.WeaponDamage(eng::Random::Range(Ring.GetMinDamage(), Ring.GetMaxDamage() + 1));
}
// The filter adjusts the chance, not the roll. With a chance of 25, a roll of 24.9 is critical and
// 25.0 is not.
bool Player::RollCriticalHit(BattlefieldFilter& filter) const {
    return eng::Random::Range(0.0f, 100.0f) < filter.CriticalStrikeChance(Weapon.GetCritChance());
}
// Two draws: the first decides whether there is an effect at all, the second picks between the two
// kinds. The test is the reverse of the one for critical hits, so a roll equal to the chance gives
// None.
AttackSpecialEffect Player::RollSpecialEffect(BattlefieldFilter& filter) const {
    if (eng::Random::Range(0.0f, 100.0f) >= filter.StaffEffectChance(Ring.GetSkillEffectBonus()))
        return AttackSpecialEffect::None;
    return eng::Random::Range(0, 2) == 0 ? AttackSpecialEffect::Freeze : AttackSpecialEffect::Poison;
}

} // namespace tc
