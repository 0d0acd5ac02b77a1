#pragma once
#include <vector>

#include "engine/audio/AudioClip.h"
#include "engine/audio/AudioSource.h"
#include "engine/audio/SoundBank.h"
#include "engine/core/Component.h"

namespace eng {
class World;
class Transform;
}

namespace tc {

// The town's sound player: one operation per sound cue. Its music starts only on Cue.
class OverworldJukebox : public eng::Component {
public:
    eng::AudioSource* musicSource = nullptr;
    eng::AudioSource* oneShotSource = nullptr;
    eng::AudioSource* itemUpgradeSource = nullptr; // the shops' forging sounds, looped

    eng::ClipPtr Jump, DoorOpen, DoorClose;
    eng::ClipPtr WeaponUpgrade, ArmourUpgrade, StaffUpgrade, UpgradeComplete;
    eng::ClipPtr BuildingUpgrade, ListRatchetClip, perkTrain, perkSelect;
    eng::ClipPtr GenericUiClick, PotionActivate, PotionDecativate, swipeClip;
    std::vector<eng::ClipPtr> musicTracks;

    static constexpr uint64_t MusicDelay = 60000;

    // The player as the town scenes hold it: its three sources and the clips of bank.
    static OverworldJukebox* Create(eng::World& world, const eng::SoundBank& bank, eng::Transform* parent = nullptr);

    void Start() override;

    void SetMusicVolume(int musicVolume);
    void SetSoundVolume(int soundVolume);

    void PlayGenericUIClick(float volume);
    void PlayJump();
    void PlayDoorOpen();
    void PlayDoorClose();
    void PlayBuildingRepair();
    void PlayWeaponUpgrade();
    void PlayArmourUpgrade();
    void PlayStaffUpgrade();
    void PlayShieldUpgrade();
    void PlayUpgradeComplete();
    void PlayListRatchet();
    void PlayPerkTrain();
    void PlayPerkSelect();
    void PlayPotionActivate();
    void PlayPotionDeactivate();
    void PlaySwipe();
    // Starts a random track unless one is already playing. A track whose samples are still being
    // made (the bank makes them in the background at start-up) starts as soon as they are.
    void Cue();
    bool MusicCued() const { return musicCued_; }

    void Update() override;

private:
    void StartCuedTrack();
    bool musicCued_ = false;
    void PlayUpgrade(const eng::ClipPtr& clip);
};

} // namespace tc
