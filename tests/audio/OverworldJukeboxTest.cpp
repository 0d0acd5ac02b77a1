/*
 * Checks which clip each jukebox cue starts, on which of its three audio sources and in what way,
 * by reading the voice list of the mixer instead of listening to output. Music starts as a main
 * voice with a long delay, forging sounds are main voices on the upgrade source, and the short
 * effects are one-shots. The mixer is shared by the whole process and keeps voices until they are
 * rendered out or reset, so tests that count voices depend on what was left in it. The last test
 * builds its own world and bank to cue a track whose samples are not there yet.
 */
#include <gtest/gtest.h>

#include <functional>

#include "core/ObjectBroker.h"
#include "presentation/OverworldJukebox.h"
#include "tests/audio/JukeboxFixture.h"

using namespace tc;
using tc::testing::JukeboxFixture;

namespace {

struct OverworldJukeboxTest : JukeboxFixture {
    // Initialised after the JukeboxFixture base, so world and bank exist by the time Create takes
    // them.
    OverworldJukebox* jb = OverworldJukebox::Create(world, bank);
};

} // namespace

TEST_F(OverworldJukeboxTest, FirstRunSetsVolumesButPlaysNoMusic) {
    // Stored as percentages and written before the first Step: 10 becomes 0.1 and 96 becomes 0.96.
    // The sound volume goes to both effect sources.
    store->SetInt("MusicVolume", 10);
    store->SetInt("SoundVolume", 96);
    Step();
    EXPECT_FLOAT_EQ(jb->musicSource->volume(), 0.1f);
    EXPECT_FLOAT_EQ(jb->oneShotSource->volume(), 0.96f);
    EXPECT_FLOAT_EQ(jb->itemUpgradeSource->volume(), 0.96f);
    EXPECT_FALSE(jb->musicSource->isPlaying());
    // Stricter than asking the music source: a voice still waiting out its delay, on whatever
    // source, would show up here.
    EXPECT_TRUE(eng::AudioSystem::GetMixer().Voices().empty());
}

TEST_F(OverworldJukeboxTest, CueStartsATrackLateAndACueWhilePlayingChangesNothing) {
    Step();
    jb->Cue();
    ASSERT_TRUE(jb->musicSource->isPlaying());
    auto first = VoicesOf(jb->musicSource);
    ASSERT_EQ(first.size(), 1u);
    EXPECT_EQ(first[0].clip, "TownMusic");
    EXPECT_EQ(first[0].delay, 60000u);

    std::vector<float> buf(2 * 1000);
    // Uses up 1000 frames of the delay, so an untouched voice shows 60000 - 1000 = 59000
    // afterwards, while a restarted one would be back at 60000.
    eng::AudioSystem::GetMixer().Render(buf.data(), 1000);
    jb->Cue();
    auto after = VoicesOf(jb->musicSource);
    ASSERT_EQ(after.size(), 1u) << "no restart";
    EXPECT_EQ(after[0].delay, 59000u);

    jb->musicSource->Stop();
    jb->Cue();
    EXPECT_TRUE(jb->musicSource->isPlaying()) << "a stopped track can be cued again";
}

TEST_F(OverworldJukeboxTest, UpgradeCompleteCutsTheForgingSoundBeforeItsOwnOneShot) {
    jb->PlayWeaponUpgrade();
    ASSERT_TRUE(jb->itemUpgradeSource->isPlaying());
    EXPECT_TRUE(jb->itemUpgradeSource->loop());
    jb->PlayUpgradeComplete();
    // The source is not playing although a one-shot has just started on it, because one-shots are
    // not the main voice.
    EXPECT_FALSE(jb->itemUpgradeSource->isPlaying());
    auto v = VoicesOf(jb->itemUpgradeSource);
    // The cut loop is still listed while it fades. The stop has to come before the one-shot, since
    // stopping a channel also fades its one-shots and would mark both voices as stopping.
    ASSERT_EQ(v.size(), 2u);
    EXPECT_EQ(v[0].clip, "WeaponUpgrade");
    EXPECT_TRUE(v[0].stopping);
    EXPECT_EQ(v[1].clip, "UpgradeComplete");
    EXPECT_FALSE(v[1].stopping);
    EXPECT_FALSE(v[1].main);
}

