#pragma once
#include <vector>

#include "core/Types.h"
#include "engine/core/Component.h"
#include "engine/core/World.h"

namespace eng {
class Rigidbody;
}

namespace tc {

// A broken tile's burst of fragments: each body gets its own push when it first runs, and the
// whole object goes after timeUntilDestroy.
class ExplodeBreaky : public eng::Component {
public:
    static constexpr float kMinForce = 800, kMaxForce = 1600, kRadius = 200;
    std::vector<eng::Rigidbody*> children;
    float timeUntilDestroy = 1.2f; // seconds
    float currentTime = 0;

    void Start() override;
    void Update() override;
};

// The fragments of one tile kind (the kinds that break: not Null, not Other).
eng::Template MakeDebrisTemplate(BlockType kind);

} // namespace tc
