#pragma once
#include <string_view>

#include "engine/core/Component.h"
#include "engine/core/World.h"

namespace tc {

// Brings the game up when "InitialScene" is built: frame rate and time scale, the language, the
// layout flags, and the objects that live as long as the game runs, each made only when missing.
// After a reset the scene is loaded again and the same steps rebuild what the reset destroyed.
class Initialiser : public eng::Component {
public:
    // Scene data may replace these; the defaults are the game's own objects.
    eng::Template playerTemplate = MakePlayerTemplate();
    eng::Template databaseTemplate = MakeDatabaseTemplate();
    eng::Template fontLoaderTemplate = MakeFontLoaderTemplate();
    eng::Template socialiteTemplate = MakeSocialiteTemplate();

    // The localisation layer's own stored choice of language; the game keeps its own under
    // "LanguageName", so this one is cleared at every start.
    static constexpr std::string_view LocalisationLanguageKey = "LocalisationCurrentLanguage";

    // Runs as the scene is built, before any other object of it first runs.
    void Awake() override;

    static eng::Template MakePlayerTemplate();
    static eng::Template MakeDatabaseTemplate();
    static eng::Template MakeFontLoaderTemplate();
    static eng::Template MakeSocialiteTemplate();

private:
    void OpenStoreIfMissing();
    void SettleLanguage();
    void SizeScreen();
    void EnsureFontLoader();
    void EnsureDatabase();
    void EnsureLifetimeStats();
    void EnsurePlayer();
    void EnsureSocialite();
};

} // namespace tc
