/*
 * Builds and plays the rank banner. MakeTemplate hands the text and emblem to the component,
 * InitTo fills them in for one rank, and Start queues the whole show as delayed tweens. The last
 * tween's completion leads through FinishedAnim to a routine that destroys the object.
 */
#include "run/RankUpNotification.h"

#include "core/ExtensionMethods.h"
#include "core/LayerHelp.h"
#include "core/Locator.h"
#include "data/Rank.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Tween.h"
#include "engine/loc/Localize.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/render/VectorText.h"

namespace tc {

void RankUpNotification::InitTo(const Rank& unlockedRank) {
    ExtensionMethods::SpecialSetText(unlockText.get(), "Rank {0} Unlocked", unlockedRank.RankName);
    eng::Log::Debug("settings sprite to " + unlockedRank.SpriteName);
    ExtensionMethods::SetSpriteTo(unlockSprite.get(), unlockedRank.SpriteName);
}

void RankUpNotification::Start() {
    // Outside portrait the banner stops lower, by default at 88 - 40 = 48. This has to come before
    // the tweens, which are given endPosition.
    if (!Locator::Portrait) endPosition.y -= 40;
    startPosition.z = LayerHelp::RankUpNotificationLayer;
    endPosition.z = LayerHelp::RankUpNotificationLayer;
    // The delays make one timeline: in from 0 to 1 s, punch until 2 s, rest until 3 s, out by 4 s,
    // destroyed about 2 s later.
    eng::Tween::MoveTo(gameObject(), endPosition, {.time = 1});
    eng::Tween::PunchScale(gameObject(), {1.5f, 1.5f, 1}, {.time = 1, .delay = 1});
    eng::Tween::MoveTo(gameObject(), startPosition, {.time = 1, .delay = 3, .onComplete = [this] { FinishedAnim(); }});
}

void RankUpNotification::FinishedAnim() { StartRoutine(DelayedDestroy()); }

eng::Routine RankUpNotification::DelayedDestroy() {
    co_await eng::WaitForSeconds(2);
    world().Destroy(gameObject());
}

eng::Template RankUpNotification::MakeTemplate() {
    return [](eng::World& w) {
        eng::GameObject* root = w.CreateGameObject("RankUpNotification");
        auto* banner = root->AddComponent<RankUpNotification>();
        auto* back = root->AddComponent<eng::SpriteRenderer>();
        back->SetSprite("RankUpBanner");
        root->transform()->SetLocalScale({1.5f, 1.5f, 1});

        eng::GameObject* emblem = w.CreateGameObject("RankEmblem", root->transform());
        // Child offsets and sizes are multiplied by the root's 1.5 scale: -14 here puts the emblem
        // 21 units left of the banner's centre.
        emblem->transform()->SetLocalPosition({-14, 0.4f, -0.1f});
        emblem->transform()->SetLocalScale({0.55f, 0.55f, 1});
        banner->unlockSprite = emblem->AddComponent<eng::SpriteRenderer>();

        eng::GameObject* textGo = w.CreateGameObject("UnlockText", root->transform());
        textGo->transform()->SetLocalPosition({4, 0.4f, -0.1f});
        auto* text = textGo->AddComponent<eng::VectorText>();
        text->fontSize = 2.7f;
        text->color = {0.2f, 0.12f, 0.04f, 1};
        text->rectSize = {27, 0};
        textGo->AddComponent<eng::Localize>();
        banner->unlockText = text;
        return root;
    };
}

} // namespace tc
