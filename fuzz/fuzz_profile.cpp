// Stored strings read back at start-up: the profile under "Player", the lifetime statistics, the
// progress lists and the settings file itself. None may crash, hang or leak; a rejected input must
// say why; an accepted one must write back to a string that reads the same.
#include <cstdint>
#include <cstdlib>
#include <cstdio>
#include <string>

#include "engine/core/Log.h"
#include "engine/settings/SettingsFormat.h"
#include "profile/LifetimeStats.h"
#include "tests/profile/ProfileWorld.h"

namespace {

// Aborting is what turns a broken promise into a crash the fuzzer reports, with the reason on
// stderr.
[[noreturn]] void Fail(const char* what) {
    std::fprintf(stderr, "fuzz_profile: %s\n", what);
    std::abort();
}

// Built on the first call, then shared by all later inputs and kept for the life of the process.
// The checks therefore clear away what they put into it, or one input could change the outcome of
// the next.
tc::testing::ProfileWorld& World() {
    static auto* w = [] {
        eng::Log::SetSink([](eng::LogLevel, std::string_view) {});
        return new tc::testing::ProfileWorld();
    }();
    return *w;
}

// Accepted text is checked by a second round trip: read, write, read again, write again.
void Profile(tc::testing::ProfileWorld& w, const std::string& text) {
    std::string error;
    tc::Player* p =
        tc::Player::Deserialize(w.world, text, tc::testing::ProfileWorld::PlayerTemplate(), error);
    if (!p) {
        if (error.empty()) Fail("a profile was rejected without a message");
        return;
    }
    // The comparison is with this first written form, not with the input, since an accepted input
    // need not be spelt the way Serialize writes it.
    const std::string once = p->Serialize();
    tc::Player* again =
        tc::Player::Deserialize(w.world, once, tc::testing::ProfileWorld::PlayerTemplate(), error);
    if (!again || again->Serialize() != once) Fail("a profile did not read back equal");
    // Both players leave the shared world before the next input; the frame that follows lets no
    // game time pass.
    w.world.Destroy(p->gameObject());
    w.world.Destroy(again->gameObject());
    w.world.Frame(0.0f);
}

// The same round trip for the statistics. The second component sits on the same object as the
// first, so one Destroy at the end removes both.
void Lifetime(tc::testing::ProfileWorld& w, const std::string& text) {
    auto* go = w.world.CreateGameObject("LifetimeStats");
    auto* s = go->AddComponent<tc::LifetimeStats>();
    std::string error;
    if (!s->Deserialise(text, error)) {
        if (error.empty()) Fail("lifetime statistics were rejected without a message");
    } else {
        const std::string once = s->Serialise();
        auto* t = go->AddComponent<tc::LifetimeStats>();
        if (!t->Deserialise(once, error) || t->Serialise() != once) Fail("statistics did not read back equal");
    }
    w.world.Destroy(go);
    w.world.Frame(0.0f);
}

// Puts the same text under five keys and runs the readers over it. Their results are ignored,
// because here it only matters that they return.
void Lists(tc::testing::ProfileWorld& w, const std::string& text) {
    using SH = tc::SerialisationHelper;
    // Stored values and caches are both emptied, so that nothing from an earlier input can answer
    // for this one.
    w.store->DeleteAll();
    SH::ClearCaches();
    for (std::string_view key : {SH::ObjectivesStatus, SH::RanksUnlocked, SH::OwnedPerks, SH::ActivePotions, SH::Achievements})
        w.store->SetString(key, text);
    SH::GetCompletedObjectives(w.world);
    SH::GetCompletedRanks(w.world);
    SH::GetOwnedPerkNames(w.world);
    SH::GetActivePotions(w.world);
    SH::IsPotionActive(w.world, "Bottled Wind");
    SH::GetAcheivementProgresses(w.world);
    // Whatever the stored text held for achievements, a progress of 5 set now must be read back as
    // 5.
    SH::SetAchievementProgress(w.world, "Excalibur", 5);
    if (SH::GetAcheivementProgress(w.world, "Excalibur") != 5)
        Fail("an achievement did not take its new progress");
}

// Needs no world. The decoded maps are compared rather than the text, so a different spelling of
// the same settings passes.
void SettingsFile(const std::string& text) {
    eng::SettingsMap values;
    std::string error;
    if (!eng::DecodeSettings(text, values, error)) {
        if (error.empty()) Fail("a settings file was rejected without a message");
        return;
    }
    eng::SettingsMap again;
    if (!eng::DecodeSettings(eng::EncodeSettings(values), again, error) || again != values)
        Fail("a settings file did not read back equal");
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    auto& w = World();
    // Built with its length, so zero bytes inside the input are kept.
    const std::string text(reinterpret_cast<const char*>(data), size);
    Profile(w, text);
    Lifetime(w, text);
    Lists(w, text);
    SettingsFile(text);
    return 0;
}
