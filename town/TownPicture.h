#pragma once
#include <map>
#include <string>

#include "engine/core/Math.h"
#include "engine/core/World.h"
#include "town/TownLayout.h"

namespace eng {
class Drawable;
class GameObject;
class SpriteRenderer;
class SlicedSprite;
class Transform;
} // namespace eng

namespace tc {

// The town's picture, drawn from the icon set and shapes in the look the run has: sky, hills, the
// streets and the stone faces between them, the ladders, each building ruined and restored, the
// dungeon entrance, the end-game gate shut and open, the hero's bed and the props.
namespace TownPicture {

struct Options {
    const TownLayout* layout = nullptr;
    bool pannable = false; // portrait: the picture slides sideways under a drag
};

struct Picture {
    eng::GameObject* root = nullptr;         // everything below hangs from it
    eng::Drawable* extent = nullptr;         // the sky: the picture's bounds
    std::map<std::string, eng::GameObject*> restored, ruined; // by building name
    eng::GameObject* gateOpen = nullptr;
    eng::GameObject* gateClosed = nullptr;
};

Picture Build(eng::World& world, const Options& options);

// Small pieces the other town builders share.
eng::SpriteRenderer* Sprite(eng::World& w, eng::Transform* parent, const std::string& name, const std::string& sprite,
                            eng::Vec3 local, float scale = 1, bool flip = false);
eng::SlicedSprite* Sliced(eng::World& w, eng::Transform* parent, const std::string& name, const std::string& sprite,
                          eng::Vec3 local, eng::Vec2 sizeUnits);
// A plane sprite stretched over a world rectangle.
eng::SpriteRenderer* Stretch(eng::World& w, eng::Transform* parent, const std::string& name, const std::string& sprite,
                             float x0, float y0, float x1, float y1, float z);

} // namespace TownPicture
} // namespace tc
