#pragma once
#include <SDL.h>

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

// Every sprite of the manifest rasterised into a few large images (one SVG document per page),
// plus the missing-name marker and a white block for flat fills. Built once per process.
class SpriteSheet {
public:
    ~SpriteSheet();
    static SpriteSheet& Default();

    void Build(const SpriteManifest& manifest, const IconSet* icons, float rasterScale);

    const SheetEntry* Find(const std::string& name) const;
    const SheetEntry& marker() const { return marker_; }
    const SheetEntry& white() const { return white_; }
    const std::vector<SDL_Surface*>& pages() const { return pages_; }
    float rasterScale() const { return rasterScale_; }
    double buildSeconds() const { return buildSeconds_; }
    // Names whose icon the icon set lacks (drawn with their backing only).
    const std::vector<std::string>& missingIcons() const { return missingIcons_; }

    static constexpr int kPageSize = 1024;

private:
    void Clear();
    std::vector<SDL_Surface*> pages_;
    std::unordered_map<std::string, SheetEntry> entries_;
    SheetEntry marker_, white_;
    float rasterScale_ = 1;
    double buildSeconds_ = 0;
    std::vector<std::string> missingIcons_;
};

} // namespace eng
