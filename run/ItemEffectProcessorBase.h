#pragma once
#include <map>
#include <vector>

#include "core/Types.h"
#include "data/ItemEffect.h"
#include "engine/core/Component.h"
#include "engine/core/Routine.h"
#include "engine/core/World.h"

namespace tc {

class BattlefieldFilter;
class EventPublisher;
class GameDirectorBase;
class GridObject;
class InactiveBreakyTile;
class Jukebox;
class MatchHelper;

// Carries out what a backpack item does when it is used. The run's processor is ItemEffectProcessor;
// this base holds the tile change of a scroll, which needs only the board and the director.
class ItemEffectProcessorBase : public eng::Component {
public:
    // Every tile kind's definition under its kind; filled when the object first runs.
    std::map<BlockType, const InactiveBreakyTile*> blockMappings;
    eng::Template tileChangeTemplate;  // scene value: the sparkle over a tile that changes
    eng::Ref<MatchHelper> matchFinder; // scene value

    eng::Ref<GameDirectorBase> _theDirector;
    eng::Ref<EventPublisher> _theEventPublisher;
    eng::Ref<BattlefieldFilter> _theBattlefieldFilter;

    void Start() override;

    // The item's effects and its icon's object; false when the use was invalid.
    virtual bool ProcessEffects(const ItemEffectList& effects, eng::GameObject* item) = 0;

    // The steps of a scroll: board input off; each tile gets its sparkle and changes
    // ChangeDelay later, one tile every TileInterval; SettleTime after the last, the matches the
    // change made go to the director, and input comes back at once when it made none.
    eng::Routine ChangeTiles(std::vector<eng::Ref<GridObject>> tiles, BlockType to);
    eng::Routine ActuallyChangeTile(eng::Ref<GridObject> tile, BlockType to);

    static constexpr float TileInterval = 0.05f;
    static constexpr float ChangeDelay = 0.25f;
    static constexpr float SettleTime = 1.0f;

protected:
    void TakeServices();
    // The scene's sound player, found by type and kept.
    Jukebox* TheJukebox();
    eng::Ref<Jukebox> _theJukebox;
};

} // namespace tc
