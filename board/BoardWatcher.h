#pragma once
#include <functional>

#include "engine/core/Component.h"

namespace tc {

class TheGrid;

// The board sentinel: every tenth frame, outside a line drag, checks that each tile on the board
// knows its own cell. It only reports.
class BoardWatcher : public eng::Component {
public:
    eng::Ref<TheGrid> _theGrid;
    int egg = 0;

    // What a report asks the platform for: a trap when a debugger is attached, else nothing.
    static std::function<void()> DebuggerBreak;

    void Start() override;
    void Update() override;

private:
    void CheckBoard();
};

// True when a debugger traces this process.
bool DebuggerAttached();

} // namespace tc
