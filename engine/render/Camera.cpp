/*
 * Registers a camera with its world's draw list while it is enabled, and converts points between
 * screen pixels and world units. The conversions share one scale, pixels per unit, and one anchor:
 * the centre of the viewport shows the camera's position. The screen size is read from the draw
 * list at each call, so results follow a change of size.
 */
#include "engine/render/Camera.h"

#include "engine/core/GameObject.h"
#include "engine/core/World.h"
#include "engine/render/DrawList.h"

namespace eng {

void Camera::OnEnable() { DrawList::Of(world()).AddCamera(this); }

void Camera::OnDisable() {
    // Unlike OnEnable, this does not create a list when the world has none.
    if (auto* list = world().Service<DrawList>()) list->RemoveCamera(this);
}

Camera* Camera::Main(World& world) {
    auto* list = world.Service<DrawList>();
    return list ? list->MainCamera() : nullptr;
}

Vec2 Camera::ScreenSize() const { return DrawList::Of(world()).screenSize; }

Rect Camera::pixelRect() const {
    Vec2 s = ScreenSize();
    return {rect.x * s.x, rect.y * s.y, rect.w * s.x, rect.h * s.y};
}

float Camera::aspect() const {
    Rect r = pixelRect();
    return r.h > 0 ? r.w / r.h : 1.0f;
}

float Camera::PixelsPerUnit() const {
    Rect r = pixelRect();
    // A full viewport 768 pixels high at size 80 gives 768 / 160 = 4.8 pixels per unit.
    return orthographicSize > 0 ? r.h / (2 * orthographicSize) : 1.0f;
}

Vec3 Camera::ScreenToWorldPoint(Vec3 screen) const {
    Rect r = pixelRect();
    float ppu = PixelsPerUnit();
    Vec3 c = transform()->position();
    return {c.x + (screen.x - (r.x + r.w * 0.5f)) / ppu, c.y + (screen.y - (r.y + r.h * 0.5f)) / ppu, c.z + screen.z};
}

Vec3 Camera::WorldToScreenPoint(Vec3 world) const {
    Rect r = pixelRect();
    float ppu = PixelsPerUnit();
    Vec3 c = transform()->position();
    return {r.x + r.w * 0.5f + (world.x - c.x) * ppu, r.y + r.h * 0.5f + (world.y - c.y) * ppu, world.z - c.z};
}

Ray Camera::ScreenPointToRay(Vec3 screen) const {
    Vec3 p = ScreenToWorldPoint({screen.x, screen.y, 0});
    return {p, {0, 0, 1}};
}

Vec2 Camera::WorldToDrawPoint(Vec3 world) const {
    Vec3 s = WorldToScreenPoint(world);
    return {s.x, ScreenSize().y - s.y};
}

} // namespace eng
