#include "run/RewardTicker.h"

#include <cmath>
#include <string>

#include "data/EventPublisher.h"
#include "core/ExtensionMethods.h"
#include "core/HSBColor.h"
#include "core/ObjectBroker.h"
#include "engine/core/GameObject.h"
#include "engine/core/World.h"
#include "engine/core/Log.h"
#include "engine/core/Tween.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/render/TextMesh.h"
#include "presentation/FloatBounce.h"
#include "presentation/Jukebox.h"

namespace tc {
namespace {

eng::Color Blend(eng::Color from, eng::Color to, float t) {
    return HSBColor::Lerp(HSBColor::FromColor(from), HSBColor::FromColor(to), t).ToColor();
}

} // namespace

std::map<ResourceType, TickerDescriptor> RewardTicker::BuildDescriptors() {
    // Each entry is stacked on the one before: the weights 40, 30, 20, 10.
    const auto targets = [] {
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
    rankMulti += 4;
    thisTickerType = Helpers::RollValueByChart(ResourceChart());
    tickerDescriptors = BuildDescriptors();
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
    currentDisplayAmount = -1;
}

void RewardTicker::Update() {
    if (animationDone && stopReceived) {
        world().Destroy(gameObject());
        return;
    }
    if (animating) return;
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
    eng::Tween::MoveBy(gameObject(), {0, distanceUp, 0}, {.time = timeToApex, .easing = eng::Ease::OutSine});
    // The long way starts where the first move ended.
    eng::Tween::MoveBy(gameObject(), {0, -distanceDown, 0},
                       {.time = 1, .delay = timeToApex, .easing = eng::Ease::InSine,
                        .onComplete = [this] { EndAnimationComplete(); }});
}

void RewardTicker::SetAlpha(float a) {
    // The icon and whatever backs it.
    for (auto* sprite : gameObject()->GetComponentsInChildren<eng::SpriteRenderer>()) sprite->SetAlpha(a);
    if (auto* text = amountMesh.get()) {
        text->SetColors(ExtensionMethods::WithA(text->color, a), ExtensionMethods::WithA(text->color2, a));
        text->Commit();
    }
}

void RewardTicker::FlashThenFade(const Flash& f) {
    eng::TextMesh* text = amountMesh.get();
    if (!text) return;
    eng::Ref<eng::TextMesh> ref(text);
    eng::Tween::Value(gameObject(), 0.0f, f.duration,
                      {.time = f.duration,
                       .easing = eng::Ease::Linear,
                       .onUpdate =
                           [ref, f](float t) {
                               eng::TextMesh* m = ref.get();
                               if (!m) return;
                               const float drift = f.duration > 0 ? t / f.duration : 1;
                               const bool second = static_cast<int>(t / f.interval) % 2 == 1;
                               const eng::Color top = second ? Blend(f.secondTop, f.endSecondTop, drift)
                                                             : Blend(f.baseTop, f.endBaseTop, drift);
                               const eng::Color bottom = second ? Blend(f.secondBottom, f.endSecondBottom, drift)
                                                                : Blend(f.baseBottom, f.endBaseBottom, drift);
                               m->SetColors(top, bottom);
                               m->Commit();
                           },
                       .onComplete =
                           [this, fade = f.fadeTime] {
                               eng::Tween::Value(gameObject(), 1.0f, 0.0f,
                                                 {.time = fade,
                                                  .easing = eng::Ease::Linear,
                                                  .onUpdate = [this](float a) { SetAlpha(a); }});
                           }});
}

void RewardTicker::DoTargetReached() {
    eng::Log::Info("Cool win bro");
    animating = true;
    RemoveBob();
    Bounce(-2, 0.2f, -60);
    eng::Tween::ScaleBy(gameObject(), {1, 1.6f, 1}, {.time = 0.2f, .easing = eng::Ease::OutQuad});
    eng::Tween::ScaleBy(gameObject(), {1, 0.6f, 1}, {.time = 0.2f, .delay = 0.2f, .easing = eng::Ease::Linear});
    const eng::Color top{0, 1, 0, 1}, bottom{0, 0.7f, 0, 1}, top2{0.5f, 1, 0.5f, 1}, bottom2{0.5f, 0.8f, 0.5f, 1};
    FlashThenFade({top, bottom, top2, bottom2, top, bottom, top2, bottom2, 0.5f, 0.08f, 0.1f});
    ++paid_;
    if (auto* bus = _theEventPublisher.get())
        bus->FireResourceCollected({currentDisplayAmount, thisTickerType, RewardSource::Unspecified});
    if (auto* jukebox = ObjectBroker::Find<Jukebox>(world()).get()) jukebox->PlayPowerupSuccess();
}

void RewardTicker::DoFail() {
    animating = true;
    RemoveBob();
    Bounce(3, 0.3f, 50);
    FlashThenFade({{1, 0, 0, 1}, {0.7f, 0, 0, 1}, {0.8f, 0, 0, 1}, {0.5f, 0, 0, 1},
                   {0.8f, 0, 0, 1}, {0.5f, 0, 0, 1}, {0.6f, 0, 0, 1}, {0.3f, 0, 0, 1}, 0.6f, 0.1f, 0.2f});
    if (auto* jukebox = ObjectBroker::Find<Jukebox>(world()).get()) jukebox->PlayPowerupFail();
}

} // namespace tc
