#pragma once
#include "engine/audio/AudioClip.h"
#include "engine/audio/AudioSource.h"
#include "engine/audio/SoundBank.h"
#include "engine/core/Component.h"

namespace eng {
class Transform;
class World;
} // namespace eng

namespace tc {

// The credits' sound: a victory jingle torn off by a record scratch into the main theme, and the
// blow of every monster on its card.
class EndgameJukebox : public eng::Component {
public:
    eng::AudioSource* winSource = nullptr;
    eng::AudioSource* musicSource = nullptr;
    eng::AudioSource* oneShotSource = nullptr;
    eng::ClipPtr hit;
    eng::ClipPtr scratch;

    // Where the main theme comes in after the scratch, in seconds.
    static constexpr float MainThemeStart = 5.8f;
    // The credits' music never drops below this, whatever the stored volume.
    static constexpr float MinMusicVolume = 0.3f;

    void Start() override;

    void DoScratch();
    void PlayHit();
    void SwitchToMain();

    // The player as the credits scenes hold it: its three sources and the clips of bank.
    static EndgameJukebox* Create(eng::World& world, const eng::SoundBank& bank,
                                  eng::Transform* parent = nullptr);
};

} // namespace tc
