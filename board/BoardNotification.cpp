/*
 * Shows a short text over the board that pops, rises, fades and destroys itself. One of the three
 * Initialise methods sets the texts and the place; Start then runs Show, which takes that place as
 * its resting point. Initialising must therefore happen before Start. Show launches three tweens
 * side by side, and the end of the rise removes the object, so the rise has to outlast the scaling
 * and the fade.
 */
#include "board/BoardNotification.h"

#include <algorithm>
#include <string>

#include "board/GridObject.h"
#include "core/ExtensionMethods.h"
#include "core/LayerHelp.h"
#include "core/Locator.h"
#include "engine/core/GameObject.h"
#include "engine/core/Tween.h"
#include "engine/loc/Localize.h"
#include "engine/render/VectorText.h"
#include "presentation/CameraLoader.h"

namespace tc {

namespace {

// Halfway between the first and last target, not an average of all, so the list should run from
// end to end. Targets at x 0, 17 and 34 give 17; an empty list gives zero.
eng::Vec3 MidOf(const std::vector<GridObject*>& targets) {
    if (targets.empty()) return {};
    eng::Vec3 a = targets.front()->transform()->position();
    eng::Vec3 b = targets.back()->transform()->position();
    return (a + b) * 0.5f;
}

void SwitchOff(eng::VectorText* text) {
    if (text) text->gameObject()->SetActive(false);
}

} // namespace

void BoardNotification::InitialiseTo(const std::vector<GridObject*>& targets, std::string_view Line1Text,
                                     std::string_view Line2Text, std::string_view secondText) {
    ExtensionMethods::FancySetText(NotificationFirstLine, Line1Text);
    ExtensionMethods::FancySetText(NotificationSecondLine, Line2Text);
    ExtensionMethods::FancySetText(RewardText, secondText);
    eng::Vec3 mid = MidOf(targets);
    float x = mid.x;
    // Held clear of the screen's left edge only where the board fills the width.
    if (Locator::Portrait) x = std::max(x, minPosition.x);
    transform()->SetPosition({x, mid.y + 10, LayerHelp::BoardNotificationLayer});
}

// Uses only the first line. Unlike InitialiseTo, it applies the left limit in both screen layouts.
void BoardNotification::InitialiseForChain(int attackCount, const std::vector<GridObject*>& targets) {
    SwitchOff(RewardText);
    SwitchOff(NotificationSecondLine);
    ExtensionMethods::SpecialSetText(NotificationFirstLine, "{0}-Chain!", std::to_string(attackCount));
    eng::Vec3 mid = MidOf(targets);
    transform()->SetPosition({std::max(mid.x, minPosition.x), mid.y, LayerHelp::BoardNotificationLayer});
}

// Takes no targets, so the place is fixed by the layout. Counts other than 2 and 3 use the general
// Multi texts.
void BoardNotification::InitialiseForMultiStrike(int attackCount) {
    const char* line1 = "MultiMatchLine1";
    const char* line2 = "MultiMatchLine2";
    if (attackCount == 2) {
        line1 = "DoubleMatchLine1";
        line2 = "DoubleMatchLine2";
    } else if (attackCount == 3) {
        line1 = "TripleMatchLine1";
        line2 = "TripleMatchLine2";
    }
    ExtensionMethods::FancySetText(NotificationFirstLine, line1);
    ExtensionMethods::FancySetText(NotificationSecondLine, line2);
    SwitchOff(RewardText);
    // With the template's minimum of -40 the portrait x comes out as 0; only a positive minimum
    // would shift it.
    eng::Vec3 at = Locator::Portrait ? eng::Vec3{std::max(0.0f, minPosition.x), 0, 0} : eng::Vec3{26, -6, 0};
    transform()->SetPosition({at.x, at.y, LayerHelp::BoardNotificationLayer});
}

void BoardNotification::Start() { StartRoutine(Show()); }

eng::Routine BoardNotification::Show() {
    // The place set by Initialise is saved before the notice is parked at y 300, where it waits
    // out delayTime.
    eng::Vec3 home = transform()->position();
    transform()->SetPosition({0, 300, 0});
    co_await eng::WaitForSeconds(delayTime);
    transform()->SetPosition(home);
    // The scale tween works relative to the first line's own size, read here before UpdateScale
    // overwrites it.
    float s = NotificationFirstLine ? NotificationFirstLine->transform()->localScale().x : 1.0f;
    // raiseSpeed is passed as a time, so a larger value makes a slower rise. Its end destroys the
    // notice, whatever the other tweens are doing.
    eng::Tween::MoveBy(gameObject(), {0, raiseAmount, 0},
                       {.time = raiseSpeed, .easing = eng::Ease::OutExpo, .onComplete = [this] { KillAnimation(); }});
    eng::Tween::Value(gameObject(), s * scaleFrom, s * scaleTo,
                      {.time = scaleTime, .delay = scaleDelay, .easing = eng::Ease::InCubic,
                       .onUpdate = [this](float v) { UpdateScale(v); }});
    eng::Tween::Value(gameObject(), 1.0f, 0.0f,
                      {.time = fadeAwayTime, .delay = fadeAwayDelay, .easing = eng::Ease::OutCubic,
                       .onUpdate = [this](float f) { FadeAway(f); }});
}

void BoardNotification::UpdateScale(float v) {
    if (NotificationFirstLine) NotificationFirstLine->transform()->SetLocalScale({v, v, v});
    if (NotificationSecondLine) NotificationSecondLine->transform()->SetLocalScale({v, v, v});
    // The reward line grows less than the others: v from 0.6 to 1 takes it from 1.12 to 1.2.
    float r = 1 + v / 5;
    if (RewardText) RewardText->transform()->SetLocalScale({r, r, r});
}

// At low quality nothing fades, and the text stays as it is until the notice is destroyed.
void BoardNotification::FadeAway(float f) {
    if (CameraLoader::IsLowQuality()) return;
    // Thins out the gradient updates: with everyOther at 2, two calls are skipped and the third is
    // drawn. The values 0 and 1 always pass, so the fade starts and ends exactly.
    if (f != 0.0f && f != 1.0f && current != everyOther) {
        ++current;
        return;
    }
    current = 0;
    auto fade = [f](eng::VectorText* text, const eng::VectorText* source) {
        if (!text || !source) return;
        // Only the alpha is replaced. The colours are read back from the source, so the first line
        // can be faded before it serves the second.
        eng::Color top = source->topLeft, bottom = source->bottomRight;
        text->SetVerticalGradient({top.r, top.g, top.b, f}, {bottom.r, bottom.g, bottom.b, f});
    };
    // The two lines share the first line's colours; the reward line keeps its own.
    fade(NotificationFirstLine, NotificationFirstLine);
    fade(NotificationSecondLine, NotificationFirstLine);
    fade(RewardText, RewardText);
}

void BoardNotification::KillAnimation() { world().Destroy(gameObject()); }

namespace {

eng::VectorText* AddLine(eng::World& w, eng::Transform* parent, const char* name, eng::Vec3 at, float size,
                         eng::Color top, eng::Color bottom) {
    eng::GameObject* go = w.CreateGameObject(name, parent);
    go->transform()->SetLocalPosition(at);
    auto* text = go->AddComponent<eng::VectorText>();
    text->fontSize = size;
    text->SetVerticalGradient(top, bottom);
    go->AddComponent<eng::Localize>()->target = text;
    return text;
}

} // namespace

// Builds the notice with its three lines but leaves the texts and place to an Initialise call.
eng::Template MakeBoardNotificationTemplate() {
    return [](eng::World& w) {
        eng::GameObject* go = w.CreateGameObject("BoardNotification");
        auto* n = go->AddComponent<BoardNotification>();
        eng::Transform* t = go->transform();
        // Warm gold over orange: reads on the dark board and the bright corridor alike.
        n->NotificationFirstLine = AddLine(w, t, "Line1", {0, 4, 0}, 9, {1, 0.95f, 0.55f, 1}, {0.95f, 0.52f, 0.17f, 1});
        n->NotificationSecondLine = AddLine(w, t, "Line2", {0, -4, 0}, 6, {1, 0.95f, 0.55f, 1}, {0.95f, 0.52f, 0.17f, 1});
        n->RewardText = AddLine(w, t, "Reward", {0, -11, 0}, 5, {0.85f, 1, 0.85f, 1}, {0.31f, 0.68f, 0.29f, 1});
        n->scaleFrom = 0.6f;
        n->scaleTo = 1.0f;
        n->scaleTime = 0.25f;
        n->scaleDelay = 0;
        n->raiseAmount = 14;
        // The rise takes 1.4, while the fade ends at 0.7 + 0.6 = 1.3 and the scaling at 0.25, so
        // both finish before the notice is destroyed.
        n->raiseSpeed = 1.4f;
        n->fadeAwayTime = 0.6f;
        n->fadeAwayDelay = 0.7f;
        n->minPosition = {-40, 0, 0};
        return go;
    };
}

} // namespace tc
