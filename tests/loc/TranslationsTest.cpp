// The game's own term files: every language that has a folder translates every English term, and
// each translation keeps the fill-ins ("{0}".."{3}") that the code puts into the English text.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <map>
#include <set>
#include <sstream>
#include <string>

#include "engine/platform/AssetFolder.h"

namespace {

namespace fs = std::filesystem;
using Terms = std::map<std::string, std::string>;

// term<TAB>text lines of every *.tsv in the folder; '#' lines and blank lines left out.
Terms ReadFolder(const fs::path& dir) {
    // A term that occurs twice keeps the text read last, and directory_iterator visits files in no
    // set order. A folder that does not exist throws rather than giving an empty map.
    Terms terms;
    for (const auto& entry : fs::directory_iterator(dir)) {
        if (entry.path().extension() != ".tsv") continue;
        std::ifstream in(entry.path());
        for (std::string line; std::getline(in, line);) {
            if (!line.empty() && line.back() == '\r') line.pop_back();
            if (line.empty() || line[0] == '#') continue;
            // Only the first tab splits, so a text may itself contain tabs. A line without a tab
            // is passed over.
            const size_t tab = line.find('\t');
            if (tab != std::string::npos) terms[line.substr(0, tab)] = line.substr(tab + 1);
        }
    }
    return terms;
}

// Counts without overlap, as each search resumes after the last find. The searched string must not
// be empty, or the search would never advance.
int Count(const std::string& text, const std::string& what) {
    int n = 0;
    for (size_t at = text.find(what); at != std::string::npos; at = text.find(what, at + what.size())) ++n;
    return n;
}

} // namespace

TEST(Translations, EveryLanguageFolderTranslatesEveryTermWithItsFillIns) {
    const fs::path lang = fs::path(eng::AssetFolder()) / "lang";
    const Terms english = ReadFolder(lang / "en");
    // An empty English map would leave the loop below nothing to compare, and every language would
    // pass.
    ASSERT_GT(english.size(), 100u);
    int languages = 0;
    for (const auto& entry : fs::directory_iterator(lang)) {
        if (!entry.is_directory() || entry.path().filename() == "en") continue;
        const std::string code = entry.path().filename().string();
        SCOPED_TRACE(code);
        ++languages;
        const Terms own = ReadFolder(entry.path());
        std::ostringstream missing;
        for (const auto& [term, text] : english) {
            auto it = own.find(term);
            if (it == own.end()) {
                missing << "\n  " << term;
                // Untranslated terms are gathered into one message; the checks below need a valid
                // iterator.
                continue;
            }
            EXPECT_FALSE(it->second.empty()) << term;
            for (const char* fill : {"{0}", "{1}", "{2}", "{3}"})
                EXPECT_EQ(Count(it->second, fill), Count(text, fill))
                    << term << ": \"" << it->second << "\" against \"" << text << "\"";
        }
        EXPECT_TRUE(missing.str().empty()) << "untranslated:" << missing.str();
    }
    // Without a single language folder the loop would check nothing and still pass.
    EXPECT_GT(languages, 0);
}
