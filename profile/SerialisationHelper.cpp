/*
 * Reads and writes saved progress, settings and flags as named strings and integers in the world's
 * settings store. Lists are packed into one string of ";"-separated entries, which the helpers at
 * the top split, search and extend; a list that cannot be read is moved to a spare key by SetAside
 * and begins again empty. Potion states also pass through a process-wide cache that must be kept
 * in step with the store. Most setters only change the store, and the values are saved by Flush,
 * OnDestroy or the few setters that save at once.
 */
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

// Keyed by potion name alone, with no regard to the world asked about. std::less<> lets find take
// a string_view without building a string. Code that changes the stored potion list by another
// route has to call ClearCaches, or old answers remain.
std::map<std::string, bool, std::less<>>& PotionCache() {
    static std::map<std::string, bool, std::less<>> cache; // lives for the process
    return cache;
}

// A name that would break the "name=value;" form cannot be recorded.
bool UsableName(std::string_view list, std::string_view name) {
    // A perk called "A;B" would be stored as "A;B=true;" and read back as two entries, so it is
    // refused and logged.
    if (name.find_first_of(";=") == std::string_view::npos) return true;
    Log::Error(std::string("Cannot record \"") + std::string(name) + "\" in " + std::string(list) +
               ": names may not hold \";\" or \"=\"");
    return false;
}

// Compares complete pieces because a plain substring search would find "1=true" inside "11=true;".
bool HasWholeEntry(std::string_view text, std::string_view entry) {
    for (std::string_view piece : SplitText(text, ';', true))
        if (piece == entry) return true;
    return false;
}

// "name=value;" lists: appends the entry unless the list holds it whole already.
void AppendOnce(eng::World& world, std::string_view key, const std::string& entry) {
    // Adding "2=true" to "1=true;" gives "1=true;2=true;". The closing ";" is what keeps the next
    // addition apart from this one.
    auto& store = SerialisationHelper::Store(world);
    std::string text = store.GetString(key);
    if (HasWholeEntry(text, entry)) return;
    store.SetString(key, text + entry + ";");
}

// A piece without "=" comes back whole, because find then gives npos and substr runs to the end.
std::string NamePart(std::string_view piece) { return std::string(piece.substr(0, piece.find('='))); }

// The numbers before the first "=" of every entry; a list that does not read is set aside.
std::vector<int> NumberedEntries(eng::World& world, std::string_view key) {
    // "3=true;7=true;" gives 3 and 7; what follows the "=" is not looked at. One unreadable name
    // discards the numbers already collected, in line with SetAside, which empties the stored list
    // as well.
    std::string text = SerialisationHelper::Store(world).GetString(key);
    std::vector<int> out;
    for (std::string_view piece : SplitText(text, ';', true)) {
        int32_t n;
        std::string name = NamePart(piece);
        if (!TryParseInt(name, n)) {
            SerialisationHelper::SetAside(world, key, text, "\"" + name + "\" is not a whole number");
            return {};
        }
        out.push_back(n);
    }
    return out;
}

// Replaces the first whole entry equal to one of `olds` by `replacement`; false when none is there.
bool ReplaceEntry(std::string& text, std::initializer_list<std::string> olds, const std::string& replacement) {
    // The order of `olds` counts before the position in the text: each is searched for through the
    // whole string before the next is tried. Only the characters between two separators are
    // replaced, so `replacement` must come without its ";".
    for (const std::string& old : olds) {
        size_t start = 0;
        while (start <= text.size()) {
            size_t end = text.find(';', start);
            if (end == std::string::npos) end = text.size();
            if (std::string_view(text).substr(start, end - start) == old) {
                text.replace(start, end - start, replacement);
                return true;
            }
            // Steps over the separator. After the last piece this is size + 1, which ends the
            // loop, while an empty text still gets one pass.
            start = end + 1;
        }
    }
    return false;
}

// The names ExtraHardDeleteAll resets. SetBuildingLevel accepts any name, so a new building has to
// be added here for a reset to reach it.
constexpr const char* kBuildings[] = {"Blacksmith", "Armourer", "Jeweler", "Trainer", "Puzzled", "Shieldmaker"};

} // namespace

// The getters and setters reach the store through here and so throw when none is registered. Use
// HasStore first where that can happen.
eng::SettingsStore& SerialisationHelper::Store(eng::World& world) {
    eng::SettingsStore* s = world.Service<eng::SettingsStore>();
    if (!s) throw std::logic_error("No settings store: start-up registers one as a world service");
    return *s;
}

bool SerialisationHelper::HasStore(eng::World& world) {
    return world.Service<eng::SettingsStore>() != nullptr;
}

