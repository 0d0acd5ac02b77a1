/*
 * Deals the opening tiles, then plays their fall. GenerateStartBoard works in two passes: it fills
 * the whole grid first, and only then turns input off and lifts the tiles for the drop. A failed
 * deal therefore leaves input alone and starts no animation. A timed routine turns input back on.
 */
#include "board/BoardLoader.h"

#include "board/BreakyTile.h"
#include "board/GridObject.h"
#include "board/Level.h"
#include "board/TheGrid.h"
#include "board/TileGenerator.h"
#include "board/TilePool.h"
#include "core/ObjectBroker.h"
#include "data/EventPublisher.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Random.h"
#include "engine/core/Tween.h"
#include "presentation/Jukebox.h"

namespace tc {

bool BoardLoader::GenerateStartBoard(Level* level) {
    TheGrid* grid = _theGrid.get();
    grid->LoadForLevel(level);
    TilePool* pool = ObjectBroker::Find<TilePool>(world()).get();
    // Counts over the whole board, not per cell. The 801st rejection ends the deal, and a null
    // tile from the generator counts as one.
    rejections_ = 0;
    for (int x = 0; x < grid->XSize(); ++x) {
        for (int y = 0; y < grid->YSize(); ++y) {
            GridObject* tile = tileGenerator->CreateNewTile(level->GetRollChart());
            // The null test must come first, as the others read the tile. The match test runs
            // before the tile is added, against the cells filled so far.
            while (!tile || tile->breaky->GetBlockType() == BlockType::Wild || grid->WouldCreateMatch(tile, x, y)) {
                if (tile && pool) pool->ReturnToPool(tile->breaky);
                if (++rejections_ > kMaxRejections) {
                    eng::Log::Error("Couldnt Creater a board with no matches. something has gone wrong");
                    return false;
                }
                tile = tileGenerator->CreateNewTile(level->GetRollChart());
            }
            tile->transform()->SetParent(grid->transform());
            grid->AddAtPosition(tile, x, y);
        }
    }
    if (_theEventPublisher) _theEventPublisher->FireDisableInput();

    for (int x = 0; x < grid->XSize(); ++x) {
        for (int y = 0; y < grid->YSize(); ++y) {
            GridObject* tile = grid->GetGridItemAt(x, y);
            eng::Vec3 p = tile->transform()->position();
            // Higher rows start further up. With 17.9 cells, row 0 is lifted 157.9 to 197.9 and
            // row 7 is lifted 367.9 to 407.9.
            float lift = 30.0f * static_cast<float>(y) + grid->_cellSize.y + 160.0f + eng::Random::Range(-20.0f, 20.0f);
            tile->transform()->SetPosition({p.x, p.y + lift, p.z});
            eng::Tween::MoveTo(tile->gameObject(), p,
                               {.speed = 280, .delay = 0.1f, .easing = eng::Ease::InQuad,
                                .onComplete = [this] { TileInCorrectPlace(); }});
        }
    }
    StartRoutine(EnableInputWhenDropped());
    return true;
}

void BoardLoader::TileInCorrectPlace() {
    if (auto jukebox = ObjectBroker::Find<Jukebox>(world())) jukebox->PlayTileClick();
}

eng::Routine BoardLoader::EnableInputWhenDropped() {
    // A fixed wait, not tied to the tweens: a longer lift or slower drop needs a longer wait here.
    co_await eng::WaitForSeconds(2.1f);
    if (_theEventPublisher) _theEventPublisher->FireEnableInput();
}

} // namespace tc
