#pragma once
#include "engine/core/Math.h"
#include "engine/core/World.h"

namespace tc {

class GameDirector;
class HealthBar;
class InformationTicker;
class ShieldCounter;

// The run's heads-up display as scene data: the shield counter with its loss feedback, the hero's
// health, the line of news on tall portrait screens, and the reward ticker with its threshold mark.
namespace RunDisplay {

// The places the layout gives the display; the shield counter's own place is the locator's.
struct Places {
    eng::Vec3 healthBar;   // the bar's middle
    float healthBarWidth = 40;
    eng::Vec3 lossBadge;   // landscape: where a loss of shields flashes
    eng::Vec3 newsLine;    // the information ticker's middle
    float newsLineWidth = 120; // 132 at the 1.1 of super-tall screens, inside their 133
};
// Ours for each layout: beside the score above the corridor in portrait, under the objectives
// in landscape; the news line under the board.
Places ForLayout(bool portrait);

// The hero's health bar made longer or shorter, heart and numbers kept: its length now, the
// shortest its numbers fit in, and a new length. Before the bar first runs.
float HealthBarWidth(const HealthBar& bar);
float HealthBarMinWidth(HealthBar& bar);
void SetHealthBarWidth(HealthBar& bar, float width);

eng::Template RewardTicker();
eng::Template FallingNumber();
eng::Template ShieldLossBadge();

struct Display {
    ShieldCounter* shieldCounter = nullptr;
    HealthBar* healthBar = nullptr;
    InformationTicker* newsLine = nullptr;
};
// Builds the display for the layout Locator::Portrait names and fills the director's display
// places for the shield counter and the reward ticker. Call it before the director first runs.
Display Build(eng::World& world, GameDirector& director, const Places& places);

} // namespace RunDisplay
} // namespace tc
