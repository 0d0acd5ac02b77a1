/*
 * Create builds five holders, each with an icon and a text, and records them in the display's
 * references. SetValues then writes the amounts, shows or hides each pair and closes the gaps
 * between the visible ones. FadeTo changes only alpha, so it affects neither which pairs are shown
 * nor where they stand.
 */
#include "presentation/CurrencyDisplay.h"

#include <array>
#include <string>

#include "engine/core/GameObject.h"
#include "engine/core/World.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/render/TextMesh.h"

namespace tc {
namespace {
// Either pointer may be null, so text and icon are tested separately.
struct Pair {
    eng::TextMesh* text;
    eng::SpriteRenderer* icon;
};
} // namespace

void CurrencyDisplay::SetValues(int gold, int wood, int ore, int exp, int score) {
    const std::array<Pair, 5> pairs{{{goldCostTextMesh.get(), goldCostSprite.get()},
                                     {woodCostTextMesh.get(), woodCostSprite.get()},
                                     {oreCostTextMesh.get(), oreCostSprite.get()},
                                     {expCostTextMesh.get(), expCostSprite.get()},
                                     {scoreCostTextMesh.get(), scoreCostSprite.get()}}};
    // Must keep the order of pairs, since one index joins an amount to its text and icon.
    const std::array<int, 5> values{gold, wood, ore, exp, score};
    for (size_t i = 0; i < pairs.size(); ++i) {
        // Negative amounts are hidden like zero unless showZeroItems is set.
        const bool show = values[i] > 0 || showZeroItems;
        if (pairs[i].text) {
            pairs[i].text->SetText(values[i]);
            pairs[i].text->gameObject()->SetActive(show);
        }
        if (pairs[i].icon) pairs[i].icon->gameObject()->SetActive(show);
    }
    // Positions set by hand stay; the amounts and visibility above are still updated.
    if (customArrangement) return;
    const eng::Vec3 step = horizontalOrientation ? horizontalPadding : verticalPadding;
    // Extra room after gold in a row. With the default padding, gold 10, wood 0 and ore 5 put gold
    // at x = 0 and ore at 22, because the hidden wood takes no space; a score after them would
    // stand at 42.
    const float bonus = horizontalOrientation ? 2.0f : 0.0f;
    eng::Vec3 at{0, 0, 0};
    for (size_t i = 0; i < pairs.size(); ++i) {
        eng::SpriteRenderer* icon = pairs[i].icon;
        // Visibility is read from the icon, so a pair without one is never placed.
        if (!icon || !icon->gameObject()->activeSelf()) continue;
        // Moving the holder carries icon and text together and keeps their distance.
        if (eng::Transform* holder = icon->transform()->parent()) holder->SetLocalPosition(at);
        at = at + step;
        if (i == 0) at = at + eng::Vec3{bonus, 0, 0};
    }
}

void CurrencyDisplay::FadeTo(float newFade) {
    for (eng::SpriteRenderer* icon :
         {goldCostSprite.get(), woodCostSprite.get(), oreCostSprite.get(), expCostSprite.get(), scoreCostSprite.get()})
        if (icon) icon->SetAlpha(newFade);
    for (eng::TextMesh* text : {goldCostTextMesh.get(), woodCostTextMesh.get(), oreCostTextMesh.get(),
                                expCostTextMesh.get(), scoreCostTextMesh.get()}) {
        if (!text) continue;
        // Both colours are set before the one Commit that follows.
        text->color.a = newFade;
        text->color2.a = newFade;
        text->Commit();
    }
}

// The pairs start with the text "0", all visible and not yet laid out; the first SetValues call
// hides and places them.
CurrencyDisplay* CurrencyDisplay::Create(eng::World& world, eng::Transform* parent, bool horizontal) {
    eng::GameObject* root = world.CreateGameObject("CurrencyDisplay", parent);
    auto* display = root->AddComponent<CurrencyDisplay>();
    display->horizontalOrientation = horizontal;
    // Points at the display's own references, so that the loop can fill them in as it builds each
    // pair.
    struct Slot {
        const char* name;
        const char* sprite;
        eng::Ref<eng::TextMesh>* text;
        eng::Ref<eng::SpriteRenderer>* icon;
    };
    const Slot slots[] = {{"Gold", "GoldIcon", &display->goldCostTextMesh, &display->goldCostSprite},
                          {"Wood", "WoodIcon", &display->woodCostTextMesh, &display->woodCostSprite},
                          {"Ore", "StoneIcon", &display->oreCostTextMesh, &display->oreCostSprite},
                          {"Exp", "ExperienceIcon", &display->expCostTextMesh, &display->expCostSprite},
                          {"Score", "ScoreIcon", &display->scoreCostTextMesh, &display->scoreCostSprite}};
    for (const Slot& s : slots) {
        eng::GameObject* holder = world.CreateGameObject(s.name, root->transform());
        eng::GameObject* iconGo = world.CreateGameObject(std::string(s.name) + "Icon", holder->transform());
        iconGo->transform()->SetLocalScale({0.8f, 0.8f, 1});
        auto* icon = iconGo->AddComponent<eng::SpriteRenderer>();
        icon->SetSprite(s.sprite);
        eng::GameObject* textGo = world.CreateGameObject(std::string(s.name) + "Text", holder->transform());
        textGo->transform()->SetLocalPosition({3, -0.3f, -0.01f});
        auto* text = textGo->AddComponent<eng::TextMesh>();
        text->anchor = eng::TextAnchor::MiddleLeft;
        text->SetText("0");
        *s.text = text;
        *s.icon = icon;
    }
    return display;
}

} // namespace tc
