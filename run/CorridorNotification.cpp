/*
 * Shows a reward text and amounts that rise, fade and then destroy their object. Go only stores
 * the values; Start puts them into the text and the reward display and hands the movement to
 * NoticeFade, with FadeAway and KillAnimation as callbacks. Go therefore has to come before Start:
 * a later call changes the fields but not the picture.
 */
#include "run/CorridorNotification.h"

#include "engine/core/GameObject.h"
#include "engine/core/Tween.h"
#include "engine/render/TextMesh.h"
#include "presentation/CameraLoader.h"
#include "presentation/CurrencyDisplay.h"
#include "run/NoticeFade.h"

namespace tc {

void CorridorNotification::Go(std::string withText, int goldReward, int woodReward, int stoneReward, int expReward,
                              int scoreReward) {
    WithText = std::move(withText);
    GoldReward = goldReward;
    WoodReward = woodReward;
    StoneReward = stoneReward;
    ExpReward = expReward;
    ScoreReward = scoreReward;
}

void CorridorNotification::Start() {
    if (auto* t = text.get()) t->SetText(WithText);
    if (auto* r = rewardDisplay.get()) r->SetValues(GoldReward, WoodReward, StoneReward, ExpReward, ScoreReward);
    // With animateUp off nothing here calls KillAnimation, so the notice stays until something
    // else destroys it.
    if (!animateUp) return;
    NoticeFade::RiseAndFade(gameObject(), {raiseAmount, raiseSpeed, fadeAwayTime, fadeAwayDelay},
                            [this](float v) { FadeAway(v); }, [this] { KillAnimation(); });
}

void CorridorNotification::FadeAway(float v) {
    // Low quality skips just the alpha changes, so the notice keeps its full colour until it is
    // destroyed.
    if (CameraLoader::IsLowQuality()) return;
    // The text and the amounts share this test, so they change on the same steps and fade
    // together.
    if (!NoticeFade::Applies(v, current, everyOther)) return;
    NoticeFade::SetAlpha(text.get(), v);
    if (auto* r = rewardDisplay.get()) r->FadeTo(v);
}

void CorridorNotification::KillAnimation() { world().Destroy(gameObject()); }

eng::Template CorridorNotification::MakeTemplate() {
    return [](eng::World& w) {
        eng::GameObject* go = w.CreateGameObject("CorridorNotification");
        auto* n = go->AddComponent<CorridorNotification>();
        // The notices are made a little above their mob or chest: the picture starts lower down,
        // over the room, and rises into the space above the fight.
        eng::GameObject* body = w.CreateGameObject("Body", go->transform());
        // The root is what NoticeFade gets to move, so this offset stays fixed below it. The
        // text's own 5 is scaled by 1.25, which puts it at -22 + 6.25 = -15.75 from the root.
        body->transform()->SetLocalPosition({0, -22, 0});
        body->transform()->SetLocalScale({1.25f, 1.25f, 1});
        eng::GameObject* textGo = w.CreateGameObject("Text", body->transform());
        textGo->transform()->SetLocalPosition({0, 5, 0});
        auto* t = textGo->AddComponent<eng::TextMesh>();
        t->font = eng::FontSlot::FourteenBorderCollected;
        t->SetColors({1, 0.95f, 0.55f, 1}, {0.95f, 0.52f, 0.17f, 1});
        n->text = t;
        auto* rewards = CurrencyDisplay::Create(w, body->transform(), true);
        rewards->horizontalPadding = {16, 0, 0};
        // The amounts in the reward ticker's light green, with the font's dark rim.
        for (auto* amount : rewards->gameObject()->GetComponentsInChildren<eng::TextMesh>(true))
            amount->SetColors({0.85f, 1, 0.85f, 1}, {0.45f, 0.85f, 0.4f, 1});
        n->rewardDisplay = rewards;
        n->animateUp = true;
        n->raiseAmount = 10;
        n->raiseSpeed = 1.6f;
        n->fadeAwayTime = 0.7f;
        n->fadeAwayDelay = 0.9f;
        return go;
    };
}

} // namespace tc