bool SerialisationHelper::Flush(eng::World& world) { return Store(world).Save(); }

void SerialisationHelper::OnDestroy() {
    // Asks for the service directly, since Store would throw, and a world without a store has
    // nothing to save when this component goes.
    if (auto* s = world().Service<eng::SettingsStore>()) s->Save();
}

void SerialisationHelper::SetAside(eng::World& world, std::string_view key, std::string_view text,
                                   std::string_view why) {
    auto& store = Store(world);
    std::string aside = std::string(key) + ".unreadable";
    // Finds a free name so that earlier copies survive: first "Player.unreadable", then
    // "Player.unreadable-2", then "-3".
    for (int n = 2; store.HasKey(aside); ++n) aside = std::string(key) + ".unreadable-" + std::to_string(n);
    // The copy is written before the original is emptied. Emptying the key keeps the next read
    // from failing on the same text again.
    store.SetString(aside, text);
    store.SetString(key, "");
    Log::Error("Stored \"" + std::string(key) + "\" could not be read (" + std::string(why) + "); kept it as \"" +
               aside + "\" and started it fresh");
}

// ---- progress lists

std::vector<int> SerialisationHelper::GetCompletedObjectives(eng::World& world) {
    return NumberedEntries(world, ObjectivesStatus);
}
std::vector<int> SerialisationHelper::GetCompletedRanks(eng::World& world) {
    return NumberedEntries(world, RanksUnlocked);
}

std::vector<std::string> SerialisationHelper::GetOwnedPerkNames(eng::World& world) {
    // Kept in a named string because the pieces are views and need their text alive during the
    // loop.
    const std::string text = Store(world).GetString(OwnedPerks);
    std::vector<std::string> out;
    for (std::string_view piece : SplitText(text, ';', true)) out.push_back(NamePart(piece));
    return out;
}

// Objective 12 is stored as "12=true;". Repeating the call changes nothing, and no setter here
// removes a single entry again.
void SerialisationHelper::SetObjectiveComplete(eng::World& world, int objectiveIndex) {
    AppendOnce(world, ObjectivesStatus, FormatInt(objectiveIndex) + "=true");
}
void SerialisationHelper::SetRankAvailable(eng::World& world, int rank) {
    AppendOnce(world, RanksUnlocked, FormatInt(rank) + "=true");
}
void SerialisationHelper::SetPerkOwned(eng::World& world, std::string_view perkName) {
    if (UsableName(OwnedPerks, perkName)) AppendOnce(world, OwnedPerks, std::string(perkName) + "=true");
}

void SerialisationHelper::SetObjectiveComplete(eng::World& world, const Objective& o) {
    SetObjectiveComplete(world, o.ObjectiveIndex);
}
void SerialisationHelper::SetPerkOwned(eng::World& world, const Perk& perk) {
    SetPerkOwned(world, perk.PerkName);
}

// ---- potions

void SerialisationHelper::SetPotionActive(eng::World& world, const Potion& potion, bool active) {
    SetPotionActive(world, potion.PotionName, active);
}

void SerialisationHelper::SetPotionActive(eng::World& world, std::string_view name, bool active) {
    // A nameless entry would be read back as nothing; there is no potion to record.
    if (name.empty()) {
        Log::Warning("Asked to switch a potion without a name; nothing recorded");
        return;
    }
    if (!UsableName(ActivePotions, name)) return;
    // IsPotionActive answers from the cache when it can, so the cache must change together with
    // the store or the old state would still be reported.
    auto& cache = PotionCache();
    if (auto it = cache.find(name); it != cache.end())
        it->second = active;
    else
        cache.emplace(std::string(name), active);
    std::string n(name);
    std::string entry = n + (active ? "=true" : "=false");
    std::string text = Store(world).GetString(ActivePotions);
    // Either state of the potion is looked for, so switching "X" off turns "X=true" into "X=false"
    // in place. Only a potion not yet listed is appended, this time with its own ";".
    if (!ReplaceEntry(text, {n + "=true", n + "=false"}, entry)) text += entry + ";";
    Store(world).SetString(ActivePotions, text);
}

// The store is read for the first question about a name only. A negative answer is cached too, and
// a potion absent from the list counts as inactive.
bool SerialisationHelper::IsPotionActive(eng::World& world, std::string_view name) {
    auto& cache = PotionCache();
    if (auto it = cache.find(name); it != cache.end()) return it->second;
    bool active = HasWholeEntry(Store(world).GetString(ActivePotions), std::string(name) + "=true");
    cache.emplace(std::string(name), active);
    return active;
}

