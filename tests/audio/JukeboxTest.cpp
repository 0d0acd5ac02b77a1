/*
 * Checks the clip, source, pitch and volume behind the jukebox's cues by reading the voices they
 * leave in the shared mixer. A test calls a cue on the jukebox, steps the world where time
 * matters, and then inspects the voices of one source. Voices pile up until the mixer is reset, so
 * table-driven tests either reset it for each case or look at the newest voice. The later tests
 * cover the end-of-level fade and what happens when the scene or the player goes away.
 */
#include <gtest/gtest.h>

#include <functional>
#include <string>

#include "core/ObjectBroker.h"
#include "presentation/Jukebox.h"
#include "tests/audio/JukeboxFixture.h"

using namespace tc;
using tc::testing::JukeboxFixture;

namespace {

// The base is constructed first, so the bank is filled and the mixer reset before Create runs.
struct JukeboxTest : JukeboxFixture {
    Jukebox* jb = Jukebox::Create(world, bank);
};

} // namespace

TEST_F(JukeboxTest, FirstRunTakesStoredVolumesAndStartsATrackLate) {
    // Stored as whole percentages: 40 becomes 0.4 and 70 becomes 0.7. Create has already run by
    // now, so the values must be picked up later than that, by the first frame.
    store->SetInt("MusicVolume", 40);
    store->SetInt("SoundVolume", 70);
    jb->musicTracks.push_back(bank.Get("TownMusic")); // two tracks to choose from
    Step();
    EXPECT_FLOAT_EQ(jb->musicSource->volume(), 0.4f);
    for (auto* s : {jb->oneshotSource, jb->matchSource, jb->objectiveSource, jb->ScrollTransformSource})
        EXPECT_FLOAT_EQ(s->volume(), 0.7f);
    EXPECT_FLOAT_EQ(jb->tileSource->volume(), 0.5f) << "the tile source keeps the scene's volume";

    ASSERT_TRUE(jb->musicSource->isPlaying());
    auto music = VoicesOf(jb->musicSource);
    ASSERT_EQ(music.size(), 1u);
    // The track is picked at random, so either will do; the next check ties the voice to the clip
    // the source holds.
    EXPECT_TRUE(music[0].clip == "RunMusic" || music[0].clip == "TownMusic");
    EXPECT_EQ(music[0].clip, jb->musicSource->clip()->name);
    // The voice is queued at once but held back: isPlaying is already true while the delay is
    // still to run.
    EXPECT_EQ(music[0].delay, 60000u);
}

TEST_F(JukeboxTest, DefaultVolumesWhenNothingIsStored) {
    Step();
    EXPECT_FLOAT_EQ(jb->musicSource->volume(), 0.5f);
    EXPECT_FLOAT_EQ(jb->oneshotSource->volume(), 0.96f);
    // The sound volume reaches matchSource but must leave tileSource at the scene's 0.5.
    jb->SetSoundVolume(0);
    EXPECT_FLOAT_EQ(jb->matchSource->volume(), 0.0f);
    EXPECT_FLOAT_EQ(jb->tileSource->volume(), 0.5f);
}

TEST_F(JukeboxTest, MatchPitchRisesWithTheComboAndStopsAtTen) {
    struct Case {
        int combo;
        float pitch;
    } cases[] = {{0, 1.0f}, {5, 1.1f}, {10, 1.2f}, {15, 1.2f}, {-1, 1.0f}, {3, 1.06f}};
    // Each combo step adds 0.02 and the count is held between 0 and 10: 3 gives 1.06, 15 gives 1.2
    // like 10, and -1 gives 1.0. The mixer is not reset between cases, so the newest voice is the
    // last one and all six remain for the check below.
    for (auto c : cases) {
        jb->PlayMatchSound(c.combo);
        auto v = VoicesOf(jb->matchSource);
        ASSERT_FALSE(v.empty());
        EXPECT_EQ(v.back().clip, "TileBreak1");
        EXPECT_NEAR(v.back().pitch, c.pitch, 1e-6f) << "combo " << c.combo;
        EXPECT_EQ(jb->lastComboCount, c.combo);
    }
    // Each break keeps the pitch it started with while the next ones rise.
    auto v = VoicesOf(jb->matchSource);
    ASSERT_EQ(v.size(), 6u);
    // The second case, combo 5, still has its 1.1 after four more breaks at other pitches.
    EXPECT_NEAR(v[1].pitch, 1.1f, 1e-6f);
}

TEST_F(JukeboxTest, ScrollTransformPitchHasNoCap) {
    // 25 reaches pitch 2.0, far above the 1.2 where the match sound stops. The call with 0 that
    // follows must not pull the first voice down.
    jb->PlayScrollTransform(25);
    jb->PlayScrollTransform(0);
    auto v = VoicesOf(jb->ScrollTransformSource);
    ASSERT_EQ(v.size(), 2u);
    EXPECT_EQ(v[0].clip, "scrollTransform");
    EXPECT_NEAR(v[0].pitch, 2.0f, 1e-6f);
    EXPECT_NEAR(v[1].pitch, 1.0f, 1e-6f);
}

