#pragma once
#include "engine/core/Component.h"
#include "engine/core/Math.h"
#include "engine/core/Object.h"

namespace eng {
class SpriteRenderer;
}

namespace tc {

enum class BarFillType { LeftToRight = 0, BottomToTop = 1 };

// A progress bar made by stretching the bar sprite over its background.
class GeneralPurposeBar : public eng::Component {
public:
    eng::Ref<eng::SpriteRenderer> _barSprite, _backgroundSprite;
    BarFillType barFillType = BarFillType::LeftToRight;
    // An offset against the fill direction; minus the bar's local coordinate along the axis keeps its
    // near end in place as it fills.
    float magicfloat = 0;
    float _startBarScale = 0;
    eng::Vec3 _startBarPosition;
    float _startLength = 0;
    bool doneBounds = false;

    void Start() override;
    void SetBarPosition(float minimum, float maximum, float actual);
    void ShowBars();
    void HideBars();

private:
    // Throws std::out_of_range for a fill type that is neither of the two.
    void Measure();
};

} // namespace tc
