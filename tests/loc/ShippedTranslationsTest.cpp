// The translations we ship, checked against English: every language that languages.tsv lists has a
// text for every English term, no term that English lacks (a misspelt term is never looked up, so
// its text would silently never show), and every placeholder of the English text exactly once.
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <regex>
#include <sstream>
#include <string>
#include <vector>

#include "data/GameData.h"
#include "data/GameDataLoader.h"
#include "engine/core/Log.h"
#include "engine/loc/Localization.h"
#include "profile/Equipment.h"

using eng::Localization;

namespace {

const std::filesystem::path kLangDir = std::filesystem::path(TC_SOURCE_DIR) / "assets" / "lang";
const std::string kGameData = std::string(TC_SOURCE_DIR) + "/assets/gamedata.txt";

// German adjectives of weapons and armour agree with the noun: the code looks up the English term
// with one of these endings.
bool IsGenderForm(const std::map<std::string, std::string>& english, const std::string& term) {
    for (std::string_view ending : {"MaleNoun", "NeutralNoun", "FemaleNoun"})
        if (term.size() > ending.size() && term.ends_with(ending) &&
            english.count(term.substr(0, term.size() - ending.size())))
            return true;
    return false;
}

std::vector<std::string> Placeholders(const std::string& text) {
    static const std::regex placeholder(R"(\{[0-9]\})");
    std::vector<std::string> out;
    for (auto it = std::sregex_iterator(text.begin(), text.end(), placeholder); it != std::sregex_iterator(); ++it)
        out.push_back(it->str());
    std::sort(out.begin(), out.end());
    return out;
}

struct Gaps {
    std::vector<std::string> missing;      // English terms the language lacks
    std::vector<std::string> unknown;      // the language's terms that English lacks
    std::vector<std::string> placeholders; // texts whose placeholders differ from the English
};

Gaps FindGaps(const Localization& loc, std::string_view code) {
    const auto english = loc.TermsOf(Localization::kFallbackCode);
    const auto own = loc.TermsOf(code);
    Gaps g;
    for (const auto& [term, text] : english) {
        auto it = own.find(term);
        if (it == own.end()) g.missing.push_back(term);
        else if (Placeholders(it->second) != Placeholders(text)) g.placeholders.push_back(term + "  ->  " + it->second);
    }
    for (const auto& [term, text] : own)
        if (!english.count(term) && !IsGenderForm(english, term)) g.unknown.push_back(term);
    return g;
}

std::string Lines(const std::vector<std::string>& items) {
    std::string out;
    for (const auto& s : items) out += "  " + s + "\n";
    return out;
}

// The codes languages.tsv lists, English aside.
std::vector<std::string> ListedCodes() {
    std::vector<std::string> codes;
    std::ifstream in(kLangDir / "languages.tsv");
    for (std::string line; std::getline(in, line);) {
        if (!line.empty() && line.back() == '\r') line.pop_back();
        if (line.empty() || line[0] == '#') continue;
        std::string code = line.substr(0, line.find('\t'));
        if (code != Localization::kFallbackCode) codes.push_back(code);
    }
    return codes;
}

} // namespace

TEST(TranslationGaps, NameMissingAndMisspeltTermsAndLostPlaceholders) {
    Localization loc;
    loc.AddLanguage("en", "English");
    loc.AddLanguage("xx", "Test");
    for (const char* t : {"Play", "Found {0}", "{0}-{1} Damage", "Blunt"}) loc.AddTerm("en", t, t);
    loc.AddTerm("xx", "Found {0}", "Gefunden");           // placeholder lost
    loc.AddTerm("xx", "{0}-{1} Damage", "{1}-{0} Schaden"); // reordered: fine
    loc.AddTerm("xx", "Blunt", "Stumpf");
    loc.AddTerm("xx", "BluntMaleNoun", "Stumpfer");         // a gender form of an English term: fine
    loc.AddTerm("xx", "Plya", "Spielen");                   // misspelt, and so "Play" is missing
    loc.AddTerm("xx", "SharpMaleNoun", "Scharfer");         // a gender form of no English term

    Gaps g = FindGaps(loc, "xx");
    EXPECT_EQ(g.missing, std::vector<std::string>{"Play"});
    EXPECT_EQ(g.unknown, (std::vector<std::string>{"Plya", "SharpMaleNoun"}));
    EXPECT_EQ(g.placeholders, std::vector<std::string>{"Found {0}  ->  Gefunden"});

    loc.AddTerm("xx", "Play", "Spielen");
    loc.AddTerm("xx", "Found {0}", "{0} {0}"); // twice is wrong too
    g = FindGaps(loc, "xx");
    EXPECT_TRUE(g.missing.empty());
    EXPECT_EQ(g.placeholders, std::vector<std::string>{"Found {0}  ->  {0} {0}"});
}

