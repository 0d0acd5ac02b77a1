/*
 * Builds mobs and their shots in code from a definition and a set of options. Factory returns a
 * callable that has the world instantiate MakeMob's object at a position, then applies the order
 * to it. MakeMob adds the sprite and health bar as children and stores a shot template from
 * Projectile on the mob. Options are captured by value, so a factory can outlive the caller's
 * copy.
 */
#include "run/MobTemplates.h"

#include <stdexcept>

#include "core/Locator.h"
#include "data/Records.h"
#include "engine/core/GameObject.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/Rigidbody.h"
#include "engine/render/SpriteRenderer.h"
#include "run/ParabolicMovement.h"
#include "run/Projectile.h"
#include "run/RoomMob.h"
#include "run/MobHealthBar.h"

namespace tc::MobTemplates {

namespace {

constexpr const char* DefaultShot = "RoomMob_Projectile";
constexpr float HealthBarGap = 2.5f; // between the sprite's top and the bar

eng::SpriteRenderer* Sprite(eng::World& w, eng::GameObject* parent, const char* objectName, const std::string& sprite,
                            eng::Vec3 local) {
    eng::GameObject* go = w.CreateGameObject(objectName, parent->transform());
    go->transform()->SetLocalPosition(local);
    auto* sr = go->AddComponent<eng::SpriteRenderer>();
    sr->SetSprite(sprite);
    return sr;
}

MobHealthBar* HealthBar(eng::World& w, eng::GameObject* mob, float y) {
    eng::GameObject* go = w.CreateGameObject("MobHealthBar", mob->transform());
    // Half a unit nearer than the figure, so the bar shows over it; the fill stands another 0.05
    // nearer than its trough.
    go->transform()->SetLocalPosition({0, y, FigureDepth - 0.5f});
    auto* bar = go->AddComponent<MobHealthBar>();
    Sprite(w, go, "HealthBack", "RoomMob_HealthBack", {0, 0, 0});
    // Centred on the bar's origin, so that the drawing rule keeps its left end in place.
    bar->healthSprite = Sprite(w, go, "HealthFill", "RoomMob_HealthFill", {0, 0, -0.05f});
    bar->healthSprite->color = {1, 0, 0, 1};
    bar->Hide(); // until the first hit
    return bar;
}

} // namespace

eng::Template Projectile(const Options& options) {
    // Zero means 26 above the level fail position. The height is settled here, when the template
    // is made, and not again for each shot.
    const float height =
        options.projectileMaxHeight != 0 ? options.projectileMaxHeight : Locator::LevelFailPosition().y + 26;
    const float flyTime = options.projectileFlyTime;
    return [height, flyTime](eng::World& w) {
        eng::GameObject* go = w.CreateGameObject("RoomMob_Projectile");
        auto* flight = go->AddComponent<ParabolicMovement>();
        go->AddComponent<tc::Projectile>();
        auto* sr = go->AddComponent<eng::SpriteRenderer>();
        sr->SetSprite(DefaultShot);
        // SetForMob swaps the picture through this pointer; left null, each shot would keep the
        // default sprite.
        flight->_sprite = sr;
        flight->_flyTime = flyTime;
        flight->_maxHeight = height;
        auto* box = go->AddComponent<eng::BoxCollider>();
        box->isTrigger = true;
        box->size = {4, 4};
        auto* body = go->AddComponent<eng::Rigidbody>();
        // The tweens of ParabolicMovement place the shot, so physics must neither push it nor pull
        // it down.
        body->isKinematic = true;
        body->useGravity = false;
        return go;
    };
}

eng::GameObject* MakeMob(eng::World& w, InactiveRoomMob* definition, const Options& options) {
    // Checked before anything is created, so a failed call leaves no half-built mob in the world.
    if (!definition) throw std::invalid_argument("A mob needs a definition");
    eng::GameObject* go = w.CreateGameObject("RoomMob_" + definition->MobName);
    auto* mob = go->AddComponent<RoomMob>();
    mob->_baseMob = definition;
    auto* box = go->AddComponent<eng::BoxCollider>();
    box->isTrigger = true;
    box->size = ColliderSize;

    auto* sprite = Sprite(w, go, "MobSprite", definition->SpriteName, {0, 0, 0});
    // Read after the sprite is set, since both the figure's and the bar's height come from it. For
    // a sprite 24 high the centre goes to y 2, which puts the feet at -10 (the floor line) and the
    // top at 14; the bar then sits at 16.5.
    const eng::Vec2 size = sprite->LocalSize();
    sprite->transform()->SetLocalPosition({0, size.y / 2 - OriginHeight, FigureDepth}); // feet on the floor line
    mob->mobSprite = sprite;
    mob->healthBar = HealthBar(w, go, size.y - OriginHeight + HealthBarGap);

    mob->projectileTemplate = Projectile(options);
    mob->damageNotificationTemplate = options.damageNotificationTemplate;
    mob->corridorNotificationTemplate = options.corridorNotificationTemplate;
    mob->attackOffset = options.attackOffset;
    mob->attackTime = options.attackTime;
    mob->waitTime = options.waitTime;
    mob->retractTime = options.retractTime;
    mob->maxRangedAttackDistance = options.maxRangedAttackDistance;
    return go;
}

MobTemplate Factory(Options options) {
    return [options](eng::World& w, eng::Vec3 position, eng::Transform* parent, const MobOrder& order) -> RoomComponent* {
        InactiveRoomMob* definition = order.definition;
        // Capturing by reference works because the object is built before Instantiate returns it.
        eng::GameObject* go = w.Instantiate([&](eng::World& world) { return MakeMob(world, definition, options); },
                                            position, parent);
        auto* mob = go->GetComponent<RoomMob>();
        if (order.neuterMob) mob->timeSinceLastAttack = -99999; // it will not attack in any realistic time
        mob->preDefinedRewardName = order.preDefinedRewardName;
        return mob;
    };
}

} // namespace tc::MobTemplates