TEST_F(JukeboxTest, ObjectiveWinsRestartAtRisingPitchAndANewSceneStartsAgain) {
    std::vector<float> heard;
    for (int i = 0; i < 3; ++i) {
        jb->PlayObjectiveWin();
        // Only live voices count, since a voice cut off by the restart may still be listed as
        // stopping.
        auto live = LiveVoicesOf(jb->objectiveSource);
        ASSERT_EQ(live.size(), 1u) << "each win restarts the source";
        EXPECT_EQ(live[0].clip, "objectiveWin");
        // A main voice, unlike the plain cues, which are one-shots and would overlap.
        EXPECT_TRUE(live[0].main);
        heard.push_back(live[0].pitch);
    }
    EXPECT_NEAR(heard[0], 1.0f, 1e-6f);
    EXPECT_NEAR(heard[1], 1.1f, 1e-6f);
    EXPECT_NEAR(heard[2], 1.2f, 1e-6f);
    // A new jukebox starts at 1.0 even though the old one in the same world has already risen.
    EXPECT_FLOAT_EQ(Jukebox::Create(world, bank)->objectivePitch, 1.0f);
}

TEST_F(JukeboxTest, AttackSoundByKindAndArmour) {
    struct Case {
        AttackSource source;
        bool armoured;
        const char* clip; // nullptr: silence
    } cases[] = {
        {AttackSource::Sword, false, "PhysicalHit"}, {AttackSource::Staff, false, "MagicalHit"},
        {AttackSource::Sword, true, "rangedBlock"},  {AttackSource::Staff, true, "rangedBlock"},
        {AttackSource(7), false, nullptr},            {AttackSource(7), true, "rangedBlock"},
    };
    // Armour decides first, whatever the source. Value 7 is neither Sword nor Staff: unarmoured it
    // plays nothing, armoured it still gives rangedBlock.
    for (auto c : cases) {
        eng::AudioSystem::GetMixer().Reset();
        jb->PlayAttack(c.source, c.armoured);
        auto v = VoicesOf(jb->oneshotSource);
        if (!c.clip) {
            EXPECT_TRUE(v.empty());
            continue;
        }
        ASSERT_EQ(v.size(), 1u);
        EXPECT_EQ(v[0].clip, c.clip);
    }
}

TEST_F(JukeboxTest, TileClickPicksTheSecondClipWhenTheRollIsAtMostFifty) {
    eng::Random::Seed(99);
    std::vector<int> rolls;
    for (int i = 0; i < 200; ++i) rolls.push_back(eng::Random::Range(0, 100));
    // Seeding again replays the same rolls, which works only while PlayTileClick draws exactly one
    // Range(0, 100) per call. A further draw would shift all later expectations.
    eng::Random::Seed(99);
    for (int i = 0; i < 200; ++i) jb->PlayTileClick();
    // The mixer keeps 64 voices at most; the last ones are the newest.
    auto v = LiveVoicesOf(jb->oneshotSource);
    ASSERT_FALSE(v.empty());
    // Lines the surviving voices up with the newest rolls: with 64 of 200 left, voice 0 belongs to
    // roll 136. A roll of 50 expects TileHit2 and 51 expects TileHit1.
    size_t first = rolls.size() - v.size();
    for (size_t i = 0; i < v.size(); ++i)
        EXPECT_EQ(v[i].clip, rolls[first + i] <= 50 ? "TileHit2" : "TileHit1") << "roll " << rolls[first + i];
}

// Every plain cue: its clip, on its source, at its volume scale.
TEST_F(JukeboxTest, EachCuePlaysItsClipOnItsSource) {
    struct Case {
        std::function<void()> cue;
        const char* clip;
        eng::AudioSource* source;
        float scale;
    } cases[] = {
        {[&] { jb->PlayDoorUnlock(); }, "DoorUnlock", jb->oneshotSource, 1},
        {[&] { jb->PlayChestUnlock(); }, "ChestUnlock", jb->oneshotSource, 1},
        {[&] { jb->PlayRangedBlock(); }, "rangedBlock", jb->oneshotSource, 1},
        {[&] { jb->PlaySwipe(); }, "SwordSwipe", jb->oneshotSource, 1},
        {[&] { jb->PlayResourceCollect(); }, "ResourceCollect", jb->oneshotSource, 1},
        {[&] { jb->PlayShieldCollect(); }, "ShieldCollect", jb->oneshotSource, 1},
        {[&] { jb->PlayPoision(); }, "Poision", jb->oneshotSource, 1},
        {[&] { jb->PlayFreze(); }, "Freeze", jb->oneshotSource, 1},
        {[&] { jb->PlayItemFind(); }, "ItemFind", jb->oneshotSource, 1},
        {[&] { jb->PlayAxeThrow(); }, "AxeThrow", jb->oneshotSource, 1},
        {[&] { jb->PlaySpellThrow(); }, "SpellThrow", jb->oneshotSource, 1},
        {[&] { jb->PlayGulp(); }, "Gulp", jb->oneshotSource, 1},
        {[&] { jb->PlayLockpickSwish(); }, "LockpickSwoosh", jb->oneshotSource, 1},
        {[&] { jb->PlayGenericUiClick(); }, "GenericUiClick", jb->oneshotSource, 0.8f},
        {[&] { jb->PlayLevelCompleteBounce(); }, "levelCompleteBounce", jb->oneshotSource, 1},
        {[&] { jb->PlayPowerupSuccess(); }, "powerupSuccess", jb->oneshotSource, 1},
        {[&] { jb->PlayPowerupFail(); }, "powerupFail", jb->oneshotSource, 1},
        {[&] { jb->PlayObjectiveLose(); }, "objectiveLose", jb->oneshotSource, 1},
        {[&] { jb->PlayListRatchet(); }, "listRatchet", jb->oneshotSource, 1},
        {[&] { jb->CueEndLevel(); }, "levelEndTag", jb->oneshotSource, 1},
    };
    for (auto& c : cases) {
        // Clears the previous cue's voice, so that exactly one is expected for each case.
        eng::AudioSystem::GetMixer().Reset();
        c.cue();
        auto v = VoicesOf(c.source);
        ASSERT_EQ(v.size(), 1u) << c.clip;
        EXPECT_EQ(v[0].clip, c.clip);
        EXPECT_FALSE(v[0].main) << c.clip << " is a one-shot";
        EXPECT_FLOAT_EQ(v[0].volumeScale, c.scale) << c.clip;
    }
}

