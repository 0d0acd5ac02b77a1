/*
 * Gives an icon its picture and seats it in a slot, either at the end of its flight or directly.
 */
#include "run/InventorySlot.h"

#include "core/ExtensionMethods.h"
#include "data/Records.h"
#include "engine/core/GameObject.h"
#include "engine/render/SpriteRenderer.h"

namespace tc {

void InventoryItem::Start() {
    if (_baseItem) ExtensionMethods::SetSpriteTo(itemSprite, _baseItem->SpriteName);
}

void InventorySlot::TakeItem(InventoryItem* icon) {
    SetContainedItem(icon);
    if (icon) {
        eng::Transform* t = icon->transform();
        t->SetParent(transform(), false);
        t->SetLocalPosition(ItemSeat);
        t->SetLocalScale({1, 1, 1});
    }
    // Set for a null icon too, which leaves the slot free.
    ItemAvailable = true;
}

} // namespace tc
