/*
 * Routes finger, wheel and key input to the object under the pointer, found by casting a ray from
 * the main camera. State lives between events in two references: the tappable being pressed, set
 * on finger down and cleared on finger up, and the object being dragged, set on drag begin and
 * cleared on drag end. Both may die in between, so they are looked up again at each use.
 */
#include "town/OverworldInputManager.h"

#include "engine/core/GameObject.h"
#include "engine/input/Input.h"
#include "engine/physics/Collider.h"
#include "engine/physics/Physics.h"
#include "engine/render/Camera.h"
#include "presentation/FingerTappable.h"
#include "presentation/ScrollingList.h"
#include "presentation/Slider.h"
#include "profile/SerialisationHelper.h"
#include "town/OverworldGui.h"
#include "town/OverworldInputHandler.h"
#include "town/Pannable.h"

namespace tc {
namespace {

// Looks one level up, so a list is found when the picked object is its direct child and not when
// it is nested deeper.
ScrollingList* ParentList(eng::GameObject* go) {
    eng::Transform* parent = go ? go->transform()->parent() : nullptr;
    return parent ? parent->gameObject()->GetComponent<ScrollingList>() : nullptr;
}

} // namespace

void OverworldInputManager::Start() {
    eng::Input& in = eng::Input::Of(world());
    // Every handler is registered with this object as its owner, which is what lets OnDestroy
    // remove them all by that key. An event added here must be added to the list there too.
    in.onTap.Add(this, [this](const eng::FingerEvent& e) { OnTap(e); });
    in.onDragBegin.Add(this, [this](const eng::FingerEvent& e) { OnDragBegin(e); });
    in.onDragMove.Add(this, [this](const eng::FingerEvent& e) { OnDragMove(e); });
    in.onDragEnd.Add(this, [this](const eng::FingerEvent& e) { OnDragEnd(e); });
    in.onFingerDown.Add(this, [this](const eng::FingerEvent& e) { OnFingerDown(e); });
    in.onFingerUp.Add(this, [this](const eng::FingerEvent& e) { OnFingerUp(e); });
    in.onFingerMove.Add(this, [this](const eng::FingerEvent& e) { OnFingerMove(e); });
    SerialisationHelper::ExportData(world());
}

void OverworldInputManager::OnDestroy() {
    eng::Input& in = eng::Input::Of(world());
    for (auto* ev : {&in.onTap, &in.onDragBegin, &in.onDragMove, &in.onDragEnd, &in.onFingerDown, &in.onFingerUp,
                     &in.onFingerMove})
        ev->RemoveAll(this);
}

// Returns null when there is no camera, nothing is hit, or the nearest hit lies beyond
// PickDistance.
eng::GameObject* OverworldInputManager::PickObject(float x, float y) const {
    eng::GameObject* camGo = world().Find("Main Camera");
    eng::Camera* cam = camGo ? camGo->GetComponent<eng::Camera>() : nullptr;
    if (!cam) return nullptr;
    const eng::Ray ray = cam->ScreenPointToRay({x, y, 0});
    // Clears the single bit of layer 8 and keeps the others.
    const uint32_t mask = eng::Physics::AllLayers & ~eng::Physics::LayerBit(PlayerLayer);
    auto hit = eng::Physics::Of(world()).Raycast(ray.origin, ray.direction, mask);
    if (!hit || !hit->collider || hit->distance > PickDistance) return nullptr;
    return hit->collider->gameObject();
}

void OverworldInputManager::Update() {
    eng::Input& in = eng::Input::Of(world());
    if (in.WheelDelta() != 0) {
        const eng::Vec2 p = in.PointerPosition();
        // Just the sign of the wheel counts: a delta of 3 and a delta of 1 both move the list one
        // tick.
        if (ScrollingList* list = ParentList(PickObject(p.x, p.y))) list->DoSingleTick(in.WheelDelta() > 0);
    }
    OverworldInputHandler* handler = world().FindObjectOfType<OverworldInputHandler>();
    const bool settingsOpen = handler && handler->SettingsOpen();
    // The branches are exclusive and share one reading of settingsOpen, so pressing both keys in a
    // frame opens one screen. With a town screen open, back falls through to it and does nothing
    // here.
    if (in.BackPressed() && !world().FindObjectOfType<OverworldGui>() && !settingsOpen && handler) handler->OpenSettings();
    else if (OverworldInputHandler::MenuKeyPressed(in) && !settingsOpen && handler) handler->OpenSettings();
}

void OverworldInputManager::OnFingerDown(const eng::FingerEvent& e) {
    eng::GameObject* go = PickObject(e.position.x, e.position.y);
    if (!go) return;
    if (auto* tap = go->GetComponent<FingerTappable>()) {
        // Remembered so that finger up releases this same tappable, even if the finger has slid
        // off it by then.
        currentlyDepressedTappable = tap;
        tap->Depressed();
    }
    if (ScrollingList* list = ParentList(go)) list->FingerDown();
}

void OverworldInputManager::OnFingerUp(const eng::FingerEvent&) {
    if (FingerTappable* tap = currentlyDepressedTappable.get()) tap->Release();
    currentlyDepressedTappable.reset();
}

void OverworldInputManager::OnFingerMove(const eng::FingerEvent&) {}

void OverworldInputManager::OnTap(const eng::FingerEvent& e) {
    eng::GameObject* go = PickObject(e.position.x, e.position.y);
    if (!go) return;
    // Tap can destroy the object it is called on, as the hero's wake-up trigger does. The
    // reference shows whether it survived before the raw pointer is used again.
    eng::Ref<eng::GameObject> picked(go);
    if (auto* tap = go->GetComponent<FingerTappable>()) tap->Tap();
    if (!picked) return;
    if (ScrollingList* list = ParentList(go)) list->ItemPicked(go);
}

void OverworldInputManager::OnDragBegin(const eng::FingerEvent& e) {
    // Picks where the finger first went down, not where it was when the drag was recognised, so a
    // quick swipe still grabs what it began on.
    eng::GameObject* go = PickObject(e.startPosition.x, e.startPosition.y);
    // Cleared before the early return, so a drag that starts on nothing cannot move the previous
    // object.
    focusedObject.reset();
    if (!go) return;
    // The list itself takes the focus rather than the touched row, because OnDragMove looks for
    // the ScrollingList on the focused object.
    if (ScrollingList* list = ParentList(go)) focusedObject = list->gameObject();
    else if (go->GetComponent<Pannable>() || go->GetComponent<Slider>()) focusedObject = go;
}

void OverworldInputManager::OnDragMove(const eng::FingerEvent& e) {
    eng::GameObject* go = focusedObject.get();
    if (!go) return;
    // One component gets the movement, tried in the order list, pannable, slider.
    if (auto* list = go->GetComponent<ScrollingList>()) list->MoveBy(e.delta.x, e.delta.y, true);
    else if (auto* pan = go->GetComponent<Pannable>()) pan->MoveBy(e.delta.x, e.delta.y);
    else if (auto* slider = go->GetComponent<Slider>()) slider->MoveBy(e.delta.x, e.delta.y);
}

void OverworldInputManager::OnDragEnd(const eng::FingerEvent&) {
    // Lists alone are told that the drag is over; for the other kinds, dropping the focus is
    // enough.
    if (eng::GameObject* go = focusedObject.get())
        if (auto* list = go->GetComponent<ScrollingList>()) list->DragEnd();
    focusedObject.reset();
}

} // namespace tc
