#pragma once
#include <string>

#include "engine/core/Component.h"
#include "engine/core/Object.h"
#include "engine/core/Routine.h"
#include "engine/core/World.h"

namespace eng {
class TextMesh;
}

namespace tc {

// A speech bubble that removes itself lifetime seconds after it first runs.
class SpeechItem : public eng::Component {
public:
    float lifetime = 4; // seconds
    eng::Ref<eng::TextMesh> speechMesh;

    void Start() override;
    void SetText(const std::string& text);

    // A bubble with its text, its tail pointing down at whoever speaks.
    static eng::Template MakeTemplate();

private:
    eng::Routine DestroyAfterLifetime();
};

} // namespace tc
