/*
 * Turns the effect tags inside one item definition into owned effect objects. GetEffects searches
 * for each tag kind in turn, cuts out its attribute text, and passes the parsed values to the
 * matching Create function. Type names are mandatory and must be known, while an absent number
 * becomes 0. Errors carry a pointer into the source text, so the views handed between the helpers
 * must keep pointing into that text rather than into copies.
 */
#include "data/ItemEffect.h"

#include <array>
#include <optional>
#include <string>

#include "core/InvariantText.h"

namespace tc {

std::unique_ptr<BoardTransformEffect> BoardTransformEffect::Create(BlockType fromType, BlockType toType) {
    auto e = std::make_unique<BoardTransformEffect>();
    e->fromType = fromType;
    e->toType = toType;
    return e;
}
std::unique_ptr<DamageEffect> DamageEffect::Create(AttackSource attackType, int minDamage, int maxDamage) {
    auto e = std::make_unique<DamageEffect>();
    e->AttackType = attackType;
    e->MinDamage = minDamage;
    e->MaxDamage = maxDamage;
    return e;
}
std::unique_ptr<UnlockEffect> UnlockEffect::Create(int unlockAmount) {
    auto e = std::make_unique<UnlockEffect>();
    e->UnlockAmount = unlockAmount;
    return e;
}
std::unique_ptr<FoodEffect> FoodEffect::Create(int depleteRateReduction, int energyBoost) {
    auto e = std::make_unique<FoodEffect>();
    e->DepleteRateReduction = depleteRateReduction;
    e->EnergyBoost = energyBoost;
    return e;
}
std::unique_ptr<PotionItemEffect> PotionItemEffect::Create(PotionItemType itemType) {
    auto e = std::make_unique<PotionItemEffect>();
    e->ItemType = itemType;
    return e;
}

namespace {

std::optional<std::string_view> Attr(std::string_view tag, std::string_view name) {
    return GetTextBetween(tag, std::string(name) + "=\"", "\"");
}

// An absent attribute reads as 0, but one that is present and malformed still throws.
int IntAttr(std::string_view tag, std::string_view name) {
    auto v = Attr(tag, name);
    return v ? ParseInt(*v) : 0;
}

// With no value to point at, the error points at the start of the tag's attribute text.
std::string_view RequiredAttr(std::string_view tag, std::string_view name) {
    auto v = Attr(tag, name);
    if (!v) throw DataFormatError("a " + std::string(name) + "=\"...\" type name", tag.data());
    return *v;
}

// Points the error at the bad value itself. Being noreturn, it lets the parsers below end without
// a return statement.
[[noreturn]] void BadType(std::string_view value, std::string_view what) {
    throw DataFormatError(std::string(what) + " name, not \"" + std::string(value) + "\"", value.data());
}

BlockType ParseBlock(std::string_view value) {
    BlockType t{};
    if (!TryParse(value, t)) BadType(value, "a tile type");
    return t;
}

AttackSource ParseAttack(std::string_view value) {
    if (value == "Sword") return AttackSource::Sword;
    if (value == "Staff") return AttackSource::Staff;
    BadType(value, "an attack type (Sword or Staff)");
}

// The position in the array becomes the enum value, so the names must stay in PotionItemType
// order: "SilverPotion" is found at index 2 and gives SilverPotion = 2.
PotionItemType ParsePotionType(std::string_view value) {
    constexpr std::array<std::string_view, 3> names = {"RedPotion", "BluePotion", "SilverPotion"};
    for (size_t i = 0; i < names.size(); ++i)
        if (value == names[i]) return static_cast<PotionItemType>(i);
    BadType(value, "a potion type");
}

} // namespace

// Each kind is searched once, so a second tag of the same kind is ignored. The order of the checks
// matters to LevelStatTracker, which classifies a used item by its first effect: an item with both
// a damage and a food tag lists damage first, wherever the tags stand in the text.
ItemEffectList ItemEffectFactory::GetEffects(std::string_view xml) {
    ItemEffectList effects;
    if (auto tag = GetTextBetween(xml, "<BoardTransformEffect ", "/>"))
        effects.push_back(BoardTransformEffect::Create(ParseBlock(RequiredAttr(*tag, "From")),
                                                       ParseBlock(RequiredAttr(*tag, "To"))));
    if (auto tag = GetTextBetween(xml, "<DamageEffect ", "/>"))
        effects.push_back(DamageEffect::Create(ParseAttack(RequiredAttr(*tag, "Type")), IntAttr(*tag, "MinDamage"),
                                               IntAttr(*tag, "MaxDamage")));
    if (auto tag = GetTextBetween(xml, "<UnlockEffect ", "/>"))
        effects.push_back(UnlockEffect::Create(IntAttr(*tag, "Amount")));
    if (auto tag = GetTextBetween(xml, "<FoodEffect ", "/>"))
        effects.push_back(FoodEffect::Create(IntAttr(*tag, "DepleteRateReduction"), IntAttr(*tag, "EnergyBoost")));
    if (auto tag = GetTextBetween(xml, "<PotionEffect ", "/>"))
        effects.push_back(PotionItemEffect::Create(ParsePotionType(RequiredAttr(*tag, "Type"))));
    return effects;
}

} // namespace tc
