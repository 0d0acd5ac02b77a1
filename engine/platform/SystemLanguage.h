#pragma once
#include <string>
#include <string_view>

namespace eng {

// The locale that messages should follow, chosen from the environment as gettext does: the first
// entry of LANGUAGE's list, then LC_ALL, LC_MESSAGES, LANG. Empty values count as unset. In the C
// locale (nothing set, "C", "C.UTF-8" or "POSIX") LANGUAGE is not looked at and "C" comes back.
std::string MessageLocale(const char* language, const char* lcAll, const char* lcMessages, const char* lang);

// The language of a locale ("de_AT.UTF-8", "pt-BR", "zh_Hant_TW") by its English name ("German").
// Chinese comes as "ChineseTraditional" (the Hant script, or Taiwan, Hong Kong and Macao) or
// "ChineseSimplified" (the Hans script, mainland China, Singapore, or no region). "C" and "POSIX"
// are English. A language missing from the table is named by the locale itself, without its
// character set and modifier.
std::string LanguageNameOfLocale(std::string_view locale);

} // namespace eng
