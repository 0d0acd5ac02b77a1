#pragma once
#include <string>

#include "data/EventArgs.h"
#include "engine/core/Component.h"
#include "engine/core/Math.h"
#include "engine/core/Object.h"

namespace eng {
class SpriteRenderer;
class VectorText;
} // namespace eng

namespace tc {

class EventPublisher;
class FoodEffect;
class RoomChestLoot;

// One line on tall portrait screens that tells what just happened: attacks, finds, food. A line
// shows for a second and fades out over the next.
class InformationTicker : public eng::Component {
public:
    // Set in the scene: the text carries a Localize, so the localised setters reach it.
    eng::Ref<eng::VectorText> informationMesh;
    eng::Ref<eng::SpriteRenderer> backgroundSprite;
    eng::Ref<eng::SpriteRenderer> TopBarSprite; // optional
    eng::Ref<EventPublisher> _theEventPublisher;
    float fadeTime = 4; // seconds since the last line

    // The line's term for an attack, before its names and numbers are filled in.
    static std::string AttackTerm(const AttackResultEventArgs& e);
    static eng::Color AttackColor(AttackSpecialEffect effect);
    // The text's alpha this long after a line was set.
    static float AlphaAfter(float seconds);

    void Start() override;
    void Update() override;
    void OnDestroy() override;

    void OnAttackResult(const AttackResultEventArgs& e);
    void OnItemFound(const ItemFoundEventArgs& e);
    void OnLootFound(RoomChestLoot* loot);
    void OnFoodEaten(FoodEffect* food);

private:
    void Show(eng::Color c);
    void FitLine();
    bool subscribed_ = false;
};

} // namespace tc
