/*
 * Reads the path data of chosen icons out of a large JSON file and keeps it by name. Load scans
 * the raw text for the wanted entries and parses just those, then resolves names still missing
 * through the file's alias table with a second scan for their parents. Path answers from the
 * resulting map. A wanted name that is found nowhere does not make Load fail; Path returns null
 * for it.
 */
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
    // The leading space in the pattern keeps attributes that merely end in d, such as id, from
    // matching. Several paths are joined by a space: "M0 0h4" and "M8 8v2" become "M0 0h4 M8 8v2".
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

namespace {

// The end of the JSON object or array opening at text[open], skipping strings; npos if unclosed.
size_t MatchingClose(const std::string& text, size_t open) {
    int depth = 0;
    bool inString = false;
    for (size_t i = open; i < text.size(); ++i) {
        char c = text[i];
        if (inString) {
            // An escaped character is stepped over, so \" does not end the string.
            if (c == '\\') ++i;
            else if (c == '"') inString = false;
            continue;
        }
        if (c == '"') inString = true;
        else if (c == '{' || c == '[') ++depth;
        else if ((c == '}' || c == ']') && --depth == 0) return i;
    }
    return std::string::npos;
}

bool IsSpace(char c) { return c == ' ' || c == '\t' || c == '\n' || c == '\r'; }

// Every icon entry reads `"name": { "body": ... }`. Scanning for the bodies and parsing only the
// wanted entries is some twenty times quicker than parsing the whole 6 MB file.
void ScanEntries(const std::string& text, const std::set<std::string>& wanted, std::map<std::string, std::string>& out) {
    using json = nlohmann::json;
    for (size_t pos = text.find("\"body\""); pos != std::string::npos; pos = text.find("\"body\"", pos + 6)) {
        // Walks backwards from the word "body" over the opening brace, the colon and the closing
        // quote of the name, skipping white space. A match without that shape is passed over, so
        // body must be the first member of its entry.
        size_t i = pos;
        auto back = [&] {
            while (i > 0 && IsSpace(text[i - 1])) --i;
        };
        back();
        if (i == 0 || text[i - 1] != '{') continue;
        size_t open = --i;
        back();
        if (i == 0 || text[i - 1] != ':') continue;
        --i;
        back();
        if (i == 0 || text[i - 1] != '"') continue;
        size_t keyEnd = --i;
        size_t keyStart = text.rfind('"', keyEnd - 1);
        if (keyStart == std::string::npos) continue;
        std::string key = text.substr(keyStart + 1, keyEnd - keyStart - 1);
        // Checked before parsing, which keeps the scan cheap; the first usable entry for a name
        // wins.
        if (!wanted.count(key) || out.count(key)) continue;
        size_t close = MatchingClose(text, open);
        if (close == std::string::npos) continue;
        // The end iterator is exclusive, hence the + 1. With exceptions turned off, a malformed
        // entry gives a value that is not an object, and the next test drops it.
        json e = json::parse(text.begin() + static_cast<long>(open), text.begin() + static_cast<long>(close) + 1, nullptr, false);
        if (e.is_object() && e.contains("body") && e["body"].is_string()) out[key] = PathData(e["body"].get<std::string>());
    }
}

} // namespace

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
    // Comes after the file is open, so a failed open keeps the icons of an earlier Load, while a
    // later parse error keeps those found so far in this one.
    paths_.clear();
    try {
        ScanEntries(text, wanted, paths_);
        // Names that are aliases of another icon: look their parents up too.
        std::set<std::string> missing;
        for (auto& n : wanted)
            if (!paths_.count(n)) missing.insert(n);
        if (!missing.empty()) {
            size_t a = text.find("\"aliases\"");
            // A position that was not found is passed along as npos, so one test of close covers a
            // missing table, brace or end.
            size_t open = a == std::string::npos ? a : text.find('{', a);
            size_t close = open == std::string::npos ? open : MatchingClose(text, open);
            if (close != std::string::npos) {
                // Unlike the entry parse, this one throws on malformed text, and the handler below
                // turns that into a false result.
                json aliases = json::parse(text.begin() + static_cast<long>(open), text.begin() + static_cast<long>(close) + 1);
                std::map<std::string, std::string> parentOf;
                std::set<std::string> parents;
                for (auto& n : missing)
                    if (aliases.contains(n) && aliases[n].contains("parent") && aliases[n]["parent"].is_string()) {
                        parentOf[n] = aliases[n]["parent"];
                        parents.insert(parentOf[n]);
                    }
                std::map<std::string, std::string> found;
                // Parents go into a separate map so that paths_ holds no names the caller did not
                // ask for. One level is followed: a parent that is itself an alias has no body and
                // is not found.
                ScanEntries(text, parents, found);
                for (auto& [n, p] : parentOf)
                    if (found.count(p)) paths_[n] = found[p];
            }
        }
    } catch (const std::exception& e) {
        Log::Error("Icon set '" + jsonPath + "' cannot be parsed: " + std::string(e.what()));
        return false;
    }
    return true;
}

// The pointer refers into the map and is valid until the next Load clears it.
const std::string* IconSet::Path(const std::string& name) const {
    auto it = paths_.find(name);
    return it == paths_.end() ? nullptr : &it->second;
}

} // namespace eng
