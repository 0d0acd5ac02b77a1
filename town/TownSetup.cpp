/*
 * Builds the town scene's standing objects in code: the camera and services, the registry of
 * screens, the input handler, the score counter and the resource bars. The builders take option
 * structs whose layout, picture and walk pointers may be null; a null one leads to a default
 * position, to fields left as they were or, for the bars, to nothing being built. Widgets come
 * from TownScreens and TownPicture, and the references to them are stored in the components
 * created here, so those components need no lookup by object name. The builders share no state of
 * their own; only BuildBars relies on another function here, MakeBar, once per bar.
 */
#include "town/TownSetup.h"

#include "core/ExtensionMethods.h"
#include "core/Locator.h"
#include "core/ObjectBroker.h"
#include "profile/Database.h"
#include "engine/audio/AudioSystem.h"
#include "engine/core/GameObject.h"
#include "engine/render/Camera.h"
#include "engine/render/VectorText.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/render/TextMesh.h"
#include "presentation/CameraLoader.h"
#include "presentation/CurrencyDisplay.h"
#include "presentation/FingerTappable.h"
#include "presentation/LevelTransition.h"
#include "presentation/OverworldJukebox.h"
#include "profile/BattlefieldFilter.h"
#include "profile/SerialisationHelper.h"
#include "town/NavPoint.h"
#include "town/OverworldActioner.h"
#include "town/OverworldCharacter.h"
#include "town/OverworldInputHandler.h"
#include "town/OverworldInputManager.h"
#include "town/OverworldScoreCounter.h"
#include "town/PlayerBar.h"
#include "town/TownScreens.h"

