/*
 * Compares the grid's array with the cell each tile has stored for itself, and logs the tiles
 * where the two differ. Start looks the grid up once; Update counts frames and runs the check on
 * every tenth, unless a line is being dragged. A mismatch is not corrected: it goes to the error
 * log and then to the replaceable DebuggerBreak hook.
 */
#include "board/BoardWatcher.h"

#include <csignal>
#include <fstream>
#include <string>

#include "board/AlternateScroller.h"
#include "board/GridObject.h"
#include "board/TheGrid.h"
#include "engine/core/Log.h"
#include "engine/core/World.h"

namespace tc {

bool DebuggerAttached() {
    std::ifstream status("/proc/self/status");
    std::string line;
    // The number after the label is the tracing process, 0 when there is none; stoi skips the
    // white space before it. If the file can't be opened the loop never runs and the answer is
    // false.
    while (std::getline(status, line))
        if (line.rfind("TracerPid:", 0) == 0) return std::stoi(line.substr(10)) != 0;
    return false;
}

std::function<void()> BoardWatcher::DebuggerBreak = [] {
    // A trap with nobody attached would end the game.
    if (DebuggerAttached()) std::raise(SIGTRAP);
};

void BoardWatcher::Start() {
    _theGrid = world().FindObjectOfType<TheGrid>();
}

void BoardWatcher::Update() {
    ++egg;
    if (egg % 10 != 0 || !_theGrid) return;
    // During a drag the tiles are renumbered ahead of the grid, so they would all look wrong.
    if (world().FindObjectOfType<AlternateScroller>()) return;
    CheckBoard();
}

void BoardWatcher::CheckBoard() {
    for (int x = 0; x < _theGrid->XSize(); ++x) {
        for (int y = 0; y < _theGrid->YSize(); ++y) {
            GridObject* tile = _theGrid->GetGridItemAt(x, y);
            if (!tile || tile->gameObject()->IsDestroyPending()) continue;
            if (tile->CurrentX() == x && tile->CurrentY() == y) continue;
            eng::Log::Error("BOARD SENTINEL IS ANGRY");
            eng::Log::Error("array is " + std::to_string(x) + "," + std::to_string(y) + " but stat is " +
                            std::to_string(tile->CurrentX()) + "," + std::to_string(tile->CurrentY()));
            // Called once for each mismatched tile; an empty function turns it off.
            if (DebuggerBreak) DebuggerBreak();
        }
    }
}

} // namespace tc
