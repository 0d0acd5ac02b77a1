#pragma once
#include "engine/core/Component.h"
#include "engine/render/RenderTypes.h"

namespace eng {

class DrawContext;

// Anything the draw list shows. It is listed while it is enabled on an active object, so
// deactivating a tree or disabling one renderer hides it.
class Drawable : public Component {
public:
    void OnEnable() override;
    void OnDisable() override;

    // The depth it sorts by: its world z. More negative is nearer, drawn later.
    float SortDepth() const;
    // World-space box around what it draws; current as soon as size, sprite or scale change.
    virtual Bounds bounds() const = 0;
    virtual void Draw(DrawContext& ctx) = 0;

protected:
    // The world-space box around a rectangle in this object's local plane (z 0).
    Bounds WorldBoundsOf(const Rect& local) const;
};

} // namespace eng
