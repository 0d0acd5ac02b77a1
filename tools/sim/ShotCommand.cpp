// "shot FILE.png": the next drawn frame, as a picture.
#include <array>
#include <filesystem>
#include <fstream>

#include "engine/render/Renderer.h"
#include "tools/sim/SimRegistry.h"

namespace sim {
namespace {

bool Shot(Context& ctx, const std::vector<std::string>& a, std::ostream&) {
    if (a.size() != 1 || std::filesystem::path(a[0]).extension() != ".png") {
        Err(ctx) << "usage: shot FILE.png\n";
        return false;
    }
    eng::Renderer* r = eng::Renderer::Of(ctx.world);
    if (!r) r = eng::Renderer::AttachOffscreen(ctx.world, ctx.backend.window().Width(), ctx.backend.window().Height());
    if (!r) {
        Err(ctx) << "no renderer to take the picture with\n";
        return false;
    }
    std::error_code ec;
    std::filesystem::remove(a[0], ec); // a stale picture must not pass for a new one
    r->CaptureNextFrame(a[0]);
    ctx.backend.Step(1);
    if (!std::filesystem::exists(a[0], ec)) {
        Err(ctx) << "the picture '" << a[0] << "' was not written\n";
        return false;
    }
    return true;
}

// "WxH" from the PNG header, so a script can check that a picture is there and is the whole screen.
bool DumpPicture(Context& ctx, const std::vector<std::string>& a, std::ostream& out) {
    if (a.size() != 1) {
        Err(ctx) << "usage: dump picture FILE.png\n";
        return false;
    }
    std::ifstream in(a[0], std::ios::binary);
    if (!in) {
        out << "missing\n";
        return true;
    }
    std::array<unsigned char, 24> h{};
    in.read(reinterpret_cast<char*>(h.data()), h.size());
    const unsigned char sig[8] = {0x89, 'P', 'N', 'G', '\r', '\n', 0x1a, '\n'};
    if (in.gcount() < 24 || !std::equal(sig, sig + 8, h.begin())) {
        out << "not a png\n";
        return true;
    }
    auto be32 = [&](int i) { return (h[i] << 24) | (h[i + 1] << 16) | (h[i + 2] << 8) | h[i + 3]; };
    out << be32(16) << "x" << be32(20) << "\n";
    return true;
}

const bool registered = RegisterCommand("shot", Shot, "shot FILE.png: runs one frame and saves it as a PNG picture") &&
                        RegisterDump("picture", DumpPicture, "picture FILE.png: its size as WxH, else missing");

} // namespace
} // namespace sim