std::vector<std::string> SerialisationHelper::GetActivePotions(eng::World& world) {
    // Stricter than IsPotionActive, which only looks for one whole entry: here an entry without
    // "=" makes the entire list unreadable. A value other than "true" just means that the potion
    // is not active.
    std::string text = Store(world).GetString(ActivePotions);
    std::vector<std::string> out;
    for (std::string_view piece : SplitText(text, ';', false)) {
        if (piece.empty()) continue;
        size_t eq = piece.find('=');
        if (eq == 0) continue; // no name: no potion, the others still count
        if (eq == std::string_view::npos) {
            SetAside(world, ActivePotions, text, "\"" + std::string(piece) + "\" is not a name=value entry");
            // Cached answers came from the list that has just been emptied, so they have to go
            // with it.
            ClearCaches();
            return {};
        }
        if (piece.substr(eq + 1) == "true") out.emplace_back(piece.substr(0, eq));
    }
    return out;
}

void SerialisationHelper::ClearCaches() { PotionCache().clear(); }

// ---- achievements: ";name=progress;name=progress"

std::map<std::string, int> SerialisationHelper::GetAcheivementProgresses(eng::World& world) {
    // A single entry without "=" or with an unreadable number gives up the whole list, including
    // the entries already read.
    std::string text = Store(world).GetString(Achievements);
    std::map<std::string, int> out;
    for (std::string_view piece : SplitText(text, ';', true)) {
        size_t eq = piece.find('=');
        int32_t n = 0;
        if (eq == std::string_view::npos || !TryParseInt(piece.substr(eq + 1), n)) {
            SetAside(world, Achievements, text, "\"" + std::string(piece) + "\" is not a name=number entry");
            return {};
        }
        out[std::string(piece.substr(0, eq))] = n; // a later entry wins
    }
    return out;
}

// Stops at the first entry of the name, the same one SetAchievementProgress replaces. The result
// -1 means either that there is no entry or that its number could not be read, in which case the
// whole list is set aside.
int SerialisationHelper::GetAcheivementProgress(eng::World& world, std::string_view name) {
    std::string text = Store(world).GetString(Achievements);
    for (std::string_view piece : SplitText(text, ';', true)) {
        size_t eq = piece.find('=');
        if (eq == std::string_view::npos || piece.substr(0, eq) != name) continue;
        int32_t n;
        if (!TryParseInt(piece.substr(eq + 1), n)) {
            SetAside(world, Achievements, text, "\"" + std::string(piece) + "\" is not a name=number entry");
            return -1;
        }
        return n;
    }
    return -1;
}

void SerialisationHelper::SetAchievementProgress(eng::World& world, std::string_view name, int progress) {
    if (!UsableName(Achievements, name)) return;
    std::string text = Store(world).GetString(Achievements);
    const std::string entry = std::string(name) + "=" + FormatInt(progress);
    // The first entry of that name, whatever its number is written like ("050" reads as 50).
    size_t start = 0;
    while (start <= text.size()) {
        size_t end = text.find(';', start);
        if (end == std::string::npos) end = text.size();
        std::string_view piece = std::string_view(text).substr(start, end - start);
        // Both tests are needed: the name part of a piece without "=" is the piece itself, which
        // could equal the name without being an entry.
        if (piece.substr(0, piece.find('=')) == name && piece.find('=') != std::string_view::npos) {
            text.replace(start, end - start, entry);
            Store(world).SetString(Achievements, text);
            return;
        }
        start = end + 1;
    }
    // Here the separator goes in front, unlike in the other lists: an empty text becomes ";a=5",
    // then ";a=5;b=7".
    Store(world).SetString(Achievements, text + ";" + entry);
}

// ---- scores and cycle

int SerialisationHelper::GetTopScore(eng::World& world) {
    return Store(world).GetInt("TopScore", 0);
}
void SerialisationHelper::SetTopScore(eng::World& world, int score) {
    Store(world).SetInt("TopScore", score);
}
int SerialisationHelper::GetTopTopScore(eng::World& world) {
    // Takes the higher of the two scores, so a TopScore of 120 counts even when no TopTopScore was
    // stored. The fallback of -1 stays below the 0 that an unset TopScore gives.
    return std::max(Store(world).GetInt("TopTopScore", -1), GetTopScore(world));
}
void SerialisationHelper::SetTopTopScore(eng::World& world, int score) {
    Store(world).SetInt("TopTopScore", score);
}
int SerialisationHelper::GetBestBestTime(eng::World& world) {
    // A missing time reads as DefaultBestRuntime, the same value a full reset writes, so both
    // cases look alike to callers.
    return Store(world).GetInt("BestRuntime", DefaultBestRuntime);
}
void SerialisationHelper::SetBestBestTime(eng::World& world, int time) {
    Store(world).SetInt("BestRuntime", time);
}
int SerialisationHelper::GetParadigmLevel(eng::World& world) {
    return Store(world).GetInt("ParadigmLevel", 1);
}
void SerialisationHelper::SetParadigmLevel(eng::World& world, int level) {
    Store(world).SetInt("ParadigmLevel", level);
}

