#pragma once
#include "engine/core/Component.h"

namespace tc {

// Gives its object's vector text a 30 x 21 text rectangle when it first runs, unless the text uses
// the "Rightsize" font, for which the text was laid out.
class WidthBoost : public eng::Component {
public:
    static constexpr const char* LaidOutFont = "Rightsize";
    void Start() override;
};

} // namespace tc
