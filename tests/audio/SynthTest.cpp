/*
 * Follows sound text through its stages: pitches and blocks are parsed, tones rendered, sounds and
 * music loops synthesised, and a SoundBank runs it all and hands out clips by name. The samples
 * are judged by measurement: rising zero crossings give the pitch, peaks inside time windows show
 * where something sounds, and frame counts give the timing. Windows are placed clear of attacks,
 * releases and tails, so changing a duration in a definition means working them out again.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <filesystem>
#include <fstream>

#include "engine/audio/SoundBank.h"
#include "engine/audio/Synth.h"
#include "engine/audio/SynthDefs.h"
#include "engine/core/Log.h"

using namespace eng;

namespace {

// A plain tone crosses upwards once per cycle, so the count divided by the window's length in
// seconds is its frequency. The window runs up to but not including to, and must lie inside v.
int RisingZeroCrossings(const std::vector<float>& v, size_t from, size_t to) {
    int n = 0;
    for (size_t i = from + 1; i < to; ++i) n += v[i - 1] < 0 && v[i] >= 0;
    return n;
}

// Expects text with exactly one sound. EXPECT is used because ASSERT cannot return from a function
// with a result; after a failed parse the caller gets an empty clip instead of a read past the end
// of the list.
AudioClip Sound(const std::string& text) {
    SoundFile f = ParseSoundText(text, "t.snd");
    EXPECT_TRUE(f.errors.empty()) << (f.errors.empty() ? "" : f.errors[0]);
    EXPECT_EQ(f.sounds.size(), 1u);
    return f.sounds.empty() ? AudioClip{} : SynthesiseSound(f.sounds[0]);
}

} // namespace

// Names are equal-tempered around A4 = 440 Hz: C4 lies nine semitones lower, 440 * 2^(-9/12) =
// 261.6256. A bare number is taken as hertz.
TEST(Synth, NoteNamesAndNumbers) {
    struct Case {
        const char* text;
        double hz;
    } cases[] = {{"A4", 440.0}, {"C4", 261.6256}, {"C#5", 554.3653}, {"Bb2", 116.5409}, {"A0", 27.5}, {"880", 880}};
    for (auto c : cases) {
        double hz = 0;
        ASSERT_TRUE(ParsePitch(c.text, hz)) << c.text;
        EXPECT_NEAR(hz, c.hz, 1e-3) << c.text;
    }
    double hz;
    // Rejected are a letter that is no note, a missing octave, a lower-case name, text left over
    // after the octave, and nothing at all.
    for (const char* bad : {"H4", "A", "C#", "a4", "C4.5", ""}) EXPECT_FALSE(ParsePitch(bad, hz)) << bad;
}

TEST(Synth, ToneHasItsPitchLengthAndSilentEnds) {
    Tone t;
    t.wave = Wave::Sine;
    t.a = 0.01;
    t.s = 1;
    t.r = 0.1;
    auto v = RenderTone(t, 440, 0.5, 1, 1);
    // The release is added to the 0.5 s the note is held: 0.5 + 0.1 = 0.6 s, rounded up to a whole
    // frame.
    EXPECT_EQ(v.size(), size_t(std::ceil(0.6 * kAudioRate)));
    EXPECT_EQ(v[0], 0.0f);
    EXPECT_LT(std::fabs(v.back()), 1e-3f);
    // 0.1 s of the held part: 44 rising zero crossings at 440 Hz.
    EXPECT_NEAR(RisingZeroCrossings(v, size_t(0.2 * kAudioRate), size_t(0.3 * kAudioRate)), 44, 1);
    float peak = 0;
    for (float x : v) peak = std::max(peak, std::fabs(x));
    EXPECT_NEAR(peak, 1.0f, 0.01f);

    // A note an octave up sweeps by the same ratio as the tone's own pitch.
    t.freq = 440;
    t.to = 220;
    t.glide = 0.2; // then it holds at the target
    // The tone falls from 440 to 220, a ratio of one half, so a note at 880 ends at 440. The
    // window runs from 0.45 to 0.5 s, after the glide and before the release: 0.05 s * 440 = 22
    // crossings. Without the glide there would be 44.
    auto down = RenderTone(t, 880, 0.5, 1, 1);
    EXPECT_NEAR(RisingZeroCrossings(down, down.size() - size_t(0.15 * kAudioRate), down.size() - size_t(0.1 * kAudioRate)),
                22, 2);
}

TEST(Synth, SoundsAreNormalisedDeterministicAndLayered) {
    const std::string text = "sound S level=0.5\n"
                             "  noise lp=3000 a=0.001 d=0.05 s=0\n"
                             "  sine freq=A5 start=0.2 a=0.001 d=0.1 s=0 # a second hit\n"
                             "end\n";
    // The noise layer makes this a real test: noise drawn differently on each run would make the
    // two clips differ.
    AudioClip a = Sound(text), b = Sound(text);
    EXPECT_EQ(a.samples, b.samples) << "the same definition gives the same clip";
    float peak = 0;
    for (float x : a.samples) peak = std::max(peak, std::fabs(x));
    EXPECT_NEAR(peak, 0.5f, 1e-4f);
    // The second layer starts at 0.2 s and needs about 0.1 s to die away, so the clip lasts about
    // 0.3 s.
    EXPECT_GT(a.length(), 0.28);
    EXPECT_LT(a.length(), 0.32);
    // Between the two hits it is quiet.
    float gap = 0;
    // The first hit is over after about 0.05 s and the second begins at 0.2 s, so the window
    // touches neither.
    for (size_t i = size_t(0.12 * kAudioRate); i < size_t(0.19 * kAudioRate); ++i) gap = std::max(gap, std::fabs(a.samples[i]));
    EXPECT_LT(gap, 0.01f);
}

TEST(Synth, FixedLengthAndEchoTail) {
    AudioClip fixed = Sound("sound L length=1.2\n  sine freq=440 a=0.001 d=0.1 s=0\nend\n");
    // The tone alone lasts about 0.1 s; the rest of the 1.2 s is there because of the fixed
    // length.
    EXPECT_EQ(fixed.frames(), size_t(1.2 * kAudioRate));
    AudioClip dry = Sound("sound D\n  sine freq=440 a=0.001 d=0.05 s=0\nend\n");
    // The same tone as in the dry sound, so the extra length comes from the echo alone.
    AudioClip wet = Sound("sound E echo=0.1:0.5:0.5\n  sine freq=440 a=0.001 d=0.05 s=0\nend\n");
    EXPECT_GT(wet.length(), dry.length() + 0.3);
}

TEST(Synth, MusicLoopTimingAndWrappedTails) {
    // Four steps to a beat at 120 bpm make a step 0.125 s. Instrument a gives a short hit on step
    // 4; b plays the last step and has a release of 0.3 s, long enough to run past the end of the
    // loop.
    const std::string text = "music M tempo=120 steps=4 level=0.5\n"
                             "  inst a sine a=0.001 d=0.02 s=0 r=0.01\n"
                             "  inst b sine a=0.001 s=1 r=0.3\n"
                             "  seq a . . . . x . . . | . . . . . . . .\n"
                             "  seq b . . . . . . . . | . . . . . . . A4\n"
                             "end\n";
    SoundFile f = ParseSoundText(text, "m.snd");
    ASSERT_TRUE(f.errors.empty()) << f.errors[0];
    std::string err;
    // No instrument here names a sound, so the lookup can return null.
    AudioClip m = SynthesiseMusic(f.music[0], [](const std::string&) { return ClipPtr(); }, err);
    ASSERT_TRUE(err.empty()) << err;
    ASSERT_EQ(m.channels, 2);
    // 16 sixteenths at 120 bpm: 2 s.
    EXPECT_EQ(m.frames(), size_t(2 * kAudioRate));
    const size_t hit = size_t(4 * 0.125 * kAudioRate);
    float before = 0, at = 0, wrapped = 0;
    // Starts late enough to miss the tail of b, which wraps round and is gone 0.3 s into the loop,
    // while the hit comes at 0.5 s.
    for (size_t i = hit - 2000; i < hit - 500; ++i) before = std::max(before, std::fabs(m.samples[2 * i]));
    for (size_t i = hit; i < hit + 500; ++i) at = std::max(at, std::fabs(m.samples[2 * i]));
    // The last step's note rings past the end of the loop into its start.
    for (size_t i = 0; i < 2000; ++i) wrapped = std::max(wrapped, std::fabs(m.samples[2 * i]));
    EXPECT_LT(before, 0.02f);
    EXPECT_GT(at, 0.1f);
    EXPECT_GT(wrapped, 0.05f);
}

TEST(Synth, ErrorsNameFileAndLineAndGoodBlocksStillLoad) {
    // The expected messages x.snd:5 and x.snd:8 depend on where the blocks stand in this text. In
    // BadPattern, seq b has 3 steps, which do not divide the 8 of seq a.
    const std::string text = "sound Good\n  sine freq=440 d=0.05 s=0\nend\n"
                             "sound BadKey\n  sine frq=440\nend\n"
                             "sound BadNote\n  tri notes=C5:0.1/Q5:0.1\nend\n"
                             "music BadPattern tempo=120 steps=4\n"
                             "  inst a sine\n  inst b sine\n"
                             "  seq a x . . . x . . .\n  seq b x . .\n"
                             "end\n"
                             "music BadSound tempo=120\n  inst k sound=Nope\n  seq k x .\nend\n"
                             "sound Good\n  sine freq=220\nend\n"
                             "sound Unfinished\n  sine freq=440\n";
    SoundBank bank;
    // Set up before loading, so that it catches what the load logs.
    LogCapture log;
    // False as soon as there are errors, even though the good block is loaded and can be used.
    EXPECT_FALSE(bank.LoadTexts({{text, "x.snd"}}));
    EXPECT_TRUE(bank.Has("Good"));
    for (const char* n : {"BadKey", "BadNote", "BadPattern", "BadSound", "Unfinished"}) EXPECT_FALSE(bank.Has(n)) << n;
    const auto& e = bank.Errors();
    auto has = [&](const std::string& s) {
        for (const auto& x : e)
            if (x.find(s) != std::string::npos) return true;
        return false;
    };
    EXPECT_TRUE(has("x.snd:5: unknown key 'frq'"));
    EXPECT_TRUE(has("x.snd:8: bad note 'Q5:0.1'"));
    EXPECT_TRUE(has("does not divide the loop"));
    EXPECT_TRUE(has("unknown sound 'Nope'"));
    EXPECT_TRUE(has("'Good' is defined twice"));
    EXPECT_TRUE(has("missing 'end'"));
    EXPECT_TRUE(log.Contains("Sound: x.snd:5"));

    // A missing clip is logged once and gives nothing.
    log.Clear();
    EXPECT_EQ(bank.Get("Nothing"), nullptr);
    EXPECT_EQ(bank.Get("Nothing"), nullptr);
    EXPECT_EQ(log.Count("no clip named 'Nothing'"), 1);
}

// A tune is made when it is first asked for and kept only while someone holds it; both ways of
// loading give the same samples, and a tune playing a sound finds it.
TEST(SoundBankTunes, MadeWhenAskedForAndHeldOnlyWhileInUse) {
    const std::string text = "sound Click\n  sine freq=880 d=0.03 s=0\nend\n"
                             "music A tempo=240 steps=4\n  inst k sound=Click\n  seq k x . x .\nend\n"
                             "music B tempo=240 steps=4\n  inst s sine\n  seq s C4 . E4 .\nend\n";
    for (bool background : {false, true}) {
        SCOPED_TRACE(background ? "in the background" : "at once");
        SoundBank bank;
        if (background) {
            // LoadTexts has no background form: write the text where LoadDirectoryInBackground reads.
            const std::string dir = std::string(TC_BUILD_DIR) + "/tunes-test";
            std::filesystem::create_directories(dir);
            // The stream is a temporary, closed at the end of this statement, so the text is on
            // disk before the bank reads it.
            std::ofstream(dir + "/t.snd") << text;
            ASSERT_TRUE(bank.LoadDirectoryInBackground(dir));
        } else {
            ASSERT_TRUE(bank.LoadTexts({{text, "t.snd"}}));
        }
        EXPECT_TRUE(bank.Has("A"));
        EXPECT_EQ(bank.Names(), (std::vector<std::string>{"A", "B", "Click"}));
        EXPECT_EQ(bank.TuneNames(), (std::vector<std::string>{"A", "B"}));
        EXPECT_TRUE(bank.TunesHeld().empty()) << "nothing is made before a scene asks";

        ClipPtr a = bank.Get("A");
        ASSERT_TRUE(a);
        EXPECT_EQ(bank.Get("A"), a) << "one clip while it is held";
        // A clip made in the background is handed out before it has samples; they may be read only
        // after this wait.
        bank.WaitUntilMade();
        ASSERT_TRUE(a->ready());
        EXPECT_EQ(a->channels, 2);
        EXPECT_EQ(a->frames(), size_t(kAudioRate / 4)); // 4 sixteenths at 240 bpm
        float peak = 0;
        for (float v : a->samples) peak = std::max(peak, std::fabs(v));
        EXPECT_GT(peak, 0.05f) << "the instrument's sound is heard";
        EXPECT_EQ(bank.TunesHeld(), (std::vector<std::string>{"A"}));

        ClipPtr b = bank.Get("B");
        bank.WaitUntilMade();
        EXPECT_EQ(bank.TunesHeld(), (std::vector<std::string>{"A", "B"}));
        // A copy, taken before the last reference to the tune is dropped.
        const Samples first = a->samples;
        // The bank does not keep a tune alive itself: with a gone, A disappears, while b still
        // holds B. The next Get has to make A again.
        a.reset();
        EXPECT_EQ(bank.TunesHeld(), (std::vector<std::string>{"B"})) << "let go, it is gone";

        ClipPtr again = bank.Get("A");
        bank.WaitUntilMade();
        EXPECT_TRUE(again->samples == first) << "made again the same";
        EXPECT_TRUE(bank.Errors().empty());
    }
}
