#pragma once
#include <functional>

#include "data/EventPublisher.h"
#include "engine/core/Component.h"
#include "engine/core/Math.h"
#include "engine/core/World.h"

namespace eng {
struct FingerEvent;
class Input;
}

namespace tc {

class EventPublisher;
class FingerTappable;
class GridObject;
class InputActioner;

// The run's touch router: presses and taps to buttons, drags to sliders, and a finger that lands
// on a tile and moves to a line drag, as far as the input level allows. It also opens the
// settings dialog on the escape and menu keys.
class FingerInputManager : public eng::Component {
public:
    enum class InputState { None = 0, WaitingToDecideDirection = 1, Scrolling = 2, ChoosingSkillTarget = 3 };
    enum class InputEnableLevel { All = 0, None = 2 };
    // The finger plane: this far in front of the camera.
    static constexpr float kWorldDepth = 104.6569f;

    InputActioner* _inputActioner = nullptr;
    eng::Ref<EventPublisher> _theEventPublisher;
    eng::Template settingsTemplate;

    InputState currentInputState = InputState::None;
    InputEnableLevel currentInputEnableLevel = InputEnableLevel::All;
    eng::Ref<FingerTappable> currentlyDepressedTappable;
    eng::Ref<eng::GameObject> currentSettings;

    // What lies under a screen point, and the finger plane's world point; the scene's camera and
    // colliders unless a test gives its own.
    std::function<eng::GameObject*(eng::Vec2)> picker;
    std::function<eng::Vec3(eng::Vec2)> screenToWorld;

    // Tile-changing items wait until no finger holds or drags a line and input is on.
    bool TileChangesAllowed() const;

    void Awake() override;
    void Update() override;
    void OnDestroy() override;

    void OnFingerDown(int finger, eng::Vec2 position);
    void OnFingerMove(int finger, eng::Vec2 position);
    void OnFingerUp(int finger, eng::Vec2 position);
    void OnTap(eng::Vec2 position);
    void OnDragBegin(eng::Vec2 startPosition);
    void OnDragMove(eng::Vec2 delta);
    void OnDragEnd();

    eng::GameObject* PickObject(eng::Vec2 screen) const;
    eng::Vec3 WorldPoint(eng::Vec2 screen) const;

    // Opens the settings dialog unless one is open: the escape and menu keys (F1 on a keyboard
    // without a menu key) and the run's settings button come here. A second dialog over the first
    // would give time back when the top one closed while the one under it still stood.
    void OpenSettings();
    static bool MenuKeyPressed(const eng::Input& input);

private:
    void EnableInput();
    void DisableInput();
    eng::Ref<GridObject> _swipeStartObject;
    eng::Vec2 _swipeStartPosition;
    eng::Ref<eng::GameObject> focusedObject;
    eng::Ref<EventPublisher> subscribedBus_;
    bool subscribed_ = false;
};

} // namespace tc