namespace tc::TownSetup {

void BuildServices(eng::World& world, const ServicesOptions& o) {
    eng::GameObject* cameraGo = world.CreateGameObject("Main Camera");
    cameraGo->transform()->SetPosition({0, 0, -100});
    // Only a landscape layout supplies its own view size. Portrait, and a scene without a layout,
    // start from a half-height of 100, so 200 units from top to bottom.
    auto* camera = cameraGo->AddComponent<eng::Camera>();
    // Portrait screens taller than 2:3 grow the view; the loader does that when the scene starts.
    camera->orthographicSize = o.layout && !o.layout->portrait ? o.layout->ortho : 100;
    camera->backgroundColor = {0.53f, 0.76f, 0.92f, 1};
    cameraGo->AddComponent<CameraLoader>();
    world.CreateGameObject("ObjectBroker")->AddComponent<ObjectBroker>();
    // Whatever the town stores reaches the disk when the scene ends, quitting included.
    world.CreateGameObject("SerialisationHelper")->AddComponent<SerialisationHelper>();
    // The hook is optional, so it is tested before the call. It runs once the broker and the
    // serialisation helper exist, but before the battlefield filter and the jukebox are created;
    // keep that order if the hook's work changes.
    if (o.ensureStartUp) o.ensureStartUp(world);
    world.CreateGameObject("BattlefieldFilter")->AddComponent<BattlefieldFilter>();
    OverworldJukebox::Create(world, eng::AudioSystem::Bank());
}

// Fills the registry with templates, not with open screens. Most screens are registered in both
// shapes, whatever the current orientation, so either one is at hand later. The four shops differ:
// each has its own portrait template, while landscape has a single one for all of them.
OverworldActioner* BuildRegistry(eng::World& world, const RegistryOptions& o) {
    auto* a = world.CreateGameObject("OverworldActioner")->AddComponent<OverworldActioner>();
    // The exception to the paired templates: one restore template is made, for the orientation
    // Locator::Portrait holds at this moment. That value must therefore be settled before this
    // function is called.
    a->restoreGui = {TownScreen::Restore, TownScreens::Restore({.portrait = Locator::Portrait})};
    a->dungeonGui = {TownScreen::DungeonSelect, TownScreens::DungeonSelect({.portrait = true})};
    a->WideDungeonRun = TownScreens::DungeonSelect({.portrait = false});
    a->blacksmithGui = {TownScreen::Blacksmith, TownScreens::Shop({.portrait = true}, TownScreen::Blacksmith)};
    a->armourerGui = {TownScreen::Armourer, TownScreens::Shop({.portrait = true}, TownScreen::Armourer)};
    a->jewelerGui = {TownScreen::Jeweler, TownScreens::Shop({.portrait = true}, TownScreen::Jeweler)};
    a->shieldmakerGui = {TownScreen::Shieldmaker, TownScreens::Shop({.portrait = true}, TownScreen::Shieldmaker)};
    a->UniversalShopGui = TownScreens::UniversalShop({.portrait = false});
    a->puzzleGui = {TownScreen::Alchemist, TownScreens::Alchemist({.portrait = true})};
    a->WideAlchemist = TownScreens::Alchemist({.portrait = false});
    a->trainerGui = {TownScreen::Trainer, TownScreens::Trainer({.portrait = true})};
    a->WideTrainer = TownScreens::Trainer({.portrait = false});
    a->transitionTemplate = LevelTransition::MakeTemplate();
    if (const TownPicture::Picture* pic = o.picture) {
        // Looks a building up by name in the picture's restored set. A name the picture lacks
        // gives null instead of a new empty entry, which operator[] on the map would have
        // inserted.
        auto restored = [pic](std::string_view name) {
            auto it = pic->restored.find(std::string(name));
            return it == pic->restored.end() ? nullptr : it->second;
        };
        a->blacksmithSprite = restored(OverworldActioner::Blacksmith);
        a->armourerSprite = restored(OverworldActioner::Armourer);
        a->jewelerSprite = restored(OverworldActioner::Jeweler);
        a->shieldmakerSprite = restored(OverworldActioner::Shieldmaker);
        a->trainerSprite = restored(OverworldActioner::Trainer);
        a->puzzleSprite = restored(OverworldActioner::Puzzled);
        // The ruins are copied under whatever names the picture uses, unlike the restored sprites
        // above, which are fetched by the registry's own constants.
        for (const auto& [name, go] : pic->ruined) a->ruinPictures[name] = go;
        a->openDoorSprite = pic->gateOpen;
        a->closedDoorSprite = pic->gateClosed;
    }
    if (o.walk) a->doorOpenPoint = o.walk->door;
    return a;
}

OverworldInputHandler* BuildInput(eng::World& world, const InputOptions& o) {
    world.CreateGameObject("OverworldInputManager")->AddComponent<OverworldInputManager>();
    auto* handler = world.CreateGameObject("OverworldInputHandler")->AddComponent<OverworldInputHandler>();
    handler->character = o.hero;
    // Without a layout the settings button sits at the centre of the scene, still at z -3. It has
    // no parent, so this is a world position.
    const eng::Vec3 at = o.layout ? o.layout->settingsButton : eng::Vec3{0, 0, -3};
    handler->_settingsButton = TownScreens::RoundButton(world, nullptr, "SettingsButton", "SettingsButton", at, 0.95f);
    handler->settingsTemplate = o.settingsTemplate;
    handler->wideSettingsTemplate = o.wideSettingsTemplate;
    return handler;
}

OverworldScoreCounter* BuildCounter(eng::World& world, const CounterOptions& o) {
    // In front of the town, behind its screens (z -5) and their dimming.
    eng::GameObject* root = world.CreateGameObject("OverworldScoreCounter");
    root->transform()->SetPosition({0, 0, -4});
    auto* counter = root->AddComponent<OverworldScoreCounter>();
    const eng::Vec2 at = o.layout ? o.layout->counter : eng::Vec2{0, 0};
    auto* plate = TownPicture::Sprite(world, root->transform(), "CounterBackground", "CounterBackground",
                                      {at.x, at.y, -0.13f});
    if (o.layout) plate->transform()->SetLocalScale({o.layout->counterScale, o.layout->counterScale, 1});
    counter->CounterBackground = plate;
    eng::Transform* p = plate->transform();

    // The plate carries two rows built by one loop. Each row holds pointers to the counter's own
    // reference fields, so the loop writes the new texts straight into the component, which must
    // exist before the table is made.
    constexpr eng::Color Gold{0.95f, 0.76f, 0.19f, 1}, Portal{0.75f, 0.94f, 1, 1}, Cream{1, 0.96f, 0.88f, 1};
    constexpr float CaptionSize = 3.6f, DigitSize = 6.2f;
    struct Row {
        const char* name;
        const char* term;
        float captionY, digitsY;
        eng::Color ink;
        eng::Ref<eng::VectorText>* digits;
        eng::Ref<eng::VectorText>* caption;
    };
    const Row rows[] = {{"Score", "Top Score", 10.6f, 3.4f, Gold, &counter->scoreMesh, &counter->LocTextScore},
                        {"Freedom", "Freedom", -3.8f, -10.8f, Portal, &counter->freedomMesh, &counter->LocTextFreedom}};
    // The English plate's own words, carved in gold; the other plates leave room for the captions.
    eng::GameObject* lettering = world.CreateGameObject("EnglishLettering", p);
    // Smaller z is nearer the camera, which stands at z -100. On the plate the strips lie at -0.05
    // and the digits, captions and lettering at -0.1, so text draws in front of its strip.
    lettering->transform()->SetLocalPosition({0, 0, -0.1f});
    for (const Row& r : rows) {
        const std::string name = r.name;
        TownPicture::Sliced(world, p, name + "Strip", "CounterStrip", {0, r.digitsY, -0.05f}, {39, 8.2f});
        // The digits stand on an anchor of their own: the language's fit nudges them inside it.
        eng::GameObject* anchor = world.CreateGameObject(name + "Row", p);
        // The digits sit 0.2 below the strip's centre: the score row's anchor is at 3.4 - 0.2 =
        // 3.2, the freedom row's at -10.8 - 0.2 = -11.
        anchor->transform()->SetLocalPosition({0, r.digitsY - 0.2f, -0.1f});
        *r.digits = TownScreens::Text(world, anchor->transform(), name + "Digits", {0, 0, 0}, DigitSize, r.ink, true);
        eng::VectorText* caption = TownScreens::Text(world, p, "LocText" + name, {0, r.captionY, -0.1f}, CaptionSize, Cream, true);
        ExtensionMethods::FancySetText(caption, r.term);
        *r.caption = caption;
        // The lettering takes the same place and size as the caption but is not localised, and its
        // text is set directly. Both rows' lettering hangs under one object, so the counter can
        // switch it as a whole.
        TownScreens::Text(world, lettering->transform(), name + "Lettering", {0, r.captionY, 0}, CaptionSize,
                          {0.98f, 0.86f, 0.5f, 1}, false)
            ->SetText(r.term);
    }
    counter->englishLettering = lettering;
    // Must follow the loop, which is what fills freedomMesh. Only the freedom digits get a value
    // here; the score digits are left without one.
    ExtensionMethods::FancySetText(counter->freedomMesh.get(),
                                   OverworldScoreCounter::Digits(OverworldScoreCounter::FreedomScore));
    return counter;
}

// The given position is the bar's left end, not its middle: the backing is 82 wide and centred at
// x 41, so it runs from 0 to 82, and sits at z 0.1, behind the icons.
PlayerBar* MakeBar(eng::World& world, eng::Vec3 at) {
    eng::GameObject* root = world.CreateGameObject("PlayerBar");
    root->transform()->SetPosition(at);
    auto* bar = root->AddComponent<PlayerBar>();
    TownPicture::Sliced(world, root->transform(), "Backing", "DarkPanel", {41, 0, 0.1f}, {82, 10});
    auto* icons = root->AddComponent<CurrencyDisplay>();
    icons->customArrangement = true;
    icons->showZeroItems = true;
    struct Slot {
        const char* name;
        const char* sprite;
        eng::Ref<eng::SpriteRenderer>* icon;
        eng::Ref<eng::TextMesh>* text;
    };
    // Slots run left to right in this order. The third one goes by three names: Stone for its
    // objects, ore in the currency display and rock in the bar.
    const Slot slots[] = {{"Gold", "GoldIcon", &icons->goldCostSprite, &bar->_goldValue},
                          {"Wood", "WoodIcon", &icons->woodCostSprite, &bar->_woodValue},
                          {"Stone", "StoneIcon", &icons->oreCostSprite, &bar->_rockValue},
                          {"Exp", "ExperienceIcon", &icons->expCostSprite, &bar->_expValue}};
    // Icons stand 20 apart, at x 5.5, 25.5, 45.5 and 65.5, and each count starts 4.3 further
    // right. The first count begins at 9.8, and with slotWidth 12.5 it may reach 22.3, short of
    // the next icon's centre at 25.5. Change the step, the offset and slotWidth together.
    float x = 5.5f;
    for (const Slot& s : slots) {
        *s.icon = TownPicture::Sprite(world, root->transform(), std::string(s.name) + "Icon", s.sprite, {x, 0, 0}, 0.72f);
        eng::GameObject* textGo = world.CreateGameObject(std::string(s.name) + "Count", root->transform());
        textGo->transform()->SetLocalPosition({x + 4.3f, -0.2f, -0.05f});
        textGo->transform()->SetLocalScale({1.35f, 1.35f, 1});
        auto* text = textGo->AddComponent<eng::TextMesh>();
        text->anchor = eng::TextAnchor::MiddleLeft;
        text->SetColors({1, 0.97f, 0.9f, 1}, {0.95f, 0.85f, 0.65f, 1});
        text->SetText("0");
        *s.text = text;
        x += 20;
    }
    bar->_theCurrencyDisplay = icons;
    bar->slotWidth = 12.5f; // from a count's left end to the next icon
    return bar;
}

// Creates every bar the layout lists and copies its size flags onto it; no choice between them is
// made here.
void BuildBars(eng::World& world, const BarOptions& o) {
    if (!o.layout) return;
    for (const TownLayout::Bar& b : o.layout->bars) {
        PlayerBar* bar = MakeBar(world, b.at);
        bar->sizeSpecific = b.sizeSpecific;
        bar->forTall = b.forTall;
        bar->forSuperTall = b.forSuperTall;
    }
}

} // namespace tc::TownSetup
