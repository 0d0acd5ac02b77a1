// Backpack commands of tilecrawl-sim: items found as a chest would give them, used by a tap on
// their slot, and the backpack's contents.
#include <sstream>

#include "board/TheGrid.h"
#include "data/EventPublisher.h"
#include "profile/Database.h"
#include "data/Records.h"
#include "engine/core/GameObject.h"
#include "engine/render/Camera.h"
#include "run/InventoryController.h"
#include "run/InventorySlot.h"
#include "tools/sim/SimRegistry.h"

namespace sim {
namespace {

std::string Rest(const std::vector<std::string>& a, size_t from) {
    std::string s;
    for (size_t i = from; i < a.size(); ++i) s += (i > from ? " " : "") + a[i];
    return s;
}

// item find NAME...: ItemFound with the named item from the middle of the board.
bool Find(Context& ctx, const std::vector<std::string>& a) {
    auto* db = ctx.world.FindObjectOfType<tc::Database>();
    auto* bus = ctx.world.FindObjectOfType<tc::EventPublisher>();
    tc::InactiveInventoryItem* item = db ? db->Data().FindItem(Rest(a, 1)) : nullptr;
    if (!item || !bus) {
        Err(ctx) << "no item called '" << Rest(a, 1) << "' or no run to find it in\n";
        return false;
    }
    eng::Vec3 from{};
    if (auto* grid = ctx.world.FindObjectOfType<tc::TheGrid>()) from = grid->GridSpaceToWorldSpace(3, 4);
    bus->FireItemFound(from, item);
    return true;
}

// item use N: a tap on slot N (from 1) through the touch input.
bool Use(Context& ctx, const std::vector<std::string>& a) {
    int n = 0;
    auto* backpack = ctx.world.FindObjectOfType<tc::InventoryController>();
    eng::Camera* cam = eng::Camera::Main(ctx.world);
    if (a.size() != 2 || !ParseInt(a[1], n) || !backpack || !cam || n < 1 ||
        n > static_cast<int>(backpack->slots.size()) || !backpack->slots[static_cast<size_t>(n - 1)]) {
        Err(ctx) << "usage: item use SLOT (1 to the backpack's slot count)\n";
        return false;
    }
    const eng::Vec3 at = cam->WorldToScreenPoint(backpack->slots[static_cast<size_t>(n - 1)]->transform()->position());
    ctx.input.InjectFingerDown(0, {at.x, at.y});
    ctx.backend.Step(1);
    ctx.input.InjectFingerUp(0, {at.x, at.y});
    ctx.backend.Step(1);
    return true;
}

bool Item(Context& ctx, const std::vector<std::string>& a, std::ostream&) {
    if (a.size() >= 2 && a[0] == "find") return Find(ctx, a);
    if (a.size() >= 1 && a[0] == "use") return Use(ctx, a);
    Err(ctx) << "usage: item find NAME | item use SLOT\n";
    return false;
}

std::string SlotText(const tc::InventorySlot* slot) {
    tc::InventoryItem* icon = slot ? slot->ContainedItem() : nullptr;
    if (!icon || !icon->BaseItem()) return "free";
    return icon->BaseItem()->ItemName + (slot->ItemAvailable ? "" : " (arriving)");
}

// One line per slot: its number and the item it holds (flying in: "(arriving)"), or "free"; with
// a slot number, that slot's text alone.
bool DumpBackpack(Context& ctx, const std::vector<std::string>& a, std::ostream& out) {
    auto* backpack = ctx.world.FindObjectOfType<tc::InventoryController>();
    if (!backpack) {
        Err(ctx) << "no backpack in this scene\n";
        return false;
    }
    const auto& slots = backpack->slots;
    if (!a.empty()) {
        int n = 0;
        if (!ParseInt(a[0], n) || n < 1 || n > static_cast<int>(slots.size())) {
            Err(ctx) << "usage: dump backpack [SLOT] (1 to " << slots.size() << ")\n";
            return false;
        }
        out << SlotText(slots[static_cast<size_t>(n - 1)].get()) << "\n";
        return true;
    }
    for (size_t i = 0; i < slots.size(); ++i) out << "slot " << i + 1 << " " << SlotText(slots[i].get()) << "\n";
    out << "finds counter " << backpack->matchesSinceLastSpawn << "\n";
    return true;
}

const bool registered =
    RegisterCommand("item", Item,
                    "item find NAME | item use SLOT: an item found as a chest gives it, or a tap on a backpack slot") &&
    RegisterDump("backpack", DumpBackpack, "backpack [SLOT]: each slot's item or free, and the finds counter");

} // namespace
} // namespace sim
