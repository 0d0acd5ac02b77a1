/*
 * Turns finger, tap and drag events into button presses, slider moves and line drags. Two values
 * steer it: the enable level, switched by the publisher's events, and the input state, which goes
 * from None to waiting when a tile is pressed, to Scrolling on the first movement, and back to
 * None on release. The input actioner carries out the line drag through its begin, update and end
 * calls. Sliders follow their own drag events whatever the level, and Update watches the keys that
 * open the settings.
 */
#include "board/FingerInputManager.h"

#include "board/GridObject.h"
#include "board/InputActioner.h"
#include "data/EventPublisher.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/input/Input.h"
#include "engine/physics/Collider.h"
#include "engine/physics/Physics.h"
#include "engine/render/Camera.h"
#include "presentation/FingerTappable.h"
#include "presentation/Slider.h"

namespace tc {

using eng::Vec2;
using eng::Vec3;

namespace {

// An object of this name without a camera is passed over too, and the engine's own main camera is
// used.
eng::Camera* MainCamera(eng::World& w) {
    if (eng::GameObject* go = w.Find("Main Camera"))
        if (auto* c = go->GetComponent<eng::Camera>()) return c;
    return eng::Camera::Main(w);
}

} // namespace

void FingerInputManager::Awake() {
    // Subscribed before anything first runs, so the start board's DisableInput is never missed.
    eng::Input& in = eng::Input::Of(world());
    in.onFingerDown.Add(this, [this](const eng::FingerEvent& e) { OnFingerDown(e.finger, e.position); });
    in.onFingerUp.Add(this, [this](const eng::FingerEvent& e) { OnFingerUp(e.finger, e.position); });
    in.onFingerMove.Add(this, [this](const eng::FingerEvent& e) { OnFingerMove(e.finger, e.position); });
    in.onTap.Add(this, [this](const eng::FingerEvent& e) { OnTap(e.position); });
    in.onDragBegin.Add(this, [this](const eng::FingerEvent& e) { OnDragBegin(e.startPosition); });
    in.onDragMove.Add(this, [this](const eng::FingerEvent& e) { OnDragMove(e.delta); });
    in.onDragEnd.Add(this, [this](const eng::FingerEvent&) { OnDragEnd(); });
    // The publisher is remembered separately, so OnDestroy unsubscribes from this one even if
    // _theEventPublisher has been changed since.
    subscribedBus_ = _theEventPublisher;
    if (_theEventPublisher) {
        _theEventPublisher->EnableInput.Add(this, [this](eng::Object*) { EnableInput(); });
        _theEventPublisher->DisableInput.Add(this, [this](eng::Object*) { DisableInput(); });
    }
    subscribed_ = true;
    eng::Log::Debug("REGGED");
}

void FingerInputManager::OnDestroy() {
    // The gesture handlers are bound to this object and go with it; the bus may already be gone.
    if (!subscribed_ || !eng::alive(subscribedBus_)) return;
    subscribedBus_->EnableInput.RemoveAll(this);
    subscribedBus_->DisableInput.RemoveAll(this);
}

// A finger resting on a tile blocks changes as much as a drag does. The actioner is asked as well,
// because its scroll can be in progress while the state here is None.
bool FingerInputManager::TileChangesAllowed() const {
    bool dragging = _inputActioner && _inputActioner->ScrollInProgress();
    return currentInputEnableLevel == InputEnableLevel::All && currentInputState == InputState::None && !dragging;
}

void FingerInputManager::EnableInput() {
    currentInputEnableLevel = InputEnableLevel::All;
    // A drag left open while input was off is settled now, as a release would.
    if (currentInputState == InputState::Scrolling && _inputActioner && _inputActioner->ScrollInProgress()) {
        // Cleared before the scroll is ended, so whatever runs inside that call already finds the
        // state at None. If the finger is still down, its further moves do nothing.
        currentInputState = InputState::None;
        _inputActioner->AlternateEndScroll();
    }
}

// A drag under way keeps its Scrolling state; its moves and its release are ignored until
// EnableInput settles it.
void FingerInputManager::DisableInput() {
    currentInputEnableLevel = InputEnableLevel::None;
    // A finger held on a tile must not start a drag on it later: the tile may break meanwhile.
    if (currentInputState == InputState::WaitingToDecideDirection) {
        currentInputState = InputState::None;
        _swipeStartObject.reset();
    }
}

eng::GameObject* FingerInputManager::PickObject(Vec2 screen) const {
    if (picker) return picker(screen);
    eng::Camera* cam = MainCamera(world());
    if (!cam) return nullptr;
    eng::Ray ray = cam->ScreenPointToRay({screen.x, screen.y, 0});
    auto hit = eng::Physics::Of(world()).Raycast(ray.origin, ray.direction);
    return hit && hit->collider ? hit->collider->gameObject() : nullptr;
}

Vec3 FingerInputManager::WorldPoint(Vec2 screen) const {
    if (screenToWorld) return screenToWorld(screen);
    eng::Camera* cam = MainCamera(world());
    // Without a camera the screen point itself serves as the world point, at z = 0.
    return cam ? cam->ScreenToWorldPoint({screen.x, screen.y, kWorldDepth}) : Vec3{screen.x, screen.y, 0};
}

void FingerInputManager::OnFingerDown(int finger, Vec2 position) {
    // Only finger 0 is followed, so a second touch can't replace the tile or button held by the
    // first.
    if (finger != 0) return;
    eng::GameObject* hit = PickObject(position);
    if (!hit) return;
    // A button marked ForceTappable answers even while input is off. Any button ends the press
    // here, so it never goes on to start a line drag.
    if (auto* tappable = hit->GetComponent<FingerTappable>()) {
        if (currentInputEnableLevel != InputEnableLevel::None || tappable->ForceTappable) {
            currentlyDepressedTappable = tappable;
            tappable->Depressed();
        }
        return;
    }
    if (currentInputEnableLevel != InputEnableLevel::All) return;
    auto* tile = hit->GetComponent<GridObject>();
    if (!tile) return;
    // A press still waiting may be replaced by a new one, but a running scroll or a choice of
    // skill target may not.
    if (currentInputState != InputState::None && currentInputState != InputState::WaitingToDecideDirection) return;
    _swipeStartObject = tile;
    _swipeStartPosition = position;
    currentInputState = InputState::WaitingToDecideDirection;
}

void FingerInputManager::OnFingerMove(int finger, Vec2 position) {
    if (finger != 0) return;
    if (currentInputEnableLevel != InputEnableLevel::All) return;
    // The start tile can be destroyed under the finger; moves are then ignored and the state stays
    // as it is until the release.
    if (currentInputState == InputState::ChoosingSkillTarget || !eng::alive(_swipeStartObject)) return;
    if (currentInputState == InputState::Scrolling) {
        _inputActioner->UpdateNewScroll(WorldPoint(position));
    } else if (currentInputState == InputState::WaitingToDecideDirection) {
        // Any change of position starts the drag, with no minimum distance. The actioner gets both
        // the pressed point and the present one, so the first movement isn't lost.
        if (position.x != _swipeStartPosition.x || position.y != _swipeStartPosition.y) {
            currentInputState = InputState::Scrolling;
            _inputActioner->BeginNewScroll(_swipeStartObject.get(), WorldPoint(_swipeStartPosition), WorldPoint(position));
        }
    }
}

void FingerInputManager::OnFingerUp(int finger, Vec2) {
    if (finger != 0) return;
    // Sent whatever the level, so a button pressed before input went off still comes up.
    if (eng::alive(currentlyDepressedTappable)) currentlyDepressedTappable->Release();
    currentlyDepressedTappable.reset();
    if (currentInputState == InputState::WaitingToDecideDirection) {
        // The finger never moved, so the actioner was not told of a drag and has nothing to end.
        currentInputState = InputState::None;
    } else if (currentInputState == InputState::Scrolling && currentInputEnableLevel == InputEnableLevel::All) {
        currentInputState = InputState::None;
        _inputActioner->AlternateEndScroll();
    }
}

// The object is picked afresh at the tap's position, not taken from the button held down. The
// press and the tap are separate events, and a button can receive both.
void FingerInputManager::OnTap(Vec2 position) {
    eng::GameObject* hit = PickObject(position);
    if (!hit) return;
    if (auto* tappable = hit->GetComponent<FingerTappable>())
        if (currentInputEnableLevel != InputEnableLevel::None || tappable->ForceTappable) tappable->Tap();
}

// Picked at the point where the drag began, so the slider keeps the drag when the finger slides
// off it.
void FingerInputManager::OnDragBegin(Vec2 startPosition) {
    eng::GameObject* hit = PickObject(startPosition);
    if (hit && hit->GetComponent<Slider>()) focusedObject = hit;
}

void FingerInputManager::OnDragMove(Vec2 delta) {
    if (!eng::alive(focusedObject)) return;
    if (auto* s = focusedObject->GetComponent<Slider>()) s->MoveBy(delta.x, delta.y);
}

void FingerInputManager::OnDragEnd() { focusedObject.reset(); }

void FingerInputManager::OpenSettings() {
    // Checked before time is stopped: with no template, nothing opens and the run goes on.
    if (eng::alive(currentSettings) || !settingsTemplate) return;
    world().time.timeScale = 0;
    currentSettings = world().Instantiate(settingsTemplate, {0, 0, -81});
}

bool FingerInputManager::MenuKeyPressed(const eng::Input& input) {
    return input.MenuPressed() || input.GetKeyDown(eng::Key::F1);
}

void FingerInputManager::Update() {
    // Repeated each frame while the dialog stands, so a time scale set elsewhere doesn't set the
    // run going beneath it. Nothing in this class sets the scale back.
    if (eng::alive(currentSettings)) world().time.timeScale = 0;
    eng::Input& in = eng::Input::Of(world());
    if (in.BackPressed() || MenuKeyPressed(in)) OpenSettings();
}

} // namespace tc
