#pragma once
#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "engine/core/Object.h"

namespace tc {

// A marker that slides along a background bar; values are scene data.
class CompletionBar : public eng::Component {
public:
    float _minValue = 0, _maxValue = 1, _currentValue = 0;
    eng::Ref<eng::GameObject> _slider, _backgroundBar;
    float leftPosition = 0, rightPosition = 0;
    bool initialised = false;

    // MinValue takes no part in placing.
    float MinValue() const { return _minValue; }
    void SetMinValue(float v) { _minValue = v; }
    float MaxValue() const { return _maxValue; }
    void SetMaxValue(float v) { _maxValue = v; }
    float CurrentValue() const { return _currentValue; }
    void SetCurrentValue(float v) { _currentValue = v; }
    eng::GameObject* Slider() const { return _slider.get(); }
    eng::GameObject* BackgroundBar() const { return _backgroundBar.get(); }

    void Start() override;
    void Update() override;
};

} // namespace tc
