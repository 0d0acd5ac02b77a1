/*
 * Shows the title overlay on a very first run and otherwise removes it at once. On a first run
 * Start places the overlay, listens for the tap and starts the typing; OnTap then cues the music
 * and fades everything through SetAlpha, and the end of the fade starts SendFingers. On later runs
 * Start only decides who begins the town music.
 */
#include "shell/InitialDisplay.h"

#include "core/ExtensionMethods.h"
#include "core/Locator.h"
#include "core/ObjectBroker.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Tween.h"
#include "engine/loc/Localization.h"
#include "engine/physics/Collider.h"
#include "engine/render/Camera.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/render/VectorText.h"
#include "presentation/FingerNotifier.h"
#include "presentation/FingerTappable.h"
#include "presentation/OverworldJukebox.h"
#include "profile/LevelToken.h"
#include "profile/SerialisationHelper.h"

namespace tc {

void InitialDisplay::CueTownMusic() {
    if (OverworldJukebox* j = ObjectBroker::Find<OverworldJukebox>(world()).get()) j->Cue();
}

void InitialDisplay::Start() {
    if (SerialisationHelper::IsVeryFirstRun(world())) {
        // The middle of the view, wherever the camera loader has put the camera.
        eng::Vec3 at{0, 0, -20};
        // Only x and y follow the camera; z stays at -20 with or without one.
        if (eng::Camera* cam = eng::Camera::Main(world())) at = {cam->transform()->position().x, cam->transform()->position().y, -20};
        transform()->SetPosition(at);
        if (!Locator::Portrait)
            if (eng::SpriteRenderer* veil = backgroundImage.get()) {
                // The shift is relative, so it must follow the placing of the overlay above.
                eng::Transform* t = veil->transform();
                t->SetPosition(t->position() + eng::Vec3{-6, 20, 0});
            }
        if (FingerTappable* tap = me.get()) tap->OnTap.Add(this, [this](eng::Object*) { OnTap(); });
        StartRoutine(Typing());
        return;
    }
    // A run that has just passed the door's score for the first time: the town's door takes over.
    LevelScoreToken* token = world().FindObjectOfType<LevelScoreToken>();
    // A previous score of 9000000 and a new one of 10500000 cross the mark, so the music is left
    // alone. With 12000000 before, or with no token at all, it is cued here.
    if (!token || !(token->PreviousScore <= DoorScore && token->Score > DoorScore)) CueTownMusic();
    world().Destroy(gameObject());
}

// The count follows the untranslated words: a longer translation keeps its tail hidden. Real
// seconds: the letters come whether or not game time runs.
eng::Routine InitialDisplay::Typing() {
    baseText_ = Locator::Portrait ? "Tap To Begin" : "Click to Begin";
    eng::VectorText* text = beingInstruction.get();
    if (!text) co_return;
    ExtensionMethods::FancySetText(text, baseText_);
    eng::Log::Info("begin instruction set to " + baseText_);
    eng::Log::Info("Translated as " + text->text());
    // One letter more every 0.2 seconds by default: the 12 characters of "Tap To Begin" take 2.4
    // seconds, the 14 of "Click to Begin" 2.8.
    for (int n = 1; n <= static_cast<int>(baseText_.size()); ++n) {
        if (eng::VectorText* t = beingInstruction.get()) t->maxVisibleCharacters = n;
        co_await eng::WaitForSecondsRealtime(standardWaitTime);
    }
}

void InitialDisplay::SetAlpha(float a) {
    // The whole colour is written, not just the alpha: words and hints turn white, the veil black.
    if (eng::VectorText* t = beingInstruction.get()) t->color = {1, 1, 1, a};
    if (eng::SpriteRenderer* v = backgroundImage.get()) v->color = {0, 0, 0, a};
    if (!Locator::Portrait) {
        if (eng::SpriteRenderer* k = keyboardSprite.get()) k->color = {1, 1, 1, a};
        if (eng::SpriteRenderer* n = noSprite.get()) n->color = {1, 1, 1, a};
        if (eng::VectorText* k = keyboardText.get()) k->color = {1, 1, 1, a};
    }
}

void InitialDisplay::OnTap() {
    // A second tap must not start another fade, which would send the fingers twice.
    if (tapped_) return;
    tapped_ = true;
    // The target covers the screen, so it stops taking taps as soon as the fade begins.
    if (FingerTappable* tap = me.get())
        if (auto* c = tap->gameObject()->GetComponent<eng::Collider>()) c->SetEnabled(false);
    CueTownMusic();
    eng::Ref<InitialDisplay> self(this);
    // The cubic easing starts slowly: halfway through the second the alpha is still 1 - 0.125 =
    // 0.875. Both callbacks check the reference, as the overlay may be gone by then.
    eng::Tween::Value(gameObject(), 1.0f, 0.0f,
                      {.time = 1, .easing = eng::Ease::InCubic,
                       .onUpdate = [self](float a) {
                           if (InitialDisplay* d = self.get()) d->SetAlpha(a);
                       },
                       .onComplete = [self] {
                           if (InitialDisplay* d = self.get()) d->StartRoutine(d->SendFingers());
                       }});
}

eng::Routine InitialDisplay::SendFingers() {
    co_await eng::WaitForSeconds(0.5f);
    // The fingers are sent in list order with no wait between them.
    for (const auto& finger : notifiers)
        if (FingerNotifier* f = finger.get()) f->Go();
}

} // namespace tc
