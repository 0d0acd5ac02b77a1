#pragma once
// The bare baseline: the draw bench's sprites and texts drawn with nothing but SDL2 calls, one
// SDL_RenderCopyEx each, the sprites from one atlas texture and every text a whole-string texture.
// Knows nothing of the engine, so that it costs what plain SDL2 costs.
#include <SDL.h>
#include <SDL_ttf.h>

#include <cstdint>
#include <string>
#include <vector>

namespace bare {

struct Sprite {
    SDL_Rect src;     // texels on the atlas
    SDL_FRect dst;    // drawing pixels, y down, before rotation
    float angle = 0;  // degrees, clockwise on screen
    bool additive = false;
};

struct Text {
    std::string font; // font file
    int pixels = 16;
    std::string text;
    float x = 0, y = 0, w = 0, h = 0; // where the engine lays it out, drawing pixels
    SDL_Color color{255, 255, 255, 255};
};

// One drawn item in draw order: a sprite or a text.
struct Item {
    bool text = false;
    int index = 0;
};

struct Scene {
    int width = 1280, height = 720;
    int atlasW = 0, atlasH = 0;
    std::vector<uint32_t> atlas; // RGBA32 texels, row by row
    std::vector<Sprite> sprites;
    std::vector<Text> texts;
    std::vector<Item> order;
};

bool Save(const std::string& path, const Scene& scene);
bool Load(const std::string& path, Scene& scene);

// The scene's textures on one renderer, and its frame.
class Drawer {
public:
    Drawer(SDL_Renderer* renderer, const Scene& scene);
    ~Drawer();
    Drawer(const Drawer&) = delete;
    Drawer& operator=(const Drawer&) = delete;
    bool ok() const { return atlas_ != nullptr; }
    void Draw();

private:
    SDL_Renderer* renderer_;
    const Scene& scene_;
    SDL_Texture* atlas_ = nullptr;
    std::vector<SDL_Texture*> texts_;
};

} // namespace bare
