/*
 * Keeps the town in step with the saved profile and decides what opens when the hero reaches a nav
 * point. Sync reads the building levels and the door flag, switches the pictures and rewrites
 * screenTable; Action then looks up the point's object name in that table and MakeScreen builds
 * the screen. A finished restoration is saved first and followed by another Sync, so the same name
 * then leads to the building's own screen instead of the restore screen. Sync has to run before
 * Action, because an empty table knows no building.
 */
#include "town/OverworldActioner.h"

#include "core/AchievementFront.h"
#include "core/Locator.h"
#include "core/ObjectBroker.h"
#include "profile/Database.h"
#include "data/Records.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/loc/Localization.h"
#include "presentation/LevelTransition.h"
#include "presentation/OverworldJukebox.h"
#include "profile/SerialisationHelper.h"
#include "town/NavPoint.h"
#include "town/OverworldInputHandler.h"
#include "town/RatePrompt.h"
#include "town/RestoreGui.h"

namespace tc {
namespace {

// An unset or destroyed reference is skipped, so the scene may leave a picture out.
void Show(const eng::Ref<eng::GameObject>& go, bool on) {
    if (eng::GameObject* g = go.get()) g->SetActive(on);
}

} // namespace

void OverworldActioner::Start() {
    if (eng::Ref<ObjectBroker> broker = ObjectBroker::Get(world())) _theDatabase = broker->Service<Database>();
    // The broker is asked first; searching the world is the fallback. If both fail, prices that
    // come from the database are null.
    if (!_theDatabase) _theDatabase = world().FindObjectOfType<Database>();
    if (!ratePrompt) ratePrompt = std::make_shared<DesktopRatePrompt>();
    Sync();
    StartRoutine(MoveCurtainAway());
}

// The curtain moves a frame after Start, once Sync has already put the pictures in their saved
// state.
eng::Routine OverworldActioner::MoveCurtainAway() {
    co_await eng::NextFrame();
    LevelTransition::MoveAwayFirst(world());
}

void OverworldActioner::Sync() {
    // Any level other than 0 counts as restored, so levels 1 and 5 look the same here.
    auto level = [this](std::string_view b) { return SerialisationHelper::GetBuildingLevel(world(), b) != 0; };
    blacksmithUp = level(Blacksmith);
    armourerUp = level(Armourer);
    jewelerUp = level(Jeweler);
    trainerUp = level(Trainer);
    puzzleUp = level(Puzzled);
    shieldmakerUp = level(Shieldmaker);
    const bool doorOpen = SerialisationHelper::GetDoorOpen(world());

    // The dungeon is never in ruins, so its entry does not depend on a level.
    screenTable[std::string(Dungeon)] = dungeonGui;
    // A row refers to the members instead of copying them, so the table must not outlive this
    // call.
    struct Row {
        std::string_view name;
        bool up;
        const eng::Ref<eng::GameObject>& picture;
        const GuiTemplate& own;
    };
    const Row rows[] = {{Blacksmith, blacksmithUp, blacksmithSprite, blacksmithGui},
                        {Armourer, armourerUp, armourerSprite, armourerGui},
                        {Trainer, trainerUp, trainerSprite, trainerGui},
                        {Jeweler, jewelerUp, jewelerSprite, jewelerGui},
                        {Puzzled, puzzleUp, puzzleSprite, puzzleGui},
                        {Shieldmaker, shieldmakerUp, shieldmakerSprite, shieldmakerGui}};
    // With Blacksmith at level 0 the picture goes off, its ruin goes on and the name maps to
    // restoreGui; at level 1 all three swap. The entry is overwritten on each pass, which makes
    // Sync repeatable after a level changes.
    for (const Row& r : rows) {
        Show(r.picture, r.up);
        if (auto it = ruinPictures.find(r.name); it != ruinPictures.end()) Show(it->second, !r.up);
        screenTable[std::string(r.name)] = r.up ? r.own : restoreGui;
    }
    Show(openDoorSprite, doorOpen);
    Show(closedDoorSprite, !doorOpen);
    if (NavPoint* p = doorOpenPoint.get()) p->gameObject()->SetActive(doorOpen);
}

// Null means that no town screen opened, which covers a null target, the end-game door, an unknown
// name and a screen that could not be made.
OverworldGui* OverworldActioner::Action(NavPoint* currentTarget) {
    if (!currentTarget) return nullptr;
    const std::string& name = currentTarget->gameObject()->name();
    // The door is handled ahead of the table because it leads to another scene and has no entry
    // there.
    if (name == DoorOpenPoint) {
        const std::string credits = Locator::Portrait ? "EndgameScene" : "EndGameSceneLandscape";
        // A game built without its credits keeps the player in town rather than behind a curtain.
        if (!world().HasScene(credits)) {
            eng::Log::Error("The credits scene " + credits + " is not in the game; the door leads nowhere");
            return nullptr;
        }
        eng::GameObject* go = transitionTemplate ? world().Instantiate(transitionTemplate) : nullptr;
        auto* curtain = go ? go->GetComponent<LevelTransition>() : nullptr;
        if (curtain) curtain->TransitionToLevelUp(credits);
        return nullptr;
    }
    auto it = screenTable.find(name);
    if (it != screenTable.end() && !it->second) {
        // A restored building whose screen the game does not have yet.
        eng::Log::Info("The screen of " + name + " is not in the game yet; nothing opens");
        return nullptr;
    }
    // The sound comes after the check for an empty entry, so a building without a screen stays
    // silent.
    if (OverworldJukebox* jukebox = world().FindObjectOfType<OverworldJukebox>()) jukebox->PlayDoorOpen();
    if (it == screenTable.end()) {
        eng::Log::Warning("No building is named " + name + "; nothing opens");
        return nullptr;
    }
    OverworldGui* screen = MakeScreen(it->second);
    if (!screen) return nullptr;
    // One restore template serves all six ruined buildings, so the new screen has to be told which
    // one it stands for. The price is passed on as it is and can be null.
    if (auto* restore = dynamic_cast<RestoreGui*>(screen)) restore->Init(name, RestorePrice(name));
    screen->transform()->SetPosition({0, 0, ScreenDepth});
    return screen;
}

// In landscape the wide template for the entry's kind takes the place of the entry's own. The
// caller gets the component that matches the kind, or null with nothing left in the world.
OverworldGui* OverworldActioner::MakeScreen(const GuiTemplate& entry) {
    eng::Template wide;
    if (!Locator::Portrait) switch (entry.kind) {
        case TownScreen::Blacksmith:
        case TownScreen::Armourer:
        case TownScreen::Jeweler:
        case TownScreen::Shieldmaker: wide = UniversalShopGui; break;
        case TownScreen::DungeonSelect: wide = WideDungeonRun; break;
        case TownScreen::Alchemist: wide = WideAlchemist; break;
        case TownScreen::Trainer: wide = WideTrainer; break;
        default: break;
        }
    // An unset wide template falls back to the entry's own, and so do kinds without a wide form,
    // such as Restore.
    const eng::Template& make = wide ? wide : entry.make;
    eng::GameObject* go = make ? world().Instantiate(make) : nullptr;
    if (!go) return nullptr;
    OverworldGui* chosen = nullptr;
    // The wide shop carries the four shop screens: the one of this building is switched on.
    for (OverworldGui* gui : go->GetComponentsInChildren<OverworldGui>(true)) {
        const bool mine = gui->Kind() == entry.kind;
        // For the wide dungeon screen, and whenever the entry's own template is used, the enabled
        // flags stay as the template set them.
        if (wide && entry.kind != TownScreen::DungeonSelect) gui->SetEnabled(mine);
        // The first match is kept, but the loop goes on so that the screens after it are still
        // switched off.
        if (mine && !chosen) chosen = gui;
    }
    if (!chosen) {
        eng::Log::Error("The screen template of " + go->name() + " holds no screen of its kind");
        // Without this the instance would stay in the world with nobody holding it. Its name is
        // logged before it is destroyed.
        world().Destroy(go);
    }
    return chosen;
}

// Built on the first call and kept by this component, so callers borrow the pointer and must not
// delete it. The rank is looked up at that moment and is null if the database is absent or has
// fewer than five ranks.
const BuildingUpgradeLevel* OverworldActioner::AlchemistPrice() const {
    if (!alchemistPrice_) {
        Rank* fifth = nullptr;
        if (_theDatabase && _theDatabase->AllRanks().size() > 4) fifth = _theDatabase->AllRanks()[4].get();
        alchemistPrice_ = BuildingUpgradeLevel::Create(1, 1000, 0, 1000, 1, fifth);
    }
    return alchemistPrice_.get();
}

const BuildingUpgradeLevel* OverworldActioner::RestorePrice(std::string_view building) const {
    // Comes before the database check because this record can be built without one.
    if (building == Puzzled) return AlchemistPrice();
    if (!_theDatabase) return nullptr;
    const Database& db = *_theDatabase;
    const RecordList<BuildingUpgradeLevel>* list = building == Blacksmith    ? &db.BlacksmithUpgradeLevels()
                                                   : building == Armourer    ? &db.ArmourerUpgradeLevels()
                                                   : building == Jeweler     ? &db.JewelerUpgradeLevels()
                                                   : building == Trainer     ? &db.TrainerUpgradeLevels()
                                                   : building == Shieldmaker ? &db.ShieldmakerUpgradeLevels()
                                                                             : nullptr;
    // An unknown name and an empty list both give null, so callers must allow for a missing price.
    return list && !list->empty() ? (*list)[0].get() : nullptr;
}

// The level is saved before Sync because Sync reads it back from the profile; in the other order
// the ruin would stay up. The achievement watcher is refreshed last, when both are current.
void OverworldActioner::NotifyRestorationComplete(const std::string& underlyingBuildingName) {
    SerialisationHelper::SetBuildingLevel(world(), underlyingBuildingName, 1);
    Sync();
    if (auto watcher = ObjectBroker::Find<OverworldAchievementWatcherBase>(world())) watcher->Refresh();
}

// Changes the scene but does not save the door's state. A later Sync sets the door from the
// profile again, so the saved flag has to agree for it to stay open.
void OverworldActioner::OpenDoor() {
    Show(openDoorSprite, true);
    Show(closedDoorSprite, false);
    NavPoint* p = doorOpenPoint.get();
    if (!p) return;
    p->gameObject()->SetActive(true);
    // A door that opens during the visit takes taps at once, not only from the next visit.
    if (OverworldInputHandler* input = world().FindObjectOfType<OverworldInputHandler>()) input->Listen(p);
}

void OverworldActioner::DoReview() { StartRoutine(Review()); }

eng::Routine OverworldActioner::Review() {
    co_await eng::WaitForSeconds(2);
    // Fetched after the wait, so no pointer to the service is held while the routine sleeps.
    // Without the service the terms themselves are shown.
    const eng::Localization* loc = world().Service<eng::Localization>();
    auto text = [loc](const char* term) { return loc ? loc->Translate(term) : std::string(term); };
    if (!ratePrompt) co_return;
    ratePrompt->SetTexts(text("RATEYES"), text("RATETEXT"), text("RATEYES"), text("RATENO"), text("RATELATER"));
    ratePrompt->Show();
}

} // namespace tc
