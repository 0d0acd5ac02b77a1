#pragma once
#include <map>
#include <set>
#include <string>
#include <thread>
#include <utility>
#include <vector>

#include "engine/audio/AudioClip.h"

namespace eng {

// Every clip of the game by name, synthesised from the definitions of assets/sounds.
class SoundBank {
public:
    // Reads every *.snd file of dir (in name order) and synthesises its sounds and tunes.
    // Errors are logged with file and line and kept in Errors(); returns whether there were none.
    bool LoadDirectory(const std::string& dir);
    // texts: (file contents, file name) pairs.
    bool LoadTexts(const std::vector<std::pair<std::string, std::string>>& texts);
    // As LoadDirectory, but only the reading happens now: every clip is in the bank at once and
    // gets its samples from a thread of its own, sounds before tunes. Until then a clip plays
    // silent. Returns whether the definitions read without error.
    bool LoadDirectoryInBackground(const std::string& dir);
    // Waits until every clip has its samples (errors of the tunes are in Errors() after).
    void WaitUntilMade();
    double synthesisSeconds() const { return synthesisSeconds_; }

    SoundBank() = default;
    ~SoundBank() { WaitUntilMade(); }
    SoundBank(const SoundBank&) = delete;
    SoundBank& operator=(const SoundBank&) = delete;

    // A name the bank does not hold is logged once and gives nullptr.
    ClipPtr Get(const std::string& name) const;
    bool Has(const std::string& name) const { return clips_.count(name) != 0; }
    std::vector<std::string> Names() const;
    const std::vector<std::string>& Errors() const { return errors_; }
    void Add(ClipPtr clip);
    void Clear();

private:
    bool LoadAll(const std::vector<std::pair<std::string, std::string>>& texts, bool background);
    std::map<std::string, ClipPtr> clips_;
    std::thread worker_;
    std::vector<std::string> workerErrors_;
    double synthesisSeconds_ = 0;
    mutable std::set<std::string> missed_;
    std::vector<std::string> errors_;
};

} // namespace eng
