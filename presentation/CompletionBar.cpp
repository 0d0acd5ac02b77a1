/*
 * Start measures the bar's left and right edges once, and Update then places the slider between
 * them each frame. Without a drawable bar, nothing moves.
 */
#include "presentation/CompletionBar.h"

#include <algorithm>

#include "engine/render/Drawable.h"

namespace tc {

void CompletionBar::Start() {
    eng::GameObject* bar = _backgroundBar.get();
    if (!bar) return;
    auto* r = bar->GetComponent<eng::Drawable>();
    if (!r) return;
    eng::Bounds b = r->bounds();
    leftPosition = b.center.x - b.extents.x;
    rightPosition = b.center.x + b.extents.x;
    initialised = true;
}

void CompletionBar::Update() {
    if (!initialised || !_slider) return;
    // Values past either end stop at the edge. A value of 3 with a maximum of 4 on a bar from -10
    // to 10 puts the slider at x = 5.
    const float t = std::clamp(_currentValue / _maxValue, 0.0f, 1.0f);
    eng::Transform* s = _slider->transform();
    eng::Vec3 p = s->position();
    s->SetPosition({leftPosition + t * (rightPosition - leftPosition), p.y, p.z});
}

} // namespace tc
