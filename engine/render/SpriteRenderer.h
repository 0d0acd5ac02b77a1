#pragma once
#include <string>

#include "engine/render/Drawable.h"
#include "engine/render/SpriteManifest.h"

namespace eng {

// A sprite from the manifest, centred on its object. Its world size is the sprite's pixel size
// divided by kPixelsPerUnit, times the transform's scale; rotation and mirroring come from the
// transform too, and flipX / flipY mirror it on top of that.
class SpriteRenderer : public Drawable {
public:
    // Switches to the named sprite; a name no collection holds is logged once and shows the marker.
    void SetSprite(const std::string& name);
    const std::string& spriteName() const { return name_; }
    // The definition in use; nullptr when empty or missing.
    const SpriteDef* sprite() const { return def_; }
    bool IsMissing() const { return !name_.empty() && !def_; }

    Color color{1, 1, 1, 1};
    // Keeps the colour and replaces its alpha.
    void SetAlpha(float a) { color.a = a; }
    bool flipX = false, flipY = false;
    bool additive = false;

    // Width and height in world units before the transform's scale.
    virtual Vec2 LocalSize() const;
    Bounds bounds() const override;
    void Draw(DrawContext& ctx) override;

protected:
    // The rectangle it covers in its own space, centred on the origin.
    Rect LocalRect() const;

private:
    std::string name_;
    const SpriteDef* def_ = nullptr;
};

// A sprite drawn nine-sliced at a size given in sprite pixels: the corners keep their size and
// the edges and middle stretch, so one button picture serves every button width.
class SlicedSprite : public SpriteRenderer {
public:
    Vec2 dimensions{84, 84}; // sprite pixels
    Vec2 LocalSize() const override { return dimensions * (1.0f / kPixelsPerUnit); }
    void Draw(DrawContext& ctx) override;
};

} // namespace eng
