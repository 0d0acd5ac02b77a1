#pragma once
#include <mutex>
#include <set>
#include <string>

#include "engine/render/SpriteManifest.h"

namespace eng {

// The game's sprite definitions, read once per process from assets/sprites/. Looking a name up
// here is how every renderer learns a sprite's size; a name no collection holds is logged once
// and drawn as the marker.
class SpriteLibrary {
public:
    static SpriteLibrary& Default();
    static std::string DefaultFolder();

    explicit SpriteLibrary(SpriteManifest manifest) : manifest_(std::move(manifest)) {}

    const SpriteManifest& manifest() const { return manifest_; }
    // nullptr for an unknown name, which is logged the first time it is asked for.
    const SpriteDef* Resolve(const std::string& name);
    const ClipDef* Clip(const std::string& name) const { return manifest_.FindClip(name); }
    void AddClip(ClipDef clip) { manifest_.AddClip(std::move(clip)); }

    // The size of the marker drawn for a missing name, in sprite pixels.
    static constexpr int kMarkerPixels = 24;

private:
    SpriteManifest manifest_;
    std::set<std::string> reported_;
};

} // namespace eng
