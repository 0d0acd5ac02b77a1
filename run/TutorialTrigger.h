#pragma once
#include "engine/core/Component.h"
#include "engine/core/Math.h"
#include "engine/core/Object.h"
#include "engine/core/Routine.h"

namespace tc {

class FingerNotifier;
class FingerTappable;

// A message of the tutorial, waiting in its room: when the hero reaches it the game stops, the
// message slides in, and a tap slides it out and lets the game go on.
class TutorialTrigger : public eng::Component {
public:
    static constexpr const char* BackpackMessage = "PopupMessage3";

    // Set in the scene.
    eng::Ref<eng::GameObject> tutorialObject; // the message
    eng::Ref<FingerTappable> tutorialDismiss; // taps on it dismiss; it is up only while the message is
    eng::Ref<FingerNotifier> completeNotifier; // optional
    eng::Vec3 startPosition{0, 180, -50};     // out of view
    eng::Vec3 targetPosition{0, 26, -50};

    bool started = false;
    bool complete = false;
    int timesShown = 0;

    void Start() override;
    void OnDestroy() override;
    void OnTriggerEnter(eng::Collider* other) override;
    void tutorialDismiss_OnTap(eng::Object* sender);
    void MovedOut();
    // The time scale held at 0 while the message is up; run at the end of every frame.
    void HoldTime();

    bool Showing() const { return started && !complete; }

private:
    eng::Routine EndOfEveryFrame();
};

} // namespace tc
