// Corridor effect dumps of tilecrawl-sim: what of the run's notices, padlocks, flashes and frame
// tint shows at this moment, so that a script can find the frames worth a picture.
#include <iomanip>

#include "engine/render/SpriteRenderer.h"
#include "run/ColorChrome.h"
#include "run/CorridorFlash.h"
#include "run/CorridorNotification.h"
#include "run/DamageNotification.h"
#include "run/LockDisplay.h"
#include "tools/sim/SimRegistry.h"

namespace sim {
namespace {

const char* TintName(const tc::ColorChrome* c) {
    if (!c) return "none";
    if (c->currentColor == tc::ColorChrome::ProgressColor) return "walking";
    if (c->currentColor == tc::ColorChrome::EngagedColor) return "engaged";
    if (c->currentColor == tc::ColorChrome::CompleteColor) return "over";
    return "unset";
}

bool DumpEffects(Context& ctx, const std::vector<std::string>&, std::ostream& out) {
    eng::World& w = ctx.world;
    out << "notices " << w.FindObjectsOfType<tc::CorridorNotification>().size() << "\n";
    out << "damage " << w.FindObjectsOfType<tc::DamageNotification>().size() << "\n";
    for (auto* d : w.FindObjectsOfType<tc::LockDisplay>())
        out << "locks " << d->currentUnlocked << "/" << d->locks << (d->AnimatingAway() ? " away" : "") << "\n";
    out << std::fixed << std::setprecision(2);
    for (auto* f : w.FindObjectsOfType<tc::CorridorFlash>())
        out << "flash " << f->flashColor.r << " " << f->flashColor.g << " " << f->flashColor.b << " alpha "
            << (f->sprite ? f->sprite->color.a : 0.0f) << "\n";
    out << "tint " << TintName(w.FindObjectOfType<tc::ColorChrome>()) << "\n";
    return true;
}

const bool registered = RegisterDump(
    "effects", DumpEffects,
    "effects: the corridor's live notices, damage numbers, padlock rows, flashes and the frame's tint");

} // namespace
} // namespace sim
