#include "profile/SerialisationHelper.h"

#include <algorithm>
#include <stdexcept>

#include "engine/core/Log.h"
#include "data/Objective.h"
#include "data/Records.h"
#include "engine/core/World.h"
#include "core/InvariantText.h"
#include "profile/StoredText.h"

namespace tc {
namespace {

using eng::Log;

std::map<std::string, bool, std::less<>>& PotionCache() {
    static std::map<std::string, bool, std::less<>> cache; // lives for the process
    return cache;
}

eng::Ref<SerialisationHelper>& Cached() {
    static eng::Ref<SerialisationHelper> ref;
    return ref;
}

// A name that would break the "name=value;" form cannot be recorded.
bool UsableName(std::string_view list, std::string_view name) {
    if (name.find_first_of(";=") == std::string_view::npos) return true;
    Log::Error(std::string("Cannot record \"") + std::string(name) + "\" in " + std::string(list) +
               ": names may not hold \";\" or \"=\"");
    return false;
}

bool HasWholeEntry(std::string_view text, std::string_view entry) {
    for (std::string_view piece : SplitText(text, ';', true))
        if (piece == entry) return true;
    return false;
}

// "name=value;" lists: appends the entry unless the list holds it whole already.
void AppendOnce(std::string_view key, const std::string& entry) {
    auto& store = SerialisationHelper::Store();
    std::string text = store.GetString(key);
    if (HasWholeEntry(text, entry)) return;
    store.SetString(key, text + entry + ";");
}

std::string NamePart(std::string_view piece) { return std::string(piece.substr(0, piece.find('='))); }

// The numbers before the first "=" of every entry; a list that does not read is set aside.
std::vector<int> NumberedEntries(std::string_view key) {
    std::string text = SerialisationHelper::Store().GetString(key);
    std::vector<int> out;
    for (std::string_view piece : SplitText(text, ';', true)) {
        int32_t n;
        std::string name = NamePart(piece);
        if (!TryParseInt(name, n)) {
            SerialisationHelper::SetAside(key, text, "\"" + name + "\" is not a whole number");
            return {};
        }
        out.push_back(n);
    }
    return out;
}

// Replaces the first whole entry equal to one of `olds` by `replacement`; false when none is there.
bool ReplaceEntry(std::string& text, std::initializer_list<std::string> olds, const std::string& replacement) {
    for (const std::string& old : olds) {
        size_t start = 0;
        while (start <= text.size()) {
            size_t end = text.find(';', start);
            if (end == std::string::npos) end = text.size();
            if (std::string_view(text).substr(start, end - start) == old) {
                text.replace(start, end - start, replacement);
                return true;
            }
            start = end + 1;
        }
    }
    return false;
}

constexpr const char* kBuildings[] = {"Blacksmith", "Armourer", "Jeweler", "Trainer", "Puzzled", "Shieldmaker"};

} // namespace

SerialisationHelper* SerialisationHelper::Get() {
    auto& ref = Cached();
    if (!eng::alive(ref)) {
        eng::World* w = eng::World::Current();
        ref = w ? w->FindObjectOfType<SerialisationHelper>() : nullptr;
    }
    return ref.get();
}

eng::SettingsStore& SerialisationHelper::Store() {
    eng::World* w = eng::World::Current();
    eng::SettingsStore* s = w ? w->Service<eng::SettingsStore>() : nullptr;
    if (!s) throw std::logic_error("No settings store: start-up registers one as a world service");
    return *s;
}

bool SerialisationHelper::HasStore() {
    eng::World* w = eng::World::Current();
    return w && w->Service<eng::SettingsStore>();
}

bool SerialisationHelper::Flush() { return Store().Save(); }

void SerialisationHelper::OnDestroy() {
    if (auto* s = world().Service<eng::SettingsStore>()) s->Save();
}

void SerialisationHelper::SetAside(std::string_view key, std::string_view text, std::string_view why) {
    auto& store = Store();
    std::string aside = std::string(key) + ".unreadable";
    for (int n = 2; store.HasKey(aside); ++n) aside = std::string(key) + ".unreadable-" + std::to_string(n);
    store.SetString(aside, text);
    store.SetString(key, "");
    Log::Error("Stored \"" + std::string(key) + "\" could not be read (" + std::string(why) + "); kept it as \"" +
               aside + "\" and started it fresh");
}

// ---- progress lists

std::vector<int> SerialisationHelper::GetCompletedObjectives() { return NumberedEntries(ObjectivesStatus); }
std::vector<int> SerialisationHelper::GetCompletedRanks() { return NumberedEntries(RanksUnlocked); }

std::vector<std::string> SerialisationHelper::GetOwnedPerkNames() {
    const std::string text = Store().GetString(OwnedPerks);
    std::vector<std::string> out;
    for (std::string_view piece : SplitText(text, ';', true)) out.push_back(NamePart(piece));
    return out;
}

void SerialisationHelper::SetObjectiveComplete(int objectiveIndex) {
    AppendOnce(ObjectivesStatus, FormatInt(objectiveIndex) + "=true");
}
void SerialisationHelper::SetRankAvailable(int rank) { AppendOnce(RanksUnlocked, FormatInt(rank) + "=true"); }
void SerialisationHelper::SetPerkOwned(std::string_view perkName) {
    if (UsableName(OwnedPerks, perkName)) AppendOnce(OwnedPerks, std::string(perkName) + "=true");
}

void SerialisationHelper::SetObjectiveComplete(const Objective& o) { SetObjectiveComplete(o.ObjectiveIndex); }
void SerialisationHelper::SetPerkOwned(const Perk& perk) { SetPerkOwned(perk.PerkName); }

// ---- potions

void SerialisationHelper::SetPotionActive(const Potion& potion, bool active) {
    SetPotionActive(potion.PotionName, active);
}

void SerialisationHelper::SetPotionActive(std::string_view name, bool active) {
    // A nameless entry would be read back as nothing; there is no potion to record.
    if (name.empty()) {
        Log::Warning("Asked to switch a potion without a name; nothing recorded");
        return;
    }
    if (!UsableName(ActivePotions, name)) return;
    auto& cache = PotionCache();
    if (auto it = cache.find(name); it != cache.end())
        it->second = active;
    else
        cache.emplace(std::string(name), active);
    std::string n(name);
    std::string entry = n + (active ? "=true" : "=false");
    std::string text = Store().GetString(ActivePotions);
    if (!ReplaceEntry(text, {n + "=true", n + "=false"}, entry)) text += entry + ";";
    Store().SetString(ActivePotions, text);
}

bool SerialisationHelper::IsPotionActive(std::string_view name) {
    auto& cache = PotionCache();
    if (auto it = cache.find(name); it != cache.end()) return it->second;
    bool active = HasWholeEntry(Store().GetString(ActivePotions), std::string(name) + "=true");
    cache.emplace(std::string(name), active);
    return active;
}

std::vector<std::string> SerialisationHelper::GetActivePotions() {
    std::string text = Store().GetString(ActivePotions);
    std::vector<std::string> out;
    for (std::string_view piece : SplitText(text, ';', false)) {
        if (piece.empty()) continue;
        size_t eq = piece.find('=');
        if (eq == 0) continue; // no name: no potion, the others still count
        if (eq == std::string_view::npos) {
            SetAside(ActivePotions, text, "\"" + std::string(piece) + "\" is not a name=value entry");
            ClearCaches();
            return {};
        }
        if (piece.substr(eq + 1) == "true") out.emplace_back(piece.substr(0, eq));
    }
    return out;
}

void SerialisationHelper::ClearCaches() { PotionCache().clear(); }

// ---- achievements: ";name=progress;name=progress"

std::map<std::string, int> SerialisationHelper::GetAcheivementProgresses() {
    std::string text = Store().GetString(Achievements);
    std::map<std::string, int> out;
    for (std::string_view piece : SplitText(text, ';', true)) {
        size_t eq = piece.find('=');
        int32_t n = 0;
        if (eq == std::string_view::npos || !TryParseInt(piece.substr(eq + 1), n)) {
            SetAside(Achievements, text, "\"" + std::string(piece) + "\" is not a name=number entry");
            return {};
        }
        out[std::string(piece.substr(0, eq))] = n; // a later entry wins
    }
    return out;
}

int SerialisationHelper::GetAcheivementProgress(std::string_view name) {
    std::string text = Store().GetString(Achievements);
    for (std::string_view piece : SplitText(text, ';', true)) {
        size_t eq = piece.find('=');
        if (eq == std::string_view::npos || piece.substr(0, eq) != name) continue;
        int32_t n;
        if (!TryParseInt(piece.substr(eq + 1), n)) {
            SetAside(Achievements, text, "\"" + std::string(piece) + "\" is not a name=number entry");
            return -1;
        }
        return n;
    }
    return -1;
}

void SerialisationHelper::SetAchievementProgress(std::string_view name, int progress) {
    if (!UsableName(Achievements, name)) return;
    std::string text = Store().GetString(Achievements);
    const std::string entry = std::string(name) + "=" + FormatInt(progress);
    // The first entry of that name, whatever its number is written like ("050" reads as 50).
    size_t start = 0;
    while (start <= text.size()) {
        size_t end = text.find(';', start);
        if (end == std::string::npos) end = text.size();
        std::string_view piece = std::string_view(text).substr(start, end - start);
        if (piece.substr(0, piece.find('=')) == name && piece.find('=') != std::string_view::npos) {
            text.replace(start, end - start, entry);
            Store().SetString(Achievements, text);
            return;
        }
        start = end + 1;
    }
    Store().SetString(Achievements, text + ";" + entry);
}

// ---- scores and cycle

int SerialisationHelper::GetTopScore() { return Store().GetInt("TopScore", 0); }
void SerialisationHelper::SetTopScore(int score) { Store().SetInt("TopScore", score); }
int SerialisationHelper::GetTopTopScore() { return std::max(Store().GetInt("TopTopScore", -1), GetTopScore()); }
void SerialisationHelper::SetTopTopScore(int score) { Store().SetInt("TopTopScore", score); }
int SerialisationHelper::GetBestBestTime() { return Store().GetInt("BestRuntime", DefaultBestRuntime); }
void SerialisationHelper::SetBestBestTime(int time) { Store().SetInt("BestRuntime", time); }
int SerialisationHelper::GetParadigmLevel() { return Store().GetInt("ParadigmLevel", 1); }
void SerialisationHelper::SetParadigmLevel(int level) { Store().SetInt("ParadigmLevel", level); }

// ---- buildings, profile, statistics

int SerialisationHelper::GetBuildingLevel(std::string_view b) { return Store().GetInt(std::string(b) + "Restored", 0); }
void SerialisationHelper::SetBuildingLevel(std::string_view b, int level) {
    Store().SetInt(std::string(b) + "Restored", level);
}
void SerialisationHelper::SavePlayer(std::string_view text) { Store().SetString("Player", text); }
std::string SerialisationHelper::GetPlayerString() { return Store().GetString("Player", ""); }

void SerialisationHelper::SetCarriedItemNames(const std::vector<std::string>& names) {
    std::string text;
    for (const std::string& name : names)
        if (!name.empty() && UsableName(CarriedItems, name)) text += name + ";";
    Store().SetString(CarriedItems, text);
}

std::vector<std::string> SerialisationHelper::GetCarriedItemNames() {
    const std::string text = Store().GetString(CarriedItems);
    std::vector<std::string> out;
    for (std::string_view piece : SplitText(text, ';', true)) out.emplace_back(piece);
    return out;
}
void SerialisationHelper::SetLifetimeStats(std::string_view text) { Store().SetString("LifetimeStats", text); }
std::string SerialisationHelper::GetLifetimeStats() { return Store().GetString("LifetimeStats", ""); }

// ---- flags

bool SerialisationHelper::HasSaidWhereAmI() { return Store().GetInt("HasSaidWhereAmI", 0) != 0; }
void SerialisationHelper::SetHasSaidWhereAmI() { Store().SetInt("HasSaidWhereAmI", 1); }
bool SerialisationHelper::IsVeryFirstRun() { return Store().GetInt("VeryFirstRun", 0) == 0; }
void SerialisationHelper::SetVeryFirstRun() { Store().SetInt("VeryFirstRun", 1); }
bool SerialisationHelper::GetDoorOpen() { return Store().GetInt("DoorOpen", 0) > 0; }
void SerialisationHelper::SetDoorOpen(int value) { Store().SetInt("DoorOpen", value); }
bool SerialisationHelper::GetCreditsWatched() { return Store().GetInt("CreditsWatched", 0) == 1; }
void SerialisationHelper::SetCreditsWatched() { Store().SetInt("CreditsWatched", 1); }
int SerialisationHelper::GetLastProTipIndex() { return Store().GetInt("LastProTip", -1); }
void SerialisationHelper::SetLastProTipIndex(int index) { Store().SetInt("LastProTip", index); }
bool SerialisationHelper::DoRankFix() {
    if (Store().GetInt("DoneRankFix", 0) != 0) return false;
    Store().SetInt("DoneRankFix", 1);
    return true;
}
void SerialisationHelper::SetWhiteDragonKilled() { Store().SetInt("WhiteDragonKilled", 1); }
void SerialisationHelper::SetRedDragonKilled() { Store().SetInt("RedDragonKilled", 1); }
void SerialisationHelper::SetBlackDragonKilled() { Store().SetInt("BlackDragonKilled", 1); }
bool SerialisationHelper::AllDragonsKilled() {
    auto& s = Store();
    return s.GetInt("WhiteDragonKilled", 0) + s.GetInt("RedDragonKilled", 0) + s.GetInt("BlackDragonKilled", 0) == 3;
}
bool SerialisationHelper::GetFullScreen() { return Store().GetInt("FullScreen", 0) != 0; }
void SerialisationHelper::SetFullScreen(int value) { Store().SetInt("FullScreen", value); }
void SerialisationHelper::SetGoogleAutoSignIn(int value) {
    Store().SetInt("GPAuto", value);
    Store().Save();
}

// ---- settings

int SerialisationHelper::GetMusicVolume() { return Store().GetInt("MusicVolume", 50); }
void SerialisationHelper::SetMusicVolume(int volume) { Store().SetInt("MusicVolume", volume); }
int SerialisationHelper::GetSoundVolume() { return Store().GetInt("SoundVolume", 96); }
void SerialisationHelper::SetSoundVolume(int volume) { Store().SetInt("SoundVolume", volume); }
std::string SerialisationHelper::GetLanguage() { return Store().GetString("LanguageName", "Unset"); }
void SerialisationHelper::SetLanguage(std::string_view language) {
    Store().SetString("LanguageName", language);
    Store().Save();
}

void SerialisationHelper::InitLanguage(std::string_view systemLanguage) {
    std::string system(systemLanguage);
    Log::Info("System language is " + system);
    if (system == "ChineseTraditional") system = "Traditional Chinese";
    if (system == "ChineseSimplified") system = "Simplified Chinese";
    std::string stored = GetLanguage();
    Log::Info("settings file says" + stored);
    if (stored != "Unset") {
        Log::Info("Existing langage setting in game settings, loading to " + stored);
        SetLanguage(stored);
        return;
    }
    static constexpr std::string_view kKnown[] = {"Japanese", "German",  "French",  "Korean",
                                                  "Russian",  "Italian", "Spanish", "Simplified Chinese",
                                                  "Traditional Chinese", "Portuguese"};
    for (std::string_view known : kKnown) {
        if (system == known) {
            Log::Info("Not set, initailsing to system language of " + system);
            SetLanguage(system);
            return;
        }
    }
    Log::Info(system + " or not recognised, defaulting to English");
    SetLanguage("English");
}

void SerialisationHelper::ExtraHardDeleteAll() {
    auto& s = Store();
    for (std::string_view key : {ObjectivesStatus, RanksUnlocked, OwnedPerks, ActivePotions, Achievements})
        s.SetString(key, "");
    s.SetString("Player", "");
    s.SetString(CarriedItems, "");
    s.SetString("LifetimeStats", "");
    s.SetInt("TopScore", 0);
    s.SetInt("TopTopScore", 0);
    // The unset value, so that a best time can be recorded again (a 0 would never be beaten).
    s.SetInt("BestRuntime", DefaultBestRuntime);
    for (const char* b : kBuildings) s.SetInt(std::string(b) + "Restored", 0);
    for (const char* flag : {"HasSaidWhereAmI", "VeryFirstRun", "DoorOpen", "CreditsWatched", "DoneRankFix",
                             "WhiteDragonKilled", "RedDragonKilled", "BlackDragonKilled", "FullScreen", "GPAuto"})
        s.SetInt(flag, 0);
    s.SetInt("MusicVolume", 50);
    s.SetInt("SoundVolume", 50);
    s.SetInt("LastProTip", -1);
    s.SetInt("ParadigmLevel", 1);
    s.SetString("LanguageName", "Unset");
}

} // namespace tc
