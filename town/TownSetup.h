#pragma once
#include <functional>

#include "engine/core/World.h"
#include "town/TownLayout.h"
#include "town/TownPicture.h"
#include "town/TownWalk.h"

namespace tc {

class OverworldActioner;
class OverworldCharacter;
class OverworldInputHandler;
class OverworldScoreCounter;
class PlayerBar;

// The town scene's wiring, one builder per piece; the scene builder is a list of these calls.
namespace TownSetup {

// Camera and its loader, the locator, the store's helper, the rules filter, the sound player; and,
// for a developer's entry straight into the town, what start-up would have made.
struct ServicesOptions {
    const TownLayout* layout = nullptr;
    // Makes what start-up would have when the scene is entered without it; runs after the locator.
    std::function<void(eng::World&)> ensureStartUp;
};
void BuildServices(eng::World& world, const ServicesOptions& options);

// The registry with the screens of both layouts, the pictures it shows and the door's point.
struct RegistryOptions {
    const TownPicture::Picture* picture = nullptr;
    const TownWalk::Walk* walk = nullptr;
};
OverworldActioner* BuildRegistry(eng::World& world, const RegistryOptions& options);

// The touch routing, the settings button and the nav points' taps; the settings screens come from
// the caller, which knows them.
struct InputOptions {
    const TownLayout* layout = nullptr;
    OverworldCharacter* hero = nullptr;
    eng::Template settingsTemplate, wideSettingsTemplate;
};
OverworldInputHandler* BuildInput(eng::World& world, const InputOptions& options);

// The top-score plate: the best run's eight digits over the score that opens the end-game door.
struct CounterOptions {
    const TownLayout* layout = nullptr;
};
OverworldScoreCounter* BuildCounter(eng::World& world, const CounterOptions& options);

// The resource bars of the layout.
struct BarOptions {
    const TownLayout* layout = nullptr;
};
void BuildBars(eng::World& world, const BarOptions& options);
// One bar: a dark strip with the four currencies' icons and counts.
PlayerBar* MakeBar(eng::World& world, eng::Vec3 at);

} // namespace TownSetup
} // namespace tc
