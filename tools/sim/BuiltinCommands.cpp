// The commands every script can use: time passing, input, and state dumps.
#include <algorithm>
#include <fstream>
#include <iostream>
#include <sstream>

#include "engine/core/Transform.h"
#include "engine/input/Key.h"
#include "tools/sim/SimRegistry.h"

namespace sim {
namespace {

// Supplies the script commands that work in whatever scene is loaded: running frames, feeding in
// fingers and keys, printing state and checking it. The command bodies check the argument count,
// parse, then act through the context's backend or input; bad arguments end in a message through
// Err and a false result. Dumps write to the stream they are handed, which is how Expect can run
// Dump into a string and compare the text. The names scripts use are bound to these functions by
// the static initializer at the end.
bool Arity(Context& ctx, const std::vector<std::string>& args, size_t n, const char* usage) {
    if (args.size() == n) return true;
    Err(ctx) << "usage: " << usage << "\n";
    return false;
}

// y is parsed only once x has succeeded, so a failure on y leaves p.x already overwritten. Callers
// use p only after a true result.
bool Point(Context& ctx, const std::string& xs, const std::string& ys, eng::Vec2& p) {
    if (ParseFloat(xs, p.x) && ParseFloat(ys, p.y)) return true;
    Err(ctx) << "'" << xs << " " << ys << "' is not a screen point\n";
    return false;
}

bool Wait(Context& ctx, const std::vector<std::string>& a, std::ostream&) {
    float s = 0;
    if (!Arity(ctx, a, 1, "wait SECONDS")) return false;
    // Zero seconds is accepted; only text that does not parse and negative values are refused.
    if (!ParseFloat(a[0], s) || s < 0) {
        Err(ctx) << "'" << a[0] << "' is not a number of seconds\n";
        return false;
    }
    ctx.backend.RunSeconds(s);
    return true;
}

bool FramesCmd(Context& ctx, const std::vector<std::string>& a, std::ostream&) {
    int n = 0;
    if (!Arity(ctx, a, 1, "frames N")) return false;
    if (!ParseInt(a[0], n) || n < 0) {
        Err(ctx) << "'" << a[0] << "' is not a frame count\n";
        return false;
    }
    ctx.backend.Step(n);
    return true;
}

bool Tap(Context& ctx, const std::vector<std::string>& a, std::ostream&) {
    eng::Vec2 p;
    // Arity has to come first: the || stops there on a wrong count, before a[0] and a[1] are read.
    if (!Arity(ctx, a, 2, "tap X Y") || !Point(ctx, a[0], a[1], p)) return false;
    TapAt(ctx, p);
    return true;
}

// Down at the first point, a move every frame along the line for SECONDS, up at the end.
bool Drag(Context& ctx, const std::vector<std::string>& a, std::ostream&) {
    eng::Vec2 from, to;
    float s = 0;
    // The count is checked before anything else because the parsing here and below reads up to
    // a[4].
    if (!Arity(ctx, a, 5, "drag X1 Y1 X2 Y2 SECONDS") || !Point(ctx, a[0], a[1], from) || !Point(ctx, a[2], a[3], to))
        return false;
    if (!ParseFloat(a[4], s) || s < 0) {
        Err(ctx) << "'" << a[4] << "' is not a number of seconds\n";
        return false;
    }
    // At least one move is sent even for a drag of 0 seconds. This also keeps n from being zero
    // where the loop divides by it.
    int n = std::max(1, ctx.backend.FramesFor(s));
    // The down gets a frame of its own before the first move, and the up gets one after the last,
    // so a drag takes n + 2 frames in all.
    ctx.input.InjectFingerDown(0, from);
    ctx.backend.Step(1);
    // Counting from 1 skips a move to the start point and makes the last one land on the end
    // point. With n = 4, from x 0 to x 100, the moves go to 25, 50, 75 and 100.
    for (int i = 1; i <= n; ++i) {
        float t = static_cast<float>(i) / static_cast<float>(n);
        ctx.input.InjectFingerMove(0, from + (to - from) * t);
        ctx.backend.Step(1);
    }
    ctx.input.InjectFingerUp(0, to);
    ctx.backend.Step(1);
    return true;
}

bool KeyCmd(Context& ctx, const std::vector<std::string>& a, std::ostream&) {
    if (!Arity(ctx, a, 1, "key NAME")) return false;
    auto k = eng::KeyFromName(a[0]);
    // An unknown name is refused before *k is read, and no frame is run for it.
    if (!k) {
        Err(ctx) << "no key named '" << a[0] << "'\n";
        return false;
    }
    ctx.input.InjectKeyPress(*k);
    ctx.backend.Step(1);
    return true;
}

bool Dump(Context& ctx, const std::vector<std::string>& a, std::ostream& out) {
    if (a.empty()) {
        Err(ctx) << "usage: dump WHAT; there are:\n";
        for (auto& h : DumpHelp()) std::cerr << "  " << h << "\n";
        return false;
    }
    const CommandFn* fn = FindDump(a[0]);
    if (!fn) {
        Err(ctx) << "nothing to dump named '" << a[0] << "'\n";
        return false;
    }
    // The dump gets its arguments without its own name: "dump time frame" calls DumpTime with just
    // "frame".
    return (*fn)(ctx, std::vector<std::string>(a.begin() + 1, a.end()), out);
}

// "expect WHAT ARGS... = TEXT": the dump's output, spaces trimmed, must read TEXT. "= @FILE" compares
// it with a file that 'keep' wrote (in the data folder), line for line.
bool Expect(Context& ctx, const std::vector<std::string>& a, std::ostream&) {
    // The first argument that is exactly "=" splits the line. Later ones belong to the expected
    // text, and an "=" inside a longer word does not count.
    auto eq = std::find(a.begin(), a.end(), "=");
    if (a.empty() || eq == a.end()) {
        Err(ctx) << "usage: expect WHAT [ARGS] = TEXT, or = @FILE\n";
        return false;
    }
    // Cuts only the end of the text, so "42 \n" becomes "42" while leading and inner spaces still
    // have to match.
    auto trim = [](std::string t) {
        while (!t.empty() && (t.back() == '\n' || t.back() == ' ')) t.pop_back();
        return t;
    };
    std::string want;
    // The file form needs exactly one word after "=", starting with '@' and longer than that sign.
    // A lone "@", or "@a b", is compared as plain text.
    if (eq + 1 != a.end() && eq + 2 == a.end() && (eq + 1)->size() > 1 && (*(eq + 1))[0] == '@') {
        std::ifstream in(DataFile(ctx, (eq + 1)->substr(1)), std::ios::binary);
        if (!in) {
            Err(ctx) << "cannot read " << DataFile(ctx, (eq + 1)->substr(1)) << "\n";
            return false;
        }
        std::ostringstream text;
        text << in.rdbuf();
        want = trim(text.str());
    } else {
        // Words are joined by single spaces. With nothing after "=", want stays empty and the dump
        // must print nothing but spaces and newlines.
        for (auto it = eq + 1; it != a.end(); ++it) want += (want.empty() ? "" : " ") + *it;
    }
    std::ostringstream got;
    // A dump that fails makes the expectation fail too, whatever it had printed by then. If "="
    // comes first, Dump gets no arguments and answers with its usage.
    if (!Dump(ctx, std::vector<std::string>(a.begin(), eq), got)) return false;
    std::string g = trim(got.str());
    if (g == want) return true;
    Err(ctx) << "expected '" << want << "', got '" << g << "'\n";
    return false;
}

bool Help(Context&, const std::vector<std::string>&, std::ostream& out) {
    out << "commands:\n";
    for (auto& h : CommandHelp()) out << "  " << h << "\n";
    out << "dumps:\n";
    for (auto& h : DumpHelp()) out << "  " << h << "\n";
    return true;
}

// One named value prints as a bare number, handy for "expect time scale = 1". Under Expect the
// stream is new, so fractions have the default six significant digits: 1234.567 reads 1234.57.
bool DumpTime(Context& ctx, const std::vector<std::string>& a, std::ostream& out) {
    const eng::Time& t = ctx.world.time;
    std::string what = a.empty() ? "" : a[0];
    if (what == "frame") out << t.frameCount << "\n";
    else if (what == "seconds") out << t.time << "\n";
    else if (what == "scale") out << t.timeScale << "\n";
    else if (what.empty())
        out << "frame " << t.frameCount << " time " << t.time << " unscaled " << t.unscaledTime << " scale " << t.timeScale << "\n";
    else {
        Err(ctx) << "dump time takes frame, seconds or scale\n";
        return false;
    }
    return true;
}

bool DumpScene(Context& ctx, const std::vector<std::string>& a, std::ostream& out) {
    out << ctx.world.sceneName() << "\n";
    return true;
}

// Prints a parent before its children, two spaces deeper per level. The inactive mark reflects the
// object's own flag, so a child that is merely under an inactive parent goes unmarked.
void Tree(eng::Transform* t, int depth, std::ostream& out) {
    eng::GameObject* go = t->gameObject();
    out << std::string(static_cast<size_t>(depth) * 2, ' ') << go->name() << (go->activeSelf() ? "" : " (inactive)")
        << (go->IsPersistent() && depth == 0 ? " (persistent)" : "") << "\n";
    for (eng::Transform* c : t->children()) Tree(c, depth + 1, out);
}

bool DumpObjects(Context& ctx, const std::vector<std::string>& a, std::ostream& out) {
    for (eng::GameObject* go : ctx.world.RootObjects()) Tree(go->transform(), 0, out);
    return true;
}

bool DumpInput(Context& ctx, const std::vector<std::string>& a, std::ostream& out) {
    out << "fingers " << ctx.input.FingerCount() << "\n";
    return true;
}

// The constant exists to run this lambda during static initialization. The order of that across
// source files is not fixed, so nothing here may depend on another file's statics being ready.
const bool registered = [] {
    RegisterCommand("wait", Wait, "wait SECONDS: runs frames until that much game-clock time has passed");
    RegisterCommand("frames", FramesCmd, "frames N: runs N frames");
    RegisterCommand("tap", Tap, "tap X Y: finger 0 down and up at a screen point (pixels, y up from the bottom)");
    RegisterCommand("drag", Drag, "drag X1 Y1 X2 Y2 SECONDS: finger 0 down, along the line, up");
    RegisterCommand("key", KeyCmd, "key NAME: presses and releases a key (Escape, Menu, Return, A, 1, F5...)");
    RegisterCommand("dump", Dump, "dump WHAT [ARGS]: prints a piece of state");
    RegisterCommand("expect", Expect,
                    "expect WHAT [ARGS] = TEXT (or = @FILE): fails unless 'dump WHAT ARGS' prints TEXT (the file's text)");
    RegisterCommand("help", Help, "help: lists the commands and dumps");
    RegisterDump("time", DumpTime, "time [frame|seconds|scale]: the clock");
    RegisterDump("scene", DumpScene, "scene: the loaded scene's name");
    RegisterDump("objects", DumpObjects, "objects: the object tree");
    RegisterDump("input", DumpInput, "input: fingers down");
    return true;
}();

} // namespace
} // namespace sim
