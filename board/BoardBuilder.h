#pragma once
#include "engine/core/Math.h"

namespace eng {
class World;
}

namespace tc {

class BoardLoader;
class EventPublisher;
class FingerInputManager;
class FlashPool;
class GameDirectorBase;
class InputActioner;
class MatchHelper;
class ObjectBroker;
class ObjectPool;
class TheGrid;
class TileBuffer;
class TileGenerator;
class TilePool;

// What a scene asks of its board. Every field has the value most scenes want, so a caller names
// only what differs: BuildBoard(world, {.bus = bus, .gridOrigin = at}).
struct BoardOptions {
    EventPublisher* bus = nullptr;        // none: the board raises and hears no events
    ObjectBroker* broker = nullptr;       // registers the tile and flash pools with it
    GameDirectorBase* director = nullptr; // takes the moves; none: the actioner asks the locator on waking
    eng::Vec3 cellSize{17.9f, 17.9f, 0};
    eng::Vec3 gridOrigin{}; // the centre of cell 0,0
    float tileScale = 1;    // the tiles' size against kTilePitch, for a board of other cells
    eng::Vec3 tilePoolAt{300, 300, -5};
    eng::Vec3 flashPoolAt{-300, 300, -5};
    // The pieces past the tile supply and the grid, which always come.
    bool matchFinder = true;
    bool previews = true; // the preview pieces' pool
    bool flashes = true;
    bool loader = true;
    bool drag = true;  // the actioner; needs the match finder
    bool touch = true; // the touch router; needs the drag
};

// The board's pieces, each null when its options left it out.
struct Board {
    EventPublisher* bus = nullptr;
    TilePool* pool = nullptr;
    TileGenerator* generator = nullptr;
    TileBuffer* buffer = nullptr;
    TheGrid* grid = nullptr;
    MatchHelper* matchFinder = nullptr;
    ObjectPool* previews = nullptr;
    FlashPool* flashes = nullptr;
    BoardLoader* loader = nullptr;
    InputActioner* actioner = nullptr;
    FingerInputManager* router = nullptr;
};

// Builds the board in the order its pieces first run: tile pool, generator, buffer, grid, match
// finder, preview pool, flash pool, loader, actioner, touch router.
Board BuildBoard(eng::World& world, const BoardOptions& options = {});

// The actioner and (with `touch`) the touch router, for a scene whose director must stand between
// the board and its input: build the board with drag and touch off, then this after the director.
void AddBoardInput(eng::World& world, Board& board, GameDirectorBase* director, bool touch = true);

} // namespace tc
