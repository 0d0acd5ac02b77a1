#pragma once
#include "engine/core/Component.h"
#include "engine/core/Math.h"
#include "engine/core/Object.h"

namespace eng {
class SpriteRenderer;
class TextMesh;
class Transform;
}

namespace tc {

// A row (or column) of up to five amount-and-icon pairs: gold, wood, ore (stone), experience, score.
// Each icon's parent carries its pair and is what gets placed.
class CurrencyDisplay : public eng::Component {
public:
    eng::Ref<eng::TextMesh> goldCostTextMesh, woodCostTextMesh, oreCostTextMesh, expCostTextMesh, scoreCostTextMesh;
    eng::Ref<eng::SpriteRenderer> goldCostSprite, woodCostSprite, oreCostSprite, expCostSprite, scoreCostSprite;
    bool showZeroItems = false;
    bool horizontalOrientation = true;
    bool customArrangement = false;
    eng::Vec3 horizontalPadding{20, 0, 0};
    eng::Vec3 verticalPadding{0, -5, 0};

    // Amounts above 0 (or every one with showZeroItems) are shown, then laid out in that order.
    void SetValues(int gold, int wood, int ore, int exp, int score);
    // The alpha of every icon and both colours of every text.
    void FadeTo(float newFade);

    // A display with its five pairs under `parent`, in the look the screens share.
    static CurrencyDisplay* Create(eng::World& world, eng::Transform* parent, bool horizontal);
};

} // namespace tc
