/*
 * Picks the locale that messages follow from values the caller passes in, and turns a locale
 * string into an English language name. The string the first function returns can be handed to the
 * second, which cuts off the character set and modifier, splits the rest into lower-case parts and
 * looks the language up in a fixed table. No state is kept, and an unknown language yields the
 * locale text instead of an error.
 */
#include "engine/platform/SystemLanguage.h"

#include <cctype>
#include <utility>
#include <vector>

namespace eng {
namespace {

bool IsSet(const char* v) { return v && *v; }

// The dot matters: "C.UTF-8" passes, while a name that merely starts with a capital C does not.
bool IsCLocale(std::string_view locale) {
    return locale == "C" || locale == "POSIX" || locale.substr(0, 2) == "C.";
}

std::string Lower(std::string_view s) {
    std::string out(s);
    // tolower is undefined for negative values other than EOF, so the cast protects bytes above
    // 127 where char is signed.
    for (char& c : out) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    return out;
}

// Codes must be in lower case, because they are compared with the lowered language part. Several
// codes may share one name, as "nb", "nn" and "no" do.
struct LanguageCode {
    std::string_view code;
    std::string_view name;
};

// ISO 639 codes of the languages desktops are commonly set to, with their older aliases.
constexpr LanguageCode kLanguages[] = {
    {"af", "Afrikaans"},  {"ar", "Arabic"},     {"be", "Belarusian"}, {"bg", "Bulgarian"},
    {"bn", "Bengali"},    {"bs", "Bosnian"},    {"ca", "Catalan"},    {"cs", "Czech"},
    {"cy", "Welsh"},      {"da", "Danish"},     {"de", "German"},     {"el", "Greek"},
    {"en", "English"},    {"eo", "Esperanto"},  {"es", "Spanish"},    {"et", "Estonian"},
    {"eu", "Basque"},     {"fa", "Persian"},    {"fi", "Finnish"},    {"fil", "Filipino"},
    {"fo", "Faroese"},    {"fr", "French"},     {"ga", "Irish"},      {"gl", "Galician"},
    {"he", "Hebrew"},     {"hi", "Hindi"},      {"hr", "Croatian"},   {"hu", "Hungarian"},
    {"hy", "Armenian"},   {"id", "Indonesian"}, {"in", "Indonesian"}, {"is", "Icelandic"},
    {"it", "Italian"},    {"iw", "Hebrew"},     {"ja", "Japanese"},   {"ka", "Georgian"},
    {"kk", "Kazakh"},     {"ko", "Korean"},     {"lt", "Lithuanian"}, {"lv", "Latvian"},
    {"mk", "Macedonian"}, {"ms", "Malay"},      {"nb", "Norwegian"},  {"nl", "Dutch"},
    {"nn", "Norwegian"},  {"no", "Norwegian"},  {"pl", "Polish"},     {"pt", "Portuguese"},
    {"ro", "Romanian"},   {"ru", "Russian"},    {"sk", "Slovak"},     {"sl", "Slovenian"},
    {"sq", "Albanian"},   {"sr", "Serbian"},    {"sv", "Swedish"},    {"sw", "Swahili"},
    {"ta", "Tamil"},      {"th", "Thai"},       {"tl", "Filipino"},   {"tr", "Turkish"},
    {"uk", "Ukrainian"},  {"ur", "Urdu"},       {"uz", "Uzbek"},      {"vi", "Vietnamese"},
};

// "ll[_-]Script[_-]CC" with the character set (".UTF-8") and modifier ("@euro") cut off.
struct LocaleParts {
    std::string language, script, region;
};

LocaleParts Split(std::string_view locale) {
    LocaleParts p;
    std::vector<std::string_view> parts;
    size_t start = 0;
    // Runs one step past the last character so that the final part is stored too: "pt-BR" gives
    // "pt" and "BR". An empty string gives one empty part and so an empty language.
    for (size_t i = 0; i <= locale.size(); ++i) {
        if (i == locale.size() || locale[i] == '_' || locale[i] == '-') {
            parts.push_back(locale.substr(start, i - start));
            start = i + 1;
        }
    }
    if (parts.empty()) return p;
    p.language = Lower(parts[0]);
    for (size_t i = 1; i < parts.size(); ++i) {
        // Length alone marks a script; the first other part is the region and later ones are
        // dropped. "zh_Hant_TW" becomes "zh", "hant" and "tw".
        if (parts[i].size() == 4) p.script = Lower(parts[i]);
        else if (p.region.empty()) p.region = Lower(parts[i]);
    }
    return p;
}

} // namespace

std::string MessageLocale(const char* language, const char* lcAll, const char* lcMessages, const char* lang) {
    const char* locale = IsSet(lcAll) ? lcAll : IsSet(lcMessages) ? lcMessages : IsSet(lang) ? lang : nullptr;
    if (!locale || IsCLocale(locale)) return "C";
    if (IsSet(language)) {
        std::string_view list(language);
        size_t start = 0;
        while (start <= list.size()) {
            size_t end = list.find(':', start);
            if (end == std::string_view::npos) end = list.size();
            // Empty entries are stepped over: ":de:fr" has nothing before its first colon, so
            // start moves to 1 and "de" is returned. A list of colons alone falls through to the
            // locale.
            if (end > start) return std::string(list.substr(start, end - start));
            start = end + 1;
        }
    }
    return locale;
}

std::string LanguageNameOfLocale(std::string_view locale) {
    if (IsCLocale(locale)) return "English";
    locale = locale.substr(0, locale.find_first_of(".@"));
    const LocaleParts p = Split(locale);
    if (p.language.empty()) return "English"; // unreadable: the C library falls back to C as well
    if (p.language == "zh") {
        // A stated script outranks the region: "zh_Hans_TW" is simplified, while "zh_HK" has no
        // script and is traditional by its region.
        const bool traditional = p.script == "hant" ||
                                 (p.script.empty() && (p.region == "tw" || p.region == "hk" || p.region == "mo"));
        return traditional ? "ChineseTraditional" : "ChineseSimplified";
    }
    for (const LanguageCode& l : kLanguages)
        if (l.code == p.language) return std::string(l.name);
    return std::string(locale);
}

} // namespace eng
