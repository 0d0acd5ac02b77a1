#pragma once
#include <map>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/Component.h"
#include "engine/settings/SettingsStore.h"

namespace tc {

class Objective;
class Perk;
class Potion;

// The one place that reads and writes the settings store: every key with its type and default,
// the progress lists, the potion cache, the reset and the export file.
//
// Every operation is static and works on the eng::SettingsStore service of the world it is given.
// The component holds no data; one sits in every scene so that the store is flushed to disk whenever
// a scene ends (OnDestroy), quitting included.
class SerialisationHelper : public eng::Component {
public:
    static constexpr std::string_view ObjectivesStatus = "ObjectivesStatus";
    static constexpr std::string_view RanksUnlocked = "RanksUnlocked";
    static constexpr std::string_view OwnedPerks = "OwnedPerks";
    static constexpr std::string_view ActivePotions = "ActivePotions";
    static constexpr std::string_view Achievements = "Achievements";
    // The backpack carried into the next run: item names in slot order, each followed by ";".
    static constexpr std::string_view CarriedItems = "Backpack";
    // The export's scrambling key is a setting of its own, not a constant of the code.
    static constexpr std::string_view ExportKeyName = "ExportScrambleKey";
    static constexpr std::string_view DefaultExportKey = "TilecrawlExportSummaryKey2024";
    static constexpr int DefaultBestRuntime = 99999999;

    // The world's store. Throws std::logic_error when start-up registered none.
    static eng::SettingsStore& Store(eng::World& world);
    // Whether the world has a store (a bare test world may not).
    static bool HasStore(eng::World& world);
    // Writes the world's store to disk now (replacing the file whole); false, logged, when it could not.
    static bool Flush(eng::World& world);
    void OnDestroy() override;

    // ---- progress lists
    static std::vector<int> GetCompletedObjectives(eng::World& world);
    static std::vector<int> GetCompletedRanks(eng::World& world);
    static std::vector<std::string> GetOwnedPerkNames(eng::World& world);
    static void SetObjectiveComplete(eng::World& world, const Objective& objective);
    static void SetObjectiveComplete(eng::World& world, int objectiveIndex);
    static void SetRankAvailable(eng::World& world, int rank);
    static void SetPerkOwned(eng::World& world, const Perk& perk);
    static void SetPerkOwned(eng::World& world, std::string_view perkName);

    // ---- potions
    static void SetPotionActive(eng::World& world, const Potion& potion, bool active);
    static void SetPotionActive(eng::World& world, std::string_view potionName, bool active);
    static bool IsPotionActive(eng::World& world, std::string_view potionName);
    static std::vector<std::string> GetActivePotions(eng::World& world);
    static void ClearCaches();

    // ---- achievements
    static std::map<std::string, int> GetAcheivementProgresses(eng::World& world);
    static int GetAcheivementProgress(eng::World& world, std::string_view name);
    static void SetAchievementProgress(eng::World& world, std::string_view name, int progress);

    // ---- scores and cycle
    static int GetTopScore(eng::World& world);
    static void SetTopScore(eng::World& world, int score);
    static int GetTopTopScore(eng::World& world);
    static void SetTopTopScore(eng::World& world, int score);
    static int GetBestBestTime(eng::World& world);
    static void SetBestBestTime(eng::World& world, int time);
    static int GetParadigmLevel(eng::World& world);
    static void SetParadigmLevel(eng::World& world, int level);

    // ---- buildings, profile, statistics
    static int GetBuildingLevel(eng::World& world, std::string_view building);
    static void SetBuildingLevel(eng::World& world, std::string_view building, int level);
    static void SavePlayer(eng::World& world, std::string_view text);
    static std::string GetPlayerString(eng::World& world);
    // A name that holds ";" cannot be stored and is left out, with an error in the log.
    static void SetCarriedItemNames(eng::World& world, const std::vector<std::string>& names);
    static std::vector<std::string> GetCarriedItemNames(eng::World& world);
    static void SetLifetimeStats(eng::World& world, std::string_view text);
    static std::string GetLifetimeStats(eng::World& world);

    // ---- flags
    static bool HasSaidWhereAmI(eng::World& world);
    static void SetHasSaidWhereAmI(eng::World& world);
    static bool IsVeryFirstRun(eng::World& world);
    static void SetVeryFirstRun(eng::World& world);
    static bool GetDoorOpen(eng::World& world);
    static void SetDoorOpen(eng::World& world, int value);
    static bool GetCreditsWatched(eng::World& world);
    static void SetCreditsWatched(eng::World& world);
    static int GetLastProTipIndex(eng::World& world);
    static void SetLastProTipIndex(eng::World& world, int index);
    static bool DoRankFix(eng::World& world);
    static void SetWhiteDragonKilled(eng::World& world);
    static void SetRedDragonKilled(eng::World& world);
    static void SetBlackDragonKilled(eng::World& world);
    static bool AllDragonsKilled(eng::World& world);
    static bool GetFullScreen(eng::World& world);
    static void SetFullScreen(eng::World& world, int value);
    static void SetGoogleAutoSignIn(eng::World& world, int value);

    // ---- settings
    static int GetMusicVolume(eng::World& world);
    static void SetMusicVolume(eng::World& world, int volume);
    static int GetSoundVolume(eng::World& world);
    static void SetSoundVolume(eng::World& world, int volume);
    static std::string GetLanguage(eng::World& world);
    static void SetLanguage(eng::World& world, std::string_view language);
    // The system language name is the platform's ("English", "ChineseSimplified", ...).
    static void InitLanguage(eng::World& world, std::string_view systemLanguage);

    // Writes the reset value of every key; deletes nothing and does not flush.
    static void ExtraHardDeleteAll(eng::World& world);

    // Keeps `text` under "<key>.unreadable" (numbered when that is taken) after logging why it
    // could not be read; the caller then starts the record fresh.
    static void SetAside(eng::World& world, std::string_view key, std::string_view text,
                         std::string_view why);

    // The summary file "imp.dat" for other programs; the game never reads it.
    static void ExportData(eng::World& world);
};

} // namespace tc
