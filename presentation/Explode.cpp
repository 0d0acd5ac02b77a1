#include "presentation/Explode.h"

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/physics/Rigidbody.h"

namespace tc {

void Explode::Start() {
    eng::Log::Debug("Bang!");
    // Centred on the object itself, the push follows the offset of the body's collider, if any.
    if (auto* body = gameObject()->GetComponent<eng::Rigidbody>())
        body->AddExplosionForce(50, transform()->position(), 10);
}

} // namespace tc
