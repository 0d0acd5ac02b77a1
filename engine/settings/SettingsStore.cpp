/*
 * Keeps settings in memory as a typed map, loaded once at construction and written back only by
 * Save. Getters and setters work on the map alone and never touch the disk. Loading decides
 * whether saving is allowed: a missing file is a normal first start, a damaged one is moved aside,
 * and one that can be neither read nor moved blocks saving for the life of the store.
 */
#include "engine/settings/SettingsStore.h"

#include <cerrno>
#include <cstring>
#include <ctime>
#include <fstream>
#include <sstream>
#include <sys/stat.h>

#include "engine/core/Log.h"

namespace eng {
namespace {

bool Exists(const std::string& path) {
    // stat needs no read permission on the file itself, so a file that refuses to open is still
    // found.
    struct stat st;
    return ::stat(path.c_str(), &st) == 0;
}

std::string Timestamp() {
    std::time_t now = std::time(nullptr);
    std::tm tm{};
    // UTC, so the name does not depend on the local time zone.
    gmtime_r(&now, &tm);
    char buf[32];
    std::strftime(buf, sizeof buf, "%Y%m%dT%H%M%SZ", &tm);
    return buf;
}

// "<file>.unreadable-<time>", with a counter when that name is taken.
std::string AsideName(const std::string& path) {
    std::string base = path + ".unreadable-" + Timestamp();
    std::string name = base;
    // Two bad files within the same second get distinct names: the second ends in "-2", the third
    // in "-3".
    for (int n = 2; Exists(name); ++n) name = base + "-" + std::to_string(n);
    return name;
}

} // namespace

SettingsStore::SettingsStore(std::string path, FileOps& ops) : path_(std::move(path)), ops_(&ops) {
    if (!path_.empty()) Load();
}

void SettingsStore::Load() {
    std::ifstream in(path_, std::ios::binary);
    if (!in) {
        if (Exists(path_)) {
            // There but not readable (permissions): do not overwrite what we cannot see.
            Log::Error("Settings file " + path_ + " cannot be opened (" + std::strerror(errno) +
                       "); settings will not be saved this session");
            // Save checks this flag, which is never cleared again.
            saveBlocked_ = true;
        }
        return;
    }
    std::ostringstream text;
    text << in.rdbuf();
    std::string error;
    if (DecodeSettings(text.str(), values_, error)) return;

    values_.clear();
    std::string aside = AsideName(path_);
    // Moving the file keeps its contents for recovery and frees the path, so the next Save can
    // write there.
    if (ops_->Rename(path_, aside)) {
        movedAside_ = aside;
        Log::Warning("Settings file " + path_ + " could not be read (" + error + "); moved it to " + aside +
                     " and starting with fresh settings");
    } else {
        saveBlocked_ = true;
        Log::Error("Settings file " + path_ + " could not be read (" + error + ") nor moved aside (" +
                   std::strerror(errno) + "); starting with fresh settings that will not be saved");
    }
}

template <class T>
const T* SettingsStore::Find(std::string_view key) const {
    auto it = values_.find(key);
    // get_if gives null when the key holds another type, so the getter falls back to its default
    // just as for a missing key.
    return it == values_.end() ? nullptr : std::get_if<T>(&it->second);
}

int SettingsStore::GetInt(std::string_view key, int defaultValue) const {
    const int* v = Find<int>(key);
    return v ? *v : defaultValue;
}
float SettingsStore::GetFloat(std::string_view key, float defaultValue) const {
    const float* v = Find<float>(key);
    return v ? *v : defaultValue;
}
std::string SettingsStore::GetString(std::string_view key, std::string_view defaultValue) const {
    const std::string* v = Find<std::string>(key);
    return v ? *v : std::string(defaultValue);
}

void SettingsStore::Set(std::string_view key, SettingValue v) {
    // The map's transparent comparison looks up a string_view directly; a string is built only for
    // a new key. An existing key takes the new value's type as well.
    auto it = values_.find(key);
    if (it == values_.end())
        values_.emplace(std::string(key), std::move(v));
    else
        it->second = std::move(v);
}
void SettingsStore::SetInt(std::string_view key, int value) { Set(key, value); }
void SettingsStore::SetFloat(std::string_view key, float value) { Set(key, value); }
// The explicit std::string copies the text, so the store does not depend on the caller's buffer.
void SettingsStore::SetString(std::string_view key, std::string_view value) { Set(key, std::string(value)); }

bool SettingsStore::HasKey(std::string_view key) const { return values_.find(key) != values_.end(); }
void SettingsStore::DeleteKey(std::string_view key) {
    auto it = values_.find(key);
    if (it != values_.end()) values_.erase(it);
}
void SettingsStore::DeleteAll() { values_.clear(); }

bool SettingsStore::Save() {
    // A memory-only store reports success, so callers need no special case.
    if (path_.empty()) return true;
    if (saveBlocked_) {
        Log::Error("Settings not saved: " + path_ + " holds a file that could not be read or moved aside");
        return false;
    }
    // Encodes the whole map each time, so deleted keys vanish from the file at the next Save.
    WriteResult r = WriteFileAtomically(path_, EncodeSettings(values_), *ops_);
    if (!r.ok) Log::Error("Settings not saved: " + r.error);
    return r.ok;
}

} // namespace eng
