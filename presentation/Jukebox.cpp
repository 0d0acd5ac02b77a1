/*
 * Builds the sound player with its sources and clips, then plays one cue per call. Most cues share
 * one source, while those that vary their pitch have their own. Start applies the saved volumes
 * and queues a music track, and CueEndLevel fades that music out over several frames. Cues skip a
 * source that is null, so a partly set up player stays silent instead of crashing.
 */
#include "presentation/Jukebox.h"

#include <algorithm>

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Random.h"
#include "engine/core/World.h"
#include "profile/SerialisationHelper.h"

namespace tc {

namespace {

void OneShot(eng::AudioSource* source, const eng::ClipPtr& clip, float volumeScale = 1.0f) {
    if (source) source->PlayOneShot(clip, volumeScale);
}

} // namespace

Jukebox* Jukebox::Create(eng::World& world, const eng::SoundBank& bank, eng::Transform* parent) {
    eng::GameObject* go = world.CreateGameObject("Jukebox", parent);
    auto* j = go->AddComponent<Jukebox>();
    // The match, objective and scroll cues change pitch, so each gets its own source; on the
    // shared one-shot source their pitch would carry over to unrelated sounds.
    j->tileSource = go->AddComponent<eng::AudioSource>();
    j->tileSource->SetVolume(0.5f);
    j->musicSource = go->AddComponent<eng::AudioSource>();
    j->musicSource->SetLoop(true);
    j->oneshotSource = go->AddComponent<eng::AudioSource>();
    j->matchSource = go->AddComponent<eng::AudioSource>();
    j->objectiveSource = go->AddComponent<eng::AudioSource>();
    j->ScrollTransformSource = go->AddComponent<eng::AudioSource>();

    // Ties each clip field to its name in the bank. A new clip needs a row here as well as a
    // field, and the spelling must match the bank's.
    struct Slot {
        eng::ClipPtr Jukebox::*clip;
        const char* name;
    };
    static const Slot slots[] = {
        {&Jukebox::TileBreak1, "TileBreak1"},
        {&Jukebox::TileHit1, "TileHit1"},
        {&Jukebox::TileHit2, "TileHit2"},
        {&Jukebox::PhysicalHit, "PhysicalHit"},
        {&Jukebox::MagicalHit, "MagicalHit"},
        {&Jukebox::SwordSwipe, "SwordSwipe"},
        {&Jukebox::DoorUnlock, "DoorUnlock"},
        {&Jukebox::ChestUnlock, "ChestUnlock"},
        {&Jukebox::LineDrag, "LineDrag"},
        {&Jukebox::scrollTransform, "scrollTransform"},
        {&Jukebox::AxeThrow, "AxeThrow"},
        {&Jukebox::SpellThrow, "SpellThrow"},
        {&Jukebox::Gulp, "Gulp"},
        {&Jukebox::LockpickSwoosh, "LockpickSwoosh"},
        {&Jukebox::ShieldCollect, "ShieldCollect"},
        {&Jukebox::ResourceCollect, "ResourceCollect"},
        {&Jukebox::ItemFind, "ItemFind"},
        {&Jukebox::Poision, "Poision"},
        {&Jukebox::Freeze, "Freeze"},
        {&Jukebox::GenericUiClick, "GenericUiClick"},
        {&Jukebox::levelEndTag, "levelEndTag"},
        {&Jukebox::levelCompleteBounce, "levelCompleteBounce"},
        {&Jukebox::objectiveWin, "objectiveWin"},
        {&Jukebox::objectiveLose, "objectiveLose"},
        {&Jukebox::rangedBlock, "rangedBlock"},
        {&Jukebox::powerupSuccess, "powerupSuccess"},
        {&Jukebox::powerupFail, "powerupFail"},
        {&Jukebox::listRatchet, "listRatchet"},
    };
    for (const auto& s : slots) j->*(s.clip) = bank.Get(s.name);
    // Without this track the list stays empty, and Start logs a warning instead of playing.
    if (eng::ClipPtr track = bank.Get("RunMusic")) j->musicTracks.push_back(track);
    return j;
}

void Jukebox::Start() {
    // Volumes come before the music check, so the sound setting applies even when there is no
    // music.
    SetMusicVolume(SerialisationHelper::GetMusicVolume(world()));
    SetSoundVolume(SerialisationHelper::GetSoundVolume(world()));
    if (musicTracks.empty() || !musicSource) {
        eng::Log::Warning("Jukebox: no music to play");
        return;
    }
    // The upper bound is exclusive, so the index stays inside the list.
    int index = eng::Random::Range(0, int(musicTracks.size()));
    musicSource->SetClip(musicTracks[size_t(index)]);
    // 60000 samples at 44,100 per second is a pause of about 1.36 seconds.
    musicSource->Play(MusicDelay);
}

void Jukebox::SetMusicVolume(int musicVolume) {
    if (musicSource) musicSource->SetVolume(float(musicVolume) / 100.0f);
}

// Takes a percentage, so 50 becomes 0.5. The music source is left out because it follows its own
// setting.
void Jukebox::SetSoundVolume(int soundVolume) {
    const float v = float(soundVolume) / 100.0f;
    for (eng::AudioSource* s : {oneshotSource, matchSource, objectiveSource, ScrollTransformSource})
        if (s) s->SetVolume(v);
}

void Jukebox::PlayMatchSound(int comboCount) {
    lastComboCount = comboCount;
    if (!matchSource) return;
    // Pitch climbs with the combo and levels off at ten: 5 gives 1.1, and 10 or more gives 1.2.
    matchSource->SetPitch(1.0f + 0.2f * std::clamp(float(comboCount) / 10.0f, 0.0f, 1.0f));
    matchSource->PlayOneShot(TileBreak1);
}

// Values 0 to 50 pick TileHit2, so it plays 51 times in 100 on average.
void Jukebox::PlayTileClick() { OneShot(oneshotSource, eng::Random::Range(0, 100) <= 50 ? TileHit2 : TileHit1); }

// Armour overrides the weapon's sound. Without it, a source other than Staff or Sword plays
// nothing.
void Jukebox::PlayAttack(AttackSource source, bool armoured) {
    if (armoured) OneShot(oneshotSource, rangedBlock);
    else if (source == AttackSource::Staff) OneShot(oneshotSource, MagicalHit);
    else if (source == AttackSource::Sword) OneShot(oneshotSource, PhysicalHit);
}

void Jukebox::PlayDoorUnlock() { OneShot(oneshotSource, DoorUnlock); }
void Jukebox::PlayChestUnlock() { OneShot(oneshotSource, ChestUnlock); }
void Jukebox::PlayRangedBlock() { OneShot(oneshotSource, rangedBlock); }
void Jukebox::PlaySwipe() { OneShot(oneshotSource, SwordSwipe); }
void Jukebox::PlayResourceCollect() { OneShot(oneshotSource, ResourceCollect); }
void Jukebox::PlayShieldCollect() { OneShot(oneshotSource, ShieldCollect); }
void Jukebox::PlayPoision() { OneShot(oneshotSource, Poision); }
void Jukebox::PlayFreze() { OneShot(oneshotSource, Freeze); }

void Jukebox::PlayItemFind() {
    // Resets the shared source, so the cue plays at normal pitch whatever was set before.
    if (oneshotSource) oneshotSource->SetPitch(1.0f);
    OneShot(oneshotSource, ItemFind);
}

void Jukebox::PlayAxeThrow() { OneShot(oneshotSource, AxeThrow); }
void Jukebox::PlaySpellThrow() { OneShot(oneshotSource, SpellThrow); }
void Jukebox::PlayGulp() { OneShot(oneshotSource, Gulp); }
void Jukebox::PlayLockpickSwish() { OneShot(oneshotSource, LockpickSwoosh); }

void Jukebox::PlayScrollTransform(int count) {
    if (!ScrollTransformSource) return;
    // Each count adds 0.04 with no upper limit: 5 gives 1.2.
    ScrollTransformSource->SetPitch(1.0f + 0.04f * float(count));
    ScrollTransformSource->PlayOneShot(scrollTransform);
}

void Jukebox::PlayGenericUiClick() { OneShot(oneshotSource, GenericUiClick, 0.8f); }
void Jukebox::PlayLevelCompleteBounce() { OneShot(oneshotSource, levelCompleteBounce, 1.0f); }
void Jukebox::PlayPowerupSuccess() { OneShot(oneshotSource, powerupSuccess, 1.0f); }
void Jukebox::PlayPowerupFail() { OneShot(oneshotSource, powerupFail, 1.0f); }

// The fade touches only the music source, so the end cue plays at full sound volume over it.
void Jukebox::CueEndLevel() {
    StartRoutine(FadeMusic());
    OneShot(oneshotSource, levelEndTag);
}

// The amount taken off grows every frame, so the music is gone well before a second.
eng::Routine Jukebox::FadeMusic() {
    float t = 0;
    while (musicSource) {
        if (t < 1) {
            t += world().time.deltaTime;
            // t is the total time so far, not the frame's share. At 60 frames a second the cuts
            // are 1/60, 2/60 and so on, so full volume reaches 0 in 11 frames, about 0.18 seconds.
            // The loop still runs until t reaches 1, and holds the music down against volume
            // changes until then.
            musicSource->SetVolume(std::max(0.0f, musicSource->volume() - t));
            co_await eng::NextFrame();
        } else {
            musicSource->SetVolume(0);
            co_return;
        }
    }
}

void Jukebox::PlayObjectiveWin() {
    if (!objectiveSource) return;
    objectiveSource->SetClip(objectiveWin);
    objectiveSource->SetPitch(objectivePitch);
    objectiveSource->Play();
    // Successive wins sound at 1.0, 1.1, 1.2 and so on. Nothing in this class resets the pitch, so
    // the climb lasts as long as the player does.
    objectivePitch += 0.1f;
}

// Uses the shared source, so a loss leaves the rising win pitch untouched.
void Jukebox::PlayObjectiveLose() { OneShot(oneshotSource, objectiveLose); }
void Jukebox::PlayListRatchet() { OneShot(oneshotSource, listRatchet); }

} // namespace tc
