// Town commands of tilecrawl-sim: press a building, the hero or any button by name through the real
// touch path, let the hero arrive, and dump the town's state.
#include <iomanip>
#include <sstream>

#include "core/Locator.h"
#include "profile/Database.h"
#include "data/Rank.h"
#include "engine/core/GameObject.h"
#include "engine/physics/Collider.h"
#include "engine/render/Camera.h"
#include "engine/render/VectorText.h"
#include "presentation/FingerTappable.h"
#include "profile/Player.h"
#include "profile/SerialisationHelper.h"
#include "run/GameDirector.h"
#include "tools/sim/SimRegistry.h"
#include "town/ShopGui.h"
#include "town/NewTrainerGui.h"
#include "data/Records.h"
#include "town/DungeonSelectGui.h"
#include "town/NavPoint.h"
#include "town/OverworldActioner.h"
#include "town/OverworldCharacter.h"
#include "town/OverworldGui.h"
#include "town/OverworldScoreCounter.h"
#include "engine/render/VectorText.h"
#include "profile/LevelToken.h"

namespace sim {
namespace {

// The tap target of that name, or for "hero" the hero himself (his wake-up tap while he sleeps).
tc::FingerTappable* FindTappable(eng::World& world, const std::string& name) {
    if (name == "hero") {
        auto* hero = world.FindObjectOfType<tc::OverworldCharacter>();
        if (hero && hero->wakeUpTrigger) return hero->wakeUpTrigger.get();
        return nullptr;
    }
    // Of two of the same name the later made stands in front (a dialog over its screen).
    tc::FingerTappable* found = nullptr;
    for (tc::FingerTappable* t : world.FindObjectsOfType<tc::FingerTappable>())
        if (t->gameObject()->name() == name && !t->IsDestroyPending()) found = t;
    return found;
}

} // namespace

eng::GameObject* PressTarget(eng::World& world, const std::string& name) {
    if (tc::FingerTappable* tap = FindTappable(world, name)) return tap->gameObject();
    // A list's rows are picked by the list, not tapped: any shown object of that name with a collider.
    for (eng::Collider* c : world.FindObjectsOfType<eng::Collider>())
        if (c->gameObject()->name() == name && !c->IsDestroyPending()) return c->gameObject();
    return nullptr;
}

namespace {

std::string Name(const tc::NavPoint* p) { return p ? p->gameObject()->name() : "none"; }

// press NAME: a tap at the middle of that tap target's collider, as a finger would give it.
bool Press(Context& ctx, const std::vector<std::string>& a, std::ostream& out) {
    if (a.size() != 1) {
        Err(ctx) << "usage: press NAME (a building, 'hero', or a button's object name)\n";
        return false;
    }
    eng::GameObject* target = PressTarget(ctx.world, a[0]);
    eng::Camera* cam = eng::Camera::Main(ctx.world);
    if (!target || !cam) {
        Err(ctx) << "nothing to press named '" << a[0] << "' in " << ctx.world.sceneName() << "\n";
        return false;
    }
    auto* collider = target->GetComponent<eng::Collider>();
    if (!collider || !collider->Counts()) {
        Err(ctx) << "'" << a[0] << "' takes no taps now (its collider is off)\n";
        return false;
    }
    const eng::Rect box = collider->Bounds();
    const eng::Vec3 screen = cam->WorldToScreenPoint({box.x + box.w * 0.5f, box.y + box.h * 0.5f, 0});
    const eng::Vec2 p{screen.x, screen.y};
    ctx.input.InjectFingerDown(0, p);
    ctx.backend.Step(1);
    ctx.input.InjectFingerUp(0, p);
    ctx.backend.Step(1);
    return true;
}

// settle SECONDS: runs the clock until the hero stands still and awake, or the time is up.
bool Settle(Context& ctx, const std::vector<std::string>& a, std::ostream&) {
    float seconds = 0;
    if (a.size() != 1 || !ParseFloat(a[0], seconds)) {
        Err(ctx) << "usage: settle SECONDS\n";
        return false;
    }
    const double end = ctx.world.time.unscaledTime + seconds;
    while (ctx.world.time.unscaledTime < end) {
        auto* hero = ctx.world.FindObjectOfType<tc::OverworldCharacter>();
        if (!hero || (!hero->inBed && !hero->Walking() && ctx.world.time.frameCount > 2)) break;
        ctx.backend.Step(1);
    }
    ctx.backend.Step(2);
    return true;
}

// leeway off: ends the run's tutorial leeway, as the tutorial's trigger in its rooms does.
bool Leeway(Context& ctx, const std::vector<std::string>& a, std::ostream&) {
    auto* director = ctx.world.FindObjectOfType<tc::GameDirector>();
    if (a.size() != 1 || a[0] != "off" || !director) {
        Err(ctx) << "usage: leeway off (in a run)\n";
        return false;
    }
    director->tutorialLeeway = false;
    return true;
}

bool DumpWholeTown(Context& ctx, std::ostream& out);

// dump town [LINE]: the whole town, or only its line starting with LINE (buildings, door, screens,
// hero, route, resources, highest), for expect.
bool DumpTown(Context& ctx, const std::vector<std::string>& a, std::ostream& out) {
    if (!ctx.world.FindObjectOfType<tc::OverworldActioner>()) {
        Err(ctx) << "no town in this scene\n";
        return false;
    }
    if (a.empty()) return DumpWholeTown(ctx, out);
    std::ostringstream all;
    DumpWholeTown(ctx, all);
    std::istringstream lines(all.str());
    for (std::string line; std::getline(lines, line);)
        if (line.rfind(a[0] + " ", 0) == 0) {
            out << line << "\n";
            return true;
        }
    Err(ctx) << "the town has no line '" << a[0] << "'\n";
    return false;
}

bool DumpWholeTown(Context& ctx, std::ostream& out) {
    out << "buildings";
    for (std::string_view b : tc::OverworldActioner::Buildings)
        out << " " << b << "=" << tc::SerialisationHelper::GetBuildingLevel(ctx.world, b);
    out << "\n";
    out << "door " << (tc::SerialisationHelper::GetDoorOpen(ctx.world) ? "open" : "closed") << "\n";
    if (auto* counter = ctx.world.FindObjectOfType<tc::OverworldScoreCounter>()) {
        const eng::VectorText* digits = counter->scoreMesh.get();
        out << "counter " << (digits ? digits->text() : std::string("none")) << " best "
            << tc::SerialisationHelper::GetTopScore(ctx.world) << "\n";
        if (counter->Rolling())
            out << std::fixed << std::setprecision(2) << "roll to " << counter->RollTarget() << " spun "
                << counter->SpinTime() << "s\n";
        else
            out << "roll none\n";
    }
    out << "best-time " << tc::SerialisationHelper::GetBestBestTime(ctx.world) << "\n";
    out << "screens";
    bool any = false;
    for (tc::OverworldGui* gui : ctx.world.FindObjectsOfType<tc::OverworldGui>()) {
        // The wide shop carries four shops; only the one switched on is open.
        if (!gui->enabled()) continue;
        out << " " << gui->gameObject()->name();
        if (auto* shop = dynamic_cast<tc::ShopGui*>(gui)) out << "(" << shop->row().building << ")";
        any = true;
        if (auto* d = dynamic_cast<tc::DungeonSelectGui*>(gui))
            out << "(rank " << (d->selectedRank ? d->selectedRank->RankIndex : 0) << ")";
    }
    out << (any ? "\n" : " none\n");
    if (auto* hero = ctx.world.FindObjectOfType<tc::OverworldCharacter>()) {
        const eng::Vec3 p = hero->transform()->position();
        out << std::fixed << std::setprecision(1) << "hero " << (hero->inBed ? "asleep" : "awake") << " at " << p.x << " "
            << p.y << " point " << Name(hero->currentNavPoint.get()) << "\n";
        out << "route";
        for (const auto& r : hero->NodeRoute) out << " " << Name(r.get());
        out << (hero->NodeRoute.empty() ? " none\n" : "\n");
    }
    if (auto* player = ctx.world.FindObjectOfType<tc::Player>())
        out << "resources gold " << player->Gold << " wood " << player->CurrentWood << " stone " << player->CurrentStone
            << " exp " << player->Experience << "\n";
    if (auto* db = ctx.world.FindObjectOfType<tc::Database>())
        if (tc::Rank* r = db->GetHighestAvailableRank()) out << "highest rank " << r->RankIndex << "\n";
    return true;
}

// give RESOURCE N: adds to the profile's gold, wood, stone or exp and stores it, as a run's pay would.
bool Give(Context& ctx, const std::vector<std::string>& a, std::ostream&) {
    auto* player = ctx.world.FindObjectOfType<tc::Player>();
    int amount = 0;
    if (a.size() != 2 || !player || !ParseInt(a[1], amount)) {
        Err(ctx) << "usage: give gold|wood|stone|exp N (with a profile)\n";
        return false;
    }
    if (a[0] == "gold") player->Gold += amount;
    else if (a[0] == "wood") player->CurrentWood += amount;
    else if (a[0] == "stone") player->CurrentStone += amount;
    else if (a[0] == "exp") player->Experience += amount;
    else {
        Err(ctx) << "give: no resource '" << a[0] << "'\n";
        return false;
    }
    player->Save();
    tc::SerialisationHelper::Store(ctx.world).Save();
    return true;
}

// building NAME LEVEL: stores a building's level (0 ruined) and has the town's registry read it again.
bool Building(Context& ctx, const std::vector<std::string>& a, std::ostream&) {
    int level = 0;
    bool known = false;
    for (std::string_view b : tc::OverworldActioner::Buildings) known = known || (a.size() == 2 && a[0] == b);
    if (!known || !ParseInt(a[1], level) || level < 0) {
        Err(ctx) << "usage: building Blacksmith|Armourer|Jeweler|Trainer|Puzzled|Shieldmaker LEVEL\n";
        return false;
    }
    tc::SerialisationHelper::SetBuildingLevel(ctx.world, a[0], level);
    tc::SerialisationHelper::Store(ctx.world).Save();
    if (auto* registry = ctx.world.FindObjectOfType<tc::OverworldActioner>()) registry->Sync();
    return true;
}

// attain N: every rank up to index N completed and stored, as won runs would leave them.
bool Attain(Context& ctx, const std::vector<std::string>& a, std::ostream&) {
    auto* db = ctx.world.FindObjectOfType<tc::Database>();
    int upTo = 0;
    if (a.size() != 1 || !db || !ParseInt(a[0], upTo)) {
        Err(ctx) << "usage: attain N (with the game data loaded)\n";
        return false;
    }
    for (const auto& r : db->AllRanks())
        if (r->RankIndex <= upTo) db->SetRankComplete(*r);
    tc::SerialisationHelper::Store(ctx.world).Save();
    return true;
}

// trainer: the open trainer's level, its rows in list order and the train button.
bool DumpTrainerLines(Context& ctx, std::ostream& out);

bool DumpTrainer(Context& ctx, const std::vector<std::string>& a, std::ostream& out) {
    std::ostringstream all;
    return DumpTrainerLines(ctx, all) && DumpLinesWith(ctx, all.str(), a, out);
}

bool DumpTrainerLines(Context& ctx, std::ostream& out) {
    tc::NewTrainerGui* gui = nullptr;
    for (tc::NewTrainerGui* g : ctx.world.FindObjectsOfType<tc::NewTrainerGui>())
        if (g->enabled() && !g->IsDestroyPending()) gui = g;
    if (!gui) {
        Err(ctx) << "no trainer open\n";
        return false;
    }
    out << "level " << tc::SerialisationHelper::GetBuildingLevel(ctx.world, tc::OverworldActioner::Trainer)
        << " title " << (gui->buildingNameMesh ? gui->buildingNameMesh->text() : std::string("none")) << "\n";
    for (const auto& r : gui->currentItems) {
        tc::PerkHeader* h = r.get();
        if (!h || !h->UnderlyingPerk()) continue;
        const tc::Perk& perk = *h->UnderlyingPerk();
        out << "row " << h->gameObject()->name() << " exp " << perk.ExperienceCost << " gold " << perk.GoldCost
            << (perk.Aquired ? " trained" : h->CostIsRed() ? " short" : " affordable")
            << (h->gameObject()->activeSelf() ? " shown" : " hidden")
            << (gui->selectedPerk == &perk ? " selected" : "") << "\n";
    }
    out << "train " << (gui->TrainLive() ? "live" : "dead") << "\n";
    return true;
}

// record SCORE: what the end of a run with that score leaves: a new best, and the old and new best for
// the town's counter to roll (nothing when it is no record).
bool Record(Context& ctx, const std::vector<std::string>& a, std::ostream& out) {
    int score = 0;
    if (a.size() != 1 || !ParseInt(a[0], score) || score < 0) {
        Err(ctx) << "usage: record SCORE\n";
        return false;
    }
    if (!tc::HandOver::KeepBestScore(ctx.world, score)) out << "no record: the best is " << tc::SerialisationHelper::GetTopScore(ctx.world) << "\n";
    return true;
}

const bool registered =
    RegisterCommand("record", Record, "record SCORE: a run's end with SCORE points: a new best and the counter's roll to it") &&
    RegisterCommand("press", Press, "press NAME: taps a building, 'hero' or a button by object name through the touch path") &&
    RegisterCommand("settle", Settle, "settle SECONDS: runs until the town's hero is awake and standing, at most SECONDS") &&
    RegisterCommand("leeway", Leeway, "leeway off: ends a tutorial run's leeway, as the tutorial's own trigger does") &&
    RegisterCommand("give", Give, "give gold|wood|stone|exp N: adds to the profile's resources and stores them") &&
    RegisterCommand("building", Building, "building NAME LEVEL: stores a building's level and has the registry read it") &&
    RegisterCommand("attain", Attain, "attain N: completes every rank up to index N, as won runs would, and stores it") &&
    RegisterDump("trainer", DumpTrainer, "trainer: the open trainer's level, its perk rows in order (trained, short or affordable; shown or hidden) and the train button") &&
    RegisterDump("town", DumpTown, "town [LINE]: building levels, door, the top-score counter, best time, open screens, the hero's place and "
                 "route, resources");

} // namespace
} // namespace sim
