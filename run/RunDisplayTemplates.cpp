/*
 * Builds the run's display objects and gives the director the callbacks that drive them. Build
 * makes the shield counter, health bar, news line and forward mark in one go, then installs the
 * callbacks. The reward ticker, falling number and loss badge are templates instead, functions
 * that build an object when run. Places are in world units, multiplied by Px where a sliced sprite
 * takes its size in sprite pixels. The health bar's children are looked up by name, so the names
 * used to build and to resize it must match.
 */
#include "run/RunDisplayTemplates.h"

#include <string>

#include "core/LayerHelp.h"
#include "core/Locator.h"
#include "engine/core/GameObject.h"
#include "engine/loc/Localize.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/render/TextMesh.h"
#include "engine/render/VectorText.h"
#include "presentation/FloatBounce.h"
#include "run/ControllerSwitcher.h"
#include "run/GameDirector.h"
#include "run/HealthBar.h"
#include "run/InformationTicker.h"
#include "run/MoveAndFade.h"
#include "run/RewardTicker.h"
#include "run/ShieldCounter.h"
#include "run/ShieldNot.h"

namespace tc::RunDisplay {

namespace {

constexpr float Px = 4.8f; // sprite pixels to a world unit
// The display stands in front of the board and the corridor, behind their notices.
constexpr float HudDepth = -9;
// The fill's picture: 100 x 12 sprite pixels, stretched along the bar.
constexpr float FillPixels = 100;
constexpr float BarHeight = 4.6f;

eng::GameObject* Child(eng::World& w, eng::GameObject* parent, const char* name, eng::Vec3 local) {
    eng::GameObject* go = w.CreateGameObject(name, parent->transform());
    go->transform()->SetLocalPosition(local);
    return go;
}

eng::SpriteRenderer* Sprite(eng::World& w, eng::GameObject* parent, const char* name, const char* sprite,
                            eng::Vec3 local, float scale = 1) {
    eng::GameObject* go = Child(w, parent, name, local);
    go->transform()->SetLocalScale({scale, scale, 1});
    auto* sr = go->AddComponent<eng::SpriteRenderer>();
    sr->SetSprite(sprite);
    return sr;
}

eng::TextMesh* Mesh(eng::World& w, eng::GameObject* parent, const char* name, eng::Vec3 local, eng::FontSlot font,
                    float scale) {
    eng::GameObject* go = Child(w, parent, name, local);
    go->transform()->SetLocalScale({scale, scale, 1});
    auto* t = go->AddComponent<eng::TextMesh>();
    t->font = font;
    return t;
}

ShieldCounter* BuildShieldCounter(eng::World& w, bool portrait) {
    eng::GameObject* root = w.CreateGameObject("ShieldIndicator");
    auto* counter = root->AddComponent<ShieldCounter>();
    counter->background = Sprite(w, root, "ShieldBadge", "Hud_ShieldBadge", {0, 0, 0});
    // Landscape keeps the scale it is given here; portrait sets its own when the counter first runs.
    counter->currentValue = Mesh(w, root, "ShieldValue", {0, 0.4f, -0.1f}, eng::FontSlot::FourteenBorderCollected, 1.6f);
    counter->currentValue->SetText(0);
    counter->fallingNumberTemplate = FallingNumber();
    counter->lossBadgeTemplate = ShieldLossBadge();
    // Has to happen before the counter's SetUp, which in landscape reads this scale and the text's
    // 1.6 as its home scales.
    if (!portrait) counter->background->transform()->SetLocalScale({1.25f, 1.25f, 1});
    w.CreateGameObject("ControllerSwitcher")->AddComponent<ControllerSwitcher>()->ShieldIndicator = root;
    return counter;
}

// The trough, the fill along it and the heart left of it, for a bar of `width`.
void SizeHealthBar(eng::GameObject* root, eng::SpriteRenderer* fill, float width) {
    if (eng::Transform* trough = root->transform()->Find("HealthTrough"))
        if (auto* sliced = trough->gameObject()->GetComponent<eng::SlicedSprite>())
            sliced->dimensions = {width * Px, BarHeight * Px};
    // The 1.4 taken off leaves 0.7 units of trough showing at each end of a full bar. For a width
    // of 50 the trough is 240 sprite pixels long and the fill's scale is 48.6 * 4.8 / 100, about
    // 2.33.
    if (fill) fill->transform()->SetLocalScale({(width - 1.4f) * Px / FillPixels, 1, 1});
    // Keeps the heart's middle 3.2 units beyond the left end at any width: for 50 it sits at x
    // -28.2.
    if (eng::Transform* heart = root->transform()->Find("Heart")) heart->SetLocalPosition({-width / 2 - 3.2f, 0, -0.1f});
}

HealthBar* BuildHealthBar(eng::World& w, const Places& places) {
    eng::GameObject* root = w.CreateGameObject("HealthBar");
    root->transform()->SetPosition(places.healthBar);
    auto* bar = root->AddComponent<HealthBar>();
    eng::GameObject* troughGo = Child(w, root, "HealthTrough", {0, 0, 0});
    troughGo->AddComponent<eng::SlicedSprite>()->SetSprite("Hud_HealthBack");
    eng::SpriteRenderer* fill = Sprite(w, root, "HealthFill", "Hud_HealthFill", {0, 0, -0.05f});
    bar->healthSprite = fill;
    bar->healthText = Mesh(w, root, "HealthText", {0, 0.3f, -0.1f}, eng::FontSlot::FourteenBorderCollected, 0.75f);
    Sprite(w, root, "Heart", "Hud_Heart", {0, 0, -0.1f});
    // Comes last because it finds the trough and the heart by name; until then the trough has no
    // size and the heart sits in the bar's middle.
    SizeHealthBar(root, fill, places.healthBarWidth);
    return bar;
}

InformationTicker* BuildNewsLine(eng::World& w, const Places& places) {
    eng::GameObject* root = w.CreateGameObject("InformationTicker");
    root->transform()->SetPosition(places.newsLine);
    auto* ticker = root->AddComponent<InformationTicker>();
    eng::GameObject* backGo = Child(w, root, "NewsBack", {0, 0, 0});
    auto* back = backGo->AddComponent<eng::SlicedSprite>();
    back->SetSprite("Hud_NewsBack");
    back->dimensions = {places.newsLineWidth * Px, 8 * Px};
    ticker->backgroundSprite = back;
    eng::GameObject* textGo = Child(w, root, "NewsText", {0, 0, -0.1f});
    auto* text = textGo->AddComponent<eng::VectorText>();
    text->fontSize = 4.4f;
    text->rectSize = {places.newsLineWidth - 4, 0};
    text->enableWordWrapping = false;
    textGo->AddComponent<eng::Localize>();
    ticker->informationMesh = text;
    return ticker;
}

// Marks the point of the track past which the reward ticker starts: a glow on the floor. The
// director puts the mark 5 above the hero's track, whose line is 10 above the floor.
void BuildForwardMark(eng::World& w, GameDirector& director) {
    eng::GameObject* go = director.forwardNotifier.get();
    if (!go) return;
    // The notifier is 5 + 10 = 15 above the floor, so -14.5 leaves the glow's middle half a unit
    // above it.
    eng::SpriteRenderer* mark = Sprite(w, go, "ForwardMark", "Hud_ForwardMark", {0, -14.5f, 0});
    mark->color = {1, 1, 1, 0.8f};
}

} // namespace

// Works the length back out of the trough's pixel size, 240 / 4.8 = 50, so it follows
// SetHealthBarWidth. Without a trough it answers 0.
float HealthBarWidth(const HealthBar& bar) {
    if (eng::Transform* trough = bar.transform()->Find("HealthTrough"))
        if (auto* sliced = trough->gameObject()->GetComponent<eng::SlicedSprite>()) return sliced->dimensions.x / Px;
    return 0;
}

float HealthBarMinWidth(HealthBar& bar) {
    eng::TextMesh* text = bar.healthText.get();
    if (!text) return 0;
    // The widest numbers the hero's hit points show, a little room at each end.
    const std::string shown = text->text();
    // The bounds are those of the text the mesh holds, so the sample goes in just for the
    // measurement and the copy taken above is put back afterwards.
    text->SetText("888/888");
    const eng::Bounds b = text->bounds();
    text->SetText(shown);
    return b.max().x - b.min().x + 3;
}

void SetHealthBarWidth(HealthBar& bar, float width) { SizeHealthBar(bar.gameObject(), bar.healthSprite.get(), width); }

// The bar and the loss badge hang off the shield's position; the news line has fixed coordinates.
// In landscape the bar's middle is 39 right of the shield and the bar is 50 wide, so its left end
// is 14 from the shield's middle and the heart 10.8. In portrait the same sums give 12 and 8.8.
Places ForLayout(bool portrait) {
    Places p;
    const eng::Vec3 shield = Locator::ShieldPosition();
    if (portrait) {
        p.healthBar = {shield.x + 27, shield.y, HudDepth};
        p.healthBarWidth = 30;
        p.lossBadge = shield; // portrait drops a number instead
        p.newsLine = {0, -112.5f, HudDepth};
    } else {
        p.healthBar = {shield.x + 39, shield.y, HudDepth};
        p.healthBarWidth = 50;
        p.lossBadge = {shield.x, shield.y - 15, LayerHelp::LevelEndNotificationLayer};
        p.newsLine = {28, -76, HudDepth}; // never tall: it goes when it first runs
    }
    return p;
}

eng::Template RewardTicker() {
    return [](eng::World& w) {
        eng::GameObject* root = w.CreateGameObject("RewardTicker");
        auto* bob = root->AddComponent<FloatBounce>();
        bob->floatMagnitude = 2;
        bob->oscillationSpeed = 0.8f;
        // Inside this namespace the bare name means the template function, so the component's
        // class needs its tc:: in front.
        auto* ticker = root->AddComponent<tc::RewardTicker>();
        eng::GameObject* backGo = Child(w, root, "TickerBack", {2.5f, 0, 0.1f});
        auto* back = backGo->AddComponent<eng::SlicedSprite>();
        back->SetSprite("Hud_TickerBack");
        back->dimensions = {34 * Px, 9 * Px};
        ticker->amountSprite = Sprite(w, root, "TickerIcon", "GoldIcon", {-10.5f, 0, 0});
        ticker->amountMesh = Mesh(w, root, "TickerAmount", {4.5f, 0.3f, -0.1f}, eng::FontSlot::DoublePixelBerry, 1.15f);
        return root;
    };
}

// Sets neither scale nor text: ShieldCounter gives each number its own homeTextScale and passes
// the text through MoveAndFade::Go.
eng::Template FallingNumber() {
    return [](eng::World& w) {
        eng::GameObject* go = w.CreateGameObject("ShieldLossNumber");
        auto* t = go->AddComponent<eng::TextMesh>();
        t->font = eng::FontSlot::FourteenBorderCollected;
        t->SetColors({1, 0.35f, 0.3f, 1}, {0.85f, 0.1f, 0.1f, 1});
        go->AddComponent<MoveAndFade>()->text = t;
        return go;
    };
}

eng::Template ShieldLossBadge() {
    return [](eng::World& w) {
        eng::GameObject* root = w.CreateGameObject("ShieldNot");
        auto* badge = root->AddComponent<ShieldNot>();
        badge->flash = Sprite(w, root, "LossFlash", "Hud_LossFlash", {0, 0, 0.1f}, 0.55f);
        badge->shield = Sprite(w, root, "LossShield", "Hud_ShieldLoss", {0, 0, 0}, 1.25f);
        badge->text = Mesh(w, root, "LossText", {0, 0.4f, -0.1f}, eng::FontSlot::FourteenBorderCollected, 1.6f);
        // Needs the parts assigned above, since DoFadeIn passes over a missing one. The badge
        // starts fully transparent and stays so until GoWithLossOf fades it in.
        badge->DoFadeIn(0);
        return root;
    };
}

Display Build(eng::World& world, GameDirector& director, const Places& places) {
    // The layout is read here and not taken from `places`, so the caller must pass places made for
    // the same layout, or a portrait counter would stand beside a landscape bar.
    const bool portrait = Locator::Portrait;
    // Their fields are set before any of them wakes, in a scene or not.
    world.BeginBuild();
    Display d;
    d.shieldCounter = BuildShieldCounter(world, portrait);
    d.shieldCounter->lossBadgePosition = places.lossBadge;
    d.healthBar = BuildHealthBar(world, places);
    d.newsLine = BuildNewsLine(world, places);
    BuildForwardMark(world, director);
    world.EndBuild();

    // The callback may outlive the counter, so it holds a Ref and asks it again at each call; once
    // the counter is gone, an update does nothing.
    eng::Ref<ShieldCounter> counter(d.shieldCounter);
    director.display.shieldCounter = [counter](int value, int max) {
        if (auto* c = counter.get()) c->UpdateValue(value, max);
    };
    eng::Template ticker = RewardTicker();
    // Holds the world by reference, so the world must outlive the callback. The template is
    // captured by value because the local `ticker` ends with Build.
    director.display.makeRewardTicker = [&world, ticker](int rankMulti) -> eng::GameObject* {
        eng::GameObject* go = world.Instantiate(ticker, Locator::RewardTickerPosition());
        if (auto* t = go ? go->GetComponent<tc::RewardTicker>() : nullptr) t->rankMulti = rankMulti;
        return go;
    };
    director.display.stopRewardTicker = [](eng::GameObject* go) {
        if (auto* t = go ? go->GetComponent<tc::RewardTicker>() : nullptr) t->StopTicker();
    };
    return d;
}

} // namespace tc::RunDisplay
