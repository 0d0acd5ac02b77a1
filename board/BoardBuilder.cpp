/*
 * Assembles a board by giving each piece its own game object and joining the pieces through their
 * fields. BuildBoard makes the tile supply and grid first, then the optional pieces, which point
 * back to them. AddBoardInput finishes with the input chain, in which the router holds the
 * actioner and the actioner holds the grid and match finder. The returned Board is a set of plain
 * pointers, so copying it does not copy the pieces.
 */
#include "board/BoardBuilder.h"

#include "board/BoardLoader.h"
#include "board/FingerInputManager.h"
#include "board/FlashPool.h"
#include "board/GameDirectorBase.h"
#include "board/InputActioner.h"
#include "board/MatchHelper.h"
#include "board/ObjectPool.h"
#include "board/TheGrid.h"
#include "board/TileBuffer.h"
#include "board/TileGenerator.h"
#include "board/TilePool.h"
#include "core/ObjectBroker.h"
#include "engine/core/GameObject.h"
#include "engine/core/World.h"

namespace tc {

Board BuildBoard(eng::World& world, const BoardOptions& options) {
    Board b;
    b.bus = options.bus;

    b.pool = world.CreateGameObject("TilePool")->AddComponent<TilePool>();
    b.pool->tileTemplate = MakeTileTemplate(options.tileScale);
    b.pool->transform()->SetPosition(options.tilePoolAt);
    b.generator = world.CreateGameObject("TileGenerator")->AddComponent<TileGenerator>();
    b.generator->_theEventPublisher = options.bus;
    b.buffer = world.CreateGameObject("TileBuffer")->AddComponent<TileBuffer>();
    b.buffer->_tileGenerator = b.generator;
    b.grid = world.CreateGameObject("TheGrid")->AddComponent<TheGrid>();
    b.grid->_tileBuffer = b.buffer;
    b.grid->_cellSize = options.cellSize;
    b.grid->_gridOrigin = options.gridOrigin;

    // When left out, the pointer stays null and is passed on as null to the actioner.
    if (options.matchFinder) {
        b.matchFinder = world.CreateGameObject("MatchHelper")->AddComponent<MatchHelper>();
        b.matchFinder->_theGrid = b.grid;
    }
    if (options.previews)
        b.previews = world.CreateGameObject("ObjectPool")->AddComponent<ObjectPool>();
    // Broken tiles flash from here; their debris comes with the tile template.
    if (options.flashes) {
        b.flashes = world.CreateGameObject("FlashPool")->AddComponent<FlashPool>();
        b.flashes->transform()->SetPosition(options.flashPoolAt);
    }
    // BoardLoader finds its tile pool through ObjectBroker and returns rejected tiles only when it
    // gets one. The flash pool is registered only if it was built.
    if (options.broker) {
        options.broker->Set(b.pool);
        if (b.flashes)
            options.broker->Set(b.flashes);
    }
    if (options.loader) {
        b.loader = world.CreateGameObject("BoardLoader")->AddComponent<BoardLoader>();
        b.loader->_theGrid = b.grid;
        b.loader->tileGenerator = b.generator;
        b.loader->_theEventPublisher = options.bus;
    }
    // Runs last because it reads the grid, match finder and bus already stored in the Board.
    if (options.drag)
        AddBoardInput(world, b, options.director, options.touch);
    return b;
}

// Fills in the caller's Board, so the grid, and the match finder if wanted, must be set before the
// call. Without touch the router stays null and the actioner is still made.
void AddBoardInput(eng::World& world, Board& board, GameDirectorBase* director, bool touch) {
    board.actioner = world.CreateGameObject("InputActioner")->AddComponent<InputActioner>();
    board.actioner->_theDirector = director;
    board.actioner->_theGrid = board.grid;
    board.actioner->matchFinder = board.matchFinder;
    board.actioner->_theEventPublisher = board.bus;
    board.actioner->scrollerTemplate = MakeScrollerTemplate();
    if (!touch)
        return;
    board.router = world.CreateGameObject("FingerInputManager")->AddComponent<FingerInputManager>();
    board.router->_inputActioner = board.actioner;
    board.router->_theEventPublisher = board.bus;
}

} // namespace tc
