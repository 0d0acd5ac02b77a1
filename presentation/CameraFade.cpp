/*
 * Start launches two tweens on the object, one raising the black plane's alpha to 1 and one
 * bringing it back to 0 after a delay. The end of the first fires AtFadeApex, and the end of the
 * second destroys the object, so each fade needs a new object from the template.
 */
#include "presentation/CameraFade.h"

#include "engine/core/GameObject.h"
#include "engine/core/Tween.h"
#include "engine/render/SpriteRenderer.h"

namespace tc {

void CameraFade::Start() {
    SetAlpha(0);
    // With the default times the screen is black at 0.3 s, starts to clear at 0.5 s and is clear
    // at 0.8 s.
    eng::Tween::Value(gameObject(), 0.0f, 1.0f,
                      {.time = fadeOutTime, .onUpdate = [this](float a) { SetAlpha(a); },
                       .onComplete = [this] { FadeOutComplete(); }});
    // Launched together with the fade to black; it begins at or after full black.
    eng::Tween::Value(gameObject(), 1.0f, 0.0f,
                      {.time = fadeOutTime, .delay = fadeInTime + fullBlackDelay,
                       .onUpdate = [this](float a) { SetAlpha(a); }, .onComplete = [this] { FadeInComplete(); }});
}

void CameraFade::SetAlpha(float alpha) {
    if (auto* s = planeSprite.get()) s->color = {0, 0, 0, alpha};
}

void CameraFade::FadeOutComplete() {
    if (AtFadeApex.HasHandlers()) AtFadeApex.Fire(this);
}

void CameraFade::FadeInComplete() { world().Destroy(gameObject()); }

// Fade and plane share one object, so its scale sizes the plane and destroying it removes both.
eng::Template CameraFade::MakeTemplate() {
    return [](eng::World& w) {
        eng::GameObject* go = w.CreateGameObject("CameraFade");
        go->transform()->SetPosition({0, 0, -30});
        auto* fade = go->AddComponent<CameraFade>();
        auto* plane = go->AddComponent<eng::SpriteRenderer>();
        plane->SetSprite("Plane");
        // The plane is 16 sprite pixels; this covers 21:9 landscape and the tallest portrait.
        go->transform()->SetLocalScale({130, 110, 1});
        // Transparent from creation, so that no black shows before Start runs.
        plane->color = {0, 0, 0, 0};
        fade->planeSprite = plane;
        return go;
    };
}

} // namespace tc