TEST_F(JukeboxTest, ItemFindPlaysAtPitchOne) {
    // A pitch left over on the shared source must not colour the cue: both the source and the new
    // voice have to be at 1.
    jb->oneshotSource->SetPitch(1.5f);
    jb->PlayItemFind();
    EXPECT_FLOAT_EQ(jb->oneshotSource->pitch(), 1.0f);
    EXPECT_NEAR(VoicesOf(jb->oneshotSource).back().pitch, 1.0f, 1e-6f);
}

// The amount taken off grows each frame: from full volume at 60 frames a second the music is
// silent on the eleventh step (the first runs inside the call).
TEST_F(JukeboxTest, EndLevelFadeSilencesTheMusicInElevenFrames) {
    // The first frame applies the stored or default volume, so it has to come before
    // SetMusicVolume. It also sets the deltaTime that the fade's first step uses inside
    // CueEndLevel.
    Step();
    jb->SetMusicVolume(100);
    jb->CueEndLevel();
    EXPECT_NEAR(jb->musicSource->volume(), 1.0f - 1.0f / 60.0f, 1e-5f);
    // Taking off n/60 on the nth step, ten steps remove 55/60 and leave about 0.083. The eleventh
    // would remove 11/60 more, so the volume stops at 0.
    Step(9);
    EXPECT_GT(jb->musicSource->volume(), 0.05f);
    Step(1);
    EXPECT_FLOAT_EQ(jb->musicSource->volume(), 0.0f);
    // The volume must stay at 0 and neither go below it nor come back.
    Step(60);
    EXPECT_FLOAT_EQ(jb->musicSource->volume(), 0.0f);
}

TEST_F(JukeboxTest, FadeHoldsWhileGameTimeIsStopped) {
    Step();
    jb->SetMusicVolume(100);
    world.time.timeScale = 0;
    // Needed before the cue, because the fade's first step runs inside the call and would
    // otherwise use the last frame's 1/60.
    Step(); // deltaTime is now 0
    jb->CueEndLevel();
    Step(30);
    EXPECT_FLOAT_EQ(jb->musicSource->volume(), 1.0f);
    world.time.timeScale = 1;
    // The step inside the call took nothing off, so all eleven fading steps must come from these
    // frames; twelve leaves one to spare.
    Step(12);
    EXPECT_FLOAT_EQ(jb->musicSource->volume(), 0.0f);
}

TEST_F(JukeboxTest, TheLocatorFindsTheScenesPlayerAndFindsAgainAfterASceneChange) {
    EXPECT_EQ(ObjectBroker::Find<Jukebox>(world).get(), jb);
    world.RegisterScene("empty", [](eng::World&) {});
    Jukebox* next = nullptr;
    // The builder runs during LoadSceneNow and sets next through the reference, so next stays null
    // until "run" is loaded.
    world.RegisterScene("run", [&](eng::World& w) { next = Jukebox::Create(w, bank); });
    world.LoadSceneNow("empty");
    // The first lookup already found a player, so this fails if the locator keeps handing out the
    // one from the scene just left.
    EXPECT_FALSE(ObjectBroker::Find<Jukebox>(world));
    world.LoadSceneNow("run");
    ASSERT_NE(next, nullptr);
    EXPECT_EQ(ObjectBroker::Find<Jukebox>(world).get(), next);
}

TEST_F(JukeboxTest, DestroyingThePlayerSilencesItsSources) {
    Step();
    jb->PlaySwipe();
    world.Destroy(jb->gameObject());
    // The check comes one frame after Destroy, which gives the removal a frame to take effect.
    Step();
    // Voices may still be listed while they die away, but each must be stopping; an empty list
    // passes too.
    for (auto& v : eng::AudioSystem::GetMixer().Voices()) EXPECT_TRUE(v.stopping) << v.clip;
}
