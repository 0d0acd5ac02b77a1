#pragma once
#include <filesystem>
#include <functional>
#include <ostream>
#include <string>
#include <vector>

#include "engine/backend/null/NullBackend.h"
#include "engine/core/World.h"
#include "engine/input/Input.h"
#include "engine/platform/LaunchOptions.h"

// tilecrawl-sim's commands and dumps. Any file compiled into tilecrawl-sim adds its own at start-up:
//
//     static const bool registered = sim::RegisterCommand("shot", Shot, "shot FILE.png: saves the screen");
//
// (tools/sim/** builds the executable itself, not a library, so such registrations are never dropped.)
namespace sim {

struct Context {
    eng::World& world;
    eng::NullBackend& backend;
    eng::Input& input;
    const eng::LaunchOptions& options;
    std::string scriptPath;
    int line = 0;
};

// args excludes the command's own name. Return false (after writing why to err) when the command
// fails; the script stops there.
using CommandFn = std::function<bool(Context& ctx, const std::vector<std::string>& args, std::ostream& out)>;

bool RegisterCommand(const std::string& name, CommandFn fn, const std::string& help);
// "dump NAME ARGS...": prints a piece of state; the same signature.
bool RegisterDump(const std::string& name, CommandFn fn, const std::string& help);

// What "press NAME" taps: a tap target of that name (the later made of two, as it stands in front),
// "hero" for the hero's wake-up tap, else any object of that name with a collider (a list's row).
eng::GameObject* PressTarget(eng::World& world, const std::string& name);

const CommandFn* FindCommand(const std::string& name);
const CommandFn* FindDump(const std::string& name);
// "name: help" lines, sorted by name.
std::vector<std::string> CommandHelp();
std::vector<std::string> DumpHelp();

// Helpers for commands: numbers in the invariant form ("0.5", never "0,5").
bool ParseFloat(const std::string& s, float& out);
bool ParseInt(const std::string& s, int& out);
// A file named in a script that belongs with the saves: relative names are taken in the data folder.
std::filesystem::path DataFile(Context& ctx, const std::string& name);
// Finger 0 down, one frame, up, one frame: a tap by any measure.
void TapAt(Context& ctx, eng::Vec2 screenPoint);
// A dump's text, or with a word only its lines whose first or second word that is (none is a failure).
bool DumpLinesWith(Context& ctx, const std::string& text, const std::vector<std::string>& args, std::ostream& out);
// Where a failing command writes its reason.
std::ostream& Err(Context& ctx);

} // namespace sim
