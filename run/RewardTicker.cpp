/*
 * Rolls a resource and a goal, counts toward that goal and ends in one of two ways. Update does
 * the counting and calls DoTargetReached at the goal; StopTicker before then calls DoFail. Both
 * set animating, which freezes the count, and start a Bounce whose callback sets animationDone.
 * The object goes only when animationDone and stopReceived are both set, so a paid ticker stays
 * until its stop arrives, while a failed one goes as soon as its bounce is over.
 */
#include "run/RewardTicker.h"

#include <cmath>
#include <string>

#include "data/EventPublisher.h"
#include "core/ExtensionMethods.h"
#include "core/ObjectBroker.h"
#include "engine/core/GameObject.h"
#include "engine/core/World.h"
#include "engine/core/Log.h"
#include "engine/core/Tween.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/render/TextMesh.h"
#include "presentation/FadeSprite.h"
#include "presentation/FadeText.h"
#include "presentation/FlashingText.h"
#include "presentation/FloatBounce.h"
#include "presentation/Jukebox.h"
#include "run/Bouncedown.h"

namespace tc {
std::map<ResourceType, TickerDescriptor> RewardTicker::BuildDescriptors() {
    // Each entry is stacked on the one before: the weights 40, 30, 20, 10.
    const auto targets = [] {
        // Each goal pairs a rate with a target, both before the rank factor. The weights add up to
        // 100, so {2.0f, 20} comes up 40 times in 100 and {4.2f, 70} 10 times.
        return Helpers::GenerateRollChart(std::vector<std::pair<int, TickerDescriptorTarget>>{
            {40, {2.0f, 20}}, {30, {3.0f, 40}}, {20, {3.6f, 50}}, {10, {4.2f, 70}}});
    };
    std::map<ResourceType, TickerDescriptor> d;
    d[ResourceType::Gold] = {"GoldIcon", {1, 0.85f, 0, 1}, {0.85f, 0.74f, 0, 1}, 1, targets()};
    d[ResourceType::Experience] = {"CrystalIcon", {0.87f, 0.35f, 1, 1}, {0.8f, 0.27f, 0.8f, 1}, 1, targets()};
    return d;
}

RollChart<ResourceType> RewardTicker::ResourceChart() {
    return Helpers::GenerateRollChart(
        std::vector<std::pair<ResourceType, int>>{{ResourceType::Gold, 40}, {ResourceType::Experience, 20}});
}

void RewardTicker::Start() {
    if (auto broker = ObjectBroker::Get(world())) _theEventPublisher = broker->Service<EventPublisher>();
    // Must precede any use of Target(). For the first rank the director's 1 becomes 5, so a goal
    // of 20 reads as 100.
    rankMulti += 4;
    thisTickerType = Helpers::RollValueByChart(ResourceChart());
    tickerDescriptors = BuildDescriptors();
    // The order matters: the type picks the descriptor, and the goal is then rolled from that
    // descriptor's own chart. A type added to ResourceChart needs an entry in BuildDescriptors
    // too, or this lookup inserts an empty one.
    thisTickerDescriptor = tickerDescriptors[thisTickerType];
    thisDescriptorTarget = Helpers::RollValueByChart(thisTickerDescriptor.targetRollchart);
    if (auto* sprite = amountSprite.get()) {
        ExtensionMethods::SetSpriteTo(sprite, thisTickerDescriptor.iconName);
        const float s = thisTickerDescriptor.iconScale;
        sprite->transform()->SetLocalScale({s, s, s});
    }
    if (auto* text = amountMesh.get()) {
        text->SetColors(thisTickerDescriptor.topColor, thisTickerDescriptor.bottomColor);
        text->Commit();
    }
    eng::Tween::PunchScale(gameObject(), {2, 2, 1}, {.time = 0.5f});
    currentAmount = 1;
    // Differs from the starting count of 1, so the first Update is sure to write the text.
    currentDisplayAmount = -1;
}

void RewardTicker::Update() {
    if (animationDone && stopReceived) {
        world().Destroy(gameObject());
        return;
    }
    if (animating) return;
    // The rank factor scales rate and target alike, so a higher rank pays more in nearly the same
    // time. With factor 5 and the goal {2.0f, 20}, the count climbs from 1 to 100 at 10 per
    // second, in about 9.9 s.
    currentAmount += world().time.deltaTime * thisDescriptorTarget.incrementPerSecond * static_cast<float>(rankMulti);
    const int shown = static_cast<int>(std::floor(currentAmount));
    if (shown != currentDisplayAmount) {
        currentDisplayAmount = shown;
        if (auto* text = amountMesh.get()) {
            text->SetText(std::to_string(shown) + "/" + std::to_string(Target()));
            text->Commit();
        }
    }
    if (shown >= Target()) DoTargetReached();
}

void RewardTicker::StopTicker() {
    // Recorded even while an end animation plays: after a payment this is what lets Update destroy
    // the ticker.
    stopReceived = true;
    if (animating) return;
    if (currentDisplayAmount < Target()) {
        DoFail();
        return;
    }
    eng::Log::Error("What just happened eh?");
    DoTargetReached();
}

void RewardTicker::RemoveBob() {
    if (auto* bob = gameObject()->GetComponent<FloatBounce>()) world().Destroy(bob);
}

void RewardTicker::Bounce(float distanceUp, float timeToApex, float distanceDown) {
    auto* bounce = gameObject()->AddComponent<Bouncedown>();
    bounce->distanceUp = distanceUp;
    bounce->timeToApex = timeToApex;
    bounce->distanceDown = distanceDown;
    // A Ref rather than a plain this, so the callback can tell whether the ticker still exists
    // when the bounce ends.
    eng::Ref<RewardTicker> self(this);
    bounce->callback = [self] {
        if (auto* t = self.get()) t->EndAnimationComplete();
    };
}

void RewardTicker::FadeOut(float time) {
    // The icon, and the backing our template gives it, each on its own object.
    for (auto* sprite : gameObject()->GetComponentsInChildren<eng::SpriteRenderer>()) {
        auto* fade = sprite->gameObject()->AddComponent<FadeSprite>();
        fade->spriteToFade = sprite;
        fade->fadeDuration = time;
    }
    if (eng::TextMesh* text = amountMesh.get()) {
        auto* fade = text->gameObject()->AddComponent<FadeText>();
        fade->textToFade = text;
        fade->fadeDuration = time;
    }
}

void RewardTicker::FlashThenFade(const Flash& f) {
    eng::TextMesh* text = amountMesh.get();
    // Without an amount text there is no flash, and no fade of the icon either, since the fade
    // hangs on the flash's callback. The ticker's end doesn't depend on it: that comes from
    // Bounce.
    if (!text) return;
    auto* flash = text->gameObject()->AddComponent<FlashingText>();
    flash->meshToFlash = text;
    flash->startBaseColor = f.baseTop;
    flash->startBottomBaseColor = f.baseBottom;
    flash->startSecondColor = f.secondTop;
    flash->startBottomSecondColor = f.secondBottom;
    flash->endBaseColor = f.endBaseTop;
    flash->endBottomBaseColor = f.endBaseBottom;
    flash->endSecondColor = f.endSecondTop;
    flash->endBottomSecondColor = f.endSecondBottom;
    flash->flashDuration = f.duration;
    flash->flashInterval = f.interval;
    eng::Ref<RewardTicker> self(this);
    // The fade time is copied because f refers to the caller's temporary, which is gone by the
    // time the flash ends.
    flash->callback = [self, time = f.fadeTime] {
        if (auto* t = self.get()) t->FadeOut(time);
    };
}

void RewardTicker::DoTargetReached() {
    eng::Log::Info("Cool win bro");
    // Set first so that Update stops counting and a stop arriving from now on cannot turn the
    // payment into a failure.
    animating = true;
    RemoveBob();
    // Both distances have the opposite sign to those in DoFail, so success and failure move
    // opposite ways.
    Bounce(-2, 0.2f, -60);
    eng::Tween::ScaleBy(gameObject(), {1, 1.6f, 1}, {.time = 0.2f, .easing = eng::Ease::OutQuad});
    // Delayed by the length of the first tween, so the squash begins where the stretch ends.
    eng::Tween::ScaleBy(gameObject(), {1, 0.6f, 1}, {.time = 0.2f, .delay = 0.2f, .easing = eng::Ease::Linear});
    const eng::Color top{0, 1, 0, 1}, bottom{0, 0.7f, 0, 1}, top2{0.5f, 1, 0.5f, 1}, bottom2{0.5f, 0.8f, 0.5f, 1};
    FlashThenFade({top, bottom, top2, bottom2, top, bottom, top2, bottom2, 0.5f, 0.08f, 0.1f});
    ++paid_;
    // Pays the number shown, not Target(): a long frame can carry the count past the goal, such as
    // 101 of 100, and then 101 is paid.
    if (auto* bus = _theEventPublisher.get())
        bus->FireResourceCollected({currentDisplayAmount, thisTickerType, RewardSource::Unspecified});
    if (auto* jukebox = ObjectBroker::Find<Jukebox>(world()).get()) jukebox->PlayPowerupSuccess();
}

void RewardTicker::DoFail() {
    // Freezes the count below the target, so no later Update can reach DoTargetReached and pay.
    animating = true;
    RemoveBob();
    Bounce(3, 0.3f, 50);
    FlashThenFade({{1, 0, 0, 1}, {0.7f, 0, 0, 1}, {0.8f, 0, 0, 1}, {0.5f, 0, 0, 1},
                   {0.8f, 0, 0, 1}, {0.5f, 0, 0, 1}, {0.6f, 0, 0, 1}, {0.3f, 0, 0, 1}, 0.6f, 0.1f, 0.2f});
    if (auto* jukebox = ObjectBroker::Find<Jukebox>(world()).get()) jukebox->PlayPowerupFail();
}

} // namespace tc
