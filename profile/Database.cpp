#include "profile/Database.h"

#include <clocale>

#include "core/Locator.h"
#include "data/GameDataLoader.h"
#include "engine/core/Log.h"
#include "engine/core/World.h"
#include "engine/platform/AssetFolder.h"

namespace tc {

void Database::Awake() { LoadAll(); }

void Database::LoadAll() {
    // Game numbers never go through the C or C++ locale, so there is nothing to switch; the lines
    // say what the process was set to.
    const char* current = std::setlocale(LC_NUMERIC, nullptr);
    eng::Log::Info(std::string("Culture on awake is ") + (current ? current : "unknown"));
    eng::Log::Info("Culture now Invariant Language (Invariant Country)");
    if (loaded) return;
    loaded = true;
    try {
        std::string text = ReadTextFile(sourceFile);
        // The layout at load time picks the rank's score modifier.
        GameDataLoader loader(data_, text, sourceFile, {Locator::Portrait});
        loader.LoadAll();
        AugmentObjectives();
        AugmentRanks();
        AugmentPerks();
    } catch (const DataLoadError& e) {
        loadError_ = e.what();
        eng::Log::Error("The game data cannot be loaded: " + loadError_);
        return;
    }
    if (gameObject()) world().DontDestroyOnLoad(gameObject());
}

Rank* Database::GetRankByName(std::string_view name) const {
    Rank* r = data_.GetRankByName(name);
    if (!r) eng::Log::Warning("Could not find rank with name " + std::string(name));
    return r;
}

std::string Database::DefaultSourceFile() { return eng::AssetFolder() + "/gamedata.txt"; }

} // namespace tc
