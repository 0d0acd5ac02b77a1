/*
 * Turns input events into calls on the FingerTappable under the finger. Awake subscribes the
 * handlers; presses and releases follow finger 0 alone, while taps are taken from every finger.
 * The pressed target is remembered, so lifting releases it even if the finger has slid elsewhere.
 */
#include "presentation/TapRouter.h"

#include "engine/core/GameObject.h"
#include "engine/input/Input.h"
#include "engine/physics/Collider.h"
#include "engine/physics/Physics.h"
#include "engine/render/Camera.h"
#include "presentation/FingerTappable.h"

namespace tc {

void TapRouter::Awake() {
    eng::Input& in = eng::Input::Of(world());
    in.onFingerDown.Add(this, [this](const eng::FingerEvent& e) {
        if (e.finger == 0) OnFingerDown(e.position);
    });
    in.onFingerUp.Add(this, [this](const eng::FingerEvent& e) {
        if (e.finger == 0) OnFingerUp();
    });
    in.onTap.Add(this, [this](const eng::FingerEvent& e) { OnTap(e.position); });
}

eng::GameObject* TapRouter::PickObject(eng::Vec2 screen) const {
    // A picker replaces the camera and the raycast altogether.
    if (picker) return picker(screen);
    eng::GameObject* camObject = world().Find("Main Camera");
    eng::Camera* cam = camObject ? camObject->GetComponent<eng::Camera>() : nullptr;
    if (!cam) cam = eng::Camera::Main(world());
    if (!cam) return nullptr;
    eng::Ray ray = cam->ScreenPointToRay({screen.x, screen.y, 0});
    auto hit = eng::Physics::Of(world()).Raycast(ray.origin, ray.direction);
    // Just this one hit is considered: a collider without a FingerTappable hides a tappable one
    // behind it.
    return hit && hit->collider ? hit->collider->gameObject() : nullptr;
}

void TapRouter::OnFingerDown(eng::Vec2 position) {
    eng::GameObject* hit = PickObject(position);
    if (auto* tappable = hit ? hit->GetComponent<FingerTappable>() : nullptr) {
        pressed_ = tappable;
        tappable->Depressed();
    }
}

void TapRouter::OnFingerUp() {
    if (FingerTappable* t = pressed_.get()) t->Release();
    // Cleared so that a later touch on empty space cannot release the same target again when it
    // lifts.
    pressed_.reset();
}

void TapRouter::OnTap(eng::Vec2 position) {
    eng::GameObject* hit = PickObject(position);
    if (auto* tappable = hit ? hit->GetComponent<FingerTappable>() : nullptr) tappable->Tap();
}

} // namespace tc
