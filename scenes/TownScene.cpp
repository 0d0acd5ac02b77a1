#include "scenes/TownScene.h"

#include "core/Locator.h"
#include "profile/Database.h"
#include "engine/core/World.h"
#include "engine/platform/Platform.h"
#include "engine/render/DrawList.h"
#include "shell/Initialiser.h"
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
    TownSetup::BuildInput(world, {.layout = &layout, .hero = walk.hero});
    TownSetup::BuildCounter(world, {.layout = &layout});
    TownSetup::BuildBars(world, {.layout = &layout});
}

} // namespace tc
