#pragma once
#include "engine/core/Component.h"
#include "engine/core/Routine.h"

namespace tc {

// For scenes whose own controllers leave the curtain alone: moves it away one frame after the scene starts.
class TransitionRemover : public eng::Component {
public:
    void Awake() override;

private:
    eng::Routine RemoveNextFrame();
};

} // namespace tc
