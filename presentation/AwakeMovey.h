#pragma once
#include "engine/core/Component.h"
#include "engine/core/Math.h"

namespace tc {

// A one-time placement: the object stands at toPos (local) from its creation on.
class AwakeMovey : public eng::Component {
public:
    eng::Vec3 toPos;
    void Awake() override;
};

} // namespace tc
