#pragma once
#include "engine/core/Component.h"
#include "engine/core/Object.h"

namespace eng {
class GameObject;
class SpriteRenderer;
} // namespace eng

namespace tc {

class FingerTappable;

// The hero's bed: while he sleeps it shows him tucked in and his own figure is hidden; the tap
// that wakes him leaves the bed empty and shows him springing out of it.
class BedPicture : public eng::Component {
public:
    eng::Ref<eng::GameObject> sleeper, empty;
    eng::Ref<eng::SpriteRenderer> heroFigure;
    eng::Ref<FingerTappable> wakeUpTrigger;

    void Start() override;

private:
    void Show(bool asleep);
};

} // namespace tc
