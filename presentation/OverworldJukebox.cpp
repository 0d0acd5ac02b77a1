/*
 * Plays the town's sounds through three sources: one for music, one for short cues and one for the
 * looping upgrade sounds. Create adds the sources and fills the clips from the bank, and Start
 * applies the saved volumes. Short cues go through OneShot, upgrade sounds through PlayUpgrade
 * until PlayUpgradeComplete ends the loop. Music takes two steps: Cue picks a track and sets a
 * flag, and StartCuedTrack, tried at once and then from Update, plays it when its samples are
 * ready.
 */
#include "presentation/OverworldJukebox.h"

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Random.h"
#include "engine/core/World.h"
#include "profile/SerialisationHelper.h"

namespace tc {

namespace {

// A missing source makes the cue silent instead of failing. Only the generic click passes its own
// scale; the other cues play at 1.
void OneShot(eng::AudioSource* source, const eng::ClipPtr& clip, float volumeScale = 1.0f) {
    if (source) source->PlayOneShot(clip, volumeScale);
}

} // namespace

OverworldJukebox* OverworldJukebox::Create(eng::World& world, const eng::SoundBank& bank, eng::Transform* parent) {
    eng::GameObject* go = world.CreateGameObject("OverworldJukebox", parent);
    auto* j = go->AddComponent<OverworldJukebox>();
    j->musicSource = go->AddComponent<eng::AudioSource>();
    j->musicSource->SetLoop(true);
    j->oneShotSource = go->AddComponent<eng::AudioSource>();
    j->itemUpgradeSource = go->AddComponent<eng::AudioSource>();
    j->itemUpgradeSource->SetLoop(true); // forging lasts as long as the upgrade bar

    struct Slot {
        eng::ClipPtr OverworldJukebox::*clip;
        const char* name;
    };
    // Pairs each clip member with its name in the bank, so one loop can fill them all. A new clip
    // needs its member in the class and a row here, or it stays null.
    static const Slot slots[] = {
        {&OverworldJukebox::Jump, "Jump"},
        {&OverworldJukebox::DoorOpen, "DoorOpen"},
        {&OverworldJukebox::DoorClose, "DoorClose"},
        {&OverworldJukebox::WeaponUpgrade, "WeaponUpgrade"},
        {&OverworldJukebox::ArmourUpgrade, "ArmourUpgrade"},
        {&OverworldJukebox::StaffUpgrade, "StaffUpgrade"},
        {&OverworldJukebox::UpgradeComplete, "UpgradeComplete"},
        {&OverworldJukebox::BuildingUpgrade, "BuildingUpgrade"},
        {&OverworldJukebox::ListRatchetClip, "ListRatchetClip"},
        {&OverworldJukebox::perkTrain, "perkTrain"},
        {&OverworldJukebox::perkSelect, "perkSelect"},
        {&OverworldJukebox::GenericUiClick, "GenericUiClick"},
        {&OverworldJukebox::PotionActivate, "PotionActivate"},
        {&OverworldJukebox::PotionDecativate, "PotionDecativate"},
        {&OverworldJukebox::swipeClip, "swipeClip"},
    };
    for (const auto& s : slots) j->*(s.clip) = bank.Get(s.name);
    // A bank without this track leaves the list empty, which Cue reports as a warning.
    if (eng::ClipPtr track = bank.Get("TownMusic")) j->musicTracks.push_back(track);
    return j;
}

void OverworldJukebox::Start() {
    SetMusicVolume(SerialisationHelper::GetMusicVolume(world()));
    SetSoundVolume(SerialisationHelper::GetSoundVolume(world()));
}

// Volumes come in as percentages and are divided down for the source, so 70 becomes 0.7. The value
// is not clamped here.
void OverworldJukebox::SetMusicVolume(int musicVolume) {
    if (musicSource) musicSource->SetVolume(float(musicVolume) / 100.0f);
}

void OverworldJukebox::SetSoundVolume(int soundVolume) {
    const float v = float(soundVolume) / 100.0f;
    // Both effect sources follow the one sound setting, so the upgrade loop and the short cues
    // keep the same level.
    for (eng::AudioSource* s : {oneShotSource, itemUpgradeSource})
        if (s) s->SetVolume(v);
}

void OverworldJukebox::PlayGenericUIClick(float volume) { OneShot(oneShotSource, GenericUiClick, volume); }
void OverworldJukebox::PlayJump() { OneShot(oneShotSource, Jump); }
void OverworldJukebox::PlayDoorOpen() { OneShot(oneShotSource, DoorOpen); }
void OverworldJukebox::PlayDoorClose() { OneShot(oneShotSource, DoorClose); }
void OverworldJukebox::PlayBuildingRepair() { OneShot(oneShotSource, BuildingUpgrade); }

// All upgrade sounds share one source, so a new one replaces the clip of the last. The source
// loops, so the sound goes on until PlayUpgradeComplete.
void OverworldJukebox::PlayUpgrade(const eng::ClipPtr& clip) {
    if (!itemUpgradeSource) return;
    itemUpgradeSource->SetClip(clip);
    itemUpgradeSource->Play();
}

void OverworldJukebox::PlayWeaponUpgrade() { PlayUpgrade(WeaponUpgrade); }
void OverworldJukebox::PlayArmourUpgrade() { PlayUpgrade(ArmourUpgrade); }
void OverworldJukebox::PlayStaffUpgrade() { PlayUpgrade(StaffUpgrade); }
// There is no shield clip; the armourer's does for both.
void OverworldJukebox::PlayShieldUpgrade() { PlayUpgrade(ArmourUpgrade); }

void OverworldJukebox::PlayUpgradeComplete() {
    if (!itemUpgradeSource) return;
    // Nothing else here stops the loop; without this it would carry on under the completion sound.
    itemUpgradeSource->Stop();
    itemUpgradeSource->PlayOneShot(UpgradeComplete);
}

void OverworldJukebox::PlayListRatchet() { OneShot(oneShotSource, ListRatchetClip); }
void OverworldJukebox::PlayPerkTrain() { OneShot(oneShotSource, perkTrain); }
void OverworldJukebox::PlayPerkSelect() { OneShot(oneShotSource, perkSelect); }
void OverworldJukebox::PlayPotionActivate() { OneShot(oneShotSource, PotionActivate); }
void OverworldJukebox::PlayPotionDeactivate() { OneShot(oneShotSource, PotionDecativate); }
void OverworldJukebox::PlaySwipe() { OneShot(oneShotSource, swipeClip); }

void OverworldJukebox::Cue() {
    // A track still waiting for its samples is not playing yet, so the flag is tested too;
    // otherwise a second Cue could swap the chosen track.
    if (!musicSource || musicSource->isPlaying() || musicCued_) return;
    if (musicTracks.empty()) {
        eng::Log::Warning("OverworldJukebox: no music to play");
        return;
    }
    // The result is used as an index, so this counts on Range leaving out its upper end: three
    // tracks give 0 to 2. With the single track that Create adds, the pick is 0.
    int index = eng::Random::Range(0, int(musicTracks.size()));
    musicSource->SetClip(musicTracks[size_t(index)]);
    // Set before the call, because StartCuedTrack clears it when the track starts. In the reverse
    // order it would stay set and Update would start the track again.
    musicCued_ = true;
    StartCuedTrack();
}

void OverworldJukebox::Update() {
    if (musicCued_) StartCuedTrack();
}

// A clip without its samples yet would play nothing and never start later.
void OverworldJukebox::StartCuedTrack() {
    const eng::ClipPtr& clip = musicSource ? musicSource->clip() : nullptr;
    // Leaves the flag set, so Update tries again on the next frame.
    if (!clip || !clip->ready()) return;
    musicCued_ = false;
    musicSource->Play(MusicDelay);
}

} // namespace tc
