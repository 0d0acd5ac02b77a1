#pragma once
#include <memory>
#include <string_view>
#include <vector>

#include "core/Types.h"

namespace tc {

enum class PotionItemType { RedPotion = 0, BluePotion = 1, SilverPotion = 2 };
enum class ItemEffectKind { BoardTransform, Damage, Unlock, Food, PotionItem };

// What a backpack item does when used; one tag of the item's definition in the game data.
class ItemEffect {
public:
    virtual ~ItemEffect() = default;
    virtual ItemEffectKind Kind() const = 0;
};

class BoardTransformEffect : public ItemEffect {
public:
    BlockType fromType = BlockType::Null;
    BlockType toType = BlockType::Null;
    ItemEffectKind Kind() const override { return ItemEffectKind::BoardTransform; }
    static std::unique_ptr<BoardTransformEffect> Create(BlockType fromType, BlockType toType);
};

class DamageEffect : public ItemEffect {
public:
    AttackSource AttackType = AttackSource::Sword; // Sword: a thrown weapon; Staff: a spell
    int MinDamage = 0;
    int MaxDamage = 0;
    ItemEffectKind Kind() const override { return ItemEffectKind::Damage; }
    static std::unique_ptr<DamageEffect> Create(AttackSource attackType, int minDamage, int maxDamage);
};

class UnlockEffect : public ItemEffect {
public:
    int UnlockAmount = 0;
    ItemEffectKind Kind() const override { return ItemEffectKind::Unlock; }
    static std::unique_ptr<UnlockEffect> Create(int unlockAmount);
};

class FoodEffect : public ItemEffect {
public:
    int DepleteRateReduction = 0; // read, never used by a rule
    int EnergyBoost = 0;
    ItemEffectKind Kind() const override { return ItemEffectKind::Food; }
    static std::unique_ptr<FoodEffect> Create(int depleteRateReduction, int energyBoost);
};

class PotionItemEffect : public ItemEffect {
public:
    PotionItemType ItemType = PotionItemType::RedPotion;
    ItemEffectKind Kind() const override { return ItemEffectKind::PotionItem; }
    static std::unique_ptr<PotionItemEffect> Create(PotionItemType itemType);
};

using ItemEffectList = std::vector<std::unique_ptr<ItemEffect>>;

// Reads the effect tags of one item definition. Stateless.
class ItemEffectFactory {
public:
    // One effect per tag kind present, in the order transform, damage, unlock, food, potion.
    // Throws DataFormatError on a tag without "/>", a value without its closing quote, an unknown
    // type name or a number that does not read.
    static ItemEffectList GetEffects(std::string_view definitionXml);
};

} // namespace tc