class ShippedTranslations : public ::testing::TestWithParam<std::string> {};

TEST_P(ShippedTranslations, HaveEveryEnglishTermAndNoOther) {
    const std::string code = GetParam();
    ASSERT_TRUE(std::filesystem::is_directory(kLangDir / code)) << "assets/lang/" << code << "/ is missing";

    Localization loc;
    eng::LogCapture log;
    ASSERT_TRUE(loc.LoadFrom(kLangDir)) << log.Text();
    std::string ownProblems;
    std::istringstream lines(log.Text());
    for (std::string line; std::getline(lines, line);)
        if (line.find("/" + code + "/") != std::string::npos) ownProblems += "  " + line + "\n";
    EXPECT_EQ(ownProblems, "") << "the loader skipped or overwrote lines of " << code;

    const Gaps g = FindGaps(loc, code);
    EXPECT_TRUE(g.missing.empty()) << code << " has no text for " << g.missing.size() << " English terms:\n"
                                   << Lines(g.missing);
    EXPECT_TRUE(g.unknown.empty()) << code << " has " << g.unknown.size()
                                   << " terms that English lacks (misspelt?):\n" << Lines(g.unknown);
    EXPECT_TRUE(g.placeholders.empty()) << code << " texts that drop, add or repeat a placeholder:\n"
                                        << Lines(g.placeholders);
}

INSTANTIATE_TEST_SUITE_P(Listed, ShippedTranslations, ::testing::ValuesIn(ListedCodes()),
                         [](const ::testing::TestParamInfo<std::string>& info) {
                             std::string name = info.param;
                             std::replace(name.begin(), name.end(), '-', '_');
                             return name;
                         });

// Equipment names are patterns filled with the parts' names: in every language each of the 2,048
// pieces the game data can make comes out without a placeholder word or a gender term left over.
TEST(ShippedTranslationsEquipment, EveryPieceIsNamedInEveryLanguage) {
    Localization loc;
    ASSERT_TRUE(loc.LoadFrom(kLangDir));
    const std::string text = tc::ReadTextFile(kGameData);
    tc::GameData d;
    tc::GameDataLoader(d, text, kGameData).LoadAll();
    ASSERT_FALSE(d.WeaponTypeUpgrades.empty());

    static const std::regex leftover(R"([A-Z]+_[A-Z]+|Noun)");
    for (const std::string& language : loc.Languages()) {
        ASSERT_TRUE(loc.SetCurrentLanguage(language));
        std::vector<std::string> bad;
        size_t named = 0;
        auto check = [&](const std::string& name) {
            ++named;
            if (std::regex_search(name, leftover) && bad.size() < 5) bad.push_back(name);
        };
        for (auto& a : d.WeaponMaterialUpgrades)
            for (auto& b : d.WeaponTypeUpgrades)
                for (auto& c : d.WeaponSharpnessUpgrades) check(tc::Weapon::Create(a.get(), b.get(), c.get()).GetName(loc));
        for (auto& a : d.ArmourMaterialUpgrades)
            for (auto& b : d.ArmourTypeUpgrades)
                for (auto& c : d.ArmourHardnessUpgrades) check(tc::Armour::Create(a.get(), b.get(), c.get()).GetName(loc));
        for (auto& a : d.RingMaterialUpgrades)
            for (auto& b : d.RingSettingUpgrades)
                for (auto& c : d.RingDecorationUpgrades) check(tc::Ring::Create(a.get(), b.get(), c.get()).GetName(loc));
        for (auto& a : d.ShieldMaterialUpgrades)
            for (auto& b : d.ShieldTypeUpgrades)
                for (auto& c : d.ShieldSizeUpgrades) check(tc::Shield::Create(a.get(), b.get(), c.get()).GetName(loc));
        EXPECT_EQ(named, 2048u);
        EXPECT_TRUE(bad.empty()) << language << ": names with a part left untranslated, e.g.\n" << Lines(bad);
    }

    // The shield's size is its noun: English puts it last.
    ASSERT_TRUE(loc.SetCurrentLanguage("English"));
    EXPECT_EQ(tc::Shield::Create(d.ShieldMaterialUpgrades[0].get(), d.ShieldTypeUpgrades[0].get(),
                                 d.ShieldSizeUpgrades[0].get())
                  .GetName(loc),
              "Plain Wicker Buckler");
}
