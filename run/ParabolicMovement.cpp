/*
 * Flies a shot with separate tweens for height, x and rotation, and destroys it when the x tween
 * ends. The target, fly time and top height have to be set before DoAnimation, which reads them as
 * it starts the tweens.
 */
#include "run/ParabolicMovement.h"

#include "data/Records.h"
#include "engine/core/GameObject.h"
#include "engine/core/Tween.h"
#include "engine/core/World.h"
#include "engine/physics/Rigidbody.h"
#include "engine/render/SpriteRenderer.h"

namespace tc {

void ParabolicMovement::SetForMob(InactiveRoomMob* mob) {
    if (!mob) return;
    const char* sprite = nullptr;
    if (mob->MobName == "Water Elemental") sprite = "RoomMob_WaterElemental_Projectile";
    else if (mob->MobName == "Ninja") sprite = "RoomMob_Ninja_Projectile";
    else if (mob->MobName == "Goblin Cannon Crew") sprite = "RoomMob_GoblinCannonCrew_Projectile";
    if (!sprite) return;
    if (_sprite) _sprite->SetSprite(sprite);
    fullRotate = true;
}

void ParabolicMovement::DoAnimation(InactiveRoomMob* mob) {
    // Comes before the rotation is chosen below, since it may set fullRotate.
    SetForMob(mob);
    roomParent = world().Find("RoomParent");
    if (auto* rp = roomParent.get()) startRoomParentPosition = rp->transform()->position();

    eng::GameObject* go = gameObject();
    const eng::Vec3 start = transform()->position();
    const float h = _flyTime / 2;
    eng::Tween::Value(go, start.y, _maxHeight,
                      {.time = h, .easing = eng::Ease::OutCirc, .onUpdate = [this](float v) { UpdateYPos(v); }});
    // With a fly time of 1.1 the shot rises until 0.55 s and is down at 1.0 s, 0.1 s before x
    // arrives. The fly time has to exceed 0.2 s to leave any time for the fall.
    eng::Tween::Value(go, _maxHeight, _target.y,
                      {.time = h - 0.1f,
                       .delay = h,
                       .easing = eng::Ease::InCirc,
                       .onUpdate = [this](float v) { UpdateYPos(v); }});
    eng::Tween::Value(go, start.x, _target.x,
                      {.time = _flyTime,
                       .easing = eng::Ease::Linear,
                       .onUpdate = [this](float v) { UpdateXPos(v); },
                       .onComplete = [this] { FlightComplete(); }});
    if (fullRotate) {
        eng::Tween::RotateBy(go, {0, 0, 1600}, {.time = _flyTime, .easing = eng::Ease::Linear});
    } else {
        eng::Tween::RotateTo(go, {0, 0, 0}, {.time = h, .easing = eng::Ease::Linear});
        eng::Tween::RotateTo(go, {0, 0, 45}, {.time = h, .delay = h, .easing = eng::Ease::Linear});
    }
}

void ParabolicMovement::UpdateYPos(float v) { transform()->SetY(v); }

void ParabolicMovement::UpdateXPos(float v) {
    float drift = 0;
    // If the room parent has gone from x 10 to -5, the drift is -15 and a tween value of 40 puts
    // the shot at 25. With no room parent the x is the tween's own.
    if (auto* rp = roomParent.get()) drift = rp->transform()->position().x - startRoomParentPosition.x;
    transform()->SetX(v + drift);
    if (auto* body = gameObject()->GetComponent<eng::Rigidbody>()) body->angularVelocity = {0, 0, 0.001f};
}

void ParabolicMovement::FlightComplete() { world().Destroy(gameObject()); }

} // namespace tc
