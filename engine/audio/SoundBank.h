#pragma once
#include <map>
#include <set>
#include <string>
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

    // A name the bank does not hold is logged once and gives nullptr.
    ClipPtr Get(const std::string& name) const;
    bool Has(const std::string& name) const { return clips_.count(name) != 0; }
    std::vector<std::string> Names() const;
    const std::vector<std::string>& Errors() const { return errors_; }
    void Add(ClipPtr clip);
    void Clear();

private:
    std::map<std::string, ClipPtr> clips_;
    mutable std::set<std::string> missed_;
    std::vector<std::string> errors_;
};

} // namespace eng
