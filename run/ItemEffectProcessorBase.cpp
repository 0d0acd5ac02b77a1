/*
 * Turns a chosen set of board tiles into another kind and hands the resulting matches to the
 * director. ChangeTiles paces the work and starts one ActuallyChangeTile per live tile, so several
 * changes run side by side while it waits to start the next. The definitions and services they use
 * are gathered by TakeServices when the component starts. Tiles are held by reference across the
 * waits and tested again after them.
 */
#include "run/ItemEffectProcessorBase.h"

#include <string>

#include "board/BreakyTile.h"
#include "board/GridObject.h"
#include "board/InactiveBreakyTile.h"
#include "board/MatchHelper.h"
#include "data/EventPublisher.h"
#include "core/ExtensionMethods.h"
#include "board/GameDirectorBase.h"
#include "core/LayerHelp.h"
#include "core/ObjectBroker.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "presentation/Jukebox.h"
#include "profile/BattlefieldFilter.h"

namespace tc {

void ItemEffectProcessorBase::Start() { TakeServices(); }

void ItemEffectProcessorBase::TakeServices() {
    // A filled map is left alone and each service is looked up only while its reference is empty,
    // so the call can be repeated.
    if (blockMappings.empty())
        for (const auto& kind : AllBreakyTiles()) blockMappings[kind->blockType] = kind.get(); // a later one wins
    if (auto broker = ObjectBroker::Get(world())) {
        if (!_theDirector) _theDirector = broker->Service<GameDirectorBase>();
        if (!_theEventPublisher) _theEventPublisher = broker->Service<EventPublisher>();
        if (!_theBattlefieldFilter) _theBattlefieldFilter = broker->Service<BattlefieldFilter>();
    }
}

Jukebox* ItemEffectProcessorBase::TheJukebox() {
    if (!_theJukebox) _theJukebox = ObjectBroker::Find<Jukebox>(world());
    return _theJukebox.get();
}

eng::Routine ItemEffectProcessorBase::ChangeTiles(std::vector<eng::Ref<GridObject>> tiles, BlockType to) {
    if (auto* bus = _theEventPublisher.get()) bus->FireDisableInput();
    int n = 0;
    for (const eng::Ref<GridObject>& tile : tiles) {
        if (!tile) continue;
        if (tileChangeTemplate)
            world().Instantiate(tileChangeTemplate, ExtensionMethods::OnLayer(tile->transform()->position(),
                                                                              LayerHelp::SkillAnimationLayer));
        // Not awaited: with 0.05 s between tiles and a 0.25 s delay, the first tile changes at
        // about the time the sixth is started.
        StartRoutine(ActuallyChangeTile(tile, to));
        if (Jukebox* j = TheJukebox()) j->PlayScrollTransform(n);
        ++n;
        co_await eng::WaitForSeconds(TileInterval);
    }
    // The last tile still has part of its 0.25 s delay to run here; the matches must be searched
    // after it has changed.
    co_await eng::WaitForSeconds(SettleTime);

    std::vector<GridObject*> changed;
    // A tile may have gone during the waits, so the list is built from those still alive.
    for (const eng::Ref<GridObject>& tile : tiles)
        if (tile) changed.push_back(tile.get());
    MatchSet matches = matchFinder ? matchFinder->GetMatchesContaining(changed) : MatchSet{};
    // With no match the move resolution never runs, so nothing else would give the board back.
    if (matches.tileMatches.empty())
        if (auto* bus = _theEventPublisher.get()) bus->FireEnableInput();
    if (auto* director = _theDirector.get()) director->HandleMatches(std::move(matches), MatchSource::ScrollTransform);
}

eng::Routine ItemEffectProcessorBase::ActuallyChangeTile(eng::Ref<GridObject> tile, BlockType to) {
    co_await eng::WaitForSeconds(ChangeDelay);
    if (!tile || !tile->breaky) co_return;
    auto kind = blockMappings.find(to);
    if (kind == blockMappings.end() || !kind->second) {
        eng::Log::Error("A scroll asked for the tile kind " + std::string(ToString(to)) + ", which has no definition");
        co_return;
    }
    tile->breaky->ChangeToType(*kind->second);
}

} // namespace tc
