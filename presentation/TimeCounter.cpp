/*
 * Schedules the numbers up front as three tweens on one text mesh, all driving FadeAway; the last
 * one's completion starts the ShowGo routine. The fades run from 0 to 0.6, 0.8 to 1.4 and 1.6 to
 * 2.2 seconds, so they never overlap on the shared text. A longer NumberFadeTime must stay below
 * the 0.8 second spacing to keep that true.
 */
#include "presentation/TimeCounter.h"

#include "engine/core/GameObject.h"
#include "engine/core/Tween.h"
#include "engine/render/TextMesh.h"

namespace tc {

namespace {
constexpr eng::Color kGreen{0, 1, 0, 1};
constexpr eng::Color kYellow{1, 235.0f / 255, 4.0f / 255, 1};
} // namespace

void TimeCounter::Start() {
    eng::GameObject* go = gameObject();
    auto fade = [this](float v) { FadeAway(v); };
    // Needs no onStart, as the mesh already shows its first text. InExpo holds the value near 1
    // for much of the fade and drops it at the end, which keeps the number readable.
    eng::Tween::Value(go, 1.0f, 0.0f, {.time = NumberFadeTime, .easing = eng::Ease::InExpo, .onUpdate = fade});
    eng::Tween::Value(go, 1.0f, 0.0f,
                      {.time = NumberFadeTime, .delay = SecondNumberAt, .easing = eng::Ease::InExpo,
                       .onStart = [this] { StartTwo(); }, .onUpdate = fade});
    eng::Tween::Value(go, 1.0f, 0.0f,
                      {.time = NumberFadeTime, .delay = ThirdNumberAt, .easing = eng::Ease::InExpo,
                       .onStart = [this] { StartOne(); }, .onUpdate = fade, .onComplete = [this] { OneComplete(); }});
}

void TimeCounter::FadeAway(float value) {
    auto* text = startCountdown.get();
    if (!text) return;
    text->color.a = value;
    text->color2.a = value;
    // A value of 0.5 gives half alpha and scale 2; at 0 the text has no size.
    text->transform()->SetLocalScale({4 * value, 4 * value, 4 * value});
    text->Commit();
}

void TimeCounter::StartTwo() {
    if (auto* text = startCountdown.get()) text->SetText("2");
}

void TimeCounter::StartOne() {
    if (auto* text = startCountdown.get()) text->SetText("1");
}

void TimeCounter::OneComplete() { StartRoutine(ShowGo()); }

eng::Routine TimeCounter::ShowGo() {
    co_await eng::WaitForSeconds(0.1f);
    auto* text = startCountdown.get();
    if (!text) co_return;
    // The last number's fade ended at scale 0 and alpha 0, so size and colours are restored before
    // the new text can show.
    text->transform()->SetLocalScale({4, 4, 4});
    text->SetColors(kGreen, kGreen);
    text->SetText("GO!");
    eng::Tween::Value(gameObject(), 1.0f, 0.0f,
                      {.time = 0.4f, .delay = 0.1f, .easing = eng::Ease::InExpo, .onUpdate = [this](float v) {
                           FadeAway(v);
                       }});
    // The flicker is bounded in real time so that a slowed clock cannot stretch it.
    const double until = world().time.unscaledTime + 0.4;
    bool yellow = true;
    while (world().time.unscaledTime < until) {
        // Fetched again on each pass, since the text may disappear during a wait.
        if (auto* t = startCountdown.get()) {
            t->color = yellow ? kYellow : kGreen;
            t->Commit();
        }
        yellow = !yellow;
        co_await eng::WaitForSeconds(0.03f);
    }
}

eng::Template TimeCounter::MakeTemplate() {
    return [](eng::World& w) {
        eng::GameObject* go = w.CreateGameObject("TimeCounter");
        auto* counter = go->AddComponent<TimeCounter>();
        auto* text = go->AddComponent<eng::TextMesh>();
        text->font = eng::FontSlot::BiggyFont;
        // Warm gold over orange, the run's notice colours.
        text->SetColors({1, 0.95f, 0.55f, 1}, {0.95f, 0.52f, 0.17f, 1});
        text->SetText("3");
        go->transform()->SetLocalScale({4, 4, 4});
        counter->startCountdown = text;
        return go;
    };
}

} // namespace tc
