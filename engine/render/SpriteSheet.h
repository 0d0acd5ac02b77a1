#pragma once
#include <SDL.h>

#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <unordered_map>
#include <vector>

#include "engine/render/SpriteManifest.h"

namespace eng {

class IconSet;

// Where a sprite sits on an atlas page, in texels.
struct SheetEntry {
    int page = -1;
    SDL_Rect rect{};
};

// Every sprite of the manifest rasterised into as few large pages as the page size allows (one
// SVG document per page), plus the missing-name marker and a white block for flat fills. The
// process's sheet is kept in the atlas cache on disk; its pixels are let go once uploaded, since
// the cache file gives them back to any later renderer.
class SpriteSheet {
public:
    SpriteSheet() = default;
    ~SpriteSheet();
    SpriteSheet(const SpriteSheet&) = delete;
    SpriteSheet& operator=(const SpriteSheet&) = delete;

    // The process's sheet with pages of kPageSize.
    static SpriteSheet& Default();
    // The process's sheet for a renderer whose textures may be at most maxTextureSize on a side
    // (0: no limit): Default() when its pages fit, else one with smaller pages. Thread-safe.
    static SpriteSheet& ForTextureLimit(int maxTextureSize);

    // Rasterises the manifest into pages of at most pageSize x pageSize texels.
    void Build(const SpriteManifest& manifest, const IconSet* icons, float rasterScale, int pageSize = kPageSize);
    // Reads the cache file when it holds this manifest's sheet for this page size, else builds
    // the sheet (reading the icon set) and writes the file. A file that is there but unusable is
    // rebuilt with one log line. The file's folder is made when missing.
    void LoadOrBuild(const SpriteManifest& manifest, const std::string& iconsJson, const std::string& cacheFile,
                     int pageSize = kPageSize);

    const SheetEntry* Find(const std::string& name) const;
    const SheetEntry& marker() const { return marker_; }
    const SheetEntry& white() const { return white_; }
    int pageCount() const { return static_cast<int>(sizes_.size()); }
    SDL_Point pageSize(int page) const;
    // The page's texels (RGBA32) in bands of rows, top to bottom: from the pixels held, else from
    // the cache file. False when the file no longer holds what the sheet was made from (then
    // RebuildPixels makes them again).
    using BandSink = std::function<void(int y, int rows, const Uint32* texels, int pitchTexels)>;
    bool ReadPage(int page, const BandSink& sink) const;
    // Lets the pixels go when the cache file can give them back.
    void ReleasePixels();
    // Rasterises the pixels again (same layout) and rewrites the cache file.
    void RebuildPixels();
    bool holdsPixels() const { return !pages_.empty(); }
    // The page's pixels while held; nullptr after ReleasePixels.
    SDL_Surface* pagePixels(int page) const;

    float rasterScale() const { return rasterScale_; }
    double buildSeconds() const { return buildSeconds_; }
    bool fromCache() const { return fromCache_; }
    const std::string& cacheFile() const { return cacheFile_; }
    // Names whose icon the icon set lacks (drawn with their backing only).
    const std::vector<std::string>& missingIcons() const { return missingIcons_; }

    // The preferred page size: most renderers take textures this large, so the game's sprites
    // fit on one page and a frame binds one texture.
    static constexpr int kPageSize = 4096;

private:
    void Clear();
    bool LoadCache(const std::string& file, uint64_t key, std::string& why);
    bool SaveCache(const std::string& file, uint64_t key) const;
    std::vector<SDL_Surface*> pages_;
    std::vector<SDL_Point> sizes_;
    std::vector<uint64_t> sums_; // per page, of its texels, as the cache file stores them
    std::unordered_map<std::string, SheetEntry> entries_;
    SheetEntry marker_, white_;
    float rasterScale_ = 1;
    int pageLimit_ = kPageSize;
    double buildSeconds_ = 0;
    bool fromCache_ = false;
    std::string cacheFile_;     // set while the file holds this sheet's pixels
    uint64_t key_ = 0;
    long pixelsAt_ = 0;         // where the pixels start in the cache file
    const SpriteManifest* manifest_ = nullptr;
    std::string iconsJson_;
    std::vector<std::string> missingIcons_;
};

// The folder the game keeps rebuildable files in: $XDG_CACHE_HOME/tilecrawl (an absolute one),
// else ~/.cache/tilecrawl.
std::string CacheFolder(const char* xdgCacheHome, const char* home);
std::string CacheFolder();

// What the rasterised sheet depends on: every sprite's definition as it is drawn, the icon
// package's version, the page size and the raster scale.
uint64_t AtlasKey(const SpriteManifest& manifest, const std::string& iconPackageVersion, int pageSize, float rasterScale);
// The version in the package.json beside the icon set's icons.json; its size and time when none.
std::string IconPackageVersion(const std::string& iconsJson);

} // namespace eng
