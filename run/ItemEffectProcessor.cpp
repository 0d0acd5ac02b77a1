/*
 * Carries out the effects of a used item and decides what becomes of its icon. Board changes and
 * food start at once and remove the icon; damage and unlock items send it flying to the engaged
 * component, and their effect comes only when the flight ends. The result tells the caller whether
 * the item found a use. A potion does nothing here, and its icon is left to the caller.
 */
#include "run/ItemEffectProcessor.h"

#include "board/BreakyTile.h"
#include "board/GridObject.h"
#include "board/TheGrid.h"
#include "data/EventPublisher.h"
#include "core/ObjectBroker.h"
#include "data/RoomComponent.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Random.h"
#include "engine/core/Tween.h"
#include "presentation/Jukebox.h"
#include "presentation/ShakeController.h"
#include "profile/BattlefieldFilter.h"
#include "run/InteractionController.h"
#include "run/RoomMob.h"

namespace tc {

void ItemEffectProcessor::Start() {
    TakeServices();
    TakeController();
}

void ItemEffectProcessor::TakeController() {
    if (_theInteractionController) return;
    // The broker offers the controller by its base type. The cast leaves the reference null when
    // another implementation is registered, and damage and unlock items then find no target.
    if (auto broker = ObjectBroker::Get(world()))
        _theInteractionController = dynamic_cast<InteractionController*>(broker->Service<InteractionControllerBase>().get());
}

bool ItemEffectProcessor::ProcessEffects(const ItemEffectList& effects, eng::GameObject* item) {
    // Allows a call before Start has run, when the services would not have been fetched yet.
    if (!HasStarted()) {
        TakeServices();
        TakeController();
    }
    if (effects.size() > 1) eng::Log::Error("Multiple Effects wont work");
    // The last effect that sets the result decides it; a potion or an empty list leaves it false.
    bool result = false;
    for (const auto& effect : effects) {
        switch (effect->Kind()) {
        case ItemEffectKind::BoardTransform:
            result = BoardTransform(static_cast<const BoardTransformEffect&>(*effect), item);
            break;
        case ItemEffectKind::Damage: result = Damage(static_cast<const DamageEffect&>(*effect), item); break;
        case ItemEffectKind::Unlock: result = Unlock(static_cast<const UnlockEffect&>(*effect), item); break;
        case ItemEffectKind::Food: result = Food(static_cast<FoodEffect&>(*effect), item); break;
        case ItemEffectKind::PotionItem: break; // no use in a run; the result stands
        }
    }
    return result;
}

// The tiles to change are picked now, by their type at this moment, and handed to the routine as a
// fixed list.
bool ItemEffectProcessor::BoardTransform(const BoardTransformEffect& e, eng::GameObject* item) {
    std::vector<eng::Ref<GridObject>> tiles;
    if (TheGrid* g = grid.get())
        for (int x = 0; x < g->XSize(); ++x)
            for (int y = 0; y < g->YSize(); ++y) {
                GridObject* tile = g->GetGridItemAt(x, y);
                if (tile && tile->breaky && tile->breaky->GetBlockType() == e.fromType) tiles.emplace_back(tile);
            }
    StartRoutine(ChangeTiles(std::move(tiles), e.toType));
    world().Destroy(item);
    return true; // a board without such tiles still takes the scroll
}

// Without a target the icon is destroyed and false returned, so landed never runs. Otherwise the
// icon flies to a point 2 above the target, keeping its own depth, and landed is responsible for
// destroying it.
bool ItemEffectProcessor::FlyTo(eng::GameObject* item, eng::Component* target,
                                std::function<void(eng::Ref<eng::GameObject>)> landed) {
    if (!target || !item) {
        world().Destroy(item); // used up all the same
        return false;
    }
    const eng::Vec3 at = target->transform()->position();
    const eng::Vec3 to{at.x, at.y + 2, item->transform()->position().z};
    eng::Ref<eng::GameObject> icon(item);
    eng::Tween::MoveTo(item, to,
                       {.time = FlightTime, .easing = eng::Ease::InCubic, .onComplete = [landed, icon] { landed(icon); }});
    eng::Tween::ScaleTo(item, {FlightScale, FlightScale, FlightScale}, {.time = FlightTime, .easing = eng::Ease::InCubic});
    return true;
}

bool ItemEffectProcessor::Damage(const DamageEffect& e, eng::GameObject* item) {
    if (Jukebox* j = TheJukebox()) {
        if (e.AttackType == AttackSource::Staff) j->PlaySpellThrow();
        else j->PlayAxeThrow();
    }
    RoomMob* mob = _theInteractionController ? _theInteractionController->GetEngagedMob() : nullptr;
    // The effect is captured by address, not copied, so the item's definition has to outlive the
    // flight.
    return FlyTo(item, mob, [this, effect = &e](eng::Ref<eng::GameObject> icon) { DamageEffectComplete({effect, icon}); });
}

bool ItemEffectProcessor::Unlock(const UnlockEffect& e, eng::GameObject* item) {
    if (Jukebox* j = TheJukebox()) j->PlayLockpickSwish();
    RoomComponent* lock = _theInteractionController ? _theInteractionController->GetEngagedUnlockable() : nullptr;
    return FlyTo(item, lock, [this, effect = &e](eng::Ref<eng::GameObject> icon) { UnlockEffectComplete({effect, icon}); });
}

bool ItemEffectProcessor::Food(FoodEffect& e, eng::GameObject* item) {
    if (Jukebox* j = TheJukebox()) j->PlayGulp();
    if (auto* bus = _theEventPublisher.get()) bus->FireFoodEaten(&e);
    world().Destroy(item);
    return true;
}

void ItemEffectProcessor::DamageEffectComplete(std::pair<const DamageEffect*, eng::Ref<eng::GameObject>> hit) {
    const DamageEffect& e = *hit.first;
    if (auto broker = ObjectBroker::Get(world()))
        if (auto shake = broker->Service<ShakeController>()) shake->RequestShake({-1, -1, 0}, 3, 0.4f, true);
    // The upper bound of Range is exclusive, hence the + 1: damage from 2 to 4 calls Range(2, 5)
    // and rolls 2, 3 or 4. The filter, when there is one, then has the last word on the amount.
    const int rolled = eng::Random::Range(e.MinDamage, e.MaxDamage + 1);
    const int damage = _theBattlefieldFilter ? _theBattlefieldFilter->ItemDamage(rolled) : rolled;
    // The mob may have died or been left during the flight; then the hit goes nowhere.
    if (auto* c = _theInteractionController.get())
        c->DamageEngaged(e.AttackType, damage, AttackSpecialEffect::None, MatchSource::None,
                         e.AttackType == AttackSource::Staff);
    world().Destroy(hit.second.get());
}

// The locks open on landing, not at the tap, and the icon is removed even when there is no
// controller to ask.
void ItemEffectProcessor::UnlockEffectComplete(std::pair<const UnlockEffect*, eng::Ref<eng::GameObject>> pick) {
    if (auto* c = _theInteractionController.get()) c->UnlockEngaged(pick.first->UnlockAmount);
    world().Destroy(pick.second.get());
}

} // namespace tc
