/*
 * Steps the player through the languages that both the fixed table and the localisation service
 * know, as a ring. Start builds languagePairs, finds the stored language in it and hooks up the
 * buttons. Left and Right move CurrentIndex and then call Sync, which redraws, stores the choice
 * and switches the service. Left, Right, ShowCurrent and Sync share the list and the index, so the
 * list must be filled before the index means anything.
 */
#include "shell/LanguageGui.h"

#include <algorithm>

#include "core/ExtensionMethods.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/loc/Localization.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/render/VectorText.h"
#include "presentation/FingerTappable.h"
#include "profile/SerialisationHelper.h"

namespace tc {

const std::vector<LanguagePair>& LanguageGui::Table() {
    static const std::vector<LanguagePair> table = {
        {"English", "Flag_UK"},  {"Japanese", "Flag_JP"},           {"German", "Flag_DE"},
        {"French", "Flag_FR"},   {"Korean", "Flag_KR"},             {"Russian", "Flag_RU"},
        {"Simplified Chinese", "Flag_CN"}, {"Traditional Chinese", "Flag_TW"}, {"Italian", "Flag_IT"},
        {"Spanish", "Flag_ES"},  {"Portuguese", "Flag_BR"},
    };
    return table;
}

std::string LanguageGui::OwnName(const std::string& name) {
    static const std::pair<const char*, const char*> names[] = {
        {"English", "English"},   {"Japanese", "日本語"},         {"German", "Deutsch"},
        {"French", "Français"},   {"Korean", "한국어"},           {"Russian", "Русский"},
        {"Simplified Chinese", "简体中文"}, {"Traditional Chinese", "繁體中文"}, {"Italian", "Italiano"},
        {"Spanish", "Español"},   {"Portuguese", "Português"},
    };
    // A plain search by the English name; a name not listed falls through and is shown as it came.
    for (auto [english, own] : names)
        if (name == english) return own;
    return name;
}

void LanguageGui::Awake() { madeInFrame_ = world().time.frameCount; }

void LanguageGui::Start() {
    // English first, then what the service lists, in its order, as far as the table knows it.
    languagePairs.clear();
    // Added without asking the service, so the list has at least one entry after Start, even with
    // no service at all.
    languagePairs.push_back(Table().front());
    if (const eng::Localization* loc = world().Service<eng::Localization>())
        for (const std::string& name : loc->Languages()) {
            // English already stands at index 0; a second entry would give it two stops in the
            // ring.
            if (name == "English") continue;
            auto it = std::find_if(Table().begin(), Table().end(),
                                   [&name](const LanguagePair& p) { return p.LanguageName == name; });
            if (it != Table().end()) languagePairs.push_back(*it);
        }

    const std::string stored = SerialisationHelper::GetLanguage(world());
    // A stored language that is not in the list leaves the picker on English.
    CurrentIndex = 0;
    for (size_t i = 0; i < languagePairs.size(); ++i)
        if (languagePairs[i].LanguageName == stored) CurrentIndex = static_cast<int>(i);
    // ShowCurrent and not Sync: opening the picker must not store or switch anything.
    ShowCurrent();

    if (FingerTappable* l = switchLanguageLeft.get()) l->OnTap.Add(this, [this](eng::Object*) { Left(); });
    if (FingerTappable* r = switchLanguageRight.get()) r->OnTap.Add(this, [this](eng::Object*) { Right(); });
    if (FingerTappable* b = returnButton.get()) b->OnTap.Add(this, [this](eng::Object*) { CloseGui(); });
}

void LanguageGui::Update() {
    // The press that opened the settings' picker is not one that closes it.
    if (world().time.frameCount == madeInFrame_) return;
    OverworldGui::Update();
}

void LanguageGui::Right() {
    const int n = static_cast<int>(languagePairs.size());
    if (n == 0) return;
    // Wraps past the end: with eleven entries, index 10 goes to 0.
    CurrentIndex = (CurrentIndex + 1) % n;
    Sync();
}

void LanguageGui::Left() {
    const int n = static_cast<int>(languagePairs.size());
    if (n == 0) return;
    // Wraps before the start: with eleven entries, index 0 goes to 10.
    CurrentIndex = CurrentIndex - 1 < 0 ? n - 1 : CurrentIndex - 1;
    Sync();
}

void LanguageGui::ShowCurrent() {
    if (CurrentIndex < 0 || CurrentIndex >= static_cast<int>(languagePairs.size())) return;
    const LanguagePair& pair = languagePairs[static_cast<size_t>(CurrentIndex)];
    if (eng::SpriteRenderer* s = CurrentSprite.get()) s->SetSprite(pair.SpriteName);
    // OwnName gives the finished wording, so it is set as text and not as a term to look up.
    if (eng::VectorText* t = nameText.get()) ExtensionMethods::SetTextAlreadyLocalised(t, OwnName(pair.LanguageName));
}

void LanguageGui::Sync() {
    ShowCurrent();
    // There is no range check here as in ShowCurrent: Left and Right return early on an empty list
    // and leave the index in range.
    const std::string& name = languagePairs[static_cast<size_t>(CurrentIndex)].LanguageName;
    SerialisationHelper::SetLanguage(world(), name);
    eng::Localization* loc = world().Service<eng::Localization>();
    // The choice is stored even when the service lacks the language, which can happen with
    // English; the service then keeps its current one.
    if (loc && loc->HasLanguage(name)) loc->SetCurrentLanguage(name);
    eng::Log::Info("Language now " + name);
}

void LanguageGui::CloseGui() { world().Destroy(gameObject()); }

} // namespace tc
