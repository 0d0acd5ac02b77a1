/*
 * Loads tab-separated term files into a list of languages and answers term lookups, first in the
 * current language, then in English. LoadFrom reads the language list, then the language folders
 * through LoadTermFile, and settles last which language is current. That choice is kept as a
 * display name, not a code, so lookups find it through FindByName. SetCurrentLanguage pushes a
 * change to the registered texts through RefreshAll; LoadFrom does not, so texts already on screen
 * keep their old wording until something refreshes them.
 */
#include "engine/loc/Localization.h"

#include <algorithm>
#include <cctype>
#include <fstream>

#include "engine/core/Log.h"
#include "engine/loc/Localize.h"
#include "engine/platform/AssetFolder.h"

namespace eng {
namespace {

// ReadTsv opens files in binary mode, so a CRLF line still ends in '\r' after getline. The result
// is a view into the caller's buffer.
std::string_view TrimLineEnd(std::string_view s) {
    while (!s.empty() && (s.back() == '\r' || s.back() == '\n')) s.remove_suffix(1);
    return s;
}

// "\n" and "\t" in a text stand for a line break and a tab; "\\" for a backslash.
std::string Unescape(std::string_view s) {
    std::string out;
    out.reserve(s.size());
    for (size_t i = 0; i < s.size(); ++i) {
        // Both characters of a pair are consumed, so an escaped backslash followed by 'n' gives a
        // backslash and an 'n', not a line break. A backslash at the very end or before another
        // character is copied as it stands.
        if (s[i] == '\\' && i + 1 < s.size()) {
            char n = s[i + 1];
            if (n == 'n') { out += '\n'; ++i; continue; }
            if (n == 't') { out += '\t'; ++i; continue; }
            if (n == '\\') { out += '\\'; ++i; continue; }
        }
        out += s[i];
    }
    return out;
}

// Calls f(lineNumber, key, value) for each "key<TAB>value" line; comments and blank lines are skipped.
template <class F>
void ReadTsv(const std::filesystem::path& file, F&& f) {
    std::ifstream in(file, std::ios::binary);
    if (!in) {
        Log::Warning("Cannot read " + file.string());
        return;
    }
    std::string line;
    int number = 0;
    while (std::getline(in, line)) {
        ++number;
        std::string_view v = TrimLineEnd(line);
        // The UTF-8 byte order mark has to go before the checks below, or a '#' on the first line
        // would be missed and a first key would carry the three bytes.
        if (number == 1 && v.substr(0, 3) == "\xEF\xBB\xBF") v.remove_prefix(3);
        if (v.empty() || v.front() == '#') continue;
        // Only the first tab splits: "a<TAB>b<TAB>c" gives key "a" and value "b<TAB>c". An empty
        // value is accepted, an empty key is not.
        size_t tab = v.find('\t');
        if (tab == std::string_view::npos || tab == 0) {
            Log::Warning(file.string() + ":" + std::to_string(number) + ": expected term<TAB>text, line skipped");
            continue;
        }
        // Both views point into line, which the next getline overwrites, so f must copy what it
        // keeps.
        f(number, v.substr(0, tab), v.substr(tab + 1));
    }
}

} // namespace

// The pointer leads into languages_ and holds only until a language is added or the list is
// cleared.
Localization::Language* Localization::FindByCode(std::string_view code) {
    for (auto& l : languages_)
        if (l.code == code) return &l;
    return nullptr;
}
const Localization::Language* Localization::FindByCode(std::string_view code) const {
    for (auto& l : languages_)
        if (l.code == code) return &l;
    return nullptr;
}
const Localization::Language* Localization::FindByName(std::string_view name) const {
    for (auto& l : languages_)
        if (l.name == name) return &l;
    return nullptr;
}

void Localization::AddLanguage(std::string code, std::string name) {
    // A known code is only renamed: its place in the list and its terms stay.
    if (Language* l = FindByCode(code)) {
        l->name = std::move(name);
        return;
    }
    languages_.push_back({std::move(code), std::move(name), {}});
    // English becomes current as soon as it is added, unless a language is current already.
    if (current_.empty() && languages_.back().code == kFallbackCode) current_ = languages_.back().name;
}

void Localization::AddTerm(std::string_view code, std::string term, std::string text) {
    Language* l = FindByCode(code);
    if (!l) {
        AddLanguage(std::string(code), std::string(code));
        l = FindByCode(code);
    }
    // Unlike LoadTermFile, this stores the text without unescaping it and replaces an earlier one
    // silently.
    l->terms[std::move(term)] = std::move(text);
}

std::map<std::string, std::string> Localization::TermsOf(std::string_view code) const {
    const Language* l = FindByCode(code);
    if (!l) return {};
    // Copying into an ordered map sorts the terms, whatever the hash order was.
    return {l->terms.begin(), l->terms.end()};
}

void Localization::LoadTermFile(Language& lang, const std::filesystem::path& file) {
    ReadTsv(file, [&](int number, std::string_view term, std::string_view text) {
        // try_emplace leaves an existing text alone and reports it through added. The terms gather
        // over all files of the folder, so a term in both a.tsv and b.tsv is noticed too, and
        // b.tsv wins.
        auto [it, added] = lang.terms.try_emplace(std::string(term), Unescape(text));
        if (!added) {
            Log::Warning(file.string() + ":" + std::to_string(number) + ": term \"" + std::string(term) +
                         "\" is already defined for " + lang.code + "; the later text is used");
            it->second = Unescape(text);
        }
    });
}

bool Localization::LoadFrom(const std::filesystem::path& dir) {
    namespace fs = std::filesystem;
    languages_.clear();
    // Remembered by name so that a reload can keep the player's choice. When the load fails it is
    // not restored: current_ stays empty.
    std::string previous = current_;
    current_.clear();

    std::error_code ec;
    if (fs::exists(dir / "languages.tsv", ec))
        ReadTsv(dir / "languages.tsv", [&](int, std::string_view code, std::string_view name) {
            AddLanguage(std::string(code), std::string(name));
        });

    // Every language folder, listed or not; files in name order so that loading is repeatable.
    std::vector<fs::path> folders;
    // With the error_code overloads an unreadable folder does not throw; the loop just ends with
    // what it has.
    for (auto it = fs::directory_iterator(dir, ec); !ec && it != fs::directory_iterator(); it.increment(ec))
        if (it->is_directory(ec)) folders.push_back(it->path());
    std::sort(folders.begin(), folders.end());
    for (const auto& folder : folders) {
        std::string code = folder.filename().string();
        if (!FindByCode(code)) {
            Log::Warning("Language folder \"" + code + "\" is not in languages.tsv; it is named by its code");
            // Unlisted languages land behind the listed ones, in folder name order.
            AddLanguage(code, code);
        }
        std::vector<fs::path> files;
        for (auto it = fs::directory_iterator(folder, ec); !ec && it != fs::directory_iterator(); it.increment(ec))
            if (it->is_regular_file(ec) && it->path().extension() == ".tsv") files.push_back(it->path());
        std::sort(files.begin(), files.end());
        for (const auto& f : files) LoadTermFile(*FindByCode(code), f);
    }
    // A listed language is offered even before its translations exist: its texts show in English
    // until then, as any single term it lacks does.

    const Language* en = FindByCode(kFallbackCode);
    if (!en) {
        Log::Error("No English translations under " + dir.string());
        return false;
    }
    // If "Deutsch" was current and still exists under that name, it stays; otherwise English takes
    // over.
    current_ = FindByName(previous) ? previous : en->name;
    return true;
}

bool Localization::LoadDefault() { return LoadFrom(std::filesystem::path(AssetFolder()) / "lang"); }

const std::string& Localization::CurrentCode() const {
    // The function returns a reference, so the answer for no current language needs a string that
    // outlives the call.
    static const std::string none;
    const Language* l = FindByName(current_);
    return l ? l->code : none;
}

bool Localization::SetCurrentLanguage(std::string_view name) {
    if (!FindByName(name)) return false;
    bool changed = current_ != name;
    current_ = std::string(name);
    // Runs after current_ is set, because the texts translate through it while they re-render.
    // Choosing the current language again succeeds without a refresh.
    if (changed) RefreshAll();
    return true;
}

bool Localization::HasLanguage(std::string_view name) const { return FindByName(name) != nullptr; }

std::vector<std::string> Localization::Languages() const {
    std::vector<std::string> out;
    for (auto& l : languages_) out.push_back(l.name);
    return out;
}

std::vector<std::string> Localization::LanguageCodes() const {
    std::vector<std::string> out;
    for (auto& l : languages_) out.push_back(l.code);
    return out;
}

std::optional<std::string> Localization::TryTranslate(std::string_view term) const {
    std::string key(term);
    if (const Language* cur = FindByName(current_)) {
        auto it = cur->terms.find(key);
        // An empty text counts as found, so it is returned and English is not tried.
        if (it != cur->terms.end()) return it->second;
    }
    if (const Language* en = FindByCode(kFallbackCode)) {
        auto it = en->terms.find(key);
        if (it != en->terms.end()) return it->second;
    }
    return std::nullopt;
}

bool Localization::HasTranslation(std::string_view term) const { return TryTranslate(term).has_value(); }

std::string Localization::Translate(std::string_view term) const {
    auto t = TryTranslate(term);
    return t ? *t : std::string(term);
}

void Localization::Register(Localize* text) {
    // Dropping dead entries here keeps the list from growing as texts come and go. Duplicates are
    // not checked; Localize guards against them with registered_.
    std::erase_if(bound_, [](const Ref<Localize>& r) { return !alive(r); });
    bound_.emplace_back(text);
}

void Localization::RefreshAll() {
    std::erase_if(bound_, [](const Ref<Localize>& r) { return !alive(r); });
    // OnLocalize can call Register, which changes bound_, so the loop walks a copy. Disabled texts
    // are passed over and catch up in OnEnable.
    auto copy = bound_;
    for (auto& r : copy)
        if (Localize* l = r.get(); l && l->isActiveAndEnabled()) l->OnLocalize();
}

} // namespace eng