TEST_F(OverworldJukeboxTest, ForgingSoundsSetTheClipAndPlayIt) {
    struct Case {
        std::function<void()> cue;
        const char* clip;
    } cases[] = {
        {[&] { jb->PlayWeaponUpgrade(); }, "WeaponUpgrade"},
        {[&] { jb->PlayArmourUpgrade(); }, "ArmourUpgrade"},
        {[&] { jb->PlayStaffUpgrade(); }, "StaffUpgrade"},
        {[&] { jb->PlayShieldUpgrade(); }, "ArmourUpgrade"}, // there is no shield clip
    };
    for (auto& c : cases) {
        // There is no reset or rendering between cases: each cue takes the source over from the
        // one before, and just one live voice may remain.
        c.cue();
        EXPECT_EQ(jb->itemUpgradeSource->clip()->name, c.clip);
        auto live = LiveVoicesOf(jb->itemUpgradeSource);
        ASSERT_EQ(live.size(), 1u);
        EXPECT_EQ(live[0].clip, c.clip);
        EXPECT_TRUE(live[0].main);
    }
}

TEST_F(OverworldJukeboxTest, EachCuePlaysItsClipOnTheOneShotSource) {
    // The names are compared letter by letter with the clip names in the voice list, so their
    // spelling and capitals matter. Only the click takes a volume from its caller; the others play
    // at scale 1.
    struct Case {
        std::function<void()> cue;
        const char* clip;
        float scale;
    } cases[] = {
        {[&] { jb->PlayGenericUIClick(0.3f); }, "GenericUiClick", 0.3f},
        {[&] { jb->PlayJump(); }, "Jump", 1},
        {[&] { jb->PlayDoorOpen(); }, "DoorOpen", 1},
        {[&] { jb->PlayDoorClose(); }, "DoorClose", 1},
        {[&] { jb->PlayBuildingRepair(); }, "BuildingUpgrade", 1},
        {[&] { jb->PlayListRatchet(); }, "ListRatchetClip", 1},
        {[&] { jb->PlayPerkTrain(); }, "perkTrain", 1},
        {[&] { jb->PlayPerkSelect(); }, "perkSelect", 1},
        {[&] { jb->PlayPotionActivate(); }, "PotionActivate", 1},
        {[&] { jb->PlayPotionDeactivate(); }, "PotionDecativate", 1},
        {[&] { jb->PlaySwipe(); }, "swipeClip", 1},
    };
    for (auto& c : cases) {
        // Nothing is rendered here, so without this the one-shots of earlier cases would still be
        // listed and the count of 1 would fail.
        eng::AudioSystem::GetMixer().Reset();
        c.cue();
        auto v = VoicesOf(jb->oneShotSource);
        ASSERT_EQ(v.size(), 1u) << c.clip;
        EXPECT_EQ(v[0].clip, c.clip);
        EXPECT_FLOAT_EQ(v[0].volumeScale, c.scale) << c.clip;
    }
}

TEST_F(OverworldJukeboxTest, TheLocatorFindsNothingInASceneWithoutOne) {
    EXPECT_EQ(ObjectBroker::Find<OverworldJukebox>(world).get(), jb);
    world.RegisterScene("empty", [](eng::World&) {});
    world.LoadSceneNow("empty");
    EXPECT_FALSE(ObjectBroker::Find<OverworldJukebox>(world));
}

// At start-up the bank makes the tunes in the background: a cue that comes first (a later visit of
// the town cues at once) must still start the track once it is made, and only once.
TEST(OverworldJukeboxCue, ATrackStillBeingMadeStartsWhenItsSamplesCome) {
    eng::World world;
    world.SetService(std::make_shared<eng::SettingsStore>());
    // The mixer outlives each test, so voices left by earlier ones are cleared first.
    eng::AudioSystem::GetMixer().Reset();
    eng::SoundBank bank;
    std::shared_ptr<eng::AudioClip> pending = eng::AudioClip::Pending("TownMusic");
    bank.Add(pending);
    OverworldJukebox* jb = OverworldJukebox::Create(world, bank);
    world.Frame(1.0f / 60);
    jb->Cue();
    // The jukebox remembers the cue itself instead of giving the mixer a waiting voice, which
    // would already count as playing.
    EXPECT_FALSE(jb->musicSource->isPlaying());
    EXPECT_TRUE(jb->MusicCued());
    world.Frame(1.0f / 60);
    jb->Cue(); // a second cue meanwhile changes nothing
    EXPECT_FALSE(jb->musicSource->isPlaying());

    eng::AudioClip made;
    made.name = "TownMusic";
    made.samples.assign(4410, 0.1f);
    pending->Fill(std::move(made));
    // Filling the clip starts nothing by itself; the next frame finds it ready, plays it and
    // clears the cue. Two cues still give one voice.
    world.Frame(1.0f / 60);
    EXPECT_TRUE(jb->musicSource->isPlaying());
    EXPECT_FALSE(jb->MusicCued());
    EXPECT_EQ(JukeboxFixture::VoicesOf(jb->musicSource).size(), 1u);
    // The track is still waiting or playing and would otherwise stay in the shared mixer for the
    // next test.
    eng::AudioSystem::GetMixer().Reset();
}
