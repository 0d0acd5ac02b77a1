#pragma once
#include <string>

#include "engine/core/Component.h"
#include "engine/core/Math.h"
#include "engine/core/Object.h"

namespace eng {
class TextMesh;
}

namespace tc {

// A number that drifts from one point to another and fades out on the way, then goes.
class MoveAndFade : public eng::Component {
public:
    eng::Ref<eng::TextMesh> text; // the text mesh of its own object when unset

    void Go(eng::Vec3 start, eng::Vec3 end, const std::string& value);
    void DoFade(float alpha);
    void KillAnimation();

private:
    eng::TextMesh* Text();
};

} // namespace tc
