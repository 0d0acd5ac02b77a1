#pragma once
#include "engine/core/Component.h"
#include "engine/core/Object.h"
#include "engine/core/World.h"

namespace tc {

class FingerTappable;

// Leaves the credits for the town through the curtain; one tap only.
class ReturnTap : public eng::Component {
public:
    eng::Template transitionTemplate;
    eng::Ref<FingerTappable> tappable;
    bool doingTransition = false;

    void Start() override;

private:
    void OnTap(eng::Object* sender);
};

} // namespace tc
