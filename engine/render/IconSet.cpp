#include "engine/render/IconSet.h"

#include <fstream>
#include <nlohmann/json.hpp>
#include <sstream>

#include "engine/core/Log.h"

namespace eng {
namespace {

// Bodies are one <path fill="currentColor" d="..."/>; the d attribute is what we draw.
std::string PathData(const std::string& body) {
    std::string out;
    size_t pos = 0;
    while ((pos = body.find(" d=\"", pos)) != std::string::npos) {
        pos += 4;
        size_t end = body.find('"', pos);
        if (end == std::string::npos) break;
        if (!out.empty()) out += ' ';
        out += body.substr(pos, end - pos);
        pos = end;
    }
    return out;
}

} // namespace

std::string IconSet::DefaultPath() {
#ifdef TC_ICONS_JSON
    return TC_ICONS_JSON;
#else
    return "";
#endif
}

bool IconSet::Load(const std::string& jsonPath, const std::set<std::string>& wanted) {
    std::ifstream in(jsonPath, std::ios::binary);
    if (!in) {
        Log::Error("Icon set '" + jsonPath + "' cannot be opened; sprites are drawn without icons");
        return false;
    }
    std::stringstream ss;
    ss << in.rdbuf();
    std::string text = ss.str();
    using json = nlohmann::json;
    // Most of the 4,000 icons are not used: drop them while parsing rather than building them.
    std::string top;
    json doc;
    try {
        doc = json::parse(text, [&](int d, json::parse_event_t ev, json& parsed) {
            // Level 1 holds "icons" and "aliases"; level 2 their entries, keyed by icon name.
            if (ev == json::parse_event_t::key && d == 1) top = parsed.get<std::string>();
            if (ev == json::parse_event_t::key && d == 2 && top == "icons")
                return wanted.count(parsed.get_ref<const std::string&>()) != 0;
            return true;
        });
    } catch (const std::exception& e) {
        Log::Error("Icon set '" + jsonPath + "' cannot be parsed: " + std::string(e.what()));
        return false;
    }
    paths_.clear();
    std::map<std::string, std::string> aliases;
    if (doc.contains("aliases") && doc["aliases"].is_object())
        for (auto& [k, v] : doc["aliases"].items())
            if (v.is_object() && v.contains("parent") && v["parent"].is_string()) aliases[k] = v["parent"];
    const json& icons = doc.contains("icons") ? doc["icons"] : json::object();
    for (const std::string& name : wanted) {
        std::string key = name;
        for (int hop = 0; hop < 4 && !icons.contains(key) && aliases.count(key); ++hop) key = aliases[key];
        if (!icons.contains(key)) continue;
        const json& e = icons[key];
        if (e.contains("body") && e["body"].is_string()) paths_[name] = PathData(e["body"].get<std::string>());
    }
    return true;
}

const std::string* IconSet::Path(const std::string& name) const {
    auto it = paths_.find(name);
    return it == paths_.end() ? nullptr : &it->second;
}

} // namespace eng
