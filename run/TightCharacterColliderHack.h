#pragma once
#include "engine/core/Component.h"
#include "engine/core/Object.h"

namespace tc {

class InGameCharacterBase;

// The small collider that shots hit, kept on the hero. Its object is named "TightCharacterCollider";
// the hero's wider contact collider is the one that meets room components.
class TightCharacterColliderHack : public eng::Component {
public:
    static constexpr const char* ObjectName = "TightCharacterCollider";

    eng::Ref<InGameCharacterBase> theCharacter; // set in the scene

    void Update() override;
};

} // namespace tc
