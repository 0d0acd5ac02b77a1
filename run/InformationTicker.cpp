/*
 * Shows the latest event as a single line of text on a strip. Start places the strip, removes the
 * whole object if the layout or screen has no space for it, and only then subscribes to the event
 * bus. Each handler follows the same order: Show sets the colour and restarts the clock, a setter
 * fills in the text, and FitLine scales it to the strip. Update then fades the text by the time
 * since the last Show.
 */
#include "run/InformationTicker.h"

#include <algorithm>
#include <string>

#include "data/EventPublisher.h"
#include "core/ExtensionMethods.h"
#include "core/Locator.h"
#include "core/ObjectBroker.h"
#include "data/Records.h"
#include "engine/core/GameObject.h"
#include "engine/core/World.h"
#include "engine/core/Log.h"
#include "engine/render/Camera.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/render/VectorText.h"

namespace tc {
namespace {
const eng::Color White{1, 1, 1, 1};
} // namespace

// The result is a pattern with {0} for the mob, {1} for the damage and {2} for the absorbed
// amount, filled in by OnAttackResult. A mob's poison with 3 absorbed gives "{0} poisons Player
// for {1} ({2} absorbed)"; a critical hit by the player gives "Player crits {0} for {1}".
std::string InformationTicker::AttackTerm(const AttackResultEventArgs& e) {
    std::string s = e.PlayerAttack ? "Player " : "{0} ";
    switch (e.specialEffect) {
    case AttackSpecialEffect::None: s += "attacks "; break;
    case AttackSpecialEffect::CriticalHit: s += "crits "; break;
    case AttackSpecialEffect::Freeze: s += "freezes "; break;
    case AttackSpecialEffect::Poison: s += "poisons "; break;
    }
    s += e.PlayerAttack ? "{0}" : "Player";
    s += " for ";
    s += "{1}";
    if (e.absorbed != 0) s += std::string(" (") + "{2}" + " absorbed)";
    return s;
}

// Each colour has alpha 1, which makes a faded text visible again when Show applies it.
eng::Color InformationTicker::AttackColor(AttackSpecialEffect effect) {
    switch (effect) {
    case AttackSpecialEffect::CriticalHit: return {1, 0.2f, 0.2f, 1};
    case AttackSpecialEffect::Freeze: return {0.4f, 0.4f, 1, 1};
    case AttackSpecialEffect::Poison: return {0.2f, 1, 0.2f, 1};
    case AttackSpecialEffect::None: break;
    }
    return White;
}

// Full for the first second, then linear: 1.5 s gives 0.5, and from 2 s on it is 0.
float InformationTicker::AlphaAfter(float seconds) { return 1 - std::clamp(seconds - 1, 0.0f, 1.0f); }

void InformationTicker::Start() {
    if (!Locator::IsTall) {
        world().Destroy(gameObject());
        return;
    }
    // These shifts and the scale come before the screen test below, which has to measure the strip
    // where it will finally stand.
    if (Locator::IsSuperTall) {
        transform()->Translate({0, 1, 0});
        if (auto* bar = TopBarSprite.get()) bar->transform()->Translate({0, 32, 0});
        transform()->SetLocalScale({1.1f, 1.1f, 1});
    }
    eng::Camera* camera = eng::Camera::Main(world());
    if (camera && camera->orthographicSize > 111.5f) transform()->Translate({0, 1, 0});
    // Keeps the text invisible until the first event; fadeTime starts at 4, past the fade, so
    // Update leaves it so.
    if (auto* text = informationMesh.get()) text->color = {0, 0, 0, 0};
    if (auto broker = ObjectBroker::Get(world())) _theEventPublisher = broker->Service<EventPublisher>();

    // The whole strip must be on the screen, give or take 2 units at its outer edge.
    eng::SpriteRenderer* back = backgroundSprite.get();
    if (!camera || !back) {
        world().Destroy(gameObject());
        return;
    }
    const eng::Vec2 screen = camera->ScreenSize();
    const float top = camera->ScreenToWorldPoint({0, screen.y, 0}).y;
    const float bottom = camera->ScreenToWorldPoint({0, 0, 0}).y;
    const eng::Bounds b = back->bounds();
    eng::Log::Debug("top of screen at " + std::to_string(top) + " im at " + std::to_string(b.max().y - 2));
    // With the screen's top at 100, a strip reaching 101.5 stays (99.5 is within), while one
    // reaching 103 is removed (101 is not). The bottom edge is tested the same way.
    if (top < b.max().y - 2 || bottom > b.min().y + 2) {
        world().Destroy(gameObject());
        return;
    }
    EventPublisher* bus = _theEventPublisher.get();
    if (!bus) return;
    // All four handlers are registered under this, which lets OnDestroy drop them with RemoveAll.
    bus->AttackResult.Add(this, [this](eng::Object*, const AttackResultEventArgs& e) { OnAttackResult(e); });
    bus->ItemFound.Add(this, [this](eng::Object*, const ItemFoundEventArgs& e) { OnItemFound(e); });
    bus->LootFound.Add(this, [this](eng::Object*, const EventArgs<RoomChestLoot*>& e) { OnLootFound(e.TheValue()); });
    bus->FoodEaten.Add(this, [this](eng::Object*, const EventArgs<FoodEffect*>& e) { OnFoodEaten(e.TheValue()); });
    // Stays false on every early return above, so OnDestroy then leaves the bus alone.
    subscribed_ = true;
}

void InformationTicker::OnDestroy() {
    if (!subscribed_) return;
    if (auto* bus = _theEventPublisher.get()) {
        bus->AttackResult.RemoveAll(this);
        bus->ItemFound.RemoveAll(this);
        bus->LootFound.RemoveAll(this);
        bus->FoodEaten.RemoveAll(this);
    }
}

void InformationTicker::Show(eng::Color c) {
    if (auto* text = informationMesh.get()) text->color = c;
    fadeTime = 0;
}

void InformationTicker::FitLine() {
    eng::VectorText* text = informationMesh.get();
    eng::SpriteRenderer* back = backgroundSprite.get();
    if (!text || !back) return;
    // A long line (a long mob's name) is drawn smaller rather than past the strip's ends.
    eng::Transform* t = text->transform();
    // Back to full size before measuring; otherwise the shrinkage of the previous line would
    // distort this one's width.
    t->SetLocalScale({1, 1, 1});
    const eng::Bounds line = text->bounds(), strip = back->bounds();
    const float room = strip.size().x - 4 * transform()->lossyScale().x;
    if (line.size().x > room && line.size().x > 0) {
        const float k = room / line.size().x;
        t->SetLocalScale({k, k, 1});
    }
}

void InformationTicker::OnAttackResult(const AttackResultEventArgs& e) {
    Show(AttackColor(e.specialEffect));
    // An attack without a mob reference still gets its line, with an empty name.
    const std::string mob = e.mobReference ? e.mobReference->MobName : "";
    const std::string absorbed = e.PlayerAttack ? "" : std::to_string(e.absorbed);
    ExtensionMethods::SpecialSetText(informationMesh.get(), AttackTerm(e), mob, std::to_string(e.DamageAmount),
                                     absorbed);
    FitLine();
}

void InformationTicker::OnItemFound(const ItemFoundEventArgs& e) {
    // Loot of another kind comes without an item; it has a line of its own.
    if (!e.Item) return;
    Show(White);
    ExtensionMethods::SpecialSetText(informationMesh.get(), "Found {0}", e.Item->ItemName);
    FitLine();
}

void InformationTicker::OnLootFound(RoomChestLoot* loot) {
    if (!loot) return;
    Show(White);
    eng::Log::Debug(std::string("setting to ") + "Found {0} ({1} Gold)");
    ExtensionMethods::SpecialSetText(informationMesh.get(), "Found {0} ({1} Gold)", loot->LootName,
                                     std::to_string(loot->GoldReward));
    FitLine();
}

// The line is the same for every food, so the argument is not needed.
void InformationTicker::OnFoodEaten(FoodEffect*) {
    Show(White);
    ExtensionMethods::FancySetText(informationMesh.get(), "*chomp*");
    FitLine();
}

void InformationTicker::Update() {
    fadeTime += world().time.deltaTime;
    // The alpha is still 1 until a full second has passed, so nothing needs writing this early.
    if (fadeTime <= 0.6f) return;
    eng::VectorText* text = informationMesh.get();
    if (!text) return;
    const float alpha = AlphaAfter(fadeTime);
    // Written only when it changes, so a text already faded out is left untouched.
    if (text->color.a != alpha) text->color.a = alpha;
}

} // namespace tc
