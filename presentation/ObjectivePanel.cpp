/*
 * Builds the panel of one objective and switches it between its states. A template puts together
 * the icon, the two texts and the reward row; InitialiseToObjective then fills them and hides the
 * rewards. Afterwards the failed switch only recolours the texts, while the completion routine
 * recolours them, sets off the sparks and a second later trades the description for the rewards.
 */
#include "presentation/ObjectivePanel.h"

#include "core/ExtensionMethods.h"
#include "data/Objective.h"
#include "engine/core/GameObject.h"
#include "engine/loc/Localize.h"
#include "engine/render/ParticleEmitter.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/render/VectorText.h"
#include "presentation/CurrencyDisplay.h"

namespace tc {
namespace {
void Gradient(eng::VectorText* text, eng::Color top, eng::Color bottom) {
    if (text) text->SetVerticalGradient(top, bottom);
}

// Clears its object away once its particles are gone.
class BurstLifetime : public eng::Component {
public:
    // An emitter that has not started has no particles yet, so without the HasStarted test the
    // object could be destroyed before its burst. An object with no emitter is destroyed at once.
    void Update() override {
        auto* e = gameObject()->GetComponent<eng::ParticleEmitter>();
        if (!e || (e->HasStarted() && !e->isAlive())) world().Destroy(gameObject());
    }
};
} // namespace

// The pointer is kept, not a copy, and ObjectiveComplete reads the rewards through it after its
// wait, so the objective must outlive that second. Null is stored too, but leaves the texts, icon
// and reward row as they were.
void ObjectivePanel::InitialiseToObjective(Objective* objective) {
    thisObjective = objective;
    if (!objective) return;
    ExtensionMethods::FancySetText(objectiveName.get(), objective->ObjectiveName);
    ExtensionMethods::FancySetText(objectiveDescription.get(), objective->ObjectiveDescription);
    ExtensionMethods::SetSpriteTo(iconSprite.get(), objective->SpriteName);
    if (theCurrencyDisplay) theCurrencyDisplay->gameObject()->SetActive(false);
}

// Returns at once and keeps no handle, so nothing here can cancel the routine once it has started.
void ObjectivePanel::SwitchToObjectiveComplete() { StartRoutine(ObjectiveComplete()); }

eng::Routine ObjectivePanel::ObjectiveComplete() {
    const eng::Color top{0, 1, 0, 1}, bottom{0, 0.7f, 0, 1};
    Gradient(objectiveName.get(), top, bottom);
    Gradient(objectiveDescription.get(), top, bottom);
    if (completionEffect) world().Instantiate(completionEffect, transform()->position() + eng::Vec3{32, 10, -5});
    co_await eng::WaitForSeconds(1);
    if (objectiveDescription) objectiveDescription->gameObject()->SetActive(false);
    // Without an objective there are no amounts to show, so the row stays hidden although the
    // description is already gone.
    if (theCurrencyDisplay && thisObjective) {
        theCurrencyDisplay->gameObject()->SetActive(true);
        theCurrencyDisplay->SetValues(thisObjective->GoldReward, thisObjective->WoodReward, thisObjective->StoneReward,
                                      thisObjective->ExpReward, 0);
    }
}

void ObjectivePanel::SwitchToObjectiveFailed() {
    const eng::Color top{0.9f, 0.2f, 0.2f, 1}, bottom{0.8f, 0, 0, 1};
    Gradient(objectiveName.get(), top, bottom);
    Gradient(objectiveDescription.get(), top, bottom);
}

eng::Template ObjectivePanel::MakeTemplate() {
    // The function captures nothing: it can be stored and run again, and each run builds a
    // separate panel in the world it is given.
    return [](eng::World& w) {
        eng::GameObject* root = w.CreateGameObject("ObjectivePanel");
        auto* panel = root->AddComponent<ObjectivePanel>();
        auto* backing = root->AddComponent<eng::SlicedSprite>();
        backing->SetSprite("DarkPanel");
        backing->dimensions = {Width * 4.8f, Height * 4.8f};

        eng::GameObject* iconGo = w.CreateGameObject("Icon", root->transform());
        iconGo->transform()->SetLocalPosition({-48, 0, -0.1f});
        iconGo->transform()->SetLocalScale({0.75f, 0.75f, 1});
        auto* icon = iconGo->AddComponent<eng::SpriteRenderer>();
        icon->SetSprite("ObjectiveIcon");
        panel->iconSprite = icon;

        // Left-aligned in a box of `width` whose left edge is at `at`.
        auto makeText = [&](const char* name, eng::Vec3 at, float size, float width) {
            eng::GameObject* go = w.CreateGameObject(name, root->transform());
            // The position is the centre of the text box, hence the half width: with the left edge
            // at -41 and a width of 96 the centre lies at 7 and the right edge at 55, inside the
            // panel's half width of 57.
            go->transform()->SetLocalPosition(at + eng::Vec3{width * 0.5f, 0, 0});
            auto* t = go->AddComponent<eng::VectorText>();
            t->fontSize = size;
            t->alignment = eng::TextAlign::Left;
            t->rectSize = {width, 0};
            go->AddComponent<eng::Localize>();
            return t;
        };
        panel->objectiveName = makeText("Name", {-41, 3.6f, -0.1f}, 5, 96);
        panel->objectiveDescription = makeText("Description", {-41, -3.8f, -0.1f}, 3.8f, 96);
        panel->objectiveDescription->color = {0.95f, 0.9f, 0.8f, 1};

        CurrencyDisplay* rewards = CurrencyDisplay::Create(w, root->transform(), true);
        // Same height as the description, whose place the row takes on completion; the two are not
        // meant to show together.
        rewards->transform()->SetLocalPosition({-38, -3.8f, -0.1f});
        rewards->horizontalPadding = {22, 0, 0};
        panel->theCurrencyDisplay = rewards;
        panel->completionEffect = MakeCompletionEffect();
        return root;
    };
}

eng::Template ObjectivePanel::MakeCompletionEffect() {
    return [](eng::World& w) {
        eng::GameObject* go = w.CreateGameObject("ObjectiveCompleteEffect");
        auto* e = go->AddComponent<eng::ParticleEmitter>();
        e->sprite = "Spark";
        // With continuous emission off, the 24 particles of the starting burst are all there are,
        // so BurstLifetime can take "none alive" as the end.
        e->emitting = false;
        e->burstOnStart = 24;
        e->startLifetime = 0.7f;
        e->lifetimeJitter = 0.2f;
        e->speedMin = 20;
        e->speedMax = 45;
        e->startColor = {0.55f, 1, 0.45f, 1};
        e->endColor = {1, 0.95f, 0.4f, 0};
        e->startSize = 3;
        e->endSize = 0.5f;
        go->AddComponent<BurstLifetime>();
        return go;
    };
}

} // namespace tc
