#pragma once
#include <string>
#include <string_view>

#include "engine/settings/AtomicFile.h"
#include "engine/settings/SettingsFormat.h"

namespace eng {

// The persistent key-value store: integers, floats and strings, with defaults for missing keys
// and an explicit Save. It lives in one text file (see SettingsFormat.h) that Save replaces
// atomically. A file that cannot be read is moved aside as "<file>.unreadable-<time>", the log
// says so, and the store starts empty; nothing ever overwrites it unseen.
//
// Start-up registers one store as a world service (world.SetService<eng::SettingsStore>); game code
// reaches it through world.Service<eng::SettingsStore>(). Services outlive every object, so a
// component may still save from OnDestroy when the world is torn down.
class SettingsStore {
public:
    // An empty path makes a store in memory only: Save does nothing.
    explicit SettingsStore(std::string path = {}, FileOps& ops = SystemFileOps());

    int GetInt(std::string_view key, int defaultValue = 0) const;
    float GetFloat(std::string_view key, float defaultValue = 0.0f) const;
    std::string GetString(std::string_view key, std::string_view defaultValue = {}) const;
    // A key set as one type reads as missing through the getters of the other two.
    void SetInt(std::string_view key, int value);
    void SetFloat(std::string_view key, float value);
    void SetString(std::string_view key, std::string_view value);

    bool HasKey(std::string_view key) const;
    void DeleteKey(std::string_view key);
    void DeleteAll();

    // Writes the file now; false (and a log line) when it could not, the previous file intact.
    bool Save();

    const std::string& Path() const { return path_; }
    // The folder of the file: the player's data folder.
    std::string Folder() const { return FolderOf(path_); }
    const SettingsMap& Values() const { return values_; }
    // Where an unreadable file was moved at load; empty when none was.
    const std::string& MovedAsidePath() const { return movedAside_; }

private:
    void Load();
    template <class T>
    const T* Find(std::string_view key) const;
    void Set(std::string_view key, SettingValue v);

    std::string path_;
    FileOps* ops_;
    SettingsMap values_;
    std::string movedAside_;
    bool saveBlocked_ = false; // an unreadable file could not be moved aside
};

} // namespace eng
