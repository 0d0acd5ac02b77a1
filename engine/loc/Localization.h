#pragma once
#include <filesystem>
#include <map>
#include <optional>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

#include "engine/core/Object.h"

namespace eng {

class Localize;

// Translations of terms, per language. Loaded from <dir>/languages.tsv (code<TAB>name, the list
// order) and every <dir>/<code>/*.tsv (term<TAB>text; '#' starts a comment line; "\n" and "\t" in a
// text stand for a line break and a tab). English ("en") is the fall-back for a term that the current
// language lacks. Languages are named as the player sees them ("English").
class Localization {
public:
    static constexpr std::string_view kFallbackCode = "en";

    // Replaces everything loaded so far. False when the folder holds no English; problems
    // with single lines are logged and the line skipped.
    bool LoadFrom(const std::filesystem::path& dir);
    // The game's own translations, under assets/lang.
    bool LoadDefault();

    // For tools and tests: a language and its terms without files.
    void AddLanguage(std::string code, std::string name);
    void AddTerm(std::string_view code, std::string term, std::string text);
    // For tools and tests: one language's own terms and texts, without the English fall-back;
    // empty for a language that is not loaded.
    std::map<std::string, std::string> TermsOf(std::string_view code) const;

    const std::string& CurrentLanguage() const { return current_; }
    const std::string& CurrentCode() const;
    // False (and nothing changes) for a language that is not loaded. Bound texts re-render.
    bool SetCurrentLanguage(std::string_view name);
    bool HasLanguage(std::string_view name) const;
    std::vector<std::string> Languages() const;
    // The codes in list order, for checks of the term files.
    std::vector<std::string> LanguageCodes() const;

    // Whether the term has a text in the current language or in English.
    bool HasTranslation(std::string_view term) const;
    // The text, or nothing when neither the current language nor English has it.
    std::optional<std::string> TryTranslate(std::string_view term) const;
    // The text, else the term itself.
    std::string Translate(std::string_view term) const;

    // Bound texts re-render when the language changes.
    void Register(Localize* text);
    void RefreshAll();

private:
    struct Language {
        std::string code;
        std::string name;
        std::unordered_map<std::string, std::string> terms;
    };
    Language* FindByCode(std::string_view code);
    const Language* FindByCode(std::string_view code) const;
    const Language* FindByName(std::string_view name) const;
    void LoadTermFile(Language& lang, const std::filesystem::path& file);

    std::vector<Language> languages_; // list order
    std::string current_;
    std::vector<Ref<Localize>> bound_;
};

} // namespace eng
