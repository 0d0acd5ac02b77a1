#pragma once
#include <functional>
#include <string>

#include "board/GridObjectBehaviour.h"
#include "core/Types.h"
#include "engine/core/Math.h"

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

    EventPublisher* theEventPublisher = nullptr;
    bool breaking = false;
    // Set in the tile's template.
    eng::SpriteRenderer* spriteComponent = nullptr;
    eng::Collider* collider = nullptr;

    // Kind, key, picture at full size, the publisher, and the collider on.
    void InitialiseTo(const InactiveBreakyTile& templ, EventPublisher* publisher);
    // The same in place, keeping the tile's own publisher.
    void ChangeToType(const InactiveBreakyTile& templ);
    // The match track's look: half size, grey, no collider.
    void InitialiseForTrack(const InactiveBreakyTile& templ);

    const std::string& SpriteName() const { return spriteName_; }
    eng::Vec3 SpriteScale() const { return spriteScale_; }
    eng::Color SpriteColor() const { return spriteColor_; }
    void SetSpriteColor(eng::Color c);
    bool ColliderEnabled() const { return colliderEnabled_; }
    void SetColliderEnabled(bool on);

private:
    void TakeKind(const InactiveBreakyTile& templ, eng::Vec3 scale);

    BlockType _blockType = BlockType::Other;
    std::string spriteName_;
    eng::Vec3 spriteScale_{1, 1, 0.1f};
    eng::Color spriteColor_ = eng::Color::White();
    bool colliderEnabled_ = true;
};

} // namespace tc
