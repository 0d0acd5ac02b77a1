#pragma once
#include <string>

namespace eng {

// The folder of the game's data files (sprites, sounds, translations, game data): the source
// tree's assets/ unless --assets names another. Set it before the first sprite, sound or text loads.
const std::string& AssetFolder();
void SetAssetFolder(std::string dir);

} // namespace eng
