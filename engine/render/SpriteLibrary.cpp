/*
 * Loads the sprite manifest on the first call to Default and answers name lookups from that one
 * shared copy, remembering which unknown names were already logged.
 */
#include "engine/render/SpriteLibrary.h"

#include "engine/core/Log.h"
#include "engine/platform/AssetFolder.h"

namespace eng {

std::string SpriteLibrary::DefaultFolder() { return AssetFolder() + "/sprites"; }

SpriteLibrary& SpriteLibrary::Default() {
    static SpriteLibrary* lib = [] {
        SpriteManifest m;
        m.LoadFolder(DefaultFolder());
        return new SpriteLibrary(std::move(m)); // lives for the process; renderers may outlive main's locals
    }();
    return *lib;
}

const SpriteDef* SpriteLibrary::Resolve(const std::string& name) {
    if (const SpriteDef* d = manifest_.Find(name)) return d;
    // An empty name gives nullptr without a warning; insert reports true only for a name not yet
    // in the set.
    if (!name.empty() && reported_.insert(name).second)
        Log::Warning("Sprite '" + name + "' is in no sprite collection; it is drawn as a marker");
    return nullptr;
}

} // namespace eng
