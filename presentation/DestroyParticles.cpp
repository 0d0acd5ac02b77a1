/*
 * Start reads the emitter's lifetime once and hands the wait to a routine that destroys the
 * object. Without an emitter the object stays.
 */
#include "presentation/DestroyParticles.h"

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/World.h"

namespace tc {

void DestroyParticles::Start() {
    eng::ParticleEmitter* p = particles ? particles.get() : gameObject()->GetComponent<eng::ParticleEmitter>();
    if (!p) {
        eng::Log::Warning("DestroyParticles on '" + gameObject()->name() + "' has no particles to wait for");
        return;
    }
    // A lifetime of 1.5 and a grace of 0.5 give 2 seconds.
    StartRoutine(DestroyLater(p->startLifetime + grace));
}

eng::Routine DestroyParticles::DestroyLater(float seconds) {
    co_await eng::WaitForSeconds(seconds);
    world().Destroy(gameObject());
}

} // namespace tc
