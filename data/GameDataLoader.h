#pragma once
#include <stdexcept>
#include <string>
#include <string_view>

#include "data/GameData.h"

namespace tc {

// A game-data text that cannot be loaded: names the file, the line and what was expected.
class DataLoadError : public std::runtime_error {
public:
    DataLoadError(std::string file, int line, std::string expected);
    const std::string& File() const { return file_; }
    int Line() const { return line_; }
    const std::string& Expected() const { return expected_; }

private:
    std::string file_;
    int line_;
    std::string expected_;
};

// Reads the game-data text into a GameData. The text is read by plain substring searches: a
// section is its first opening tag anywhere, an attribute its first `Name="` anywhere in the
// element (children included), and every list stops at 500 elements.
class GameDataLoader {
public:
    struct Options {
        bool portrait = false; // keeps ScoreModifier; otherwise DesktopScoreModifier
    };

    // `text` must outlive the loader; `fileName` is only used in error messages.
    GameDataLoader(GameData& into, std::string_view text, std::string fileName, Options options);
    GameDataLoader(GameData& into, std::string_view text, std::string fileName)
        : GameDataLoader(into, text, std::move(fileName), Options{}) {}

    // Every section in the fixed order. Throws DataLoadError; what was loaded before stays.
    void LoadAll();

    // The single steps, public for tests and tools.
    void LoadPerks();
    void LoadMobs();
    void LoadChestLoot();
    void LoadInvetoryItems();
    void LoadRanks();
    void LoadUpgrades();
    void LoadPotions();
    void LoadBuildingUpgradeLevels();
    void LoadProTips();
    void LoadObjectives();

    // Element readers; the element text excludes its prefix and suffix.
    std::unique_ptr<InactiveRoomMob> ReadMobFromXml(std::string_view element) const;
    std::unique_ptr<Upgrade> ReadUpgradeFromXml(std::string_view element, UpgradeKind kind) const;
    std::unique_ptr<BuildingUpgradeLevel> ReadUpgradeLevel(std::string_view element) const;
    // The first rank of that name, or a warning "Could not find rank with name <name>" and null.
    Rank* GetRankByName(std::string_view name) const;

    // The 1-based line of a position in the text.
    int LineOf(const char* where) const;

private:
    std::string_view Section(std::string_view open, std::string_view close, std::string_view within) const;
    [[noreturn]] void Fail(const char* where, const std::string& expected) const;
    template <class F>
    void ForEach(std::string_view section, std::string_view prefix, std::string_view suffix, F&& f) const;

    GameData& data_;
    std::string_view text_;
    std::string fileName_;
    Options options_;
};

// Reads a whole file; throws DataLoadError (line 0) when it cannot.
std::string ReadTextFile(const std::string& path);

} // namespace tc
