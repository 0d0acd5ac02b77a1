#include "scenes/TownScene.h"

#include "core/Locator.h"
#include "profile/Database.h"
#include "engine/core/World.h"
#include "engine/platform/Platform.h"
#include "engine/render/DrawList.h"
#include "presentation/FingerNotifier.h"
#include "presentation/FingerTappable.h"
#include "shell/InitialDisplay.h"
#include "shell/Initialiser.h"
#include "shell/OverworldAchievementWatcher.h"
#include "shell/WideSettingsGui.h"
#include "town/NavPoint.h"
#include "town/OverworldActioner.h"
#include "town/OverworldCharacter.h"
#include "town/TownLayout.h"
#include "town/TownPicture.h"
#include "town/TownSetup.h"
#include "town/TownWalk.h"

namespace tc {
namespace {

// A developer entry straight into the town comes without start-up: make what it would have.
void EnsureStartUp(eng::World& world) {
    if (world.FindObjectOfType<Database>()) return;
    auto* init = world.CreateGameObject("Initialiser")->AddComponent<Initialiser>();
    init->playerTemplate = Initialiser::MakePlayerTemplate();
    init->databaseTemplate = Initialiser::MakeDatabaseTemplate();
}

// The screen as it is drawn, else the window's.
eng::Vec2 ScreenSize(eng::World& world) {
    if (const eng::Vec2 drawn = eng::DrawList::Of(world).screenSize; drawn.x > 0 && drawn.y > 0) return drawn;
    if (const eng::Platform* p = eng::Platform::Of(world); p && p->ScreenWidth() > 0)
        return {static_cast<float>(p->ScreenWidth()), static_cast<float>(p->ScreenHeight())};
    return {};
}

} // namespace

void BuildTownScene(eng::World& world, bool portrait) {
    Locator::Portrait = portrait;
    const eng::Vec2 screen = ScreenSize(world);
    const TownLayout layout = TownLayout::Make(portrait, screen.x, screen.y);
    TownSetup::BuildServices(world, {.layout = &layout, .ensureStartUp = EnsureStartUp});
    // The registry first: its first run switches the door's point on before the input subscribes.
    TownPicture::Picture picture = TownPicture::Build(world, {.layout = &layout, .pannable = portrait});
    TownWalk::Walk walk = TownWalk::Build(world, {.layout = &layout, .parent = picture.root->transform()});
    TownSetup::BuildRegistry(world, {.picture = &picture, .walk = &walk});
    TownSetup::BuildInput(world, {.layout = &layout,
                                  .hero = walk.hero,
                                  .settingsTemplate = WideSettingsGui::MakeTemplate(true),
                                  .wideSettingsTemplate = WideSettingsGui::MakeTemplate(false)});
    TownSetup::BuildCounter(world, {.layout = &layout});
    TownSetup::BuildBars(world, {.layout = &layout});
    // Looks at the equipment and the buildings when the town opens, and whenever a screen asks.
    OverworldAchievementWatcher::Create(world);
    // A first start greets the player under the title overlay, whose fingers then point at the
    // sleeping hero and at the dungeon; on later starts it only starts the town's music.
    std::vector<eng::Ref<FingerNotifier>> fingers;
    if (FingerTappable* wake = walk.hero ? walk.hero->wakeUpTrigger.get() : nullptr)
        fingers.emplace_back(InitialDisplay::MakeFinger(world, wake->gameObject()));
    if (auto it = walk.points.find(std::string(OverworldActioner::Dungeon)); it != walk.points.end() && it->second)
        fingers.emplace_back(InitialDisplay::MakeFinger(world, it->second->gameObject()));
    InitialDisplay::Build(world, {.portrait = portrait, .notifiers = std::move(fingers)});
}

} // namespace tc
