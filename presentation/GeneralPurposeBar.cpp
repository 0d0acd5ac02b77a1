/*
 * Fills a bar by scaling its sprite along one axis and shifting it to make up for the sprite's
 * growth about its centre. The full-size bar is measured first, and each new value is worked out
 * from that baseline, not from the previous fill. A missing bar sprite turns measuring and filling
 * into no-ops.
 */
#include "presentation/GeneralPurposeBar.h"

#include <stdexcept>

#include "engine/core/GameObject.h"
#include "engine/render/SpriteRenderer.h"

namespace tc {
namespace {
float Width(const eng::SpriteRenderer& s) {
    eng::Bounds b = s.bounds();
    return (b.center.x + b.extents.x) - (b.center.x - b.extents.x);
}
float Height(const eng::SpriteRenderer& s) {
    eng::Bounds b = s.bounds();
    return (b.center.y + b.extents.y) - (b.center.y - b.extents.y);
}
} // namespace

void GeneralPurposeBar::Start() { Measure(); }

// Records the scale, shifted position and length that later fills start from, so the bar must
// still be at its full size here.
void GeneralPurposeBar::Measure() {
    eng::SpriteRenderer* bar = _barSprite.get();
    if (!bar) return;
    eng::Transform* t = bar->transform();
    switch (barFillType) {
    case BarFillType::LeftToRight:
        _startBarScale = t->localScale().x;
        _startBarPosition = t->localPosition() + eng::Vec3{-1, 0, 0} * magicfloat;
        break;
    case BarFillType::BottomToTop:
        _startBarScale = t->localScale().y;
        _startBarPosition = t->localPosition() + eng::Vec3{0, -1, 0} * magicfloat;
        break;
    default:
        throw std::out_of_range("barFillType");
    }
    // Along x for both fill types, as the bars were tuned.
    _startLength = Width(*bar);
}

void GeneralPurposeBar::SetBarPosition(float minimum, float maximum, float actual) {
    // The first call measures for itself, so it doesn't depend on Start having run. Later calls
    // must not, as the bar has been rescaled by then.
    if (!doneBounds) {
        Measure();
        doneBounds = true;
    }
    eng::SpriteRenderer* bar = _barSprite.get();
    if (!bar) return;
    // An empty range would divide by zero; such a bar reads as full.
    const float fraction = maximum != minimum ? (actual - minimum) / (maximum - minimum) : 1.0f;
    // The fraction is not clamped: 20 in a range of 0 to 50 gives 0.4, but 60 gives 1.2 and
    // overshoots the full length.
    const float s = fraction * _startBarScale;
    eng::Transform* t = bar->transform();
    eng::Vec3 scale = t->localScale();
    if (barFillType == BarFillType::LeftToRight) {
        t->SetLocalScale({s, scale.y, scale.z});
        // Read after rescaling, so this is the filled length. Take a bar at x 10, 40 long, with
        // magicfloat -10, under an unscaled parent: the stored x is 20, and at half fill (20 - (40
        // - 20)) * 0.5 = 0. The bar then spans -10 to 10, with the same left edge as when full.
        const float newLength = Width(*bar);
        // The whole difference is halved, start position included; magicfloat allows for it.
        t->SetLocalPosition({(_startBarPosition.x - (_startLength - newLength)) * 0.5f, _startBarPosition.y,
                             _startBarPosition.z});
    } else {
        t->SetLocalScale({scale.x, s, scale.z});
        const float newLength = Height(*bar);
        t->SetLocalPosition({_startBarPosition.x, (_startBarPosition.y - (_startLength - newLength)) * 0.5f,
                             _startBarPosition.z});
    }
}

void GeneralPurposeBar::ShowBars() {
    if (auto* s = _barSprite.get()) s->SetEnabled(true);
    if (auto* s = _backgroundSprite.get()) s->SetEnabled(true);
}

void GeneralPurposeBar::HideBars() {
    if (auto* s = _barSprite.get()) s->SetEnabled(false);
    if (auto* s = _backgroundSprite.get()) s->SetEnabled(false);
}

} // namespace tc
