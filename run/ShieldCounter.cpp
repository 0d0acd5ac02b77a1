/*
 * Shows the shield number on its badge and plays an effect when it changes. UpdateValue compares
 * the new value with `lastValue` to choose between a punch, a loss effect and neither, then
 * redraws the number. SetUp fixes the home scales once, from whichever of Start and UpdateValue
 * comes first.
 */
#include "run/ShieldCounter.h"

#include <string>

#include "core/Locator.h"
#include "engine/core/GameObject.h"
#include "engine/core/World.h"
#include "engine/core/Tween.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/render/TextMesh.h"
#include "run/MoveAndFade.h"
#include "run/ShieldNot.h"

namespace tc {

void ShieldCounter::Start() { SetUp(); }

void ShieldCounter::SetUp() {
    if (setUp_) return;
    setUp_ = true;
    eng::SpriteRenderer* back = background.get();
    eng::TextMesh* text = currentValue.get();
    if (Locator::Portrait) {
        homeBackgroundScale = Locator::IsTall ? 1.5f : 1.2f;
        homeTextScale = Locator::IsTall ? 2.0f : 1.5f;
        if (back) back->transform()->SetLocalScale({homeBackgroundScale, homeBackgroundScale, 1});
        if (text) text->transform()->SetLocalScale({homeTextScale, homeTextScale, 1});
    } else {
        // Landscape adopts the scales the objects were built with, so they have to be final before
        // this runs.
        if (back) homeBackgroundScale = back->transform()->localScale().x;
        if (text) homeTextScale = text->transform()->localScale().x;
    }
    if (text) text->Commit();
}

void ShieldCounter::UpdateValue(int newValue, int maxValue) {
    SetUp();
    eng::TextMesh* text = currentValue.get();
    // lastValue begins at 0, so a first value above 0 counts as a gain and punches too.
    if (newValue > lastValue && text) eng::Tween::PunchScale(text->gameObject(), {6, 6, 6}, {.time = 0.25f});
    if (newValue < lastValue) {
        // Negative for a loss: going from 5 to 3 gives -2, and the minus sign is part of the text
        // shown.
        const int difference = newValue - lastValue;
        if (Locator::Portrait) {
            if (fallingNumberTemplate && text) {
                const eng::Vec3 from = text->transform()->position();
                if (eng::GameObject* go = world().Instantiate(fallingNumberTemplate, from)) {
                    // The number's template sets no scale, so it is matched here to the counter's
                    // own text.
                    go->transform()->SetLocalScale({homeTextScale, homeTextScale, 1});
                    if (auto* fall = go->GetComponent<MoveAndFade>())
                        fall->Go(from, from - eng::Vec3{0, fallDistance, 0}, std::to_string(difference));
                }
            }
        } else if (lossBadgeTemplate) {
            if (eng::GameObject* go = world().Instantiate(lossBadgeTemplate, lossBadgePosition))
                if (auto* badge = go->GetComponent<ShieldNot>()) badge->GoWithLossOf(difference);
        }
    }
    if (text) {
        text->SetText(newValue);
        const eng::Color c = newValue == maxValue ? Full : NotFull;
        text->SetColors(c, c);
        text->Commit();
    }
    lastValue = newValue;
}

} // namespace tc
