/*
 * Shows a particle hint when the hero walks into the trigger, then removes the trigger. An entry
 * that ShouldTwinkle refuses changes nothing, so a later one can still set it off. The effect is
 * an object of its own and ends by its own timer.
 */
#include "town/TwinkleTrigger.h"

#include <string>

#include "core/Locator.h"
#include "core/ObjectBroker.h"
#include "profile/Database.h"
#include "data/Rank.h"
#include "engine/core/GameObject.h"
#include "engine/core/Tween.h"
#include "engine/physics/Collider.h"
#include "engine/render/ParticleEmitter.h"
#include "profile/LevelToken.h"
#include "profile/SerialisationHelper.h"
#include "town/OverworldActioner.h"

namespace tc {

// Every condition must hold: the rank-up token's object is in the scene, the highest available
// rank has index 2, the trainer's level is 0 and the collider is the hero's. With no database
// found the answer is no.
bool TwinkleTrigger::ShouldTwinkle(const eng::Collider& other) {
    if (!world().Find(std::string(HandOver::RankUpTokenName))) return false;
    eng::Ref<Database> db;
    if (eng::Ref<ObjectBroker> broker = ObjectBroker::Get(world())) db = broker->Service<Database>();
    if (!db) db = world().FindObjectOfType<Database>();
    const Rank* highest = db ? db->GetHighestAvailableRank() : nullptr;
    if (!highest || highest->RankIndex != 2) return false;
    if (SerialisationHelper::GetBuildingLevel(world(), OverworldActioner::Trainer) != 0) return false;
    // The name TownWalk::MakeHero gives the hero; the two must change together.
    return other.name() == "Character";
}

void TwinkleTrigger::OnTriggerEnter(eng::Collider* other) {
    if (!other || IsDestroyPending() || !ShouldTwinkle(*other)) return;
    if (twinkleTemplate) {
        eng::GameObject* fx = world().Instantiate(twinkleTemplate, Locator::TwinkleParticles());
        // The tween serves only as a timer. It runs on the effect because the trigger itself is
        // destroyed just below.
        if (fx) eng::Tween::Value(fx, 0.0f, 1.0f, {.time = TwinkleLife, .onComplete = [fx] { fx->world().Destroy(fx); }});
    }
    world().Destroy(gameObject());
}

eng::Template TwinkleTrigger::MakeTwinkleTemplate() {
    return [](eng::World& w) {
        eng::GameObject* go = w.CreateGameObject("TwinkleParticles");
        auto* p = go->AddComponent<eng::ParticleEmitter>();
        p->sprite = "Twinkle";
        p->rate = 7;
        p->burstOnStart = 6;
        p->startLifetime = 1.1f;
        p->lifetimeJitter = 0.3f;
        p->speedMin = 2;
        p->speedMax = 6;
        p->startSize = 5;
        p->endSize = 1;
        p->startColor = {1, 0.97f, 0.7f, 1};
        // Alpha falls to 0 while the size shrinks from 5 to 1, so sparkles fade out instead of
        // vanishing.
        p->endColor = {1, 0.85f, 0.4f, 0};
        p->additive = false;
        // A soft glow under the sparkles, so the hint reads on any part of the town.
        eng::GameObject* glow = w.CreateGameObject("TwinkleGlow", go->transform());
        auto* light = glow->AddComponent<eng::Light2D>();
        light->range = 14;
        light->color = {1, 0.9f, 0.5f, 1};
        light->intensity = 0.8f;
        return go;
    };
}

} // namespace tc
