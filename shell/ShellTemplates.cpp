// The shell's screens as each layout builds them: the settings screen, its quit confirmation, the
// language picker and the title overlay.
#include "engine/core/GameObject.h"
#include "engine/core/World.h"
#include "engine/physics/BoxCollider.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/render/TextMesh.h"
#include "engine/render/VectorText.h"
#include "presentation/FingerNotifier.h"
#include "presentation/FingerTappable.h"
#include "presentation/Slider.h"
#include "shell/ConfirmQuitGui.h"
#include "shell/InitialDisplay.h"
#include "shell/LanguageGui.h"
#include "shell/ShellWidgets.h"
#include "shell/WideSettingsGui.h"

namespace tc {
namespace {

using namespace ShellWidgets;

// Over the town the screen dims what lies behind it; over a run it turns it black (the screen does).
const eng::Color kTownDim{0.03f, 0.02f, 0.05f, 0.62f};
// Shared by the quit confirmation and the language picker; the same tint as kTownDim but a little
// more see-through.
const eng::Color kDialogDim{0.03f, 0.02f, 0.05f, 0.55f};

// A panel's title on the popup's ribbon.
void Title(eng::World& w, eng::Transform* parent, const std::string& term, float y, float width) {
    // Smaller z is nearer the viewer: the panel lies at 0, the ribbon at -0.05 and the words at
    // -0.1.
    eng::SpriteRenderer* ribbon = Sprite(w, parent, "TitleRibbon", "PopupRibbon", {0, y, -0.05f});
    // Scales the ribbon from its own unscaled width to the width asked for. A ribbon 33 units wide
    // asked to span 66 gets a scale of 2, and its height doubles with it.
    const float k = width / ribbon->LocalSize().x;
    ribbon->transform()->SetLocalScale({k, k, 1});
    Text(w, parent, "Title", {0, y + 0.6f, -0.1f}, 6.5f, LightInk, term, width * 0.8f);
}

// A volume row: its icon, its label and the bar.
SliderBar* VolumeRow(eng::World& w, eng::Transform* parent, const char* name, const std::string& term,
                     const std::string& icon, float y, float left, float labelWidth, float barWidth) {
    Sprite(w, parent, (std::string(name) + "Icon").c_str(), icon, {left + 4, y, -0.1f}, 1.35f);
    // The x is the label's middle. In the portrait layout (left -56, label width 22) that is -35,
    // so the label runs from -46 to -24.
    eng::VectorText* label = Text(w, parent, (std::string(name) + "Label").c_str(),
                                  {left + 10 + labelWidth * 0.5f, y + 0.3f, -0.1f}, 5.2f, Ink, term, labelWidth);
    label->alignment = eng::TextAlign::Left;
    // The bar starts two units after the label. In portrait its middle is -56 + 12 + 22 + 31 = 9,
    // so a bar 62 wide runs from -22 to 40.
    const float barX = left + 12 + labelWidth + barWidth * 0.5f;
    return VolumeBar(w, parent, name, {barX, y, -0.1f}, barWidth);
}

// The measures in which the two layouts of the settings screen differ, relative to the screen's
// root. Layout fills it by position and not by name, so a field added or moved here must be added
// or moved in both of its lists; two swapped numbers would still compile.
struct SettingsLayout {
    eng::Vec2 panel;
    float titleY;
    eng::Vec3 close;
    float left, labelWidth, barWidth;
    float musicY, soundY;
    eng::Vec2 button; // the size of a row's button
    // Where each row's buttons stand; a missing button has no place.
    bool hasFullScreen;
    eng::Vec3 fullScreen, vSync, language, quit;
    eng::Vec2 resetSize;
    // New Game Plus stands on ground the reset button also covers, in portrait on the very same
    // spot, so the two cannot be shown together.
    eng::Vec3 reset, newGamePlus, fullReset;
    float levelHeadingY, levelY;
    eng::Vec3 version;
};

// Portrait stacks the buttons in one column, 15 units apart and 12 tall, which leaves gaps of 3.
// The wide layout sets them in two columns at x -39 and 39; at 74 wide they run from -76 to -2 and
// from 2 to 76, inside a panel that reaches 82 to each side.
SettingsLayout Layout(bool portrait) {
    if (portrait)
        return {{124, 172},   78,           {54, 77, -0.2f},  -56,           22,           62,
                60,           46,           {100, 12},        false,         {},           {0, 28, -0.1f},
                {0, 13, -0.1f}, {0, -2, -0.1f}, {104, 13},   {0, -22, -0.1f}, {0, -22, -0.1f}, {0, -36, -0.1f},
                -52,          -61,          {56, -81, -0.1f}};
    return {{164, 136},     60.5f,          {73, 59, -0.2f},   -74,           24,           96,
            42,             28,             {74, 12},          true,          {-39, 10, -0.1f}, {39, 10, -0.1f},
            {-39, -6, -0.1f}, {39, -6, -0.1f}, {110, 13},      {0, -26, -0.1f}, {-39, -26, -0.1f}, {39, -26, -0.1f},
            -43,            -52,            {76, -63, -0.1f}};
}

} // namespace

eng::Template WideSettingsGui::MakeTemplate(bool portrait) {
    const SettingsLayout l = Layout(portrait);
    // The measures are captured by value, so the template can be run long after this call has
    // returned, and more than once.
    return [l, portrait](eng::World& w) {
        // Only the object's name and the measures depend on the layout; the component is
        // WideSettingsGui in both.
        eng::GameObject* root = w.CreateGameObject(portrait ? "SettingsGui" : "WideSettingsGui");
        auto* gui = root->AddComponent<WideSettingsGui>();
        eng::Transform* t = root->transform();
        // Kept by the screen so that it can change the tint later. At z 1 it lies behind the
        // panel.
        gui->background = Dimmer(w, t, kTownDim, 1);
        Panel(w, t, "Panel", "Panel", {0, 0, 0}, l.panel);
        Title(w, t, "Settings", l.titleY, 66);
        gui->closeButton = RoundButton(w, t, "CloseButton", "CloseButton", l.close, 1.25f);

        gui->musicSlider = VolumeRow(w, t, "MusicSlider", "Music", "MusicIcon", l.musicY, l.left, l.labelWidth, l.barWidth);
        gui->soundSlider = VolumeRow(w, t, "SoundSlider", "Sound", "SoundIcon", l.soundY, l.left, l.labelWidth, l.barWidth);

        // A phone-shaped window has no full-screen switch.
        eng::SpriteRenderer* lamp = nullptr;
        if (l.hasFullScreen) {
            gui->FullScreenButton = Toggle(w, t, "FullScreenButton", "Full Screen", l.fullScreen, l.button,
                                           "FullScreenIcon", &lamp);
            // Taken over before the next Toggle call, which writes its own lamp into the same
            // variable. In portrait neither this nor FullScreenButton is set here, so code that
            // uses them must allow for empty references.
            gui->fullScreenLamp = lamp;
        }
        gui->VsyncButton = Toggle(w, t, "VsyncButton", "Vertical Sync", l.vSync, l.button, "VsyncIcon", &lamp);
        gui->vSyncLamp = lamp;
        gui->languageButton = Button(w, t, "LanguageButton", "Language", l.language, l.button, "LanguageIcon");
        gui->QuitButton = Button(w, t, "QuitButton", "Quit", l.quit, l.button, "QuitIcon");

        FingerTappable* reset = Button(w, t, "ResetButton", "Clear All Game Data", l.reset, l.resetSize, "ResetIcon");
        gui->resetButton = reset;
        // Button returns only the tappable part, so the label is found by the child name "Label"
        // that ShellWidgets gives it. If that name changed, resetButtonText would stay empty
        // without any error.
        for (eng::Transform* c : reset->transform()->children())
            if (c->gameObject()->name() == "Label") gui->resetButtonText = c->gameObject()->GetComponent<eng::VectorText>();
        FingerTappable* plus = Button(w, t, "NewGamePlusButton", "New Game Plus", l.newGamePlus, l.button, "NewGamePlusIcon");
        FingerTappable* full = Button(w, t, "FullResetButton", "Full Reset", l.fullReset, l.button, "ResetIcon");
        // Both start hidden, which leaves the reset button alone in that space.
        plus->gameObject()->SetActive(false);
        full->gameObject()->SetActive(false);
        gui->NewGamePlusButton = plus;
        gui->FullResetButton = full;

        gui->AcePreheader = Text(w, t, "LevelHeading", {0, l.levelHeadingY, -0.1f}, 4.6f, SoftInk, "New Game Plus Level",
                                 l.panel.x - 20);
        // No term is passed: the level's text is not known here and is left to the screen.
        gui->paradigmMesh = Text(w, t, "Level", {0, l.levelY, -0.1f}, 8, Ink);

        eng::GameObject* version = w.CreateGameObject("Version", t);
        version->transform()->SetLocalPosition(l.version);
        auto* mesh = version->AddComponent<eng::TextMesh>();
        mesh->font = eng::FontSlot::FixedSysExtraSmall;
        // The position is the text's lower right corner, so a longer version string grows to the
        // left and stays inside the panel. In both layouts the corner is 6 units in from the
        // panel's right edge and 5 up from its bottom.
        mesh->anchor = eng::TextAnchor::LowerRight;
        mesh->SetColors(SoftInk, SoftInk);
        gui->versionMesh = mesh;
        gui->versionString = "Tilecrawl 1.0";

        // Only the templates are made here, in the same layout as this screen; the dialogs
        // themselves are built when a template is run.
        gui->confirmQuitTemplate = ConfirmQuitGui::MakeTemplate(portrait);
        gui->languageTemplate = LanguageGui::MakeTemplate(portrait);
        return root;
    };
}

eng::Template ConfirmQuitGui::MakeTemplate(bool portrait) {
    return [portrait](eng::World& w) {
        eng::GameObject* root = w.CreateGameObject("ConfirmQuitGui");
        auto* gui = root->AddComponent<ConfirmQuitGui>();
        eng::Transform* t = root->transform();
        Dimmer(w, t, kDialogDim, 1);
        const eng::Vec2 size = portrait ? eng::Vec2{104, 58} : eng::Vec2{110, 56};
        Panel(w, t, "Panel", "Panel", {0, 0, 0}, size);
        // Heights are counted down from the panel's top edge: with a panel 58 tall the question
        // stands at 29 - 13 = 16 and the hint at 5.
        Text(w, t, "Question", {0, size.y * 0.5f - 13, -0.1f}, 7, Ink, "Quit the game?", size.x - 10);
        Text(w, t, "Hint", {0, size.y * 0.5f - 24, -0.1f}, 4.2f, SoftInk, "Press Escape again to quit", size.x - 10);
        // A quarter of the width, which is the middle of each half of the panel. At 104 wide the
        // buttons stand at -26 and 26, each 43.68 wide, with about 8 units between them.
        const float half = size.x * 0.25f;
        gui->cancelButton = Button(w, t, "CancelButton", "Cancel", {-half, -size.y * 0.5f + 11, -0.1f}, {size.x * 0.42f, 12});
        gui->quitButton =
            Button(w, t, "ConfirmButton", "Quit", {half, -size.y * 0.5f + 11, -0.1f}, {size.x * 0.42f, 12}, "QuitIcon");
        return root;
    };
}

eng::Template LanguageGui::MakeTemplate(bool portrait) {
    return [portrait](eng::World& w) {
        eng::GameObject* root = w.CreateGameObject("LanguageGui");
        auto* gui = root->AddComponent<LanguageGui>();
        eng::Transform* t = root->transform();
        Dimmer(w, t, kDialogDim, 1);
        const eng::Vec2 size = portrait ? eng::Vec2{112, 80} : eng::Vec2{120, 78};
        Panel(w, t, "Panel", "Panel", {0, 0, 0}, size);
        Title(w, t, "Language", size.y * 0.5f - 7.5f, 62);
        const float flagY = 6;
        // This flag is a starting picture; ShowCurrent puts the chosen language's flag in its
        // place when Start runs.
        gui->CurrentSprite = Sprite(w, t, "Flag", "Flag_UK", {0, flagY, -0.1f}, 1.45f);
        // Keeps the arrows 15 units in from the panel's edges: 41 for a width of 112, 45 for 120.
        const float arrowX = size.x * 0.5f - 15;
        gui->switchLanguageLeft = RoundButton(w, t, "LeftArrow", "ArrowLeft", {-arrowX, flagY, -0.1f}, 1.3f);
        gui->switchLanguageRight = RoundButton(w, t, "RightArrow", "ArrowRight", {arrowX, flagY, -0.1f}, 1.3f);
        // Left without a term because ShowCurrent writes the language's own name, which is not to
        // be translated.
        gui->nameText = Text(w, t, "LanguageName", {0, flagY - 17, -0.1f}, 6.5f, Ink, {}, size.x - 20);
        gui->returnButton = Button(w, t, "ReturnButton", "Back", {0, -size.y * 0.5f + 10, -0.1f}, {44, 11});
        return root;
    };
}

FingerNotifier* InitialDisplay::MakeFinger(eng::World& w, eng::GameObject* pairedPoint) {
    // In front of the town and of the faded veil's place, under the screens.
    const eng::Vec3 at = pairedPoint ? pairedPoint->transform()->position() : eng::Vec3{};
    // Only x and y come from the point; the depth is fixed. The finger has no parent, so these are
    // world coordinates, and with no point it stands at the origin.
    eng::SpriteRenderer* sprite = Sprite(w, nullptr, "TitleFinger", "Finger", {at.x, at.y, -21});
    auto* finger = sprite->gameObject()->AddComponent<FingerNotifier>();
    finger->pairedNavpoint = pairedPoint;
    return finger;
}

InitialDisplay* InitialDisplay::Build(eng::World& w, const Options& options) {
    eng::GameObject* root = w.CreateGameObject("InitialDisplay");
    auto* overlay = root->AddComponent<InitialDisplay>();
    eng::Transform* t = root->transform();
    eng::SpriteRenderer* veil = Sprite(w, t, "Veil", "Plane", {0, 0, 0}, 300);
    // The veil starts fully opaque, so the town is hidden from the first frame.
    veil->color = {0, 0, 0, 1};
    overlay->backgroundImage = veil;

    eng::VectorText* words = Text(w, t, "BeginInstruction", {0, options.portrait ? 10.0f : 14.0f, -1}, 13, {1, 1, 1, 1});
    words->SetVerticalGradient({1, 0.96f, 0.78f, 1}, {1, 0.74f, 0.3f, 1});
    // The words are in place but none of their characters show until this limit is raised.
    words->maxVisibleCharacters = 0;
    overlay->beingInstruction = words;

    // In portrait these three references stay empty, so the overlay must check them before use.
    // The sign shares the keyboard's spot and is a touch nearer, so it is drawn over it.
    if (!options.portrait) {
        overlay->keyboardSprite = Sprite(w, t, "Keyboard", "KeyboardHint", {0, -22, -1}, 2.4f);
        overlay->noSprite = Sprite(w, t, "No", "NoSign", {0, -22, -1.1f}, 2.4f);
        overlay->keyboardText = Text(w, t, "KeyboardText", {0, -43, -1}, 5, {1, 1, 1, 1}, "No keyboard needed", 120);
    }

    eng::GameObject* target = w.CreateGameObject("TapToBegin", t);
    target->transform()->SetLocalPosition({0, 0, -2});
    // Far larger than the view and in front of the veil and the words, so a tap anywhere on the
    // screen lands on it.
    target->AddComponent<eng::BoxCollider>()->size = {2000, 2000};
    auto* tap = target->AddComponent<FingerTappable>();
    tap->ForceTappable = true;
    overlay->me = tap;
    overlay->notifiers = options.notifiers;
    return overlay;
}

} // namespace tc
