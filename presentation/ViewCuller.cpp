/*
 * Compares each piece's x with the camera's and switches the piece on or off; without a camera the
 * pieces stay as they are.
 */
#include "presentation/ViewCuller.h"

#include <cmath>

#include "engine/core/GameObject.h"
#include "engine/core/World.h"
#include "engine/render/Camera.h"

namespace tc {

void ViewCuller::Cull() {
    eng::GameObject* camObject = world().Find("Main Camera");
    eng::Camera* cam = camObject ? camObject->GetComponent<eng::Camera>() : nullptr;
    if (!cam) cam = eng::Camera::Main(world());
    if (!cam) return;
    const float centre = cam->transform()->position().x;
    // A view half width of 10, pieces of 5 and a margin of 20 give a reach of 35.
    const float reach = cam->HalfWidth() + halfWidth + margin;
    for (const auto& piece : pieces) {
        eng::GameObject* go = piece.get();
        if (!go) continue;
        const bool near = std::fabs(go->transform()->position().x - centre) <= reach;
        if (go->activeSelf() != near) go->SetActive(near);
    }
}

} // namespace tc
