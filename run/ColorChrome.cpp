/*
 * Builds two horizontal bands with rivets and recolours them as the run changes state. Build
 * creates the pieces under one root and registers bands and rivets for tinting; each state method
 * then stores its colour and applies it to all of them through Tint. The glint is held apart,
 * because a tint hides it instead of colouring it.
 */
#include "run/ColorChrome.h"

#include <cmath>

#include "engine/core/GameObject.h"
#include "engine/render/SpriteRenderer.h"

namespace tc {

void ColorChrome::SetProgress() {
    currentColor = ProgressColor;
    Tint();
}

void ColorChrome::SetEngaged() {
    currentColor = EngagedColor;
    Tint();
}

void ColorChrome::LevelComplete() {
    currentColor = CompleteColor;
    Tint();
}

void ColorChrome::Tint() {
    // Alpha is forced to 1, so the glint's alpha below comes out as 1 - 1 = 0.
    const eng::Color c{currentColor.r, currentColor.g, currentColor.b, 1};
    for (const auto& piece : ChromeComponents) {
        auto* s = piece.get();
        // A piece whose reference no longer resolves is skipped.
        if (!s) continue;
        s->color = c;
        // A shade darker and no alpha left: the extra piece is gone from the first tint on.
        if (auto* extra = littleHackington.get())
            extra->color = {s->color.r - 0.25f, s->color.g - 0.25f, s->color.b - 0.25f, s->color.a - 1};
    }
}

ColorChrome* ColorChrome::Build(eng::World& world, const Frame& frame) {
    eng::GameObject* root = world.CreateGameObject("ColorChrome");
    auto* chrome = root->AddComponent<ColorChrome>();
    auto add = [&](const char* sprite, eng::Vec3 at, eng::Vec3 scale) {
        eng::GameObject* go = world.CreateGameObject(sprite, root->transform());
        go->transform()->SetPosition(at);
        go->transform()->SetLocalScale(scale);
        auto* s = go->AddComponent<eng::SpriteRenderer>();
        s->SetSprite(sprite);
        return s;
    };
    for (float y : {frame.bottom, frame.top}) {
        auto* band = add("Chrome_Band", {0, y, frame.z}, {1, 1, 1});
        const float bandWidth = band->LocalSize().x;
        // Stretches the band to the frame's width; the check avoids dividing by zero when the
        // sprite has no size.
        if (bandWidth > 0) band->transform()->SetLocalScale({frame.width / bandWidth, 1, 1});
        chrome->ChromeComponents.emplace_back(band);
        // A width of 100 gives floor(6.25) = 6, and the inclusive loop then places seven rivets,
        // from x = -50 to 46.
        const int rivets = static_cast<int>(std::floor(frame.width / 16));
        for (int i = 0; i <= rivets; ++i) {
            const float x = -frame.width / 2 + 16 * static_cast<float>(i);
            chrome->ChromeComponents.emplace_back(add("Chrome_Rivet", {x, y, frame.z - 0.01f}, {1, 1, 1}));
        }
    }
    // A light along the lower band while the run has not yet begun.
    auto* glint = add("Chrome_Glint", {0, frame.bottom, frame.z - 0.02f}, {1, 1, 1});
    const float glintWidth = glint->LocalSize().x;
    if (glintWidth > 0) glint->transform()->SetLocalScale({frame.width / glintWidth, 1, 1});
    chrome->littleHackington = glint;
    return chrome;
}

} // namespace tc
