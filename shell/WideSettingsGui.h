#pragma once
#include <string>

#include "data/EventArgs.h"
#include "engine/core/Component.h"
#include "engine/core/Object.h"
#include "engine/core/Routine.h"
#include "engine/core/World.h"

namespace eng {
class SpriteRenderer;
class TextMesh;
class VectorText;
} // namespace eng

namespace tc {

class CameraLoader;
class FingerTappable;
class Jukebox;
class OverworldJukebox;
class SliderBar;

// The settings screen, over the town and over a run, in both layouts (the opener picks the
// template). Game time stands still while it is open: it holds the clock's pause, which no writer
// of the time scale can lift. Volumes play live and are stored on close; full screen, vertical sync,
// the language picker, quit, and a four-tap reset that ends in a full reset or, once the end-game
// door is open, a new game plus. Escape opens the quit confirmation.
class WideSettingsGui : public eng::Component {
public:
    // ---- set on the template; the optional buttons are absent on layouts without them
    eng::Ref<FingerTappable> closeButton, VsyncButton, QuitButton, FullScreenButton;
    eng::Ref<FingerTappable> languageButton, resetButton, NewGamePlusButton, FullResetButton;
    eng::Ref<SliderBar> musicSlider, soundSlider;
    eng::Ref<eng::SpriteRenderer> background;
    // A switch's state beside its label, where the layout shows one.
    eng::Ref<eng::SpriteRenderer> fullScreenLamp, vSyncLamp;
    eng::Ref<eng::VectorText> resetButtonText;
    eng::Template confirmQuitTemplate;
    eng::Template languageTemplate;
    eng::Ref<eng::TextMesh> versionMesh;
    std::string versionString;
    eng::Ref<eng::VectorText> paradigmMesh, AcePreheader;

    // ---- state
    int musicVolume = 50, soundVolume = 96; // the values shown
    int musicChange = 0, soundChange = 0;   // slider movement since the last click
    bool fullScreen = false, vSync = false;
    int resetButtonState = 0;
    eng::Ref<eng::GameObject> currentConfirmGui;
    eng::Ref<eng::GameObject> currentLanguageGui;

    // Over a run (a scene whose name holds "estbed") the screen stands here, on black.
    static constexpr float RunDepth = -90;
    // The terms of the reset's steps, and of its first step again.
    static constexpr const char* ResetTerms[] = {"Clear All Game Data", "Are you sure?", "You'll lose your data",
                                                 "Final Answer?"};
    // The nine potions both resets switch off.
    static constexpr const char* Potions[] = {"Peasant's Tonic",   "Gambler's Brew",     "Flask of Security",
                                              "Potion of Midas",   "Bottled Wind",       "Hero's Elixir",
                                              "Philanthropic Brew", "Potion of Invulnerability", "Potion of Holdfast"};

    // The screen as each layout builds it.
    static eng::Template MakeTemplate(bool portrait);

    void Awake() override;
    void Start() override;
    void Update() override;
    void OnDestroy() override;

    // The buttons' and sliders' handlers, as the taps and drags reach them.
    void OnMusicSlider(int value);
    void OnSoundSlider(int value);
    void OnClose();
    void OnFullScreen();
    void OnVsync();
    void OnQuit();
    void OnLanguage();
    void OnReset();
    void FullReset();
    void NewGamePlus();

    // Whether a reset has begun: the game is being rebuilt and every button is dead.
    bool Resetting() const { return resetting_; }

private:
    void Slide(int v, int& volume, int& change, void (OverworldJukebox::*town)(int), void (Jukebox::*run)(int));
    void SyncButtons();
    void Click();
    void ShowResetStep(int step);
    void SwitchOffPotions();
    void DestroyLastingObjects();
    eng::Routine DelayedLoad();

    eng::Ref<Jukebox> jukebox_;
    eng::Ref<OverworldJukebox> townJukebox_;
    eng::Ref<CameraLoader> cameraLoader_;
    long madeInFrame_ = -1;
    bool resetting_ = false;
};

} // namespace tc
