#pragma once
#include "engine/core/Math.h"
#include "engine/core/World.h"

namespace tc {

class InGameCharacter;
class InteractionController;
class RoomControllerBase;
class TightCharacterColliderHack;

// The hero's scene data: the figure with its clips, its contact collider and the interaction
// controller on it, the tight collider that shots hit, and the slash of a landed lunge.
namespace HeroTemplates {

// The hero's contact box (the one that meets room components), from his origin.
inline constexpr eng::Vec2 ContactSize{10, 16};
// The box that shots hit, smaller than the figure.
inline constexpr eng::Vec2 TightSize{6, 12};
// The hero's origin stands this far above the floor line, as the mobs' do.
inline constexpr float OriginHeight = 10;
// His figure stands this far behind his origin, so that the origin is his leading edge: what he
// engages (on the contact box's overlap) stands in front of him, not behind his figure, even a
// mob that appears at his face when he is far up his track.
inline constexpr float FigureBehind = 8;

struct Hero {
    eng::GameObject* hero = nullptr; // named "StandardCharacter"
    InGameCharacter* character = nullptr;
    InteractionController* controller = nullptr;
    TightCharacterColliderHack* tightCollider = nullptr; // on the object "TightCharacterCollider"
};

// Where the run-in starts: off the left edge of the widest view of the layout.
eng::Vec3 RunInStart(bool portrait);
// The slash left where a lunge lands.
eng::Template AttackEffect();
// The hero of the layout Locator::Portrait names, at RunInStart; the run director stores his home
// point before the controller starts the run-in. `corridor` is the controller's roomController.
Hero Build(eng::World& world, RoomControllerBase* corridor);

} // namespace HeroTemplates
} // namespace tc
