#pragma once
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Object.h"
#include "engine/core/World.h"

namespace eng {
class Input;
}

namespace tc {

class FingerTappable;
class NavPoint;
class OverworldCharacter;

// Binds the town's settings button and its nav points: a tapped point is where the hero walks.
class OverworldInputHandler : public eng::Component {
public:
    // The settings screens of both layouts, set by the scene.
    eng::Template settingsTemplate, wideSettingsTemplate;
    eng::Ref<FingerTappable> _settingsButton;
    std::vector<eng::Ref<FingerTappable>> NavPoints;
    eng::Ref<OverworldCharacter> character;
    eng::Ref<eng::GameObject> settingsScreen; // the one open, if any

    static constexpr float SettingsDepth = -70;

    void Start() override;
    void OnDestroy() override;

    // Hears the taps of a point that opened after the town started (the end-game door); a point
    // already heard is left as it is.
    void Listen(NavPoint* point);

    void OpenSettings();
    bool SettingsOpen() const { return eng::alive(settingsScreen); }
    // The menu key; a desktop keyboard without one uses F1.
    static bool MenuKeyPressed(const eng::Input& input);

private:
    void OnSettings(eng::Object* sender);
};

} // namespace tc
