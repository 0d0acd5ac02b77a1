/*
 * Turns knob drags into a percentage along a bar and percentages back into knob positions.
 * Slider::MoveBy scales the finger delta and asks its bar to move; RequestMove clamps the knob to
 * the bar and raises ProgressUpdated. InitialiseToPosition places the knob without raising it, so
 * an owner can mirror its own state without a feedback loop.
 */
#include "presentation/Slider.h"

#include "core/Helpers.h"
#include "core/Locator.h"
#include "engine/core/GameObject.h"
#include "engine/render/DrawList.h"
#include "engine/render/SpriteRenderer.h"

namespace tc {

void Slider::MoveBy(float dx, float dy) {
    if (!ParentBar) return;
    float width = eng::DrawList::Of(world()).screenSize.x;
    if (width <= 0) return;
    // At the reference width, 600 in portrait or 1224 otherwise, 100 pixels move the knob 21
    // units; other widths scale to match.
    float k = (Locator::Portrait ? 600.0f : 1224.0f) / width * 0.21f;
    ParentBar->RequestMove(transform()->position() + eng::Vec3{dx * k, dy * k, 0});
}

void SliderBar::Start() {
    if (!loaded) Measure();
}

void SliderBar::Measure() {
    if (!barBackground || !theSlider) return;
    eng::Bounds b = barBackground->bounds();
    ZeroPosition = b.center - b.extents;
    EndPosition = b.center + b.extents;
    // The longer side sets the axis; a square bar counts as vertical. The knob's other coordinate
    // is kept from where it stands now.
    horizontal = b.extents.x > b.extents.y;
    eng::Vec3 knob = theSlider->transform()->position();
    yPos = knob.y;
    xPos = knob.x;
    loaded = true;
}

void SliderBar::InitialiseToPosition(int progress) {
    // Measured again on each call, even if loaded, so a bar that has moved since gets fresh ends.
    Measure();
    currentValue = progress;
    if (!theSlider || !barBackground) return;
    float t = Helpers::Clamp(static_cast<float>(progress) / 100.0f, 0.0f, 1.0f);
    float z = barBackground->transform()->position().z - 0.1f;
    if (horizontal)
        theSlider->transform()->SetPosition({ZeroPosition.x + t * (EndPosition.x - ZeroPosition.x), yPos, z});
    else
        theSlider->transform()->SetPosition({xPos, ZeroPosition.y + t * (EndPosition.y - ZeroPosition.y), z});
}

void SliderBar::RequestMove(eng::Vec3 p) {
    if (!theSlider || !barBackground) return;
    if (!loaded) Measure();
    float z = barBackground->transform()->position().z - 0.1f;
    float zero = horizontal ? ZeroPosition.x : ZeroPosition.y;
    float end = horizontal ? EndPosition.x : EndPosition.y;
    float c = Helpers::Clamp(horizontal ? p.x : p.y, zero, end);
    if (horizontal) theSlider->transform()->SetPosition({c, yPos, z});
    else theSlider->transform()->SetPosition({xPos, c, z});
    // With ends at -50 and 50, a knob at 10 gives 60. A bar of no length gives 0 instead of
    // dividing by zero.
    int value = end > zero ? Helpers::RoundToInt((c - zero) / (end - zero) * 100.0f) : 0;
    // The knob follows every small move, but listeners hear only of a changed whole percent. They
    // run before currentValue is updated.
    if (value != currentValue) {
        ProgressUpdated.Raise(this, value);
        currentValue = value;
    }
}

} // namespace tc
