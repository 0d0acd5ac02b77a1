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
// Every operation is static and works on the world's eng::SettingsStore service. The component
// holds no data; one sits in every scene so that the store is flushed to disk whenever a scene
// ends (OnDestroy), quitting included.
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

    // The scene's helper, cached while it lives; nullptr when the scene holds none.
    static SerialisationHelper* Get();
    // The world's store. Throws std::logic_error when start-up registered none.
    static eng::SettingsStore& Store();
    // Whether the running world has a store (a bare test world may not).
    static bool HasStore();
    // Writes the store to disk now (replacing the file whole); false, logged, when it could not.
    static bool Flush();
    void OnDestroy() override;

    // ---- progress lists
    static std::vector<int> GetCompletedObjectives();
    static std::vector<int> GetCompletedRanks();
    static std::vector<std::string> GetOwnedPerkNames();
    static void SetObjectiveComplete(const Objective& objective);
    static void SetObjectiveComplete(int objectiveIndex);
    static void SetRankAvailable(int rank);
    static void SetPerkOwned(const Perk& perk);
    static void SetPerkOwned(std::string_view perkName);

    // ---- potions
    static void SetPotionActive(const Potion& potion, bool active);
    static void SetPotionActive(std::string_view potionName, bool active);
    static bool IsPotionActive(std::string_view potionName);
    static std::vector<std::string> GetActivePotions();
    static void ClearCaches();

    // ---- achievements
    static std::map<std::string, int> GetAcheivementProgresses();
    static int GetAcheivementProgress(std::string_view name);
    static void SetAchievementProgress(std::string_view name, int progress);

    // ---- scores and cycle
    static int GetTopScore();
    static void SetTopScore(int score);
    static int GetTopTopScore();
    static void SetTopTopScore(int score);
    static int GetBestBestTime();
    static void SetBestBestTime(int time);
    static int GetParadigmLevel();
    static void SetParadigmLevel(int level);

    // ---- buildings, profile, statistics
    static int GetBuildingLevel(std::string_view building);
    static void SetBuildingLevel(std::string_view building, int level);
    static void SavePlayer(std::string_view text);
    static std::string GetPlayerString();
    // A name that holds ";" cannot be stored and is left out, with an error in the log.
    static void SetCarriedItemNames(const std::vector<std::string>& names);
    static std::vector<std::string> GetCarriedItemNames();
    static void SetLifetimeStats(std::string_view text);
    static std::string GetLifetimeStats();

    // ---- flags
    static bool HasSaidWhereAmI();
    static void SetHasSaidWhereAmI();
    static bool IsVeryFirstRun();
    static void SetVeryFirstRun();
    static bool GetDoorOpen();
    static void SetDoorOpen(int value);
    static bool GetCreditsWatched();
    static void SetCreditsWatched();
    static int GetLastProTipIndex();
    static void SetLastProTipIndex(int index);
    static bool DoRankFix();
    static void SetWhiteDragonKilled();
    static void SetRedDragonKilled();
    static void SetBlackDragonKilled();
    static bool AllDragonsKilled();
    static bool GetFullScreen();
    static void SetFullScreen(int value);
    static void SetGoogleAutoSignIn(int value);

    // ---- settings
    static int GetMusicVolume();
    static void SetMusicVolume(int volume);
    static int GetSoundVolume();
    static void SetSoundVolume(int volume);
    static std::string GetLanguage();
    static void SetLanguage(std::string_view language);
    // The system language name is the platform's ("English", "ChineseSimplified", ...).
    static void InitLanguage(std::string_view systemLanguage);

    // Writes the reset value of every key; deletes nothing and does not flush.
    static void ExtraHardDeleteAll();

    // Keeps `text` under "<key>.unreadable" (numbered when that is taken) after logging why it
    // could not be read; the caller then starts the record fresh.
    static void SetAside(std::string_view key, std::string_view text, std::string_view why);

    // The summary file "imp.dat" for other programs; the game never reads it.
    static void ExportData();
};

} // namespace tc
