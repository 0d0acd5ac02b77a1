#pragma once
#include "engine/core/Component.h"
#include "engine/core/Object.h"

namespace tc {

// Puts the shield display where the layout has it, as soon as the scene is made.
class ControllerSwitcher : public eng::Component {
public:
    eng::Ref<eng::GameObject> ShieldIndicator; // set in the scene

    void Awake() override;
};

} // namespace tc
