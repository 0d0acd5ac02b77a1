#pragma once
#include "engine/core/Math.h"
#include "engine/core/World.h"
#include "run/ColorChrome.h"
#include "run/CorridorTemplates.h"
#include "run/MobTemplates.h"

namespace tc {

class GameDirector;

// The run scene's corridor effects: the rooms' reward notices, damage numbers and padlock rows,
// the flashes over the corridor, the tinted frame round it and the countdown at the start.
namespace CorridorEffects {

// Gives the mobs, chests and doors their notice, damage-number and padlock templates.
void AddTemplates(MobTemplates::Options& mobs, CorridorTemplates::Options& corridor);

// A corridor flash from its template, as wide as the locator says and covering the corridor from
// `bottom` to `top`: targetAlpha below 0 keeps the template's.
eng::GameObject* MakeFlash(eng::World& world, float bottom, float top, eng::Color colour, float targetAlpha,
                           float timeIn, float timeOut);

struct Places {
    ColorChrome::Frame frame;
    eng::Vec3 countdown; // where the start countdown shows
};
// The frame with its tint and the countdown, and the director's flash and end-of-run tint.
// The frame must stand before the interaction controller first runs: it finds it by type then.
ColorChrome* Build(eng::World& world, GameDirector& director, const Places& places);

} // namespace CorridorEffects
} // namespace tc
