/*
 * Reads sprite and clip definitions from text, one per line, and extracts drawable elements from
 * SVG art. LoadFolder gathers the .txt files in name order and gives each to Parse, which splits
 * lines into words and checks every field before storing anything. A bad line is logged with its
 * collection and line number and skipped, and the rest still loads. Definitions pile up over
 * several Parse calls, with sprites found through a name index and clips by a linear search.
 */
#include "engine/render/SpriteManifest.h"

#include <algorithm>
#include <charconv>
#include <filesystem>
#include <fstream>
#include <sstream>

#include "engine/core/Log.h"

namespace eng {
namespace {

struct ShapeEntry {
    const char* name;
    SpriteShape shape;
};
// The spellings the shape field accepts; ShapeName reads the same table the other way.
constexpr ShapeEntry kShapes[] = {
    {"rect", SpriteShape::Rect},       {"tile", SpriteShape::Tile},       {"disc", SpriteShape::Disc},         {"banner", SpriteShape::Banner},
    {"plain", SpriteShape::Plain},     {"diamond", SpriteShape::Diamond},   {"hex", SpriteShape::Hex},
    {"octagon", SpriteShape::Octagon}, {"shield", SpriteShape::Shield},     {"triangle", SpriteShape::Triangle},
    {"star", SpriteShape::Star},       {"arch", SpriteShape::Arch},         {"panel", SpriteShape::Panel},
    {"glow", SpriteShape::Glow},       {"frame", SpriteShape::Frame},
};

// The whole text must be a number, so "12px" is refused. Even then out may already hold 12,
// because from_chars stores what it read before the stop.
bool ParseFloat(const std::string& s, float& out) {
    auto r = std::from_chars(s.data(), s.data() + s.size(), out);
    return r.ec == std::errc() && r.ptr == s.data() + s.size();
}

bool ParseInt(const std::string& s, int& out) {
    auto r = std::from_chars(s.data(), s.data() + s.size(), out);
    return r.ec == std::errc() && r.ptr == s.data() + s.size();
}

// Takes #rrggbb or #rrggbbaa, 7 or 9 characters with the '#'. Digits are checked first, so out
// stays unchanged on failure.
bool ParseColor(const std::string& s, Color& out) {
    if (s.size() != 7 && s.size() != 9) return false;
    if (s[0] != '#' || !std::all_of(s.begin() + 1, s.end(), [](char c) { return std::isxdigit(static_cast<unsigned char>(c)); }))
        return false;
    out = Color::FromHex(s.c_str());
    return true;
}

// Empty pieces are dropped: "a,,b," gives a and b.
std::vector<std::string> Split(const std::string& s, char sep) {
    std::vector<std::string> out;
    std::string cur;
    for (char c : s) {
        if (c == sep) {
            if (!cur.empty()) out.push_back(cur);
            cur.clear();
        } else {
            cur += c;
        }
    }
    if (!cur.empty()) out.push_back(cur);
    return out;
}

} // namespace

const char* ShapeName(SpriteShape s) {
    for (auto& e : kShapes)
        if (e.shape == s) return e.name;
    return "?";
}

void SpriteManifest::Parse(const std::string& text, const std::string& collection) {
    std::istringstream in(text);
    std::string line;
    int lineNo = 0;
    while (std::getline(in, line)) {
        ++lineNo;
        // A comment starts with a '#' at a word start; colours (back=#...) do not.
        for (size_t p = 0; p < line.size(); ++p)
            if (line[p] == '#' && (p == 0 || std::isspace(static_cast<unsigned char>(line[p - 1])))) {
                line.erase(p);
                break;
            }
        std::istringstream words(line);
        std::vector<std::string> tok;
        for (std::string w; words >> w;) tok.push_back(w);
        if (tok.empty()) continue;
        auto where = [&] { return collection + ":" + std::to_string(lineNo) + ": "; };

        if (tok[0] == "clip") {
            if (tok.size() < 2) {
                Log::Error(where() + "a clip needs a name");
                continue;
            }
            ClipDef clip;
            clip.name = tok[1];
            bool ok = true;
            for (size_t i = 2; i < tok.size(); ++i) {
                auto eq = tok[i].find('=');
                // Without '=' the key is the whole word and the value is empty, so it falls
                // through to the error below.
                std::string k = tok[i].substr(0, eq), v = eq == std::string::npos ? "" : tok[i].substr(eq + 1);
                // A known key with a bad value, such as fps=0, does not continue and ends in the
                // same error. The loop goes on, so one run reports all bad fields of a clip.
                if (k == "fps" && ParseFloat(v, clip.fps) && clip.fps > 0) continue;
                if (k == "loop" && (v == "yes" || v == "no")) {
                    clip.loop = v == "yes";
                    continue;
                }
                if (k == "frames" && !v.empty()) {
                    clip.frames = Split(v, ',');
                    continue;
                }
                Log::Error(where() + "bad clip field '" + tok[i] + "'");
                ok = false;
            }
            if (ok && clip.frames.empty()) {
                Log::Error(where() + "clip '" + clip.name + "' has no frames");
                ok = false;
            }
            if (ok) AddClip(std::move(clip));
            continue;
        }

        SpriteDef d;
        d.name = tok[0];
        d.collection = collection;
        bool ok = true, backTwoSet = false;
        // Unlike a clip, a sprite stops at its first bad field.
        for (size_t i = 1; i < tok.size() && ok; ++i) {
            auto eq = tok[i].find('=');
            if (eq == std::string::npos) {
                Log::Error(where() + "expected key=value, got '" + tok[i] + "'");
                ok = false;
                break;
            }
            std::string k = tok[i].substr(0, eq), v = tok[i].substr(eq + 1);
            bool good = false;
            if (k == "shape") {
                // An unknown shape leaves good false and is reported below.
                for (auto& e : kShapes)
                    if (v == e.name) d.shape = e.shape, good = true;
            } else if (k == "icon") {
                // "none" asks for no icon; a missing value is an error.
                d.icon = v == "none" ? "" : v;
                good = !v.empty();
            } else if (k == "back") {
                good = ParseColor(v, d.back);
            } else if (k == "back2") {
                good = ParseColor(v, d.back2);
                backTwoSet = good;
            } else if (k == "ink") {
                good = ParseColor(v, d.ink);
            } else if (k == "size") {
                auto x = v.find('x');
                if (x == std::string::npos) {
                    good = ParseInt(v, d.width) && d.width > 0;
                    // One number means a square: size=64 gives 64 x 64, size=64x32 gives 64 wide
                    // and 32 high.
                    d.height = d.width;
                } else {
                    good = ParseInt(v.substr(0, x), d.width) && ParseInt(v.substr(x + 1), d.height) && d.width > 0 &&
                           d.height > 0;
                }
                good = good && d.width <= 1024 && d.height <= 1024;
            } else if (k == "iconsize") {
                good = ParseFloat(v, d.iconSize) && d.iconSize > 0 && d.iconSize <= 1.5f;
            } else if (k == "rotate") {
                good = ParseFloat(v, d.iconRotate);
            } else if (k == "flip") {
                good = v == "yes" || v == "no";
                d.iconFlip = v == "yes";
            } else if (k == "slice") {
                good = ParseInt(v, d.slice) && d.slice >= 0;
            } else if (k == "outline") {
                good = v == "yes" || v == "no";
                d.outline = v == "yes";
            } else if (k == "art") {
                std::string why;
                std::ifstream file(std::filesystem::path(artFolder_) / (v + ".svg"), std::ios::binary);
                std::stringstream text;
                text << file.rdbuf();
                // The reason is set before reading the art, so a missing file is reported as such
                // and not as art without a root.
                if (!file) why = "no file " + (std::filesystem::path(artFolder_) / (v + ".svg")).string();
                good = why.empty() && ReadSpriteArt(text.str(), d.art, d.artWidth, d.artHeight, why);
                if (!good) Log::Error(where() + "art '" + v + "' of '" + d.name + "': " + why);
            }
            if (!good) {
                Log::Error(where() + "bad field '" + tok[i] + "' for sprite '" + d.name + "'");
                ok = false;
            }
        }
        if (!ok) continue;
        // Done after the loop because back may follow any other field. The default is a darker
        // back with the same alpha: a channel of 0.5 becomes 0.31.
        if (!backTwoSet) d.back2 = Color(d.back.r * 0.62f, d.back.g * 0.62f, d.back.b * 0.62f, d.back.a);
        // Also waits for the loop, since size may come after slice. Borders lie on both sides: a
        // 24 pixel sprite takes a slice of 11, leaving 2, but not 12, leaving 0.
        if (d.slice * 2 >= std::min(d.width, d.height)) {
            Log::Error(where() + "slice of '" + d.name + "' leaves no middle");
            continue;
        }
        // The first definition of a sprite wins, whereas a repeated clip name replaces the earlier
        // clip.
        if (index_.count(d.name)) {
            Log::Error(where() + "sprite '" + d.name + "' is already defined in " + Find(d.name)->collection);
            continue;
        }
        // The index keeps positions, not pointers, because growing the vector moves its elements.
        // The position is taken before push_back, when size() is the new element's place.
        index_[d.name] = sprites_.size();
        sprites_.push_back(std::move(d));
    }
}

void SpriteManifest::LoadFolder(const std::string& folder) {
    std::vector<std::filesystem::path> files;
    std::error_code ec;
    // When the folder cannot be opened the iterator equals the end, so the loop is skipped and
    // nothing loads.
    for (auto& e : std::filesystem::directory_iterator(folder, ec))
        if (e.is_regular_file() && e.path().extension() == ".txt") files.push_back(e.path());
    if (ec) Log::Error("Sprite manifest folder '" + folder + "' cannot be read: " + ec.message());
    // Directory order is unspecified; sorting makes it predictable which file's sprite wins when a
    // name occurs twice.
    std::sort(files.begin(), files.end());
    // Must be set before Parse, which opens art files from it.
    artFolder_ = (std::filesystem::path(folder) / "art").string();
    for (auto& f : files) {
        std::ifstream in(f);
        std::stringstream ss;
        ss << in.rdbuf();
        Parse(ss.str(), f.stem().string());
    }
}

// Cuts out what lies between the root's tags and finds its size. On failure it returns false with
// the reason in why; width and height may have been changed by then.
bool ReadSpriteArt(const std::string& svgText, std::string& elements, float& width, float& height, std::string& why) {
    std::string text = svgText;
    // Comments go; the rasteriser does not need them.
    for (size_t a; (a = text.find("<!--")) != std::string::npos;) {
        // A comment that is never closed takes the rest of the text with it.
        size_t b = text.find("-->", a);
        text.erase(a, b == std::string::npos ? std::string::npos : b + 3 - a);
    }
    const size_t open = text.find("<svg");
    const size_t openEnd = open == std::string::npos ? open : text.find('>', open);
    const size_t close = text.rfind("</svg>");
    if (openEnd == std::string::npos || close == std::string::npos || close < openEnd) {
        why = "no <svg> root";
        return false;
    }
    const std::string root = text.substr(open, openEnd - open);
    auto attribute = [&root](const std::string& name) {
        const size_t at = root.find(" " + name + "=\"");
        if (at == std::string::npos) return std::string();
        // The 3 stands for the space, '=' and opening quote around the name. The space also keeps
        // a search for width from matching stroke-width.
        const size_t from = at + name.size() + 3, to = root.find('"', from);
        return to == std::string::npos ? std::string() : root.substr(from, to - from);
    };
    width = height = 0;
    std::string box = attribute("viewBox");
    std::replace(box.begin(), box.end(), ',', ' ');
    std::vector<std::string> numbers = Split(box, ' ');
    // A viewBox of "0 0 512 256" gives width 512 and height 256; commas were turned into spaces,
    // so both separators work.
    if (numbers.size() != 4 || !ParseFloat(numbers[2], width) || !ParseFloat(numbers[3], height)) {
        // A half-read viewBox may have left a value, so both start again from zero.
        width = height = 0;
        // The result is ignored on purpose of the size check below: "64px" still leaves 64, and an
        // absent attribute leaves 0.
        ParseFloat(attribute("width"), width);
        ParseFloat(attribute("height"), height);
    }
    // Written as a negated test so that NaN, which compares false, is refused too.
    if (!(width > 0 && height > 0)) {
        why = "no size (viewBox or width and height)";
        return false;
    }
    elements = text.substr(openEnd + 1, close - openEnd - 1);
    // Art shares an atlas page with every other sprite: names of its own could clash, and it may
    // draw only itself.
    for (const char* banned : {" id=", "url(", "<use", "<script", "<svg", "<image", "href"})
        if (elements.find(banned) != std::string::npos) {
            why = std::string("art may not hold '") + banned + "'";
            return false;
        }
    return true;
}

// The pointer goes into the vector, so it is good only until another sprite is added.
const SpriteDef* SpriteManifest::Find(const std::string& name) const {
    auto it = index_.find(name);
    return it == index_.end() ? nullptr : &sprites_[it->second];
}

const ClipDef* SpriteManifest::FindClip(const std::string& name) const {
    // Adding a clip may move the list, so this pointer should not be kept across AddClip either.
    for (auto& c : clips_)
        if (c.name == name) return &c;
    return nullptr;
}

void SpriteManifest::AddClip(ClipDef clip) {
    for (auto& c : clips_)
        if (c.name == clip.name) {
            // Replaced in place: the clip keeps its position, and no second entry of that name
            // arises.
            c = std::move(clip);
            return;
        }
    clips_.push_back(std::move(clip));
}

} // namespace eng
