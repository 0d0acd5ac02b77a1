/*
 * Stores upgrades in two views and looks records up by name. AddUpgrade puts an upgrade into the
 * typed list that owns it and into the chain of its kind, which only points at it. The name
 * lookups share one linear search over the owning lists and hand out plain pointers, valid as long
 * as GameData keeps the record.
 */
#include "data/GameData.h"

namespace tc {

void GameData::AddUpgrade(std::unique_ptr<Upgrade> upgrade) {
    Upgrade* raw = upgrade.get();
    chains_[static_cast<size_t>(raw->Kind())].push_back(raw);
    // Moves ownership into the given list; the downcast holds only if Kind() matches the upgrade's
    // real class.
    auto add = [&](auto& list) {
        using T = typename std::decay_t<decltype(list)>::value_type::element_type;
        list.emplace_back(static_cast<T*>(upgrade.release()));
    };
    switch (raw->Kind()) {
    case UpgradeKind::WeaponMaterial: add(WeaponMaterialUpgrades); break;
    case UpgradeKind::WeaponSharpness: add(WeaponSharpnessUpgrades); break;
    case UpgradeKind::WeaponType: add(WeaponTypeUpgrades); break;
    case UpgradeKind::ArmourMaterial: add(ArmourMaterialUpgrades); break;
    case UpgradeKind::ArmourHardness: add(ArmourHardnessUpgrades); break;
    case UpgradeKind::ArmourType: add(ArmourTypeUpgrades); break;
    case UpgradeKind::ShieldMaterial: add(ShieldMaterialUpgrades); break;
    case UpgradeKind::ShieldSize: add(ShieldSizeUpgrades); break;
    case UpgradeKind::ShieldType: add(ShieldTypeUpgrades); break;
    case UpgradeKind::RingMaterial: add(RingMaterialUpgrades); break;
    case UpgradeKind::RingDecoration: add(RingDecorationUpgrades); break;
    case UpgradeKind::RingSetting: add(RingSettingUpgrades); break;
    }
}

namespace {
// Returns the first record whose key member equals the name exactly, so a later duplicate is not
// found; null if none matches.
template <class T, class Key>
T* FirstBy(const RecordList<T>& list, std::string_view name, Key key) {
    for (const auto& r : list)
        if ((*r).*key == name) return r.get();
    return nullptr;
}
} // namespace

Rank* GameData::GetRankByName(std::string_view name) const { return FirstBy(AllRanks, name, &Rank::RankName); }
InactiveRoomMob* GameData::FindMob(std::string_view name) const {
    return FirstBy(AllRoomMobs, name, &InactiveRoomMob::MobName);
}
InactiveInventoryItem* GameData::FindItem(std::string_view name) const {
    return FirstBy(AllInventoryItems, name, &InactiveInventoryItem::ItemName);
}
RoomChestLoot* GameData::FindChestLoot(std::string_view name) const {
    return FirstBy(AllChestLoot, name, &RoomChestLoot::LootName);
}

} // namespace tc
