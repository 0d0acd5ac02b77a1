// "dump where NAME": the window pixel a tap on a named object lands on, counted from the top left as
// a window system counts it, so that a script driving the real window can click what the sim taps.
#include <cmath>

#include "engine/core/GameObject.h"
#include "engine/physics/Collider.h"
#include "engine/render/Camera.h"
#include "presentation/FingerTappable.h"
#include "town/OverworldCharacter.h"
#include "tools/sim/SimRegistry.h"

namespace sim {
namespace {

eng::GameObject* Named(eng::World& world, const std::string& name) {
    if (name == "hero") {
        auto* hero = world.FindObjectOfType<tc::OverworldCharacter>();
        return hero && hero->wakeUpTrigger ? hero->wakeUpTrigger->gameObject() : nullptr;
    }
    // A live one that takes taps first: screens leave closed copies of their buttons behind.
    eng::GameObject* any = nullptr;
    for (eng::Collider* c : world.FindObjectsOfType<eng::Collider>()) {
        eng::GameObject* go = c->gameObject();
        if (go->name() != name || go->IsDestroyPending()) continue;
        if (c->Counts()) return go;
        if (!any) any = go;
    }
    return any;
}

bool DumpWhere(Context& ctx, const std::vector<std::string>& a, std::ostream& out) {
    if (a.size() != 1) {
        Err(ctx) << "usage: dump where NAME\n";
        return false;
    }
    eng::Camera* cam = eng::Camera::Main(ctx.world);
    eng::GameObject* go = Named(ctx.world, a[0]);
    if (!go || !cam) {
        out << "nowhere\n";
        return true;
    }
    eng::Vec3 at = go->transform()->position();
    if (auto* c = go->GetComponent<eng::Collider>()) {
        const eng::Rect box = c->Bounds();
        at = {box.x + box.w * 0.5f, box.y + box.h * 0.5f, 0};
    }
    const eng::Vec3 screen = cam->WorldToScreenPoint(at);
    const int height = ctx.backend.window().Height();
    out << std::lround(screen.x) << " " << std::lround(static_cast<float>(height) - screen.y) << "\n";
    return true;
}

const bool registered =
    RegisterDump("where", DumpWhere, "where NAME: the window pixel (from the top left) a tap on that object lands on");

} // namespace
} // namespace sim
