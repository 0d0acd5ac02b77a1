#pragma once
#include "engine/core/Component.h"
#include "engine/core/Object.h"

namespace tc {

class GameDirector;

// Where the tutorial lets go: once the hero reaches it, the run can end like any other.
class LeewayResetter : public eng::Component {
public:
    eng::Ref<GameDirector> director;

    void Start() override;
    void OnTriggerEnter(eng::Collider* other) override;
    void OnTriggerStay(eng::Collider* other) override;

    static bool IsHero(const eng::Collider* other);
};

} // namespace tc
