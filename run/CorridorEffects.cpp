/*
 * Supplies the corridor's short-lived effects and wires flashes and tint into the director as
 * callbacks. AddTemplates only fills option structs, so it has to run before the corridor's
 * templates are made from them. Build creates the frame and the countdown at once, while flashes
 * are created on demand through MakeFlash.
 */
#include "run/CorridorEffects.h"

#include "core/Locator.h"
#include "engine/core/GameObject.h"
#include "engine/render/SpriteRenderer.h"
#include "presentation/TimeCounter.h"
#include "run/CorridorFlash.h"
#include "run/CorridorNotification.h"
#include "run/DamageNotification.h"
#include "run/GameDirector.h"
#include "run/LockDisplay.h"

namespace tc::CorridorEffects {

void AddTemplates(MobTemplates::Options& mobs, CorridorTemplates::Options& corridor) {
    const eng::Template notice = CorridorNotification::MakeTemplate();
    mobs.corridorNotificationTemplate = notice;
    mobs.damageNotificationTemplate = DamageNotification::MakeTemplate();
    corridor.corridorNotificationTemplate = notice;
    corridor.lockDisplayTemplate = LockDisplay::MakeTemplate();
}

eng::GameObject* MakeFlash(eng::World& world, float bottom, float top, eng::Color colour, float targetAlpha,
                           float timeIn, float timeOut) {
    // Between the frame's bands rather than the locator's fixed strip, which in these layouts
    // spills over the board's top row and the objectives.
    eng::Vec3 at = Locator::CorridorFlashPosition();
    // Only the height is replaced, so x and depth stay the locator's: edges at 40 and 80 put the
    // flash at 60.
    at.y = (bottom + top) / 2;
    eng::GameObject* go = world.Instantiate(CorridorFlash::MakeTemplate(), at);
    auto* flash = go ? go->GetComponent<CorridorFlash>() : nullptr;
    if (!flash) return go;
    if (auto* s = flash->sprite.get()) {
        const eng::Vec2 size = s->LocalSize();
        // The scale is the wanted size over the sprite's own, so a zero size must not get through;
        // a sprite 10 high over a 40-high corridor gets 4.
        if (size.x > 0 && size.y > 0)
            s->transform()->SetLocalScale({Locator::CorridorFlashXScale() / size.x, (top - bottom) / size.y, 1});
    }
    // These fields must be set before Go, which hands them to AlphaFlash.
    if (targetAlpha >= 0) flash->targetAlpha = targetAlpha;
    flash->alphaTimeIn = timeIn;
    flash->alphaTimeOut = timeOut;
    flash->Go(colour);
    return go;
}

ColorChrome* Build(eng::World& world, GameDirector& director, const Places& places) {
    ColorChrome* chrome = ColorChrome::Build(world, places.frame);
    world.Instantiate(TimeCounter::MakeTemplate(), places.countdown);
    eng::World* w = &world;
    const float bottom = places.frame.bottom, top = places.frame.top;
    // The edges are copied because the callback can run after places is gone.
    director.display.flash = [w, bottom, top](eng::Color c, float target, float in, float out) {
        MakeFlash(*w, bottom, top, c, target, in, out);
    };
    eng::Ref<ColorChrome> tint(chrome);
    director.display.frameTintLevelComplete = [tint] {
        if (auto* c = tint.get()) c->LevelComplete();
    };
    return chrome;
}

} // namespace tc::CorridorEffects
