// "dump where NAME": the window pixel a tap on a named object lands on, counted from the top left as
// a window system counts it, so that a script driving the real window can click what the sim taps.
#include <cmath>
#include <optional>

#include "engine/core/GameObject.h"
#include "engine/physics/Collider.h"
#include "board/BreakyTile.h"
#include "board/GridObject.h"
#include "board/TheGrid.h"
#include "engine/render/Camera.h"
#include "engine/render/SpriteRenderer.h"
#include "tools/sim/SimRegistry.h"

namespace sim {
namespace {

// "board": the middles of the first and the last tile, x0 y0 x1 y1, for drags along its lines.
bool WhereBoard(Context& ctx, eng::Camera* cam, std::ostream& out) {
    auto* grid = ctx.world.FindObjectOfType<tc::TheGrid>();
    auto tile = [&](int x, int y) -> std::optional<eng::Vec2> {
        tc::GridObject* g = grid ? grid->GetGridItemAt(x, y) : nullptr;
        if (!g || !g->breaky || !g->breaky->spriteComponent) return std::nullopt;
        const eng::Bounds b = g->breaky->spriteComponent->bounds();
        const eng::Vec3 s = cam->WorldToScreenPoint((b.min() + b.max()) * 0.5f);
        return eng::Vec2{s.x, static_cast<float>(ctx.backend.window().Height()) - s.y};
    };
    const auto first = grid ? tile(0, 0) : std::nullopt;
    const auto last = grid ? tile(grid->XSize() - 1, grid->YSize() - 1) : std::nullopt;
    if (!first || !last) {
        out << "nowhere\n";
        return true;
    }
    out << std::lround(first->x) << " " << std::lround(first->y) << " " << std::lround(last->x) << " "
        << std::lround(last->y) << "\n";
    return true;
}

bool DumpWhere(Context& ctx, const std::vector<std::string>& a, std::ostream& out) {
    if (a.size() != 1) {
        Err(ctx) << "usage: dump where NAME|board\n";
        return false;
    }
    eng::Camera* cam = eng::Camera::Main(ctx.world);
    if (cam && a[0] == "board") return WhereBoard(ctx, cam, out);
    eng::GameObject* go = PressTarget(ctx.world, a[0]);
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
    RegisterDump("where", DumpWhere, "where NAME|board: the window pixel (from the top left) a tap on that object lands on; board: its first and last tile");

} // namespace
} // namespace sim
