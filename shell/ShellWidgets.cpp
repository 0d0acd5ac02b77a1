/*
 * Builds the parts the shell's screens are put together from. Each function makes a new object
 * under the given parent, places it in the parent's own space and returns the component the caller
 * will want to keep. Text, Sprite and Panel are the base; Button is built on Panel, Toggle on
 * Button and RoundButton on Sprite, while VolumeBar joins a trough and a knob. Child names such as
 * "Label" matter, since other code finds the children by them.
 */
#include "shell/ShellWidgets.h"

#include "core/ExtensionMethods.h"
#include "engine/core/GameObject.h"
#include "engine/core/World.h"
#include "engine/loc/Localize.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/CircleCollider.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/render/VectorText.h"
#include "presentation/FingerTappable.h"
#include "presentation/Slider.h"

namespace tc::ShellWidgets {

eng::VectorText* Text(eng::World& w, eng::Transform* parent, const char* name, eng::Vec3 at, float size,
                      eng::Color color, const std::string& term, float width) {
    eng::GameObject* go = w.CreateGameObject(name, parent);
    go->transform()->SetLocalPosition(at);
    auto* t = go->AddComponent<eng::VectorText>();
    t->fontSize = size;
    t->color = color;
    // Only the width is given; the height is left at zero.
    t->rectSize = {width, 0};
    go->AddComponent<eng::Localize>();
    // An empty term leaves the text blank for the caller to fill; the Localize component is there
    // either way.
    if (!term.empty()) ExtensionMethods::FancySetText(t, term);
    return t;
}

eng::SpriteRenderer* Sprite(eng::World& w, eng::Transform* parent, const char* name, const std::string& sprite,
                            eng::Vec3 at, float scale) {
    eng::GameObject* go = w.CreateGameObject(name, parent);
    go->transform()->SetLocalPosition(at);
    go->transform()->SetLocalScale({scale, scale, 1});
    auto* s = go->AddComponent<eng::SpriteRenderer>();
    s->SetSprite(sprite);
    return s;
}

eng::SlicedSprite* Panel(eng::World& w, eng::Transform* parent, const char* name, const std::string& sprite,
                         eng::Vec3 at, eng::Vec2 size) {
    eng::GameObject* go = w.CreateGameObject(name, parent);
    go->transform()->SetLocalPosition(at);
    auto* s = go->AddComponent<eng::SlicedSprite>();
    s->SetSprite(sprite);
    // Sizes are given in units but a sliced sprite is measured in pixels. The object's scale stays
    // at 1, so a collider on it can use the size in units as it is.
    s->dimensions = size * eng::kPixelsPerUnit;
    return s;
}

FingerTappable* Button(eng::World& w, eng::Transform* parent, const char* name, const std::string& term, eng::Vec3 at,
                       eng::Vec2 size, const std::string& icon, float textSize) {
    eng::SlicedSprite* back = Panel(w, parent, name, "WideSmallButton", at, size);
    eng::GameObject* go = back->gameObject();
    go->AddComponent<eng::BoxCollider>()->size = size;
    auto* tap = go->AddComponent<FingerTappable>();
    tap->ForceTappable = true;
    float labelX = 0, labelWidth = size.x - 4;
    if (!icon.empty()) {
        // The icon stands at the left end; the label takes the rest.
        const float iconX = -size.x * 0.5f + size.y * 0.55f;
        // Scales a 28-pixel icon to 78 percent of the button's height. On a button of 74 by 12 the
        // icon is 9.36 units tall and its middle is at -37 + 6.6 = -30.4.
        Sprite(w, go->transform(), "Icon", icon, {iconX, 0, -0.1f}, size.y * 0.78f / (28 / eng::kPixelsPerUnit));
        // On the same button the label's middle moves to 5.4 and its width is 74 - 14.4 = 59.6, so
        // it starts at -24.4, just right of the icon.
        labelX = size.y * 0.45f;
        labelWidth = size.x - size.y * 1.2f;
    }
    Text(w, go->transform(), "Label", {labelX, 0.3f, -0.1f}, textSize, Ink, term, labelWidth);
    return tap;
}

FingerTappable* Toggle(eng::World& w, eng::Transform* parent, const char* name, const std::string& term, eng::Vec3 at,
                       eng::Vec2 size, const std::string& icon, eng::SpriteRenderer** lamp, float textSize) {
    FingerTappable* tap = Button(w, parent, name, term, at, size, icon, textSize);
    eng::Transform* t = tap->transform();
    // Mirrors the icon's place at the other end: 30.4 on a button of 74 by 12.
    const float lampX = size.x * 0.5f - size.y * 0.55f;
    eng::SpriteRenderer* l = Sprite(w, t, "Lamp", "ToggleOff", {lampX, 0, -0.1f}, size.y * 0.7f / (24 / eng::kPixelsPerUnit));
    // The caller may pass null when it has no use for the lamp.
    if (lamp) *lamp = l;
    // The label stands between the icon and the lamp.
    for (eng::Transform* c : t->children())
        if (c->gameObject()->name() == "Label") {
            // Button placed the label for an icon alone. With the lamp it goes back to the middle
            // and narrows, on a button of 74 by 12 to 74 - 27.6 = 46.4.
            c->SetLocalPosition({0, 0.3f, -0.1f});
            if (auto* text = c->gameObject()->GetComponent<eng::VectorText>()) text->rectSize = {size.x - size.y * 2.3f, 0};
        }
    return tap;
}

FingerTappable* RoundButton(eng::World& w, eng::Transform* parent, const char* name, const std::string& sprite,
                            eng::Vec3 at, float scale) {
    // The sprite must be set before its size is read for the collider, and Sprite does that.
    eng::SpriteRenderer* s = Sprite(w, parent, name, sprite, at, scale);
    eng::GameObject* go = s->gameObject();
    // Local units: the collider scales with the object.
    go->AddComponent<eng::CircleCollider>()->radius = s->LocalSize().x * 0.55f;
    auto* tap = go->AddComponent<FingerTappable>();
    tap->ForceTappable = true;
    return tap;
}

SliderBar* VolumeBar(eng::World& w, eng::Transform* parent, const char* name, eng::Vec3 at, float width) {
    eng::GameObject* root = w.CreateGameObject(name, parent);
    root->transform()->SetLocalPosition(at);
    auto* bar = root->AddComponent<SliderBar>();
    eng::SlicedSprite* trough = Panel(w, root->transform(), "Trough", "BarBackground", {0, 0, 0}, {width, 4.2f});
    eng::SpriteRenderer* knob = Sprite(w, root->transform(), "Knob", "BarKnob", {0, 0, -0.2f}, 1.5f);
    // The radius is well over half the knob's width, so a press a little beside the drawn knob
    // still catches it.
    knob->gameObject()->AddComponent<eng::CircleCollider>()->radius = knob->LocalSize().x * 0.85f;
    auto* slider = knob->gameObject()->AddComponent<Slider>();
    // The bar and its slider each hold the other, so both links must be set.
    slider->ParentBar = bar;
    bar->barBackground = trough;
    bar->theSlider = slider;
    return bar;
}

eng::SpriteRenderer* Dimmer(eng::World& w, eng::Transform* parent, eng::Color tint, float z) {
    eng::GameObject* go = w.CreateGameObject("Background", parent);
    go->transform()->SetLocalPosition({0, 0, z});
    // A plane of 16 sprite pixels, 3.33 units: scaled past the widest and tallest views.
    go->transform()->SetLocalScale({300, 300, 1});
    auto* s = go->AddComponent<eng::SpriteRenderer>();
    s->SetSprite("Plane");
    s->color = tint;
    // The size is read after the sprite is set and is unscaled; the object's scale of 300 then
    // stretches the collider along with the picture, to about 1000 units each way. The collider
    // thus covers everything the dimmer covers.
    go->AddComponent<eng::BoxCollider>()->size = s->LocalSize();
    return s;
}

} // namespace tc::ShellWidgets
