/*
 * Keeps two tables from name to function and help text, one for commands and one for dumps, and
 * holds the helpers that commands share. Other source files fill the tables through initialisers
 * at start-up; lookups then hand out pointers into them. A name may stand once in each table, so a
 * command and a dump can share one.
 */
#include "tools/sim/SimRegistry.h"

#include <charconv>
#include <cmath>
#include <iostream>
#include <map>
#include <sstream>

namespace sim {
namespace {
struct Registered {
    CommandFn fn;
    std::string help;
};
std::map<std::string, Registered>& Commands() {
    // Built on the first call, so another file's initialiser can register whatever order the files
    // are initialised in.
    static std::map<std::string, Registered> m;
    return m;
}
std::map<std::string, Registered>& Dumps() {
    static std::map<std::string, Registered> m;
    return m;
}
bool Add(std::map<std::string, Registered>& m, const std::string& name, CommandFn fn, const std::string& help) {
    // The first registration stays. There is no Context yet, so the message goes straight to
    // std::cerr.
    if (m.count(name)) {
        std::cerr << "tilecrawl-sim: '" << name << "' is registered twice\n";
        return false;
    }
    m[name] = {std::move(fn), help};
    return true;
}
std::vector<std::string> Help(const std::map<std::string, Registered>& m) {
    std::vector<std::string> out;
    for (auto& [name, r] : m) out.push_back(r.help.empty() ? name : r.help);
    return out;
}
} // namespace

bool RegisterCommand(const std::string& name, CommandFn fn, const std::string& help) { return Add(Commands(), name, std::move(fn), help); }
bool RegisterDump(const std::string& name, CommandFn fn, const std::string& help) { return Add(Dumps(), name, std::move(fn), help); }

const CommandFn* FindCommand(const std::string& name) {
    auto it = Commands().find(name);
    // The pointer stays valid through later registrations, as a map does not move its entries.
    return it == Commands().end() ? nullptr : &it->second.fn;
}
const CommandFn* FindDump(const std::string& name) {
    auto it = Dumps().find(name);
    return it == Dumps().end() ? nullptr : &it->second.fn;
}
std::vector<std::string> CommandHelp() { return Help(Commands()); }
std::vector<std::string> DumpHelp() { return Help(Dumps()); }

bool ParseFloat(const std::string& s, float& out) {
    auto [p, ec] = std::from_chars(s.data(), s.data() + s.size(), out);
    // The whole text must be used up, so "0.5x" fails. from_chars accepts "inf" and "nan", hence
    // the last test.
    return ec == std::errc() && p == s.data() + s.size() && std::isfinite(out);
}

bool ParseInt(const std::string& s, int& out) {
    auto [p, ec] = std::from_chars(s.data(), s.data() + s.size(), out);
    // Overflow sets ec; "12.5" stops at the point and fails.
    return ec == std::errc() && p == s.data() + s.size();
}

bool DumpLinesWith(Context& ctx, const std::string& text, const std::vector<std::string>& args, std::ostream& out) {
    if (args.empty()) {
        out << text;
        return true;
    }
    std::istringstream lines(text);
    bool any = false;
    for (std::string line; std::getline(lines, line);) {
        std::istringstream words(line);
        std::string first, second;
        words >> first >> second;
        // In "gold 5 wood 2", "gold" and "5" match but "wood" does not.
        if (first == args[0] || second == args[0]) {
            out << line << "\n";
            any = true;
        }
    }
    if (!any) Err(ctx) << "no line '" << args[0] << "'\n";
    return any;
}

std::filesystem::path DataFile(Context& ctx, const std::string& name) {
    std::filesystem::path p = name;
    return p.is_relative() ? ctx.backend.platform().DataFolder() / p : p;
}

void TapAt(Context& ctx, eng::Vec2 p) {
    ctx.input.InjectFingerDown(0, p);
    ctx.backend.Step(1);
    ctx.input.InjectFingerUp(0, p);
    ctx.backend.Step(1);
}

std::ostream& Err(Context& ctx) {
    // Writes only the prefix; the caller finishes the line.
    std::cerr << ctx.scriptPath << ":" << ctx.line << ": ";
    return std::cerr;
}

} // namespace sim
