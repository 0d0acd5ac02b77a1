#include <gtest/gtest.h>

#include <cmath>
#include <filesystem>
#include <string>
#include <vector>

#include "engine/audio/AudioSystem.h"
#include "engine/audio/SoundBank.h"
#include "engine/audio/Wav.h"

using namespace eng;

namespace {

// Every clip a sound player of the game names.
const std::vector<std::string> kRunClips = {
    "TileBreak1",    "TileHit1",       "TileHit2",      "PhysicalHit",    "MagicalHit",    "SwordSwipe",
    "DoorUnlock",    "ChestUnlock",    "LineDrag",      "scrollTransform", "AxeThrow",     "SpellThrow",
    "Gulp",          "LockpickSwoosh", "ShieldCollect", "ResourceCollect", "ItemFind",     "Poision",
    "Freeze",        "GenericUiClick", "levelEndTag",   "levelCompleteBounce", "objectiveWin", "objectiveLose",
    "rangedBlock",   "powerupSuccess", "powerupFail",   "listRatchet"};
const std::vector<std::string> kTownClips = {
    "Jump",          "DoorOpen",        "DoorClose", "WeaponUpgrade", "ArmourUpgrade", "StaffUpgrade",
    "UpgradeComplete", "BuildingUpgrade", "ListRatchetClip", "perkTrain", "perkSelect", "GenericUiClick",
    "PotionActivate", "PotionDecativate", "swipeClip"};
const std::vector<std::string> kCreditsClips = {"hit", "scratch", "victoryJingle"};
const std::vector<std::string> kMusic = {"RunMusic", "TownMusic", "CreditsMusic"};

struct Levels {
    float peak = 0;
    double rms = 0;  // over the part louder than -40 dB of the peak
    double mean = 0; // per channel, worst
    float first = 0, last = 0;
    float head = 0, tail = 0; // loudest of the first 4 and of the last 32 samples
};

Levels Measure(const AudioClip& c) {
    Levels m;
    const size_t n = c.frames();
    const int ch = c.channels;
    for (float s : c.samples) m.peak = std::max(m.peak, std::fabs(s));
    double sum2 = 0;
    size_t loud = 0;
    for (float s : c.samples)
        if (std::fabs(s) > m.peak * 0.01f) sum2 += double(s) * s, ++loud;
    m.rms = loud ? std::sqrt(sum2 / double(loud)) : 0;
    for (int k = 0; k < ch; ++k) {
        double sum = 0;
        for (size_t i = 0; i < n; ++i) sum += c.samples[i * ch + k];
        m.mean = std::max(m.mean, std::fabs(sum / double(n)));
    }
    for (int k = 0; k < ch; ++k) {
        m.first = std::max(m.first, std::fabs(c.samples[size_t(k)]));
        m.last = std::max(m.last, std::fabs(c.samples[(n - 1) * ch + k]));
    }
    for (size_t i = 0; i < std::min<size_t>(4, n); ++i)
        for (int k = 0; k < ch; ++k) m.head = std::max(m.head, std::fabs(c.samples[i * ch + k]));
    for (size_t i = n - std::min<size_t>(32, n); i < n; ++i)
        for (int k = 0; k < ch; ++k) m.tail = std::max(m.tail, std::fabs(c.samples[i * ch + k]));
    return m;
}

} // namespace

// Nobody can listen here, so every clip is written to a WAV for later ears and checked by numbers:
// loud enough, with headroom, centred on zero, and free of clicks where it starts and ends.
// One test, because synthesising the whole bank is the slowest step under the sanitisers.
TEST(SoundAssets, EveryNamedClipIsSynthesisedWrittenAsWavAndHasSaneLevels) {
    SoundBank bank;
    bank.LoadDirectory(AudioSystem::DefaultSoundDir());
    for (const auto& e : bank.Errors()) ADD_FAILURE() << e;
    for (const auto* list : {&kRunClips, &kTownClips, &kCreditsClips, &kMusic})
        for (const auto& name : *list) EXPECT_TRUE(bank.Has(name)) << name;
    EXPECT_EQ(kRunClips.size(), 28u);
    EXPECT_EQ(kTownClips.size(), 15u);

    const std::string dir = std::string(TC_BUILD_DIR) + "/sounds";
    std::filesystem::create_directories(dir);
    std::vector<ClipPtr> held; // a tune let go would be made again below
    for (const auto& name : bank.Names()) {
        ClipPtr clip = bank.Get(name);
        ASSERT_TRUE(clip);
        held.push_back(clip);
        SCOPED_TRACE(name);
        EXPECT_TRUE(WriteWav(*clip, dir + "/" + name + ".wav"));
        ASSERT_GT(clip->frames(), 100u);
        Levels m = Measure(*clip);
        EXPECT_GE(m.peak, 0.2f);
        EXPECT_LE(m.peak, 0.85f) << "headroom for voices that pile up";
        EXPECT_GE(m.rms, 0.03);
        EXPECT_LE(m.mean, 0.01) << "DC offset";
        if (clip->channels == 2) {
            EXPECT_GT(clip->length(), 8.0);
            EXPECT_LT(clip->length(), 20.0);
            // Seamless loop: the wrap from the last sample to the first is no bigger than an ordinary step.
            for (size_t k = 0; k < 2; ++k)
                EXPECT_LT(std::fabs(clip->samples[k] - clip->samples[clip->samples.size() - 2 + k]), 0.05f);
        } else {
            EXPECT_LT(clip->length(), 5.0) << "effects stay short";
            EXPECT_LE(m.first, 0.001f);
            EXPECT_LE(m.last, 0.001f);
            // A step out of or into silence is a click; the ends ramp instead.
            EXPECT_LE(m.head, 0.1f * m.peak) << "click at the start";
            EXPECT_LE(m.tail, 0.05f * m.peak) << "click at the end";
        }
    }

    // Three loops a player tells apart: they differ in length (tempo and form) as well as content.
    std::vector<double> lengths;
    for (const auto& n : kMusic) lengths.push_back(bank.Has(n) ? bank.Get(n)->length() : 0.0);
    EXPECT_NE(lengths[0], lengths[1]);
    EXPECT_NE(lengths[1], lengths[2]);
    EXPECT_NE(lengths[0], lengths[2]);
    EXPECT_GT(lengths[2], 5.8) << "the credits start their music at 5.8 s";
}
