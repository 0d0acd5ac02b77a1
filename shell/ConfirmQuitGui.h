#pragma once
#include "engine/core/Component.h"
#include "engine/core/Object.h"
#include "engine/core/World.h"

namespace tc {

class FingerTappable;

// The small "quit the game?" dialog over the settings screen. A second Escape, or its quit button,
// saves the store and quits; cancel closes it.
class ConfirmQuitGui : public eng::Component {
public:
    eng::Ref<FingerTappable> cancelButton;
    // For a mouse: the same as the second Escape.
    eng::Ref<FingerTappable> quitButton;

    static eng::Template MakeTemplate(bool portrait);

    void Awake() override;
    void Start() override;
    void Update() override;

    void Cancel();
    void ConfirmQuit();

private:
    long madeInFrame_ = -1;
    bool quitting_ = false;
};

} // namespace tc
