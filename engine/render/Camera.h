#pragma once
#include "engine/core/Component.h"
#include "engine/core/Math.h"
#include "engine/render/RenderTypes.h"

namespace eng {

class World;

// The orthographic 2D camera. Screen points are in pixels with the origin at the bottom left
// (y up), the way the game's input and layout code read them; the viewport rectangle is
// normalised with y from the bottom as well. The area outside the viewport is cleared.
class Camera : public Component {
public:
    // Half the visible height in world units.
    float orthographicSize = 80;
    Rect rect{0, 0, 1, 1};
    Color backgroundColor{0.05f, 0.04f, 0.07f, 1};

    void OnEnable() override;
    void OnDisable() override;

    // The first camera in creation order: the scene's main camera.
    static Camera* Main(World& world);

    Vec2 ScreenSize() const;
    // The viewport in screen pixels, y from the bottom.
    Rect pixelRect() const;
    float aspect() const;
    // Screen pixels per world unit.
    float PixelsPerUnit() const;
    // Half the visible width in world units.
    float HalfWidth() const { return orthographicSize * aspect(); }

    // screen.z is the distance in front of the camera, added to the camera's z.
    Vec3 ScreenToWorldPoint(Vec3 screen) const;
    Vec3 WorldToScreenPoint(Vec3 world) const;
    // For a 2D orthographic camera the ray starts at the camera's depth on the world point under
    // the screen point and looks along +z.
    Ray ScreenPointToRay(Vec3 screen) const;
    // Screen pixels with y down (as SDL draws) for a world point.
    Vec2 WorldToDrawPoint(Vec3 world) const;
};

} // namespace eng
