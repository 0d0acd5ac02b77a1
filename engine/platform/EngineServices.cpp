#include "engine/platform/EngineServices.h"

#include <malloc.h>

#include <chrono>
#include <filesystem>
#include <memory>
#include <set>
#include <thread>

#include "engine/audio/AudioSystem.h"
#include "engine/core/Log.h"
#include "engine/core/World.h"
#include "engine/loc/Localization.h"
#include "engine/platform/AssetFolder.h"
#include "engine/platform/LargeBlocks.h"
#include "engine/platform/Platform.h"
#include "engine/render/DrawList.h"
#include "engine/render/Fonts.h"
#include "engine/render/IconSet.h"
#include "engine/render/Renderer.h"
#include "engine/render/SpriteSheet.h"
#include "engine/settings/SettingsStore.h"

namespace eng {
namespace {

using Clock = std::chrono::steady_clock;
double Since(Clock::time_point t0) { return std::chrono::duration<double>(Clock::now() - t0).count(); }

int Ms(double seconds) { return static_cast<int>(seconds * 1000 + 0.5); }

} // namespace

void LimitAllocatorArenas() {
#if defined(__GLIBC__) && !defined(__SANITIZE_ADDRESS__)
    // Every thread that allocates would get an arena of its own, and each keeps what it freed:
    // start-up's worker threads left tens of megabytes behind. Large blocks go straight back to
    // the system, rather than the threshold rising after the first large free.
    mallopt(M_ARENA_MAX, 2);
    mallopt(M_MMAP_THRESHOLD, 256 * 1024);
#endif
}

std::string MissingEngineFiles(const std::string& assetsDir, const std::string& iconsJson) {
    namespace fs = std::filesystem;
    std::error_code ec;
    for (const char* sub : {"sprites", "sounds", "lang"})
        if (!fs::is_directory(fs::path(assetsDir) / sub, ec))
            return "The game's data folder '" + assetsDir + "' has no " + sub + "/; give --assets the assets/ folder of the source tree.";
    if (iconsJson.empty() || !fs::is_regular_file(iconsJson, ec))
        return "The icon set is missing (" + (iconsJson.empty() ? std::string("no path built in") : iconsJson) +
               "). Run ./play once: it fetches @iconify-json/game-icons into build/npm.";
    std::set<std::string> fonts;
    for (int i = 0; i < kFontSlotCount; ++i) fonts.insert(SlotInfo(static_cast<FontSlot>(i)).face.file);
    fonts.insert(VectorFontFace("Rightsize").file);
    fonts.insert(CjkFace().file);
    for (const std::string& f : fonts)
        if (!fs::is_regular_file(f, ec))
            return "The font '" + f + "' is missing. Run ./play once: it installs fonts-dejavu-core and fonts-noto-cjk.";
    return {};
}

EngineServices StartEngineServices(World& world, const EngineServiceOptions& options, Program kind) {
    EngineServices out;
    auto t0 = Clock::now();
    LimitAllocatorArenas();
    RouteLargeSdlBlocks();
    if (!options.assetsDir.empty()) SetAssetFolder(options.assetsDir);
    out.error = MissingEngineFiles(AssetFolder(), IconSet::DefaultPath());
    if (!out.error.empty()) return out;

    if (kind == Program::Game && !options.window) {
        out.error = "The game draws into a window, and none is open";
        return out;
    }
    // The atlas is read (or rasterised) on a thread from here on, while this one reads the settings
    // and translations and makes the renderer, which must be made here; the clips are synthesised
    // on a thread of their own that the first frame does not wait for.
    const bool drawing = kind == Program::Game || options.drawing;
    const bool sound = kind == Program::Game || options.sound;
    struct Joined {
        std::thread t;
        ~Joined() {
            if (t.joinable()) t.join();
        }
    } sheet;
    if (drawing) sheet.t = std::thread([] { SpriteSheet::Default(); });

    // Settings first: everything after may read them.
    Platform* platform = world.Service<Platform>();
    if (!platform) {
        out.error = "Start-up needs the platform service before the engine services";
        return out;
    }
    std::filesystem::path data = platform->DataFolder();
    std::string settingsFile = data.empty() ? std::string() : (data / "settings.txt").string();
    if (settingsFile.empty()) Log::Warning("No data folder: settings live in memory and are not kept");
    out.settings = world.SetService(std::make_shared<SettingsStore>(settingsFile));

    auto loc = std::make_shared<Localization>();
    if (!loc->LoadDefault()) {
        out.error = "No translations under " + AssetFolder() + "/lang";
        return out;
    }
    out.localization = world.SetService(loc);

    auto ts = Clock::now();
    if (sound) out.soundDevice = AudioSystem::Open(world, AudioSystem::DefaultSoundDir(), kind == Program::Game, true);
    out.soundSeconds = Since(ts);

    if (!drawing) {
        // The screen still has its size: touches and layout read it.
        DrawList::Of(world).screenSize = {static_cast<float>(options.width), static_cast<float>(options.height)};
        out.totalSeconds = Since(t0);
        Log::Info("Engine ready in " + std::to_string(Ms(out.totalSeconds)) + " ms, drawing nothing" +
                  (sound ? "" : ", with no sound"));
        return out;
    }
    if (kind == Program::Game) {
        out.renderer = Renderer::AttachToWindow(world, options.window);
    } else {
        out.renderer = Renderer::AttachOffscreen(world, options.width, options.height);
    }
    sheet.t.join();
    out.assetsSeconds = Since(ts);
    out.atlasSeconds = SpriteSheet::Default().buildSeconds();
    if (!out.renderer) {
        out.error = std::string("Drawing could not start: ") + SDL_GetError();
        return out;
    }
    if (!SpriteSheet::Default().missingIcons().empty())
        Log::Warning(std::to_string(SpriteSheet::Default().missingIcons().size()) +
                     " sprite(s) name an icon the set lacks; they show their backing only");

    out.totalSeconds = Since(t0);
    Log::Info("Engine ready in " + std::to_string(Ms(out.totalSeconds)) + " ms (atlas " +
              std::to_string(Ms(out.atlasSeconds)) + " ms beside the renderer in " + std::to_string(Ms(out.assetsSeconds)) +
              " ms, sound still being made; " +
              (out.renderer->isSoftware() ? "software" : "accelerated") + " drawing, " +
              (out.soundDevice ? "sound on" : "silent") + ")");
    return out;
}

void StopEngineServices(World& world) {
    AudioSystem::Close();
    // The renderer belongs to the window; it must go before the window does.
    world.SetService(std::shared_ptr<Renderer>());
}

} // namespace eng
