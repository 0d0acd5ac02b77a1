#pragma once
#include <map>
#include <string>
#include <vector>

#include "engine/core/Math.h"

namespace eng {

enum class SpriteShape { Rect, Tile, Disc, Banner, Plain, Diamond, Hex, Octagon, Shield, Triangle, Star, Arch, Panel, Glow, Frame };

// One sprite of the manifest: what it looks like and how big it is in sprite pixels.
struct SpriteDef {
    std::string name;
    std::string collection; // the manifest file it came from
    SpriteShape shape = SpriteShape::Tile;
    std::string icon;       // game-icons name; empty for none
    Color back{0.5f, 0.5f, 0.5f, 1};
    Color back2{0, 0, 0, 0}; // bottom of the backing's gradient; clear = a darker back
    Color ink{1, 1, 1, 1};
    int width = 84, height = 84;
    float iconSize = 0.62f;  // of the shorter side
    float iconRotate = 0;    // degrees
    bool iconFlip = false;
    int slice = 0;           // nine-slice border, in sprite pixels
    bool outline = true;
    // Drawn art in place of the backing's fill (flags and the like): SVG elements in a box of
    // artWidth x artHeight, fitted inside the outline. Empty for none.
    std::string art;
    float artWidth = 0, artHeight = 0;
};

// A sprite animation: sprite names shown one after the other.
struct ClipDef {
    std::string name;
    std::vector<std::string> frames;
    float fps = 10;
    bool loop = true;
};

// The sprite definitions of assets/sprites/*.txt. Every file in the folder is read, in name
// order, so each part of the game can keep its own file.
class SpriteManifest {
public:
    // Parses one file's text; errors are logged with the file name and line, and the line skipped.
    void Parse(const std::string& text, const std::string& collection);
    // Reads every *.txt of the folder; art=NAME finds its drawing in <folder>/art/NAME.svg.
    void LoadFolder(const std::string& folder);
    // Where art=NAME looks for NAME.svg when Parse is called on its own.
    void SetArtFolder(std::string folder) { artFolder_ = std::move(folder); }

    const SpriteDef* Find(const std::string& name) const;
    const ClipDef* FindClip(const std::string& name) const;
    const std::vector<SpriteDef>& sprites() const { return sprites_; }
    const std::vector<ClipDef>& clips() const { return clips_; }
    void AddClip(ClipDef clip);

private:
    std::vector<SpriteDef> sprites_;
    std::map<std::string, size_t> index_;
    std::vector<ClipDef> clips_;
    std::string artFolder_;
};

// The drawing of an SVG file for a sprite's art: the elements inside its root and the size its
// viewBox (else its width and height) gives. False, with the reason, for a file that has no root,
// no size, or anything the art may not hold (ids, references, scripts, nested documents).
bool ReadSpriteArt(const std::string& svgText, std::string& elements, float& width, float& height, std::string& why);

const char* ShapeName(SpriteShape s);

} // namespace eng
