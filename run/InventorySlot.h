#pragma once
#include "engine/core/Component.h"
#include "engine/core/Math.h"

namespace eng {
class SpriteRenderer;
}

namespace tc {

class InactiveInventoryItem;

// A backpack item's icon: the item's picture, taken from its definition when it first runs.
class InventoryItem : public eng::Component {
public:
    eng::SpriteRenderer* itemSprite = nullptr; // set in the template

    InactiveInventoryItem* BaseItem() const { return _baseItem; }
    void SetBaseItem(InactiveInventoryItem* item) { _baseItem = item; }

    void Start() override;

private:
    InactiveInventoryItem* _baseItem = nullptr;
};

// One place in the backpack, with its tap target and picture on its object. Free, reserved while
// an item flies in (held but not yet available), or holding.
class InventorySlot : public eng::Component {
public:
    // Where a seated icon sits: centred on the slot's picture, just in front of it.
    static constexpr eng::Vec3 ItemSeat{0, 0, -0.01f};

    InventoryItem* ContainedItem() const { return _containedItem.get(); }
    void SetContainedItem(InventoryItem* item) { _containedItem = item; }
    bool ItemAvailable = true; // false while an item flies in; only an available item can be used

    // Seats the icon on the slot: its child, at the slot's size.
    void TakeItem(InventoryItem* icon);

private:
    eng::Ref<InventoryItem> _containedItem;
};

} // namespace tc
