#pragma once
#include <functional>
#include <utility>

#include "run/ItemEffectProcessorBase.h"

namespace tc {

class InteractionController;
class TheGrid;

// The run's item effects: scrolls change tiles, thrown weapons and spells fly to the engaged mob,
// lock picks to the engaged chest or door, and food is eaten at once.
class ItemEffectProcessor : public ItemEffectProcessorBase {
public:
    eng::Ref<TheGrid> grid; // scene value
    // Kept only when the scene's controller is the standard one.
    eng::Ref<InteractionController> _theInteractionController;

    static constexpr float FlightTime = 0.6f;
    static constexpr float FlightScale = 0.6f;

    void Start() override;
    bool ProcessEffects(const ItemEffectList& effects, eng::GameObject* item) override;

    // Where a flight ends: the target's damage or its locks.
    void DamageEffectComplete(std::pair<const DamageEffect*, eng::Ref<eng::GameObject>> hit);
    void UnlockEffectComplete(std::pair<const UnlockEffect*, eng::Ref<eng::GameObject>> pick);

private:
    void TakeController();
    bool BoardTransform(const BoardTransformEffect& e, eng::GameObject* item);
    bool Damage(const DamageEffect& e, eng::GameObject* item);
    bool Unlock(const UnlockEffect& e, eng::GameObject* item);
    bool Food(FoodEffect& e, eng::GameObject* item);
    // Flies the item to a little above the target, shrinking it, and calls landed on arrival;
    // without a target the item is used up where it is and the use is invalid (false).
    bool FlyTo(eng::GameObject* item, eng::Component* target, std::function<void(eng::Ref<eng::GameObject>)> landed);
};

} // namespace tc
