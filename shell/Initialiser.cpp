#include "shell/Initialiser.h"

#include <memory>
#include <stdexcept>
#include <string>

#include "core/Locator.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/loc/Localization.h"
#include "engine/platform/Platform.h"
#include "engine/settings/SettingsStore.h"
#include "presentation/CameraLoader.h"
#include "presentation/FontLoader.h"
#include "profile/Database.h"
#include "profile/LifetimeStats.h"
#include "profile/Player.h"
#include "profile/SerialisationHelper.h"
#include "shell/Socialite.h"

namespace tc {

void Initialiser::Awake() {
    OpenStoreIfMissing();
    eng::Time& time = world().time;
    time.targetFrameRate = 120;
    time.runInBackground = true;
    time.timeScale = 1;

    SettleLanguage();
    SizeScreen();
    EnsureFontLoader();
    EnsureDatabase();
    EnsureLifetimeStats();
    EnsurePlayer();
    EnsureSocialite();
}

void Initialiser::OpenStoreIfMissing() {
    if (SerialisationHelper::HasStore(world())) return;
    // The programs open the store before the first scene; a host that did not still gets the
    // player's own file rather than a start-up that fails.
    const eng::Platform* platform = eng::Platform::Of(world());
    std::string file = platform ? (platform->DataFolder() / "settings.txt").string() : std::string();
    eng::Log::Warning("No settings store was opened before start-up; using " + (file.empty() ? "memory" : file));
    world().SetService(std::make_shared<eng::SettingsStore>(file));
}

void Initialiser::SettleLanguage() {
    eng::SettingsStore& store = SerialisationHelper::Store(world());
    store.DeleteKey(LocalisationLanguageKey);
    eng::Log::Debug("Cleared now -> " + store.GetString(LocalisationLanguageKey));

    // The system's own language, whether or not we have its translations yet: the choice is
    // stored, and the texts stay English until they come.
    const eng::Platform* platform = eng::Platform::Of(world());
    SerialisationHelper::InitLanguage(world(), platform ? platform->SystemLanguage() : std::string("English"));
    eng::Localization* loc = world().Service<eng::Localization>();
    const std::string language = SerialisationHelper::GetLanguage(world());
    if (loc && loc->HasLanguage(language)) loc->SetCurrentLanguage(language);
}

void Initialiser::SizeScreen() {
    CameraLoader* loader = world().FindObjectOfType<CameraLoader>();
    if (!loader) throw std::logic_error("InitialScene holds no CameraLoader; the layout cannot be decided");
    loader->Init();
}

void Initialiser::EnsureFontLoader() {
    if (world().FindObjectOfType<FontLoader>()) return;
    eng::GameObject* go = world().Instantiate(fontLoaderTemplate);
    FontLoader* fonts = go ? go->GetComponent<FontLoader>() : nullptr;
    if (!fonts) throw std::logic_error("The font-loader template holds no FontLoader");
    go->SetName("___DEBUG FONTLOADER__");
    fonts->LoadFonts(false);
    // A reset rebuilds the others but keeps this one, so it outlives scene changes like them.
    world().DontDestroyOnLoad(go);
}

void Initialiser::EnsureDatabase() {
    if (Database* existing = world().FindObjectOfType<Database>()) {
        eng::Log::Debug("Yeah ive got a db its called" + existing->gameObject()->name());
        return;
    }
    eng::GameObject* go = world().Instantiate(databaseTemplate);
    Database* db = go ? go->GetComponent<Database>() : nullptr;
    if (!db) throw std::logic_error("The database template holds no Database");
    go->SetName("____DEBUG DATABASE___");
    db->LoadAll();
    world().DontDestroyOnLoad(go);
    // Nothing after this can work without the game data.
    if (!db->LoadError().empty()) throw std::runtime_error("The game data cannot be loaded: " + db->LoadError());
}

void Initialiser::EnsureLifetimeStats() {
    if (world().FindObjectOfType<LifetimeStats>()) return;
    eng::GameObject* go = world().CreateGameObject("____DEBUG LIFETIME STATS___");
    go->AddComponent<LifetimeStats>();
    world().DontDestroyOnLoad(go);
}

void Initialiser::EnsurePlayer() {
    if (world().FindObjectOfType<Player>()) return;
    const std::string stored = SerialisationHelper::GetPlayerString(world());
    // A stored profile that cannot be read is set aside and a fresh one made and saved in its place.
    Player* player = Player::LoadOrCreate(world(), playerTemplate);
    const bool fresh = stored.empty() || SerialisationHelper::GetPlayerString(world()) != stored;
    player->gameObject()->SetName(fresh ? "___Fresh New Player___" : "___Deserialised Player___");
}

void Initialiser::EnsureSocialite() {
    // Made at launch only: a reset loads this scene again and keeps the one there is.
    if (world().FindObjectOfType<Socialite>()) return;
    eng::GameObject* go = world().Instantiate(socialiteTemplate);
    if (!go || !go->GetComponent<Socialite>())
        throw std::logic_error("The achievement-front template holds no Socialite");
    go->SetName("Socialite");
    world().DontDestroyOnLoad(go);
}

eng::Template Initialiser::MakeSocialiteTemplate() { return Socialite::MakeTemplate(); }

eng::Template Initialiser::MakeFontLoaderTemplate() {
    return [](eng::World& w) {
        eng::GameObject* go = w.CreateGameObject("FontLoader");
        go->AddComponent<FontLoader>();
        return go;
    };
}

eng::Template Initialiser::MakePlayerTemplate() {
    return [](eng::World& w) {
        eng::GameObject* go = w.CreateGameObject("Player");
        go->AddComponent<Player>();
        return go;
    };
}

eng::Template Initialiser::MakeDatabaseTemplate() {
    return [](eng::World& w) {
        eng::GameObject* go = w.CreateGameObject("Database");
        go->AddComponent<Database>()->sourceFile = Database::DefaultSourceFile();
        return go;
    };
}

} // namespace tc
