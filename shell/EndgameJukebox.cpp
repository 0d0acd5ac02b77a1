/*
 * Plays the credits' sound through three sources, so that a one-shot can sound over the music. The
 * credits routine calls DoScratch and then SwitchToMain, while each card calls PlayHit as its blow
 * lands.
 */
#include "shell/EndgameJukebox.h"

#include <algorithm>

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/World.h"
#include "profile/SerialisationHelper.h"

namespace tc {

void EndgameJukebox::Start() {
    // The stored volume is a percentage: 80 gives 0.8, while 10 gives 0.1 and is raised to 0.3.
    if (musicSource)
        musicSource->SetVolume(
            std::max(MinMusicVolume, float(SerialisationHelper::GetMusicVolume(world())) / 100.0f));
}

void EndgameJukebox::DoScratch() {
    // The jingle stops first, so the scratch seems to cut it off.
    if (winSource) winSource->Stop();
    eng::Log::Debug("playing scratch");
    if (oneShotSource && scratch) oneShotSource->PlayOneShot(scratch);
}

void EndgameJukebox::PlayHit() {
    if (oneShotSource && hit) oneShotSource->PlayOneShot(hit);
}

void EndgameJukebox::SwitchToMain() {
    if (!musicSource) return;
    musicSource->SetTime(MainThemeStart);
    musicSource->Play();
}

EndgameJukebox* EndgameJukebox::Create(eng::World& world, const eng::SoundBank& bank,
                                       eng::Transform* parent) {
    // All three sources live on the jukebox's own object and share its lifetime.
    eng::GameObject* go = world.CreateGameObject("EndgameJukebox", parent);
    auto* j = go->AddComponent<EndgameJukebox>();
    j->winSource = go->AddComponent<eng::AudioSource>();
    j->winSource->SetClip(bank.Get("victoryJingle"));
    j->musicSource = go->AddComponent<eng::AudioSource>();
    j->musicSource->SetClip(bank.Get("CreditsMusic"));
    j->musicSource->SetLoop(true);
    j->oneShotSource = go->AddComponent<eng::AudioSource>();
    j->hit = bank.Get("hit");
    j->scratch = bank.Get("scratch");
    return j;
}

} // namespace tc
