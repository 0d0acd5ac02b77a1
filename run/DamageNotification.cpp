/*
 * Shows a hit's damage number, with a coloured word above it for a special effect, then lets both
 * rise and fade. Go writes straight into the text meshes and picks the word and its colours
 * through LookOf. Start separately hands the movement to NoticeFade, whose callbacks dim both
 * texts and destroy the object.
 */
#include "run/DamageNotification.h"

#include <stdexcept>

#include "core/ExtensionMethods.h"
#include "engine/core/GameObject.h"
#include "engine/core/Tween.h"
#include "engine/loc/Localize.h"
#include "engine/render/TextMesh.h"
#include "presentation/CameraLoader.h"
#include "run/NoticeFade.h"

namespace tc {

// A null word stands for no special effect, and Go then hides the word's object. A value outside
// the enum matches no case and reaches the throw.
DamageNotification::EffectLook DamageNotification::LookOf(AttackSpecialEffect effect) {
    switch (effect) {
    case AttackSpecialEffect::None: return {nullptr, {}, {}};
    case AttackSpecialEffect::CriticalHit: return {"Critical!", {1, 0.48f, 0.48f, 1}, {0.6f, 0.16f, 0.16f, 1}};
    case AttackSpecialEffect::Freeze: return {"Freeze!", {0.27f, 0.39f, 1, 1}, {0.18f, 0.16f, 0.59f, 1}};
    case AttackSpecialEffect::Poison: return {"Poison!", {0.27f, 1, 0.27f, 1}, {0.18f, 0.59f, 0.18f, 1}};
    }
    throw std::out_of_range("effect");
}

void DamageNotification::Go(int damage, AttackSpecialEffect effect) {
    ExtensionMethods::SetText(damageText.get(), damage);
    const EffectLook look = LookOf(effect);
    auto* special = specialEffectText.get();
    // The number is already set by now, so a notice without a word text still shows the damage.
    if (!special) return;
    if (!look.word) {
        special->gameObject()->SetActive(false);
        return;
    }
    // Switched on explicitly because an earlier Go without an effect may have hidden it.
    special->gameObject()->SetActive(true);
    // The word is a term, so that other languages can give their own.
    if (special->gameObject()->GetComponent<eng::Localize>()) ExtensionMethods::FancySetText(special, look.word);
    else special->SetText(look.word);
    special->SetColors(look.top, look.bottom);
    special->Commit();
    eng::Tween::PunchScale(special->gameObject(), EffectPunch, {.time = EffectPunchTime});
}

void DamageNotification::Start() {
    // Without the animation nothing here destroys the object, so it stays until something else
    // does.
    if (!animateUp) return;
    NoticeFade::RiseAndFade(gameObject(), {raiseAmount, raiseSpeed, fadeAwayTime, fadeAwayDelay},
                            [this](float v) { FadeAway(v); }, [this] { KillAnimation(); });
}

void DamageNotification::FadeAway(float v) {
    // On low quality both texts keep their full alpha and vanish only when the object is
    // destroyed.
    if (CameraLoader::IsLowQuality()) return;
    if (!NoticeFade::Applies(v, current, everyOther)) return;
    NoticeFade::SetAlpha(damageText.get(), v);
    NoticeFade::SetAlpha(specialEffectText.get(), v);
}

void DamageNotification::KillAnimation() { world().Destroy(gameObject()); }

eng::Template DamageNotification::MakeTemplate() {
    return [](eng::World& w) {
        eng::GameObject* go = w.CreateGameObject("DamageNotification");
        auto* n = go->AddComponent<DamageNotification>();
        eng::GameObject* numberGo = w.CreateGameObject("Damage", go->transform());
        numberGo->transform()->SetLocalScale({2.2f, 2.2f, 1});
        auto* number = numberGo->AddComponent<eng::TextMesh>();
        number->font = eng::FontSlot::FourteenBorderCollected;
        // Warm white over the red of a wound.
        number->SetColors({1, 0.97f, 0.9f, 1}, {1, 0.55f, 0.42f, 1});
        n->damageText = number;
        eng::GameObject* wordGo = w.CreateGameObject("SpecialEffect", go->transform());
        // Seven units above the number and slightly nearer, so the word lies in front where the
        // two overlap.
        wordGo->transform()->SetLocalPosition({0, 7, -0.05f});
        wordGo->transform()->SetLocalScale({1.3f, 1.3f, 1});
        auto* word = wordGo->AddComponent<eng::TextMesh>();
        word->font = eng::FontSlot::FourteenBorderCollected;
        wordGo->AddComponent<eng::Localize>()->target = word;
        n->specialEffectText = word;
        n->animateUp = true;
        n->raiseAmount = 22;
        n->raiseSpeed = 1.2f;
        n->fadeAwayTime = 0.5f;
        n->fadeAwayDelay = 0.7f;
        return go;
    };
}

} // namespace tc
