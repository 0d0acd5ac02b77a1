/*
 * Places its object at a set inset from the edges of the main camera's view, once, in Start; with
 * no main camera it stays put.
 */
#include "shell/ViewAnchor.h"

#include "engine/core/GameObject.h"
#include "engine/render/Camera.h"

namespace tc {

void ViewAnchor::Start() {
    eng::Camera* cam = eng::Camera::Main(world());
    if (!cam) return;
    const eng::Vec3 c = cam->transform()->position();
    eng::Vec3 p = transform()->position();
    const float halfW = cam->HalfWidth(), halfH = cam->orthographicSize;
    // With the camera at x 0, a half width of 50 and an inset of 8, Low gives -42 and High gives
    // 42.
    if (horizontal == Edge::Low) p.x = c.x - halfW + inset.x;
    if (horizontal == Edge::High) p.x = c.x + halfW - inset.x;
    if (vertical == Edge::Low) p.y = c.y - halfH + inset.y;
    if (vertical == Edge::High) p.y = c.y + halfH - inset.y;
    transform()->SetPosition(p);
}

} // namespace tc
