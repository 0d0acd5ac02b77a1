/*
 * Keeps the enabled drawables and cameras of a world as a service, and gives the renderer its
 * drawing order. Components add and remove themselves; the list holds plain pointers and owns none
 * of them, so each must be removed before it is freed.
 */
#include "engine/render/DrawList.h"

#include <algorithm>
#include <memory>

#include "engine/core/World.h"
#include "engine/render/Camera.h"
#include "engine/render/Drawable.h"

namespace eng {

DrawList& DrawList::Of(World& world) {
    if (auto* d = world.Service<DrawList>()) return *d;
    return *world.SetService(std::make_shared<DrawList>());
}

void DrawList::Add(Drawable* d) {
    if (std::find(items_.begin(), items_.end(), d) == items_.end()) items_.push_back(d);
}

void DrawList::Remove(Drawable* d) { items_.erase(std::remove(items_.begin(), items_.end(), d), items_.end()); }

void DrawList::AddCamera(Camera* c) {
    if (std::find(cameras_.begin(), cameras_.end(), c) != cameras_.end()) return;
    cameras_.push_back(c);
    // Sorting by serial puts a camera that was disabled and enabled again back in its old place,
    // so the main camera does not depend on enabling order.
    std::sort(cameras_.begin(), cameras_.end(), [](Camera* a, Camera* b) { return a->Serial() < b->Serial(); });
}

void DrawList::RemoveCamera(Camera* c) {
    cameras_.erase(std::remove(cameras_.begin(), cameras_.end(), c), cameras_.end());
}

std::vector<Drawable*> DrawList::Sorted() const {
    struct Key {
        float z;
        uint64_t serial;
        Drawable* d;
    };
    std::vector<Key> keys;
    keys.reserve(items_.size());
    // Depth is read once per item, so the sort compares fixed values. Objects waiting to be
    // destroyed are left out even though they are still listed.
    for (Drawable* d : items_)
        if (!d->IsDestroyPending()) keys.push_back({d->SortDepth(), d->Serial(), d});
    std::sort(keys.begin(), keys.end(), [](const Key& a, const Key& b) {
        if (a.z != b.z) return a.z > b.z;
        return a.serial < b.serial;
    });
    std::vector<Drawable*> out;
    out.reserve(keys.size());
    for (auto& k : keys) out.push_back(k.d);
    return out;
}

Camera* DrawList::MainCamera() const {
    for (Camera* c : cameras_)
        if (!c->IsDestroyPending()) return c;
    return nullptr;
}

} // namespace eng
