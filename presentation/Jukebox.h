#pragma once
#include <vector>

#include "core/Types.h"
#include "engine/audio/AudioClip.h"
#include "engine/audio/AudioSource.h"
#include "engine/audio/SoundBank.h"
#include "engine/core/Component.h"
#include "engine/core/Routine.h"

namespace eng {
class World;
class Transform;
}

namespace tc {

// The run scene's sound player: one operation per sound cue, so callers never touch clips or sources.
class Jukebox : public eng::Component {
public:
    // Scene data: sources on the player's object.
    eng::AudioSource* tileSource = nullptr; // its volume is the scene's, not the sound setting
    eng::AudioSource* musicSource = nullptr;
    eng::AudioSource* oneshotSource = nullptr;
    eng::AudioSource* matchSource = nullptr;
    eng::AudioSource* objectiveSource = nullptr;
    eng::AudioSource* ScrollTransformSource = nullptr;

    eng::ClipPtr TileBreak1, TileHit1, TileHit2;
    eng::ClipPtr PhysicalHit, MagicalHit, SwordSwipe;
    eng::ClipPtr DoorUnlock, ChestUnlock, LineDrag, scrollTransform;
    eng::ClipPtr AxeThrow, SpellThrow, Gulp, LockpickSwoosh;
    eng::ClipPtr ShieldCollect, ResourceCollect, ItemFind, Poision, Freeze;
    eng::ClipPtr GenericUiClick, levelEndTag, levelCompleteBounce;
    eng::ClipPtr objectiveWin, objectiveLose, rangedBlock;
    eng::ClipPtr powerupSuccess, powerupFail, listRatchet;
    std::vector<eng::ClipPtr> musicTracks;

    int lastComboCount = 0;
    float objectivePitch = 1.0f;

    // Samples at 44,100 per second before the run's music starts.
    static constexpr uint64_t MusicDelay = 60000;

    // The player as the run scenes hold it: its six sources and the clips of bank.
    static Jukebox* Create(eng::World& world, const eng::SoundBank& bank, eng::Transform* parent = nullptr);

    void Start() override;

    void SetMusicVolume(int musicVolume);
    void SetSoundVolume(int soundVolume);

    void PlayMatchSound(int comboCount);
    void PlayTileClick();
    void PlayAttack(AttackSource source, bool armoured);
    void PlayDoorUnlock();
    void PlayChestUnlock();
    void PlayRangedBlock();
    void PlaySwipe();
    void PlayResourceCollect();
    void PlayShieldCollect();
    void PlayPoision();
    void PlayFreze();
    void PlayItemFind();
    void PlayAxeThrow();
    void PlaySpellThrow();
    void PlayGulp();
    void PlayLockpickSwish();
    void PlayScrollTransform(int count);
    void PlayGenericUiClick();
    void PlayLevelCompleteBounce();
    void PlayPowerupSuccess();
    void PlayPowerupFail();
    void CueEndLevel();
    void PlayObjectiveWin();
    void PlayObjectiveLose();
    void PlayListRatchet();

private:
    eng::Routine FadeMusic();
};

} // namespace tc
