/*
 * Sets the rectangle once, in Start, and leaves objects without a vector text alone.
 */
#include "presentation/WidthBoost.h"

#include "engine/core/GameObject.h"
#include "engine/render/VectorText.h"

namespace tc {

void WidthBoost::Start() {
    auto* text = gameObject()->GetComponent<eng::VectorText>();
    if (!text || text->fontAsset == LaidOutFont) return;
    text->rectSize = {30, 21};
}

} // namespace tc
