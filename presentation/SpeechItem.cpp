/*
 * Builds a speech bubble and times its removal. The template links the text mesh to speechMesh,
 * which SetText writes through, and Start launches the routine that destroys the root object.
 */
#include "presentation/SpeechItem.h"

#include "core/ExtensionMethods.h"
#include "engine/core/GameObject.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/render/TextMesh.h"

namespace tc {

void SpeechItem::Start() { StartRoutine(DestroyAfterLifetime()); }

eng::Routine SpeechItem::DestroyAfterLifetime() {
    // Read as the wait begins, so a different lifetime must be set before Start runs.
    co_await eng::WaitForSeconds(lifetime);
    world().Destroy(gameObject());
}

void SpeechItem::SetText(const std::string& text) { ExtensionMethods::SetText(speechMesh.get(), text); }

eng::Template SpeechItem::MakeTemplate() {
    return [](eng::World& w) {
        eng::GameObject* go = w.CreateGameObject("SpeechItem");
        auto* item = go->AddComponent<SpeechItem>();
        eng::GameObject* bubble = w.CreateGameObject("Bubble", go->transform());
        bubble->AddComponent<eng::SpriteRenderer>()->SetSprite("SpeechBubble");
        eng::GameObject* textGo = w.CreateGameObject("SpeechText", go->transform());
        // The small negative z keeps the text off the bubble's own plane.
        textGo->transform()->SetLocalPosition({0, 1.2f, -0.05f});
        auto* text = textGo->AddComponent<eng::TextMesh>();
        text->font = eng::FontSlot::CollectedExtraSmall;
        text->SetColors({0.16f, 0.12f, 0.2f, 1}, {0.16f, 0.12f, 0.2f, 1}); // dark ink on the pale bubble
        // Without this link SetText would have no mesh to write to.
        item->speechMesh = text;
        return go;
    };
}

} // namespace tc
