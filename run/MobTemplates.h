#pragma once
#include "engine/core/Math.h"
#include "engine/core/World.h"
#include "run/RoomControllerBase.h"

namespace tc {

class InactiveRoomMob;
class RoomMob;

// The mobs' scene data: the mob made for a definition, its shot, and the factory the corridor's
// generator and fixed spawners call.
namespace MobTemplates {

struct Options {
    eng::Template damageNotificationTemplate;   // a DamageNotificationBase object; none: no numbers
    eng::Template corridorNotificationTemplate; // a CorridorNotificationBase object; none: no notice
    float projectileFlyTime = 1.1f;
    float projectileMaxHeight = 0; // world y of the top of a shot's arc; 0: above the hero's track
    eng::Vec3 attackOffset{6, 0, 0};
    float attackTime = 0.15f;
    float waitTime = 0.1f;
    float retractTime = 0.3f;
    float maxRangedAttackDistance = 150;
};

// The mob's contact box, from its origin (the spawn point: 10 above the floor line).
inline constexpr eng::Vec2 ColliderSize{12, 16};
// How far above the floor the spawn point, and so the mob's origin, stands.
inline constexpr float OriginHeight = 10;
// A mob's figure and bar stand nearer than the hero (his track is at z -5.1): one that appears
// at his face shows over him rather than hidden behind him.
inline constexpr float FigureDepth = -6;

// The shot of a ranged mob: its sprite, collider and body.
eng::Template Projectile(const Options& options);
// A mob of this definition, not yet placed: sprite (standing on the floor line), a health bar
// over it, its contact box, and every scene value of the mob template.
eng::GameObject* MakeMob(eng::World& world, InactiveRoomMob* definition, const Options& options);
// The corridor's mob factory: the mob at `position` under `parent`, with the order applied.
MobTemplate Factory(Options options);

} // namespace MobTemplates
} // namespace tc