// ---- buildings, profile, statistics

int SerialisationHelper::GetBuildingLevel(eng::World& world, std::string_view b) {
    // The key is the building's name with "Restored" added, as in "BlacksmithRestored". A building
    // never stored has level 0.
    return Store(world).GetInt(std::string(b) + "Restored", 0);
}
void SerialisationHelper::SetBuildingLevel(eng::World& world, std::string_view b, int level) {
    Store(world).SetInt(std::string(b) + "Restored", level);
}
// The text is stored as it comes, without a check; Player::ParseProfile judges it on the way back.
void SerialisationHelper::SavePlayer(eng::World& world, std::string_view text) {
    Store(world).SetString("Player", text);
}
std::string SerialisationHelper::GetPlayerString(eng::World& world) {
    return Store(world).GetString("Player", "");
}
void SerialisationHelper::SetLifetimeStats(eng::World& world, std::string_view text) {
    Store(world).SetString("LifetimeStats", text);
}
std::string SerialisationHelper::GetLifetimeStats(eng::World& world) {
    return Store(world).GetString("LifetimeStats", "");
}
// Replaces the whole list. Entries are bare names without "=", and duplicates are kept, so two
// equal items give "Name;Name;". Empty names are dropped silently, unusable ones with a logged
// error.
void SerialisationHelper::SetCarriedItemNames(eng::World& world, const std::vector<std::string>& names) {
    std::string text;
    for (const std::string& name : names)
        if (!name.empty() && UsableName(CarriedItems, name)) text += name + ";";
    Store(world).SetString(CarriedItems, text);
}

std::vector<std::string> SerialisationHelper::GetCarriedItemNames(eng::World& world) {
    const std::string text = Store(world).GetString(CarriedItems);
    std::vector<std::string> out;
    for (std::string_view piece : SplitText(text, ';', true)) out.emplace_back(piece);
    return out;
}

// ---- flags

bool SerialisationHelper::HasSaidWhereAmI(eng::World& world) {
    return Store(world).GetInt("HasSaidWhereAmI", 0) != 0;
}
void SerialisationHelper::SetHasSaidWhereAmI(eng::World& world) {
    Store(world).SetInt("HasSaidWhereAmI", 1);
}
bool SerialisationHelper::IsVeryFirstRun(eng::World& world) {
    // The flag is the reverse of the question: 0 or missing means that the first run is still to
    // come, and SetVeryFirstRun stores 1 to end it.
    return Store(world).GetInt("VeryFirstRun", 0) == 0;
}
void SerialisationHelper::SetVeryFirstRun(eng::World& world) {
    Store(world).SetInt("VeryFirstRun", 1);
}
bool SerialisationHelper::GetDoorOpen(eng::World& world) {
    // Any positive number counts as open; 0 and negative numbers count as closed.
    return Store(world).GetInt("DoorOpen", 0) > 0;
}
void SerialisationHelper::SetDoorOpen(eng::World& world, int value) {
    Store(world).SetInt("DoorOpen", value);
}
bool SerialisationHelper::GetCreditsWatched(eng::World& world) {
    return Store(world).GetInt("CreditsWatched", 0) == 1;
}
void SerialisationHelper::SetCreditsWatched(eng::World& world) {
    Store(world).SetInt("CreditsWatched", 1);
}
int SerialisationHelper::GetLastProTipIndex(eng::World& world) {
    // The fallback is -1 because 0 could be a real index.
    return Store(world).GetInt("LastProTip", -1);
}
void SerialisationHelper::SetLastProTipIndex(eng::World& world, int index) {
    Store(world).SetInt("LastProTip", index);
}
// Asking also marks the repair as done, so true comes back once and a caller must act on it then.
// Only resetting the flag to 0, as ExtraHardDeleteAll does, makes it true again.
bool SerialisationHelper::DoRankFix(eng::World& world) {
    if (Store(world).GetInt("DoneRankFix", 0) != 0) return false;
    Store(world).SetInt("DoneRankFix", 1);
    return true;
}
void SerialisationHelper::SetWhiteDragonKilled(eng::World& world) {
    Store(world).SetInt("WhiteDragonKilled", 1);
}
void SerialisationHelper::SetRedDragonKilled(eng::World& world) {
    Store(world).SetInt("RedDragonKilled", 1);
}
void SerialisationHelper::SetBlackDragonKilled(eng::World& world) {
    Store(world).SetInt("BlackDragonKilled", 1);
}
bool SerialisationHelper::AllDragonsKilled(eng::World& world) {
    auto& s = Store(world);
    // The setters write nothing but 1, so the sum reaches 3 only with all three flags set; two
    // kills give 2. Storing kill counts instead would break this test.
    return s.GetInt("WhiteDragonKilled", 0) + s.GetInt("RedDragonKilled", 0) + s.GetInt("BlackDragonKilled", 0) == 3;
}
bool SerialisationHelper::GetFullScreen(eng::World& world) {
    return Store(world).GetInt("FullScreen", 0) != 0;
}
void SerialisationHelper::SetFullScreen(eng::World& world, int value) {
    Store(world).SetInt("FullScreen", value);
}
void SerialisationHelper::SetGoogleAutoSignIn(eng::World& world, int value) {
    Store(world).SetInt("GPAuto", value);
    // Saved at once, without waiting for Flush or OnDestroy.
    Store(world).Save();
}

