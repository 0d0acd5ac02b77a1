/*
 * Runs the settings screen: it pauses the game, shows the stored settings, applies changes as they
 * are made and can wipe the game data and start again. Awake takes the pause, Start fills the
 * controls and wires the buttons to their handlers, and OnDestroy gives the pause up. Volumes are
 * heard live but reach the store in OnClose. Both resets read what must survive, delete the store,
 * write the kept values back, save, and let DelayedLoad open InitialScene; resetting_ blocks the
 * buttons and the back key meanwhile.
 */
#include "shell/WideSettingsGui.h"

#include <cstdlib>
#include <map>
#include <string>

#include "core/ExtensionMethods.h"
#include "core/ObjectBroker.h"
#include "profile/Database.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/input/Input.h"
#include "engine/platform/Platform.h"
#include "engine/render/Camera.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/render/TextMesh.h"
#include "engine/render/VectorText.h"
#include "presentation/CameraLoader.h"
#include "presentation/FingerTappable.h"
#include "presentation/Jukebox.h"
#include "presentation/OverworldJukebox.h"
#include "presentation/Slider.h"
#include "profile/LevelToken.h"
#include "profile/LifetimeStats.h"
#include "profile/Player.h"
#include "profile/SerialisationHelper.h"

namespace tc {

void WideSettingsGui::Awake() {
    madeInFrame_ = world().time.frameCount;
    // Nothing of the game moves from the moment the screen exists.
    world().time.HoldPause(this);
}

void WideSettingsGui::Start() {
    if (eng::TextMesh* v = versionMesh.get()) v->SetText(versionString);
    world().time.timeScale = 0;

    // A scene may lack any of these, so each use checks its reference first.
    jukebox_ = ObjectBroker::Find<Jukebox>(world());
    townJukebox_ = ObjectBroker::Find<OverworldJukebox>(world());
    cameraLoader_ = ObjectBroker::Find<CameraLoader>(world());

    musicVolume = SerialisationHelper::GetMusicVolume(world());
    soundVolume = SerialisationHelper::GetSoundVolume(world());
    if (SliderBar* m = musicSlider.get()) {
        // The knob is placed before the handler is added, so an event raised while placing it
        // cannot count as a drag or play a click.
        m->InitialiseToPosition(musicVolume);
        m->ProgressUpdated.Add(this, [this](eng::Object*, const EventArgs<int>& e) { OnMusicSlider(e.TheValue()); });
    }
    if (SliderBar* s = soundSlider.get()) {
        s->InitialiseToPosition(soundVolume);
        s->ProgressUpdated.Add(this, [this](eng::Object*, const EventArgs<int>& e) { OnSoundSlider(e.TheValue()); });
    }

    // Wires one button to a member function and skips a button the layout does not have. A new
    // button should go through here too, because this is where the resetting_ check is made.
    auto bind = [this](const eng::Ref<FingerTappable>& button, void (WideSettingsGui::*handler)()) {
        if (FingerTappable* b = button.get()) b->OnTap.Add(this, [this, handler](eng::Object*) {
            // Once the game is being rebuilt, nothing on the screen may act again.
            if (!resetting_) (this->*handler)();
        });
    };
    bind(closeButton, &WideSettingsGui::OnClose);
    bind(languageButton, &WideSettingsGui::OnLanguage);
    bind(resetButton, &WideSettingsGui::OnReset);
    bind(NewGamePlusButton, &WideSettingsGui::NewGamePlus);
    bind(FullResetButton, &WideSettingsGui::FullReset);
    bind(VsyncButton, &WideSettingsGui::OnVsync);
    bind(QuitButton, &WideSettingsGui::OnQuit);
    bind(FullScreenButton, &WideSettingsGui::OnFullScreen);
    if (FingerTappable* l = languageButton.get()) l->gameObject()->SetActive(true);

    const eng::Platform* platform = eng::Platform::Of(world());
    // With no platform object the screen shows windowed mode.
    fullScreen = platform && platform->IsFullScreen();
    vSync = world().time.vSyncCount > 0;
    SyncButtons();

    // In the middle of the view, which a tall screen lifts over the portrait run.
    eng::Vec3 p = transform()->position();
    if (eng::Camera* cam = eng::Camera::Main(world())) p = {cam->transform()->position().x, cam->transform()->position().y, p.z};
    // Over a run the board must not be studied while time stands still.
    if (world().sceneName().find("estbed") != std::string::npos) {
        if (eng::SpriteRenderer* b = background.get()) b->color = {0, 0, 0, 1};
        p.z = RunDepth;
    }
    transform()->SetPosition(p);

    const int level = SerialisationHelper::GetParadigmLevel(world());
    // The level stays hidden only at level 1 with the door shut; level 1 with the door open, or
    // level 2 and up, shows it.
    const bool showLevel = level != 1 || SerialisationHelper::GetDoorOpen(world());
    for (const auto& text : {AcePreheader, paradigmMesh})
        if (eng::VectorText* t = text.get()) t->gameObject()->SetActive(showLevel);
    if (eng::VectorText* t = paradigmMesh.get(); t && showLevel) ExtensionMethods::FancySetText(t, std::to_string(level));

    ShowResetStep(0);
    SerialisationHelper::ExportData(world());
}

void WideSettingsGui::Update() {
    // A press in the frame the screen was made belongs to whatever made it.
    if (world().time.frameCount == madeInFrame_ || resetting_) return;
    // Only one confirmation can be open at a time: while it is alive, further back presses are
    // ignored here.
    if (!eng::Input::Of(world()).BackPressed() || eng::alive(currentConfirmGui) || !confirmQuitTemplate) return;
    const eng::Vec3 p = transform()->position();
    // Five units below the screen in z, so over a run it stands at -90 - 5 = -95.
    currentConfirmGui = world().Instantiate(confirmQuitTemplate, {p.x, p.y, p.z - 5});
}

void WideSettingsGui::OnDestroy() {
    world().time.ReleasePause(this);
    // Another holder may still keep the clock paused; the time scale is then left alone.
    if (!world().time.paused()) world().time.timeScale = 1;
}

// ---- sliders: live, stored on close

void WideSettingsGui::OnMusicSlider(int v) {
    Slide(v, musicVolume, musicChange, &OverworldJukebox::SetMusicVolume, &Jukebox::SetMusicVolume);
}

void WideSettingsGui::OnSoundSlider(int v) {
    Slide(v, soundVolume, soundChange, &OverworldJukebox::SetSoundVolume, &Jukebox::SetSoundVolume);
}

// A click on the players present each time the slider has moved more than five since the last one.
void WideSettingsGui::Slide(int v, int& volume, int& change, void (OverworldJukebox::*town)(int),
                            void (Jukebox::*run)(int)) {
    // Distance adds up in both directions, so wiggling the knob clicks too. From 50, moves to 52,
    // 54 and 57 make change 2, 4 and then 7, which clicks and starts again from 0; a total of
    // exactly 5 does not click.
    change += std::abs(volume - v);
    if (change > 5) {
        if (OverworldJukebox* t = townJukebox_.get()) t->PlayListRatchet();
        if (Jukebox* j = jukebox_.get()) j->PlayListRatchet();
        change = 0;
    }
    // Updated only after the distance is taken, as the old value is the starting point of the
    // move. volume refers to musicVolume or soundVolume, which OnClose later stores.
    volume = v;
    if (OverworldJukebox* t = townJukebox_.get()) (t->*town)(v);
    if (Jukebox* j = jukebox_.get()) (j->*run)(v);
}

// ---- buttons

void WideSettingsGui::Click() {
    if (OverworldJukebox* t = townJukebox_.get()) t->PlayGenericUIClick(0.8f);
    if (Jukebox* j = jukebox_.get()) j->PlayGenericUiClick();
}

void WideSettingsGui::OnClose() {
    world().time.ReleasePause(this);
    world().time.timeScale = 1;
    world().Destroy(gameObject());
    // The sliders changed only the players and these two fields, so this is where the new volumes
    // enter the store.
    SerialisationHelper::SetMusicVolume(world(), musicVolume);
    SerialisationHelper::SetSoundVolume(world(), soundVolume);
    // The player's settings are on disk from now on, whatever ends the game later.
    SerialisationHelper::Store(world()).Save();
    Click();
}

void WideSettingsGui::OnFullScreen() {
    Click();
    CameraLoader* loader = cameraLoader_.get();
    // Leaving early keeps fullScreen and its lamp in step with the window, which has not changed.
    if (!loader) {
        eng::Log::Warning("This scene has no camera loader; the window mode stays as it is");
        return;
    }
    if (fullScreen) loader->GoWindowed();
    else loader->GoFullScreen();
    fullScreen = !fullScreen;
    SyncButtons();
}

void WideSettingsGui::OnVsync() {
    Click();
    // Any count above 0 was read as on in Start, so a count of 2 goes to 0 on the first tap and to
    // 1 on the next.
    world().time.vSyncCount = vSync ? 0 : 1;
    vSync = !vSync;
    SyncButtons();
}

// Brings the buttons and lamps in line with fullScreen and vSync; call it after changing either
// flag.
void WideSettingsGui::SyncButtons() {
    if (FingerTappable* f = FullScreenButton.get()) f->ForceState(fullScreen);
    if (FingerTappable* v = VsyncButton.get()) v->ForceState(vSync);
    if (eng::SpriteRenderer* l = fullScreenLamp.get()) l->SetSprite(fullScreen ? "ToggleOn" : "ToggleOff");
    if (eng::SpriteRenderer* l = vSyncLamp.get()) l->SetSprite(vSync ? "ToggleOn" : "ToggleOff");
}

void WideSettingsGui::OnQuit() {
    if (eng::Platform* p = eng::Platform::Of(world())) p->Quit();
    else world().RequestQuit();
}

void WideSettingsGui::OnLanguage() {
    // A second tap while the picker is alive does nothing, so pickers cannot stack up.
    if (eng::alive(currentLanguageGui) || !languageTemplate) return;
    const eng::Vec3 p = transform()->position();
    currentLanguageGui = world().Instantiate(languageTemplate, {p.x, p.y, p.z - 5});
}

// ---- the four-tap reset

void WideSettingsGui::ShowResetStep(int step) {
    eng::VectorText* t = resetButtonText.get();
    if (!t) return;
    // step indexes the four ResetTerms and must stay within 0 to 3; OnReset keeps to this by
    // stopping its count at 3.
    ExtensionMethods::FancySetText(t, ResetTerms[step]);
    // Past the first tap the button warns in red.
    t->color = step == 0 ? eng::Color{0.17f, 0.12f, 0.2f, 1} : eng::Color{0.69f, 0.16f, 0.13f, 1};
}

void WideSettingsGui::OnReset() {
    // The first three taps raise the state to 1, 2 and 3 and show "Are you sure?", "You'll lose
    // your data" and "Final Answer?". The fourth finds the state at 3 and goes on below.
    if (resetButtonState < 3) {
        ++resetButtonState;
        ShowResetStep(resetButtonState);
        return;
    }
    // With the door shut there is no choice to offer, so the fourth tap resets at once. With it
    // open, the button gives way to the two that choose between a full reset and a new game plus.
    if (!SerialisationHelper::GetDoorOpen(world())) {
        FullReset();
        return;
    }
    if (FingerTappable* r = resetButton.get()) r->gameObject()->SetActive(false);
    if (FingerTappable* f = FullResetButton.get()) f->gameObject()->SetActive(true);
    if (FingerTappable* n = NewGamePlusButton.get()) n->gameObject()->SetActive(true);
}

void WideSettingsGui::SwitchOffPotions() {
    for (const char* potion : Potions) SerialisationHelper::SetPotionActive(world(), potion, false);
}

// The objects that outlive scenes and that start-up makes again from the store, and every
// hand-over a run or the town left behind: a token kept through a reset would carry records of the
// old game data, or a score of the old game, into the new one.
void WideSettingsGui::DestroyLastingObjects() {
    // Either object may be absent. LifetimeStats and the hand-over tokens are destroyed by the two
    // resets themselves, after they have saved.
    if (Database* db = ObjectBroker::Find<Database>(world()).get()) world().Destroy(db->gameObject());
    if (Player* p = ObjectBroker::Find<Player>(world()).get()) world().Destroy(p->gameObject());
}

void WideSettingsGui::FullReset() {
    // Set first, so that no tap or back press can act on the screen while the data is being
    // replaced.
    resetting_ = true;
    const int fullScreenSetting = SerialisationHelper::GetFullScreen(world()) ? 1 : 0;
    SwitchOffPotions();
    const std::string language = SerialisationHelper::GetLanguage(world());
    // The player's own settings are not game data: they stay as they were.
    const int music = SerialisationHelper::GetMusicVolume(world()), sound = SerialisationHelper::GetSoundVolume(world());
    // Whatever must survive has to be read above this line and written back below it. Achievement
    // progress is not written back here, unlike in NewGamePlus.
    SerialisationHelper::ExtraHardDeleteAll(world());
    SerialisationHelper::ClearCaches();
    DestroyLastingObjects();
    SerialisationHelper::SetParadigmLevel(world(), 1);
    SerialisationHelper::SetFullScreen(world(), fullScreenSetting);
    SerialisationHelper::SetLanguage(world(), language);
    SerialisationHelper::SetMusicVolume(world(), music);
    SerialisationHelper::SetSoundVolume(world(), sound);
    SerialisationHelper::Store(world()).Save();
    if (LifetimeStats* l = world().FindObjectOfType<LifetimeStats>()) world().Destroy(l->gameObject());
    HandOver::DestroyAllTokens(world());
    eng::Log::Info("Full reset: rebuilding the game from InitialScene");
    StartRoutine(DelayedLoad());
}

void WideSettingsGui::NewGamePlus() {
    resetting_ = true;
    const int level = SerialisationHelper::GetParadigmLevel(world());
    const bool doorOpen = SerialisationHelper::GetDoorOpen(world());
    // The higher of the two scores becomes the lasting record: a top score of 900 against a record
    // of 1200 keeps 1200.
    const int bestScore = std::max(SerialisationHelper::GetTopScore(world()), SerialisationHelper::GetTopTopScore(world()));
    const int bestTime = SerialisationHelper::GetBestBestTime(world());
    const int fullScreenSetting = SerialisationHelper::GetFullScreen(world()) ? 1 : 0;
    // Taken as a copy, because the stored entries are deleted before the loop below writes them
    // back.
    const std::map<std::string, int> achievements = SerialisationHelper::GetAcheivementProgresses(world());
    const int music = SerialisationHelper::GetMusicVolume(world()), sound = SerialisationHelper::GetSoundVolume(world());
    resetButtonState = 0;
    SwitchOffPotions();
    const std::string language = SerialisationHelper::GetLanguage(world());
    SerialisationHelper::ClearCaches();
    SerialisationHelper::ExtraHardDeleteAll(world());
    DestroyLastingObjects();
    // The level rises only when the door was open: level 2 becomes 3 with it open and stays 2 with
    // it shut.
    SerialisationHelper::SetParadigmLevel(world(), level + (doorOpen ? 1 : 0));
    SerialisationHelper::SetTopTopScore(world(), bestScore);
    SerialisationHelper::SetBestBestTime(world(), bestTime);
    SerialisationHelper::SetFullScreen(world(), fullScreenSetting);
    SerialisationHelper::SetLanguage(world(), language);
    SerialisationHelper::SetMusicVolume(world(), music);
    SerialisationHelper::SetSoundVolume(world(), sound);
    for (const auto& [name, progress] : achievements) SerialisationHelper::SetAchievementProgress(world(), name, progress);
    // Saved before the scene is reloaded, so the kept values are on disk even if the game ends
    // during the wait.
    SerialisationHelper::Store(world()).Save();
    if (LifetimeStats* l = world().FindObjectOfType<LifetimeStats>()) world().Destroy(l->gameObject());
    HandOver::DestroyAllTokens(world());
    eng::Log::Info("New game plus at level " + std::to_string(SerialisationHelper::GetParadigmLevel(world())) +
                   ": rebuilding the game from InitialScene");
    StartRoutine(DelayedLoad());
}

// The scene goes on a moment without its database and player; it stays paused meanwhile, and
// start-up then makes them again from the store as it now stands.
eng::Routine WideSettingsGui::DelayedLoad() {
    // The scale goes back to normal here, but the pause taken in Awake is still held, as only
    // OnClose and OnDestroy release it.
    world().time.timeScale = 1;
    float waited = 0;
    // Counts unscaled time, since the wait has to run out while the game is paused. At 0.03
    // seconds a frame it ends after four frames, at 0.12; even a very long frame gives at least
    // one frame of waiting.
    while (waited < 0.1f) {
        co_await eng::NextFrame();
        waited += world().time.unscaledDeltaTime;
    }
    world().LoadScene("InitialScene");
}

} // namespace tc
