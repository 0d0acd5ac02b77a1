/*
 * Turns the argument list into LaunchOptions in one pass from left to right, and holds the help
 * text of both programs. Each argument is compared with a chain of option names, some of which
 * only one program accepts. Options with a value fetch the next argument through a shared lambda,
 * and numbers are parsed and range-checked before they are stored. The first error ends the parse
 * and is returned as text, so out may already be partly filled. Rules between options wait until
 * the loop is over, when their order no longer matters.
 */
#include "engine/platform/LaunchOptions.h"

#include <charconv>
#include <cmath>

namespace eng {

std::string ParseLaunchOptions(const std::vector<std::string>& args, Program program, LaunchOptions& out) {
    const bool sim = program == Program::Sim;
    for (size_t i = 0; i < args.size(); ++i) {
        const std::string& a = args[i];
        // Captures i by reference and moves it past the value, so the loop does not read the value
        // as an option. An empty argument counts as missing, and v is left untouched on error.
        auto value = [&](std::string& v) -> std::string {
            if (i + 1 >= args.size() || args[i + 1].empty()) return a + " needs a value";
            v = args[++i];
            return {};
        };
        std::string v, err;
        // Only sets the flag: parsing goes on, so a bad option later in the line still returns its
        // error.
        if (a == "--help" || a == "-h") out.help = true;
        else if (a == "--portrait") out.portrait = true;
        else if (!sim && a == "--windowed") out.windowed = true;
        else if (!sim && a == "--fullscreen") out.fullscreen = true;
        else if (a == "--seed") {
            if (!(err = value(v)).empty()) return err;
            uint64_t n = 0;
            auto [p, ec] = std::from_chars(v.data(), v.data() + v.size(), n);
            // from_chars stops at the first character it cannot use and still reports success, so
            // the pointer check is what refuses "12x". A minus sign fails because n is unsigned,
            // and a number beyond 64 bits gives a range error.
            if (ec != std::errc() || p != v.data() + v.size()) return "--seed needs a whole number from 0 up, not '" + v + "'";
            out.seed = n;
        } else if (a == "--data-dir") {
            if (!(err = value(out.dataDir)).empty()) return err;
        } else if (a == "--assets") {
            if (!(err = value(out.assetsDir)).empty()) return err;
        } else if (a == "--scene") {
            if (!(err = value(out.scene)).empty()) return err;
        } else if (sim && a == "--script") {
            if (!(err = value(out.script)).empty()) return err;
        } else if (sim && a == "--screen") {
            if (!(err = value(v)).empty()) return err;
            const size_t x = v.find('x');
            int w = 0, h = 0;
            const char* end = v.data() + v.size();
            bool good = x != std::string::npos;
            if (good) {
                auto [pw, ew] = std::from_chars(v.data(), v.data() + x, w);
                auto [ph, eh] = std::from_chars(v.data() + x + 1, end, h);
                // Both numbers must use up their whole side: in "800x600" the first ends at index
                // 3 and the second at the end of the text, while "800x600x2" stops early at the
                // second x.
                good = ew == std::errc() && eh == std::errc() && pw == v.data() + x && ph == end;
            }
            if (!good || w < 16 || h < 16 || w > 8192 || h > 8192)
                return "--screen needs WIDTHxHEIGHT in pixels from 16 to 8192, not '" + v + "'";
            out.screenWidth = w;
            out.screenHeight = h;
        } else if (sim && a == "--check") {
            out.check = true;
        } else if (sim && a == "--no-draw") {
            out.noDraw = true;
        } else if (sim && a == "--silent") {
            out.silent = true;
        } else if (sim && a == "--step") {
            if (!(err = value(v)).empty()) return err;
            float f = 0;
            auto [p, ec] = std::from_chars(v.data(), v.data() + v.size(), f);
            // Written as !(f > 0) so that NaN, which from_chars can read from text, is refused
            // too.
            if (ec != std::errc() || p != v.data() + v.size() || !(f > 0) || !std::isfinite(f) || f > 1)
                return "--step needs seconds above 0 and at most 1, not '" + v + "'";
            out.step = f;
        } else {
            // An option that belongs to the other program also ends here, such as --windowed given
            // to the sim.
            return "unknown option '" + a + "'";
        }
    }
    if (out.windowed && out.fullscreen) return "--windowed and --fullscreen exclude each other";
    // Asking for help lifts the need for a script, so --help works alone.
    if (sim && !out.help && out.script.empty()) return "--script FILE is needed";
    return {};
}

std::string LaunchUsage(Program program) {
    // The defaults and option names in both texts are plain literals, so a change to the parser or
    // to a default must be repeated here by hand.
    if (program == Program::Sim)
        return "usage: tilecrawl-sim --script FILE [options]\n"
               "Runs a scene headless with a fixed clock, driven by a script.\n"
               "  --script FILE    the script to run (one command a line; 'help' lists them)\n"
               "  --scene NAME     the scene to start in (default: InitialScene)\n"
               "  --seed N         seed of the random generator (default 1)\n"
               "  --portrait       a 540x960 screen laid out as a phone held upright\n"
               "  --screen WxH     the screen's size in pixels (default 1024x768, 540x960 with --portrait)\n"
               "  --step SECONDS   the fixed frame time (default 1/60)\n"
               "  --data-dir DIR   where the settings store lives (default: a fresh temporary folder)\n"
               "  --assets DIR     the game's data files (default: assets/ of the source tree)\n"
               "  --check          exit 1 when a command fails or an error is logged\n"
               "  --no-draw        draw nothing and build no sprite atlas until a shot asks (a fast start)\n"
               "  --silent         synthesise no sound clips (a fast start; every cue plays nothing)\n"
               "  --help           this text\n";
    return "usage: tilecrawl [options]\n"
           "  --windowed       a 1024x768 window\n"
           "  --fullscreen     full screen at the display's resolution\n"
           "  --portrait       a tall window laid out as a phone held upright\n"
           "  --seed N         seed of the random generator\n"
           "  --data-dir DIR   where saves and settings live\n"
           "                   (default $XDG_DATA_HOME/tilecrawl, else ~/.local/share/tilecrawl)\n"
           "  --scene NAME     for developers: after start-up, enter the named scene\n"
           "                   (\"WideTestbed\", \"testbed\")\n"
           "  --assets DIR     the game's data files (default: assets/ of the source tree)\n"
           "  --help           this text\n";
}

} // namespace eng
