/*
 * Builds speech bubbles and runs their short life. The template makes a root with a panel, a tail
 * and a text as children, and Make places a copy, fills in the text, lets it pop up and destroys
 * it when its time is over.
 */
#include "town/SpeechBubble.h"

#include "core/ExtensionMethods.h"
#include "engine/core/GameObject.h"
#include "engine/core/Tween.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/render/VectorText.h"

namespace tc::SpeechBubble {

eng::Template MakeTemplate() {
    return [](eng::World& w) {
        eng::GameObject* root = w.CreateGameObject("SpeechBubble");
        eng::GameObject* back = w.CreateGameObject("Bubble", root->transform());
        // The parts are offset from the root, which stands at the tail's tip, so scaling the root
        // makes the bubble grow out of that point. Falling z values put the tail before the panel
        // and the text before both.
        back->transform()->SetLocalPosition({12, 7.2f, 0});
        auto* panel = back->AddComponent<eng::SlicedSprite>();
        panel->SetSprite("Town_Bubble");
        panel->dimensions = {196, 46};
        eng::GameObject* tail = w.CreateGameObject("Tail", root->transform());
        tail->transform()->SetLocalPosition({3, 1.2f, -0.05f});
        tail->transform()->SetLocalEulerAngles({0, 0, 180});
        tail->AddComponent<eng::SpriteRenderer>()->SetSprite("Town_BubbleTail");
        eng::GameObject* textGo = w.CreateGameObject("Text", root->transform());
        textGo->transform()->SetLocalPosition({12, 7.4f, -0.1f});
        auto* text = textGo->AddComponent<eng::VectorText>();
        text->fontSize = 4.6f;
        text->color = {0.17f, 0.12f, 0.2f, 1};
        return root;
    };
}

eng::GameObject* Make(eng::World& world, const eng::Template& bubbleTemplate, eng::Vec3 at, float lifetime,
                      const std::string& text) {
    if (!bubbleTemplate) return nullptr;
    eng::GameObject* go = world.Instantiate(bubbleTemplate, at);
    if (!go) return nullptr;
    if (auto* t = go->GetComponentInChildren<eng::VectorText>()) ExtensionMethods::SetText(t, text);
    go->transform()->SetLocalScale({0.2f, 0.2f, 1});
    eng::Tween::ScaleTo(go, {1, 1, 1}, {.time = 0.25f, .easing = eng::Ease::OutBack});
    // This tween serves as a timer: its value goes nowhere and only its end matters. The lifetime
    // includes the 0.25 seconds of popping up, and the returned pointer must not be used after it.
    eng::Tween::Value(go, 0.0f, 1.0f, {.time = lifetime, .easing = eng::Ease::Linear,
                                       .onComplete = [go, &world] { world.Destroy(go); }});
    return go;
}

} // namespace tc::SpeechBubble
