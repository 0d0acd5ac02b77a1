#pragma once
#include <map>
#include <set>
#include <string>

namespace eng {

// The path data of the game-icons set (512 x 512 each), read from its icons.json. Only the
// icons asked for are kept.
class IconSet {
public:
    // Reads the wanted icons from the JSON file; returns false (and logs) when it cannot be read.
    bool Load(const std::string& jsonPath, const std::set<std::string>& wanted);
    // The path's d attribute, or nullptr when the set has no such icon.
    const std::string* Path(const std::string& name) const;
    size_t size() const { return paths_.size(); }

    // Where the build put icons.json.
    static std::string DefaultPath();

private:
    std::map<std::string, std::string> paths_;
};

} // namespace eng
