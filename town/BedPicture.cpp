/*
 * Switches between the sleeping and the empty bed, with the hero's own figure visible only beside
 * the empty one; it starts asleep and a wake-up tap flips it.
 */
#include "town/BedPicture.h"

#include "engine/core/GameObject.h"
#include "engine/render/SpriteRenderer.h"
#include "presentation/FingerTappable.h"

namespace tc {

void BedPicture::Start() {
    Show(true);
    if (FingerTappable* t = wakeUpTrigger.get()) t->OnTap.Add(this, [this](eng::Object*) { Show(false); });
}

void BedPicture::Show(bool asleep) {
    if (eng::GameObject* s = sleeper.get()) s->SetActive(asleep);
    if (eng::GameObject* e = empty.get()) e->SetActive(!asleep);
    if (eng::SpriteRenderer* f = heroFigure.get()) f->SetEnabled(!asleep);
}

} // namespace tc
