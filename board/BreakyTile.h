#pragma once
#include <functional>
#include <string>

#include "board/GridObjectBehaviour.h"
#include "core/Types.h"
#include "engine/core/Math.h"
#include "engine/core/Routine.h"
#include "engine/core/World.h"

namespace tc {

class EventPublisher;
class InactiveBreakyTile;
} // namespace tc
namespace eng {
class SpriteRenderer;
class Collider;
} // namespace eng
namespace tc {

// A board tile's kind and look; it breaks with a flash and debris.
class BreakyTile : public GridObjectBehaviour {
public:
    BlockType GetBlockType() const { return _blockType; }
    void SetBlockType(BlockType t) { _blockType = t; }

    eng::Ref<EventPublisher> _theEventPublisher;
    bool breaking = false;
    // Set in the tile's template.
    eng::SpriteRenderer* spriteComponent = nullptr;
    eng::Collider* collider = nullptr;
    // The tile's size on its board as a share of the art's: a board on smaller cells draws (and
    // hit-tests) its tiles smaller.
    float boardScale = 1;

    // Kind, key, picture at full size, the publisher, and the collider on.
    void InitialiseTo(const InactiveBreakyTile& templ, EventPublisher* publisher);
    // The same in place, keeping the tile's own publisher.
    void ChangeToType(const InactiveBreakyTile& templ);
    // The match track's look: half size, grey, no collider, the scene's publisher.
    void InitialiseForTrack(const InactiveBreakyTile& templ);
    // Flash (the callback runs when it has faded in), debris, then back to the tile pool. A tile
    // already breaking ignores the call.
    void Break(std::function<void()> callback);

    // The debris of each kind; set in the tile's template (empty: the board's own debris).
    eng::Template SwordBreaky, StaffBreaky, ShieldBreaky, KeyBreaky, WoodBreaky, StoneBreaky, WildBreaky,
        ItemBreaky;
    // The debris template of a kind; empty for Null and Other.
    const eng::Template* DebrisFor(BlockType kind) const;

    const std::string& SpriteName() const { return spriteName_; }
    eng::Vec3 SpriteScale() const { return spriteScale_; }
    eng::Color SpriteColor() const { return spriteColor_; }
    void SetSpriteColor(eng::Color c);
    bool ColliderEnabled() const { return colliderEnabled_; }
    void SetColliderEnabled(bool on);

private:
    eng::Routine BreakSteps(std::function<void()> callback);
    void TakeKind(const InactiveBreakyTile& templ, eng::Vec3 scale);

    BlockType _blockType = BlockType::Other;
    std::string spriteName_;
    eng::Vec3 spriteScale_{1, 1, 0.1f};
    eng::Color spriteColor_ = eng::Color::White();
    bool colliderEnabled_ = true;
};

} // namespace tc
