// What the game keeps between sessions, as tilecrawl-sim shows it, and a second process to read it
// back: a script can leave a run, note what it left, and have a fresh start-up check it.
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <iomanip>
#include <iostream>
#include <sstream>

#include "profile/Database.h"
#include "data/Objective.h"
#include "data/Rank.h"
#include "engine/core/GameObject.h"
#include "engine/render/Camera.h"
#include "engine/render/Renderer.h"
#include "profile/LifetimeStats.h"
#include "profile/Player.h"
#include "profile/SerialisationHelper.h"
#include "tools/sim/SimRegistry.h"

// POSIX leaves this declaration to the program. Spawn passes it on so that the second process
// inherits this one's environment.
extern char** environ;

namespace sim {
namespace {

bool DumpProfile(Context& ctx, const std::vector<std::string>&, std::ostream& out) {
    // Looked up afresh for each dump. A missing player fails the dump before anything has gone to
    // out.
    auto* p = ctx.world.FindObjectOfType<tc::Player>();
    if (!p) {
        Err(ctx) << "no player: start-up has not run\n";
        return false;
    }
    out << "gold " << p->Gold << " wood " << p->CurrentWood << " stone " << p->CurrentStone << " exp " << p->Experience
        << "\n";
    out << "stored " << p->Serialize() << "\n";
    return true;
}

bool DumpScores(Context& ctx, const std::vector<std::string>&, std::ostream& out) {
    out << "best " << tc::SerialisationHelper::GetTopScore(ctx.world) << " best of all cycles "
        << tc::SerialisationHelper::GetTopTopScore(ctx.world) << "\n";
    return true;
}

bool DumpLifetime(Context& ctx, const std::vector<std::string>&, std::ostream& out) {
    auto* l = ctx.world.FindObjectOfType<tc::LifetimeStats>();
    if (!l) {
        Err(ctx) << "no lifetime totals: start-up has not run\n";
        return false;
    }
    out << l->Serialise() << "\n";
    return true;
}

// Shared by the objectives and ranks dumps. On null the reason is already written, so a caller
// just returns false.
tc::Database* TheDatabase(Context& ctx) {
    auto* db = ctx.world.FindObjectOfType<tc::Database>();
    if (!db) Err(ctx) << "no game data: start-up has not run\n";
    return db;
}

// "LABEL a b c", or "LABEL none".
void Listed(std::ostream& out, const char* label, const std::vector<std::string>& items) {
    out << label;
    for (const std::string& i : items) out << " " << i;
    // Items bring their own leading space, so "complete" with 3 and 7 gives "complete 3 7". The
    // word "none" keeps an empty list readable as a result.
    out << (items.empty() ? " none" : "") << "\n";
}

bool DumpObjectives(Context& ctx, const std::vector<std::string>&, std::ostream& out) {
    tc::Database* db = TheDatabase(ctx);
    if (!db) return false;
    std::vector<std::string> done;
    // The line follows the order of AllObjectives, but shows each one's ObjectiveIndex, not its
    // position in that list.
    for (auto& o : db->Data().AllObjectives)
        if (o->_isComplete) done.push_back(std::to_string(o->ObjectiveIndex));
    Listed(out, "complete", done);
    return true;
}

bool DumpRanks(Context& ctx, const std::vector<std::string>&, std::ostream& out) {
    tc::Database* db = TheDatabase(ctx);
    if (!db) return false;
    std::vector<std::string> attained;
    for (auto& r : db->Data().AllRanks)
        if (r->Attained) attained.push_back(r->RankName);
    Listed(out, "attained", attained);
    return true;
}

// Everything a session keeps, in one dump.
bool DumpSaved(Context& ctx, const std::vector<std::string>& a, std::ostream& out) {
    using Fn = bool (*)(Context&, const std::vector<std::string>&, std::ostream&);
    // The parts are called directly, not looked up in the registry, so a new dump joins "saved"
    // only when it is added here. This order is also the order of the text, which matters when two
    // kept dumps are compared.
    const std::pair<const char*, Fn> parts[] = {{"profile", DumpProfile},       {"scores", DumpScores},
                                                {"lifetime", DumpLifetime},     {"objectives", DumpObjectives},
                                                {"ranks", DumpRanks}};
    for (auto [name, fn] : parts) {
        // The name goes out without a line end, so it labels just the first line of its part:
        // "profile: gold 5 ..." is followed by a plain "stored ...". When a part fails, its name
        // and the parts before it are already in out.
        out << name << ": ";
        if (!fn(ctx, a, out)) return false;
    }
    return true;
}

// "keep FILE WHAT [ARGS]": the dump, written to FILE in the data folder, for 'expect ... = @FILE'.
bool Keep(Context& ctx, const std::vector<std::string>& a, std::ostream&) {
    if (a.size() < 2) {
        Err(ctx) << "usage: keep FILE WHAT [ARGS]\n";
        return false;
    }
    // WHAT may be any registered dump, including those of other files.
    const CommandFn* fn = FindDump(a[1]);
    if (!fn) {
        Err(ctx) << "nothing to dump named '" << a[1] << "'\n";
        return false;
    }
    // The dump is collected in memory first. If it fails, the command returns before the file is
    // opened, and an earlier file of that name keeps its contents.
    std::ostringstream text;
    // The size check above makes begin() + 2 valid. With just FILE and WHAT it equals end(), and
    // the dump gets an empty argument list.
    if (!(*fn)(ctx, std::vector<std::string>(a.begin() + 2, a.end()), text)) return false;
    const std::filesystem::path file = DataFile(ctx, a[0]);
    // Binary mode writes the line ends as the dump made them; opening also empties a file that
    // exists.
    std::ofstream f(file, std::ios::binary);
    f << text.str();
    // A failed open or write leaves the stream in a failed state, and flushing brings out errors
    // still held back by buffering, so this one test covers all three.
    if (!f.flush()) {
        Err(ctx) << "could not write " << file << "\n";
        return false;
    }
    return true;
}

bool Draw(Context& ctx, const std::vector<std::string>& a, std::ostream&) {
    if (a.size() != 1 || (a[0] != "on" && a[0] != "off")) {
        Err(ctx) << "usage: draw on|off\n";
        return false;
    }
    // Only "on" creates a renderer. With none attached, "off" has nothing to switch and still
    // succeeds.
    eng::Renderer* r = eng::Renderer::Of(ctx.world);
    if (!r && a[0] == "on")
        r = eng::Renderer::AttachOffscreen(ctx.world, ctx.backend.window().Width(), ctx.backend.window().Height());
    if (r) r->drawEveryFrame = a[0] == "on";
    return true;
}

// "tap-on NAME": a tap on the screen point over the named object (a button, say).
bool TapOn(Context& ctx, const std::vector<std::string>& a, std::ostream&) {
    if (a.size() != 1) {
        Err(ctx) << "usage: tap-on OBJECT\n";
        return false;
    }
    eng::GameObject* go = ctx.world.Find(a[0]);
    eng::Camera* camera = eng::Camera::Main(ctx.world);
    // When both are missing, the message names the object, since go is tested first.
    if (!go || !camera) {
        Err(ctx) << (go ? "no camera to see it with" : "no active object named '" + a[0] + "'") << "\n";
        return false;
    }
    // The tap aims at the object's own position, not at the middle of a collider, and drops the
    // depth. Success means the tap was sent, not that the object responded.
    const eng::Vec3 s = camera->WorldToScreenPoint(go->transform()->position());
    TapAt(ctx, {s.x, s.y});
    return true;
}

// "spawn SCRIPT [--portrait]": another tilecrawl-sim on this data folder, from start-up, while this
// one waits; it fails when that one does. It reads only what this one has put on disk.
bool Spawn(Context& ctx, const std::vector<std::string>& a, std::ostream&) {
    if (a.empty() || a.size() > 2 || (a.size() == 2 && a[1] != "--portrait")) {
        Err(ctx) << "usage: spawn SCRIPT [--portrait]\n";
        return false;
    }
    std::filesystem::path script = a[0];
    // A relative name is taken beside the running script, not in the working directory: from
    // "runs/a.txt", "b.txt" becomes "runs/b.txt".
    if (script.is_relative()) script = std::filesystem::path(ctx.scriptPath).parent_path() / script;
    // The first entry is only the name the new process sees as its own; the program to run is
    // chosen at posix_spawn. The seed is always passed, as 1 when this process was given none.
    std::vector<std::string> args = {"tilecrawl-sim", "--script", script.string(), "--data-dir",
                                     ctx.backend.platform().DataFolder().string(), "--seed",
                                     std::to_string(ctx.options.seed.value_or(1))};
    {
        // A stream's default six digits would pass a sixtieth of a second as 0.0166667, and the
        // two processes would then step by different amounts.
        std::ostringstream step;
        step << std::setprecision(9) << ctx.options.step; // the same frame time, to the last bit
        args.insert(args.end(), {"--step", step.str()});
    }
    // The remaining options are passed on when set here. Portrait is the exception: it follows
    // this command's argument, not this process's own options.
    if (!ctx.options.assetsDir.empty()) args.insert(args.end(), {"--assets", ctx.options.assetsDir});
    if (a.size() == 2) args.push_back("--portrait");
    if (ctx.options.check) args.push_back("--check");
    if (ctx.options.noDraw) args.push_back("--no-draw");
    if (ctx.options.silent) args.push_back("--silent");
    std::vector<char*> argv;
    // These pointers lead into the strings of args, so args must not grow or change until
    // posix_spawn has returned. The list has to end in a null pointer.
    for (auto& s : args) argv.push_back(s.data());
    argv.push_back(nullptr);
    // Both processes write to the same standard output. Flushing first keeps this one's earlier
    // text ahead of the other's.
    std::cout.flush();
    pid_t pid = 0;
    // On Linux this path leads to the running executable, so the second process is the same build
    // wherever it is installed. posix_spawn returns its error number, hence strerror(rc) and not
    // errno.
    int rc = posix_spawn(&pid, "/proc/self/exe", nullptr, nullptr, argv.data(), environ);
    if (rc != 0) {
        Err(ctx) << "could not start a second tilecrawl-sim: " << std::strerror(rc) << "\n";
        return false;
    }
    int status = 0;
    // A signal can interrupt the wait before the other process has ended; the wait is then simply
    // repeated.
    while (waitpid(pid, &status, 0) < 0 && errno == EINTR) {
    }
    // A process ended by a signal did not exit normally, so it counts as failed just like a
    // non-zero exit code.
    if (WIFEXITED(status) && WEXITSTATUS(status) == 0) return true;
    Err(ctx) << "the second tilecrawl-sim (" << script.string() << ") failed\n";
    return false;
}

// The lambda runs while this constant is initialised, which is what puts the entries in the
// registry. Each call stands alone, so a refused name does not hold back the ones after it.
const bool registered = [] {
    RegisterDump("profile", DumpProfile, "profile: the player's resources and the stored profile text");
    RegisterDump("scores", DumpScores, "scores: the best score, and the best over every new-game-plus cycle");
    RegisterDump("lifetime", DumpLifetime, "lifetime: the lifetime totals as stored");
    RegisterDump("objectives", DumpObjectives, "objectives: the numbers of the completed objectives");
    RegisterDump("ranks", DumpRanks, "ranks: the ranks attained");
    RegisterDump("saved", DumpSaved, "saved: profile, scores, lifetime, objectives and ranks together");
    RegisterCommand("keep", Keep, "keep FILE WHAT [ARGS]: writes 'dump WHAT ARGS' to FILE in the data folder");
    RegisterCommand("draw", Draw, "draw on|off: off draws only the frames that shots take (much faster)");
    RegisterCommand("tap-on", TapOn, "tap-on OBJECT: taps the screen over the named object");
    RegisterCommand("spawn", Spawn,
                    "spawn SCRIPT [--portrait]: runs SCRIPT (beside this one) in a new tilecrawl-sim on this data "
                    "folder and waits; fails when it fails");
    return true;
}();

} // namespace
} // namespace sim
