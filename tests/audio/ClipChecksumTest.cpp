#include <gtest/gtest.h>

#include <cstdint>
#include <memory>
#include <string>

#include "engine/audio/AudioSystem.h"
#include "engine/audio/SoundBank.h"

using namespace eng;

namespace {

// FNV-1a over the 16-bit samples: any changed sample, length or channel count changes it.
uint64_t Checksum(const AudioClip& c) {
    uint64_t h = 1469598103934665603ull;
    auto add = [&h](uint64_t v, int bytes) {
        for (int b = 0; b < bytes; ++b) h = (h ^ ((v >> (8 * b)) & 0xFF)) * 1099511628211ull;
    };
    add(uint64_t(c.channels), 1);
    add(uint64_t(c.samples.size()), 8);
    for (size_t i = 0; i < c.samples.size(); ++i) add(uint16_t(c.samples.data()[i]), 2);
    return h;
}

struct Pinned {
    const char* name;
    size_t samples;
    uint64_t checksum;
};

// Taken from the clips as the game makes them. A change to how clips are made (memory, threads,
// order of work) must leave every sample as it was; retake them only when a sound is meant to change.
const Pinned kPinned[] = {
    {"RunMusic", 1323000, 0xbc47a40953d3d4e2ull},
    {"TownMusic", 1459862, 0xd5039cd81091bea1ull},
    {"CreditsMusic", 1568000, 0x29e734fa8f3ceaf9ull},
    {"TileBreak1", 4721, 0xfcd93bb44f95eb7eull},
    {"SpellThrow", 32767, 0xbc48e39fccc6c5ceull},
    {"victoryJingle", 216897, 0x7004c2219c7568e2ull},
    {"WeaponUpgrade", 52920, 0x4155b6b82bd177a3ull},
    {"Kick", 14006, 0x0c1d9809450f77faull},
};

class ClipChecksum : public ::testing::TestWithParam<Pinned> {
protected:
    // Both ways the game makes its clips; synthesising is the slow part under the sanitisers.
    static void SetUpTestSuite() {
        made_ = std::make_unique<SoundBank>();
        made_->LoadDirectory(AudioSystem::DefaultSoundDir());
        background_ = std::make_unique<SoundBank>();
        background_->LoadDirectoryInBackground(AudioSystem::DefaultSoundDir());
        background_->WaitUntilMade();
    }
    static void TearDownTestSuite() {
        made_.reset();
        background_.reset();
    }
    static std::unique_ptr<SoundBank> made_, background_;
};
std::unique_ptr<SoundBank> ClipChecksum::made_, ClipChecksum::background_;

TEST_P(ClipChecksum, SamplesAreAsPinned) {
    const Pinned& p = GetParam();
    for (SoundBank* bank : {made_.get(), background_.get()}) {
        SCOPED_TRACE(bank == made_.get() ? "made at once" : "made in the background");
        ClipPtr clip = bank->Get(p.name);
        ASSERT_TRUE(clip);
        bank->WaitUntilMade(); // a tune is made when first asked for
        ASSERT_TRUE(clip->ready());
        EXPECT_EQ(clip->samples.size(), p.samples);
        EXPECT_EQ(Checksum(*clip), p.checksum) << std::hex << "0x" << Checksum(*clip);
    }
}

INSTANTIATE_TEST_SUITE_P(Clips, ClipChecksum, ::testing::ValuesIn(kPinned),
                         [](const auto& info) { return std::string(info.param.name); });

} // namespace
