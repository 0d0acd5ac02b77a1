// Settings commands of tilecrawl-sim: open and close the settings screen, press any of its buttons
// (or those of its dialogs) through the real touch path, and choose a language in its picker.
#include <sstream>

#include "engine/core/GameObject.h"
#include "engine/input/Key.h"
#include "engine/loc/Localization.h"
#include "engine/physics/Collider.h"
#include "engine/platform/Platform.h"
#include "engine/render/Camera.h"
#include "engine/render/SpriteRenderer.h"
#include "presentation/FingerTappable.h"
#include "profile/SerialisationHelper.h"
#include "shell/ConfirmQuitGui.h"
#include "shell/LanguageGui.h"
#include "shell/WideSettingsGui.h"
#include "tools/sim/SimRegistry.h"

namespace sim {
namespace {

// The tap target of that object name that takes taps now.
tc::FingerTappable* Tappable(Context& ctx, const std::string& name) {
    for (tc::FingerTappable* t : ctx.world.FindObjectsOfType<tc::FingerTappable>()) {
        // Names need not be unique, and an object about to be destroyed can still turn up in the
        // search, so the loop goes on to the next of that name.
        if (t->gameObject()->name() != name || t->IsDestroyPending()) continue;
        auto* c = t->gameObject()->GetComponent<eng::Collider>();
        // The first match whose collider counts wins, in the order the world lists them.
        if (c && c->Counts()) return t;
    }
    return nullptr;
}

// A finger's tap at the middle of its collider: down, a frame, up, a frame.
bool PressTappable(Context& ctx, const std::string& name) {
    tc::FingerTappable* tap = Tappable(ctx, name);
    eng::Camera* cam = eng::Camera::Main(ctx.world);
    if (!tap || !cam) {
        Err(ctx) << "nothing to press named '" << name << "' in " << ctx.world.sceneName() << "\n";
        return false;
    }
    // Tappable returns only objects that have a collider, so this needs no null check.
    const eng::Rect box = tap->gameObject()->GetComponent<eng::Collider>()->Bounds();
    // A box at (2, 1), 4 wide and 2 high, is pressed at world point (4, 2).
    const eng::Vec3 s = cam->WorldToScreenPoint({box.x + box.w * 0.5f, box.y + box.h * 0.5f, 0});
    // The frame after each event lets the game see down and up separately. True means the tap was
    // delivered; a caller that needs its effect has to look for it.
    ctx.input.InjectFingerDown(0, {s.x, s.y});
    ctx.backend.Step(1);
    ctx.input.InjectFingerUp(0, {s.x, s.y});
    ctx.backend.Step(1);
    return true;
}

// Null stands for a closed screen. It is looked up again at each use, because a frame in between
// may have made or destroyed it.
tc::WideSettingsGui* Screen(Context& ctx) { return ctx.world.FindObjectOfType<tc::WideSettingsGui>(); }

// settings open | close | press NAME
bool Settings(Context& ctx, const std::vector<std::string>& a, std::ostream&) {
    const std::string what = a.empty() ? "" : a[0];
    if (what == "open" && a.size() == 1) {
        // Opening an open screen succeeds without a tap, so a script need not know the state
        // beforehand.
        if (Screen(ctx)) return true;
        // The scene's own button; a scene without one opens it by the escape key.
        if (Tappable(ctx, "SettingsButton")) {
            if (!PressTappable(ctx, "SettingsButton")) return false;
        } else {
            ctx.input.InjectKeyPress(eng::Key::Back);
            ctx.backend.Step(1);
        }
        // One more frame runs on either path before the screen is looked for; a delivered tap
        // alone is not taken as success.
        ctx.backend.Step(1);
        if (Screen(ctx)) return true;
        Err(ctx) << "the settings screen did not open in " << ctx.world.sceneName()
                 << " (a title overlay over it takes the first tap)\n";
        return false;
    }
    if (what == "close" && a.size() == 1) {
        if (!Screen(ctx)) {
            Err(ctx) << "the settings screen is not open\n";
            return false;
        }
        // The result is that of the tap; this does not check that the screen has gone.
        return PressTappable(ctx, "CloseButton");
    }
    // The settings need not be open for this: it presses whatever target of that name takes taps
    // now.
    if (what == "press" && a.size() == 2) return PressTappable(ctx, a[1]);
    Err(ctx) << "usage: settings open | settings close | settings press NAME\n";
    return false;
}

tc::LanguageGui* Picker(Context& ctx) { return ctx.world.FindObjectOfType<tc::LanguageGui>(); }

std::string Current(tc::LanguageGui* p) {
    // A null picker gives "none", so callers can pass Picker's result unchecked. The sign is
    // tested before the cast, as -1 would turn into a huge index.
    if (!p || p->CurrentIndex < 0 || p->CurrentIndex >= static_cast<int>(p->languagePairs.size())) return "none";
    return p->languagePairs[static_cast<size_t>(p->CurrentIndex)].LanguageName;
}

// language NAME [keep]: in the open settings, the picker's arrow until NAME shows; the picker then
// closes unless "keep" is given. "Simplified Chinese" and "Traditional Chinese" take an underscore.
bool Language(Context& ctx, const std::vector<std::string>& a, std::ostream&) {
    if (a.empty() || a.size() > 2 || (a.size() == 2 && a[1] != "keep")) {
        Err(ctx) << "usage: language NAME [keep]\n";
        return false;
    }
    std::string name = a[0];
    for (char& c : name)
        if (c == '_') c = ' ';
    // The picker is reached through a button of the settings screen, so the screen is required
    // first.
    if (!Screen(ctx)) {
        Err(ctx) << "open the settings first (settings open)\n";
        return false;
    }
    // A picker left open by an earlier "keep" is used as it stands, starting from the language it
    // shows.
    if (!Picker(ctx) && !PressTappable(ctx, "LanguageButton")) return false;
    ctx.backend.Step(1);
    // Fetched after the extra frame, since the press may only just have created it.
    tc::LanguageGui* picker = Picker(ctx);
    if (!picker) {
        Err(ctx) << "the language picker did not open\n";
        return false;
    }
    // Once round at most, and the first arrow tap always stores the choice.
    const size_t n = picker->languagePairs.size();
    // The name is not compared before the first tap. With five languages, asking for the one
    // already shown therefore takes five taps, once round and back to it. The picker is looked up
    // again on each pass because every tap runs frames.
    for (size_t i = 0; i < n && (i == 0 || Current(Picker(ctx)) != name); ++i)
        if (!PressTappable(ctx, "RightArrow")) return false;
    // The loop also ends when the taps run out, so the name is compared once more to tell the two
    // endings apart.
    if (Current(Picker(ctx)) != name) {
        Err(ctx) << "the picker offers no language '" << name << "'\n";
        return false;
    }
    if (a.size() == 2) return true;
    return PressTappable(ctx, "ReturnButton");
}

// With a word it prints one bare value, which a script can compare whole; without one it prints
// labelled lines. A closed screen or picker is an answer ("no", "none"), not a failure.
bool DumpSettings(Context& ctx, const std::vector<std::string>& a, std::ostream& out) {
    tc::WideSettingsGui* s = Screen(ctx);
    tc::LanguageGui* p = Picker(ctx);
    const eng::Localization* loc = ctx.world.Service<eng::Localization>();
    const eng::Platform* platform = eng::Platform::Of(ctx.world);
    const std::string what = a.empty() ? "" : a[0];
    auto yes = [](bool b) { return b ? "yes" : "no"; };
    if (what == "open") out << yes(s != nullptr) << "\n";
    else if (what == "language") out << tc::SerialisationHelper::GetLanguage(ctx.world) << "\n";
    else if (what == "shown") out << (loc ? loc->CurrentLanguage() : "none") << "\n";
    else if (what == "picker") out << (p && p->CurrentSprite ? p->CurrentSprite->spriteName() : "none") << "\n";
    else if (what == "quit") out << yes(ctx.world.QuitRequested()) << "\n";
    else if (what.empty()) {
        out << "open " << yes(s != nullptr) << "\n";
        // Left out while the screen is closed, as these values live in the screen object.
        if (s) out << "music " << s->musicVolume << " sound " << s->soundVolume << " reset " << s->resetButtonState << "\n";
        out << "fullscreen " << yes(platform && platform->IsFullScreen()) << " vsync " << yes(ctx.world.time.vSyncCount > 0)
            << "\n";
        out << "language " << tc::SerialisationHelper::GetLanguage(ctx.world) << " shown " << (loc ? loc->CurrentLanguage() : "none")
            << "\n";
        out << "picker " << (p ? Current(p) : "none") << "\n";
        out << "confirm " << yes(ctx.world.FindObjectOfType<tc::ConfirmQuitGui>() != nullptr) << " quit "
            << yes(ctx.world.QuitRequested()) << "\n";
        out << "paused " << yes(ctx.world.time.paused()) << "\n";
    } else {
        Err(ctx) << "dump settings takes open, language, shown, picker or quit\n";
        return false;
    }
    return true;
}

// The calls are chained with &&, so a name refused as a duplicate also keeps the later ones from
// being registered.
const bool registered =
    RegisterCommand("settings", Settings,
                    "settings open|close|press NAME: the settings screen through its button (or Escape), and "
                    "any button of it or its dialogs by object name") &&
    RegisterCommand("language", Language,
                    "language NAME [keep]: chooses NAME in the settings' language picker (spaces as _); keep "
                    "leaves the picker open") &&
    RegisterDump("settings", DumpSettings,
                 "settings [open|language|shown|picker|quit]: the settings screen, the stored and shown "
                 "language, the picker's flag, whether the game quits");

} // namespace
} // namespace sim
