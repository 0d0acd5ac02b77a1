/*
 * Copies the player's four counts into text meshes and makes the changed ones swell and shrink
 * back. Start finds the player, fills the bar without pops and then subscribes, so later changes
 * reach SyncPlayerStats with pops on. Fit and DoPop share one fit factor per count, which keeps a
 * long number inside its slot both at rest and during a pop.
 */
#include "town/PlayerBar.h"

#include <cmath>

#include "core/Locator.h"
#include "core/ObjectBroker.h"
#include "engine/core/GameObject.h"
#include "engine/core/Tween.h"
#include "engine/render/TextMesh.h"
#include "presentation/CurrencyDisplay.h"
#include "profile/Player.h"

namespace tc {

// The super-tall test comes first, so a bar flagged only forTall is dropped on a super-tall
// screen. A size-specific bar with neither flag stays only on screens that are not tall.
bool PlayerBar::MatchesScreen(bool specific, bool tall, bool superTall, bool isTall, bool isSuperTall) {
    if (!specific) return true;
    if (isSuperTall) return superTall;
    if (isTall) return tall;
    return !tall && !superTall;
}

void PlayerBar::Start() {
    if (!MatchesScreen(sizeSpecific, forTall, forSuperTall, Locator::IsTall, Locator::IsSuperTall)) {
        world().Destroy(gameObject());
        return;
    }
    if (eng::Ref<ObjectBroker> broker = ObjectBroker::Get(world())) playerToObserve = broker->Service<Player>();
    if (!playerToObserve) playerToObserve = world().FindObjectOfType<Player>();
    if (CurrencyDisplay* d = _theCurrencyDisplay.get()) d->SetValues(1, 1, 1, 1, 0);
    // The gold count's scale serves as the resting scale of all four counts. It has to be read
    // before the first sync, because Fit works with it.
    if (eng::TextMesh* g = _goldValue.get()) homeScale = g->transform()->localScale().x;
    SyncPlayerStats(false);
    if (Player* p = playerToObserve.get()) {
        p->statsUpdated.Add(this, [this](eng::Object*) { SyncPlayerStats(true); });
        regged = true;
    }
}

void PlayerBar::OnDestroy() {
    if (!regged) return;
    if (Player* p = playerToObserve.get()) p->statsUpdated.RemoveAll(this);
}

void PlayerBar::SyncPlayerStats(bool animate) {
    const Player* p = playerToObserve.get();
    if (!p) return;
    struct Row {
        eng::TextMesh* text;
        int value;
        // A reference to the bar's own field, so writing r.shown below remembers the count for the
        // next comparison.
        int& shown;
        const char* pop;
    };
    Row rows[] = {{_woodValue.get(), p->CurrentWood, currentWoodDisplay, "PopWoodTo"},
                  {_goldValue.get(), p->Gold, currentGoldDisplay, "PopGoldTo"},
                  {_rockValue.get(), p->CurrentStone, currentStoneDisplay, "PopStoneTo"},
                  {_expValue.get(), p->Experience, currentExpDisplay, "PopExpTo"}};
    for (Row& r : rows) {
        if (r.text) {
            r.text->SetText(r.value);
            // Measures the text, so it has to follow SetText.
            Fit(r.text);
        }
        if (animate && r.value != r.shown) PopScale(r.pop);
        r.shown = r.value;
    }
}

void PlayerBar::PopScale(const std::string& callbackname) { StartRoutine(Pop(callbackname)); }

// The name is taken by value because the routine outlives the caller's string, and the tween
// callback copies it again for the same reason.
eng::Routine PlayerBar::Pop(std::string name) {
    co_await eng::Frames(2);
    auto apply = [this, name](float v) {
        if (name == "PopWoodTo") PopWoodTo(v);
        else if (name == "PopGoldTo") PopGoldTo(v);
        else if (name == "PopStoneTo") PopStoneTo(v);
        else if (name == "PopExpTo") PopExpTo(v);
    };
    eng::Tween::Value(gameObject(), homeScale, 2 * homeScale,
                      {.time = PopTime, .easing = eng::Ease::OutCubic, .onUpdate = apply});
    // Delayed by the length of the first tween, so the shrink starts as the swell ends and the
    // whole pop takes 0.4 seconds.
    eng::Tween::Value(gameObject(), 2 * homeScale, homeScale,
                      {.time = PopTime, .delay = PopTime, .easing = eng::Ease::OutCubic, .onUpdate = apply});
}

void PlayerBar::DoPop(eng::TextMesh* text, float value) {
    if (!text) return;
    // The tweens know nothing of the fit: with a fit of 0.8 a peak of 2 is drawn at 1.6.
    value *= FitOf(text);
    text->transform()->SetLocalScale({value, value, value});
    text->Commit();
}

float& PlayerBar::FitOf(const eng::TextMesh* text) {
    if (text == _goldValue.get()) return goldFit_;
    if (text == _woodValue.get()) return woodFit_;
    if (text == _rockValue.get()) return rockFit_;
    if (text == _expValue.get()) return expFit_;
    return noFit_;
}

// Counts grow long late in the game: a count wider than its slot is drawn smaller rather than over
// the next icon.
void PlayerBar::Fit(eng::TextMesh* text) {
    float& fit = FitOf(text);
    const float scale = text->transform()->localScale().x;
    const float worldScale = text->transform()->lossyScale().x;
    if (slotWidth <= 0 || scale <= 0 || worldScale <= 0) return;
    const eng::Bounds b = text->bounds();
    // The count's width at the resting scale, in the bar's units.
    const float width = (b.max().x - b.min().x) / worldScale * homeScale;
    // Compared with the old fit, so it has to come before fit is changed. During a pop only the
    // factor is stored, and the next DoPop applies it.
    const bool resting = std::abs(scale - homeScale * fit) < 1e-4f;
    fit = width > slotWidth ? slotWidth / width : 1;
    if (resting) text->transform()->SetLocalScale({homeScale * fit, homeScale * fit, homeScale * fit});
}

void PlayerBar::PopWoodTo(float v) { DoPop(_woodValue.get(), v); }
void PlayerBar::PopGoldTo(float v) { DoPop(_goldValue.get(), v); }
void PlayerBar::PopStoneTo(float v) { DoPop(_rockValue.get(), v); }
void PlayerBar::PopExpTo(float v) { DoPop(_expValue.get(), v); }

void PlayerBar::Hide() { gameObject()->SetActive(false); }
void PlayerBar::Show() { gameObject()->SetActive(true); }

} // namespace tc
