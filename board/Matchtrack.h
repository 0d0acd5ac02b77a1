#pragma once
#include <vector>

#include "engine/core/Component.h"

namespace tc {

class BreakyTile;
class TilePool;
class TileGenerator;

struct TrackItem {
    BreakyTile* breaky = nullptr;
};

// A row of four small grey tiles of random kinds where the component stands; built once.
class Matchtrack : public eng::Component {
public:
    static constexpr int kItems = 4;
    static constexpr float kSpacing = 8.7f;
    std::vector<TrackItem> trackList;
    TilePool* _theTilePool = nullptr;
    TileGenerator* _tileGenerator = nullptr;

    void Start() override;
};

} // namespace tc
