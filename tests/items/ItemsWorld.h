#pragma once
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "data/EventPublisher.h"
#include "core/Locator.h"
#include "core/ObjectBroker.h"
#include "core/RollChart.h"
#include "data/ItemEffect.h"
#include "data/Rank.h"
#include "data/Records.h"
#include "engine/audio/AudioSystem.h"
#include "engine/audio/SoundBank.h"
#include "engine/core/GameObject.h"
#include "engine/core/Random.h"
#include "presentation/Jukebox.h"
#include "tests/profile/ProfileWorld.h"

namespace tc::testing::items {

// One backpack item of each kind the game knows, plus a potion and an item without effects,
// added to a ProfileWorld's game data; rank 1 drops the first five and a purse.
struct ItemSet {
    InactiveInventoryItem* scroll = nullptr; // Stone to Wood
    InactiveInventoryItem* axe = nullptr;    // thrown, 5 to 9
    InactiveInventoryItem* spell = nullptr;  // staff, 3 to 3
    InactiveInventoryItem* pick = nullptr;   // 2 locks
    InactiveInventoryItem* food = nullptr;   // 30 energy
    InactiveInventoryItem* potion = nullptr;
    InactiveInventoryItem* empty = nullptr;
    RoomChestLoot* purse = nullptr; // rank 1's chest loot

    static InactiveInventoryItem* Add(GameData& d, std::string name, std::string sprite, ItemEffectList effects) {
        d.AllInventoryItems.push_back(InactiveInventoryItem::Create(1, name, std::move(sprite), std::move(effects)));
        return d.AllInventoryItems.back().get();
    }
    template <class E>
    static ItemEffectList One(std::unique_ptr<E> e) {
        ItemEffectList l;
        l.push_back(std::move(e));
        return l;
    }

    explicit ItemSet(GameData& d) {
        scroll = Add(d, "Scroll", "Item_ScrollofLumber", One(BoardTransformEffect::Create(BlockType::Stone, BlockType::Wood)));
        axe = Add(d, "Axe", "Item_ThrowingAxe", One(DamageEffect::Create(AttackSource::Sword, 5, 9)));
        spell = Add(d, "Spell", "Item_FireBolt", One(DamageEffect::Create(AttackSource::Staff, 3, 3)));
        pick = Add(d, "Pick", "Item_SkeletonKey", One(UnlockEffect::Create(2)));
        food = Add(d, "Food", "Item_Bread", One(FoodEffect::Create(0, 30)));
        potion = Add(d, "Potion", "Item_RedPotion", One(PotionItemEffect::Create(PotionItemType::BluePotion)));
        empty = Add(d, "Empty", "Item_Bread", {});
        d.AllChestLoot.push_back(RoomChestLoot::Create(1, "Purse", 20, 0, 0, 100, ""));
        purse = d.AllChestLoot.back().get();
        Rank& r = *d.AllRanks[0];
        for (auto* i : {scroll, axe, spell, pick, food}) r.RankItemLoot.Set(i, 20);
        r.RankGoldLoot.Set(purse, 10);
        r._itemRollChart = Helpers::GenerateRollChart(r.RankItemLoot.Entries());
        r._goldRollChart = Helpers::GenerateRollChart(r.RankGoldLoot.Entries());
    }
};

// A bank of short named clips, one for each cue of the run's sound player, so a cue can be told
// from the voice it starts.
inline bool FillCueBank(eng::SoundBank& bank) {
    for (const char* n :
         {"TileBreak1", "TileHit1", "TileHit2", "PhysicalHit", "MagicalHit", "SwordSwipe", "DoorUnlock", "ChestUnlock",
          "LineDrag", "scrollTransform", "AxeThrow", "SpellThrow", "Gulp", "LockpickSwoosh", "ShieldCollect",
          "ResourceCollect", "ItemFind", "Poision", "Freeze", "GenericUiClick", "levelEndTag", "levelCompleteBounce",
          "objectiveWin", "objectiveLose", "rangedBlock", "powerupSuccess", "powerupFail", "listRatchet", "RunMusic"}) {
        auto c = std::make_shared<eng::AudioClip>();
        c->name = n;
        c->samples.assign(4410, 0.1f);
        bank.Add(c);
    }
    return true;
}

// The clips sounding now, in the order they were started.
inline std::vector<std::string> Sounding() {
    std::vector<std::string> out;
    for (auto& v : eng::AudioSystem::GetMixer().Voices())
        if (!v.stopping) out.push_back(v.clip);
    return out;
}

// Keeps the layout flags of the test apart from the next one's.
struct LayoutGuard {
    explicit LayoutGuard(bool portrait, bool tall = false) {
        Locator::ResetForTests();
        Locator::Portrait = portrait;
        Locator::IsTall = tall;
    }
    ~LayoutGuard() { Locator::ResetForTests(); }
};

} // namespace tc::testing::items
