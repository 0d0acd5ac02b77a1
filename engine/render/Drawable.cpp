#include "engine/render/Drawable.h"

#include "engine/core/GameObject.h"
#include "engine/core/World.h"
#include "engine/render/DrawList.h"

namespace eng {

void Drawable::OnEnable() { DrawList::Of(world()).Add(this); }

void Drawable::OnDisable() {
    if (auto* list = world().Service<DrawList>()) list->Remove(this);
}

float Drawable::SortDepth() const { return transform()->position().z; }

} // namespace eng
