#pragma once
#include <vector>

#include "engine/core/Math.h"

namespace eng {

class Camera;
class Drawable;
class World;

// The world's drawables and cameras, kept as they are enabled and disabled. Keeping them here
// rather than searching by type each frame leaves the game's find counts alone.
class DrawList {
public:
    // The world's list, made on first use.
    static DrawList& Of(World& world);

    void Add(Drawable* d);
    void Remove(Drawable* d);
    void AddCamera(Camera* c);
    void RemoveCamera(Camera* c);

    // Back to front: the largest z first; equal z in creation order, so the later one is on top.
    std::vector<Drawable*> Sorted() const;
    // The first enabled camera in creation order.
    Camera* MainCamera() const;
    const std::vector<Camera*>& Cameras() const { return cameras_; }
    size_t size() const { return items_.size(); }

    // The size of what is drawn into, in pixels; the renderer keeps it current.
    Vec2 screenSize{1024, 768};

private:
    std::vector<Drawable*> items_;
    std::vector<Camera*> cameras_;
};

} // namespace eng
