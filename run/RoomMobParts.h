#pragma once
#include "core/Types.h"
#include "engine/core/Component.h"
#include "engine/core/Math.h"

namespace tc {

class BaseLootItem;

// The pieces a mob drives but does not draw itself. Their looks live with their templates; the
// backpack's roller and the run display implement them.

// Decides what a killed mob drops: an inventory item, chest loot, or null for nothing.
class ItemRollerBase : public eng::Component {
public:
    virtual BaseLootItem* RollItem() = 0;
};

// The bar over a mob that shows its health once it has been hit.
class MobHealthBarBase : public eng::Component {
public:
    virtual void Initialise(int current, int max) = 0;
    virtual void Show() = 0;
    virtual void Hide() = 0;
    virtual bool IsHidden() const = 0;
    virtual void SetHealth(int current, int max) = 0;
    // The bar's fill: green while poisoned, red otherwise.
    virtual void SetColor(eng::Color c) = 0;
};

// The number that jumps off a mob when it is hit.
class DamageNotificationBase : public eng::Component {
public:
    // Called right after the notice is made, before it first runs.
    virtual void Go(int damage, AttackSpecialEffect effect) = 0;
};

} // namespace tc
