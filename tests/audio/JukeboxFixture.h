/*
 * Gives the jukebox tests a world, a settings store and a bank of constant-valued clips, so that a
 * cue can be checked by the voices it leaves in the mixer. The mixer is shared by the whole
 * process, so it is reset before and after each test. Tests advance time with Step and read the
 * result through VoicesOf or LiveVoicesOf.
 */
#pragma once
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "engine/audio/AudioSource.h"
#include "engine/audio/AudioSystem.h"
#include "engine/audio/SoundBank.h"
#include "engine/core/Random.h"
#include "engine/core/World.h"
#include "engine/settings/SettingsStore.h"
#include "profile/SerialisationHelper.h"

namespace tc::testing {

// A world with an in-memory settings store and a bank of short named clips (100 ms each, so that
// the cues' voices are still there to inspect).
struct JukeboxFixture : ::testing::Test {
    eng::World world;
    // Declared after world because its initialiser registers the store there.
    eng::SettingsStore* store = world.SetService(std::make_shared<eng::SettingsStore>());
    eng::SoundBank bank;

    JukeboxFixture() {
        // A fixed seed makes the random picks the same on each run.
        eng::Random::Seed(1234);
        eng::AudioSystem::GetMixer().Reset();
        for (const char* n :
             {"TileBreak1", "TileHit1", "TileHit2", "PhysicalHit", "MagicalHit", "SwordSwipe", "DoorUnlock",
              "ChestUnlock", "LineDrag", "scrollTransform", "AxeThrow", "SpellThrow", "Gulp", "LockpickSwoosh",
              "ShieldCollect", "ResourceCollect", "ItemFind", "Poision", "Freeze", "GenericUiClick", "levelEndTag",
              "levelCompleteBounce", "objectiveWin", "objectiveLose", "rangedBlock", "powerupSuccess",
              "powerupFail", "listRatchet", "Jump", "DoorOpen", "DoorClose", "WeaponUpgrade", "ArmourUpgrade",
              "StaffUpgrade", "UpgradeComplete", "BuildingUpgrade", "ListRatchetClip", "perkTrain", "perkSelect",
              "PotionActivate", "PotionDecativate", "swipeClip", "RunMusic", "TownMusic"}) {
            auto c = std::make_shared<eng::AudioClip>();
            c->name = n;
            // 4410 samples last 100 ms, which is six frames of Step at pitch 1.
            c->samples.assign(4410, 0.1f);
            bank.Add(c);
        }
    }
    // The body runs before the members are destroyed, so the voices go while the bank and the
    // world still exist.
    ~JukeboxFixture() override { eng::AudioSystem::GetMixer().Reset(); }

    static std::vector<eng::VoiceInfo> VoicesOf(const eng::AudioSource* s) {
        std::vector<eng::VoiceInfo> out;
        // A source's main voice and its one-shots carry the same channel, so both kinds are
        // returned, in the mixer's order.
        for (auto& v : eng::AudioSystem::GetMixer().Voices())
            if (v.channel == s->channel()) out.push_back(v);
        return out;
    }
    // The sounding (not stopping) voices of a source.
    static std::vector<eng::VoiceInfo> LiveVoicesOf(const eng::AudioSource* s) {
        std::vector<eng::VoiceInfo> out;
        for (auto& v : VoicesOf(s))
            if (!v.stopping) out.push_back(v);
        return out;
    }
    void Step(int frames = 1) {
        for (int i = 0; i < frames; ++i) world.Frame(1.0f / 60.0f);
    }
};

} // namespace tc::testing
