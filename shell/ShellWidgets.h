#pragma once
#include <string>

#include "engine/core/Math.h"

namespace eng {
class World;
class Transform;
class GameObject;
class VectorText;
class SpriteRenderer;
class SlicedSprite;
} // namespace eng

namespace tc {

class FingerTappable;
class SliderBar;

// The pieces the shell's screens are built from, in the game's look: parchment panels, sliced
// buttons with a label bound to a term, dark ink, and a dimmer behind the whole screen that takes
// every tap that misses the screen's own buttons.
namespace ShellWidgets {

inline const eng::Color Ink{0.17f, 0.12f, 0.2f, 1};
inline const eng::Color LightInk{1, 0.96f, 0.88f, 1};
inline const eng::Color SoftInk{0.35f, 0.26f, 0.2f, 1};

// A text bound to a term (its translation shows, or the term where there is none).
eng::VectorText* Text(eng::World& w, eng::Transform* parent, const char* name, eng::Vec3 at, float size,
                      eng::Color color, const std::string& term = {}, float width = 0);
// A sprite from the manifest.
eng::SpriteRenderer* Sprite(eng::World& w, eng::Transform* parent, const char* name, const std::string& sprite,
                            eng::Vec3 at, float scale = 1);
// A sliced panel sized in world units.
eng::SlicedSprite* Panel(eng::World& w, eng::Transform* parent, const char* name, const std::string& sprite,
                         eng::Vec3 at, eng::Vec2 size);
// A parchment button of the given world size with its label, and an icon on its left when given.
// It takes taps while the board's input is off (screens open over a cascade too).
FingerTappable* Button(eng::World& w, eng::Transform* parent, const char* name, const std::string& term, eng::Vec3 at,
                       eng::Vec2 size, const std::string& icon = {}, float textSize = 5.2f);
// A switch: a button with its icon on the left, its label, and a lamp on the right that shows its
// state (ToggleOn / ToggleOff).
FingerTappable* Toggle(eng::World& w, eng::Transform* parent, const char* name, const std::string& term, eng::Vec3 at,
                       eng::Vec2 size, const std::string& icon, eng::SpriteRenderer** lamp, float textSize = 5.2f);
// A round button that is only its picture (close, back, arrows).
FingerTappable* RoundButton(eng::World& w, eng::Transform* parent, const char* name, const std::string& sprite,
                            eng::Vec3 at, float scale);
// A volume bar from 0 to 100: a trough of the given world width and its knob; the knob's
// collider is larger than the knob so a finger finds it.
SliderBar* VolumeBar(eng::World& w, eng::Transform* parent, const char* name, eng::Vec3 at, float width);
// The dimmer behind a screen: a plane far larger than any view, tinted, with a collider.
eng::SpriteRenderer* Dimmer(eng::World& w, eng::Transform* parent, eng::Color tint, float z);

} // namespace ShellWidgets
} // namespace tc