// ---- settings

int SerialisationHelper::GetMusicVolume(eng::World& world) {
    return Store(world).GetInt("MusicVolume", 50);
}
void SerialisationHelper::SetMusicVolume(eng::World& world, int volume) {
    Store(world).SetInt("MusicVolume", volume);
}
int SerialisationHelper::GetSoundVolume(eng::World& world) {
    return Store(world).GetInt("SoundVolume", 96);
}
void SerialisationHelper::SetSoundVolume(eng::World& world, int volume) {
    Store(world).SetInt("SoundVolume", volume);
}
std::string SerialisationHelper::GetLanguage(eng::World& world) {
    // "Unset" stands for no choice yet. InitLanguage compares with the same word, so the two must
    // stay equal.
    return Store(world).GetString("LanguageName", "Unset");
}
void SerialisationHelper::SetLanguage(eng::World& world, std::string_view language) {
    Store(world).SetString("LanguageName", language);
    Store(world).Save();
}

// Settles the language in three steps: a stored choice wins, then a system language from the known
// list, then English. Each way out goes through SetLanguage, so the result is saved immediately.
void SerialisationHelper::InitLanguage(eng::World& world, std::string_view systemLanguage) {
    std::string system(systemLanguage);
    Log::Info("System language is " + system);
    // The system's names for the two kinds of Chinese differ from those in kKnown and would
    // otherwise fall through to English.
    if (system == "ChineseTraditional") system = "Traditional Chinese";
    if (system == "ChineseSimplified") system = "Simplified Chinese";
    std::string stored = GetLanguage(world);
    Log::Info("settings file says" + stored);
    if (stored != "Unset") {
        Log::Info("Existing langage setting in game settings, loading to " + stored);
        SetLanguage(world, stored);
        return;
    }
    static constexpr std::string_view kKnown[] = {"Japanese", "German",  "French",  "Korean",
                                                  "Russian",  "Italian", "Spanish", "Simplified Chinese",
                                                  "Traditional Chinese", "Portuguese"};
    for (std::string_view known : kKnown) {
        if (system == known) {
            Log::Info("Not set, initailsing to system language of " + system);
            SetLanguage(world, system);
            return;
        }
    }
    // English is not in the list above, so a system set to English arrives here too and gets the
    // right result.
    Log::Info(system + " or not recognised, defaulting to English");
    SetLanguage(world, "English");
}

// Overwrites keys with their starting values instead of removing them. It does not save, so the
// caller has to flush for the reset to last, and copies made by SetAside stay where they are.
void SerialisationHelper::ExtraHardDeleteAll(eng::World& world) {
    auto& s = Store(world);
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
    // With these at 0, IsVeryFirstRun is true again and DoRankFix will allow another repair. A new
    // flag has to be added to this list to be reset.
    for (const char* flag : {"HasSaidWhereAmI", "VeryFirstRun", "DoorOpen", "CreditsWatched", "DoneRankFix",
                             "WhiteDragonKilled", "RedDragonKilled", "BlackDragonKilled", "FullScreen", "GPAuto"})
        s.SetInt(flag, 0);
    s.SetInt("MusicVolume", 50);
    s.SetInt("SoundVolume", 50);
    // These three start from values other than 0 or an empty string, matching the fallbacks of
    // their getters; "Unset" makes InitLanguage choose afresh.
    s.SetInt("LastProTip", -1);
    s.SetInt("ParadigmLevel", 1);
    s.SetString("LanguageName", "Unset");
}

} // namespace tc
