/*
 * Slides a picture by drag deltas and holds it between two corner positions. Start works the
 * limits out from the camera and the picture's right edge unless some were set beforehand, and
 * MoveBy ends in ClampPosition, so a drag cannot leave the picture outside them.
 */
#include "town/Pannable.h"

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/render/Camera.h"
#include "engine/render/Drawable.h"

namespace tc {

void Pannable::Start() {
    if (minimumPosition == eng::Vec3{} && maximumPosition == eng::Vec3{}) CalculateBounds();
}

void Pannable::CalculateBounds() {
    eng::Camera* cam = eng::Camera::Main(world());
    if (!cam) return;
    const eng::Vec2 screen = cam->ScreenSize();
    const float right = cam->ScreenToWorldPoint({screen.x, screen.y, 0}).x;
    const float left = cam->ScreenToWorldPoint({0, 0, 0}).x;
    const float w = (right - left) * 0.5f;
    eng::Log::Debug("Pan bounds: " + std::to_string(right) + " " + std::to_string(left) + " " + std::to_string(w));
    const eng::Vec3 p = transform()->position();
    const float r = pictureRenderer ? pictureRenderer->bounds().max().x : p.x;
    maximumPosition = {p.x, -p.y, 0};
    // At the lowest x the right edge has moved to w, half the screen's width. With w 5, p.x 3 and
    // r 13 the limit is -5: a shift of -8 takes the edge from 13 to 5.
    minimumPosition = {w + p.x - r, p.y, 0};
}

void Pannable::MoveBy(float dx, float dy) {
    const eng::Vec3 p = transform()->position();
    transform()->SetPosition({p.x + dx * DragFactor, p.y + dy * DragFactor, p.z});
    ClampPosition();
}

void Pannable::ClampPosition() {
    eng::Vec3 p = transform()->position();
    auto clamp = [](float v, float lo, float hi) { return v < lo ? lo : v > hi ? hi : v; };
    p.x = clamp(p.x, minimumPosition.x, maximumPosition.x);
    p.y = clamp(p.y, minimumPosition.y, maximumPosition.y);
    transform()->SetPosition(p);
}

} // namespace tc
