#pragma once
#include "engine/core/Component.h"
#include "engine/core/Routine.h"
#include "engine/render/ParticleEmitter.h"

namespace tc {

// Removes a finished burst: its object goes once the emitter's start lifetime and a grace have
// passed in game time.
class DestroyParticles : public eng::Component {
public:
    eng::Ref<eng::ParticleEmitter> particles; // empty: the emitter on this object
    float grace = 0;                          // seconds

    void Start() override;

private:
    eng::Routine DestroyLater(float seconds);
};

} // namespace tc
