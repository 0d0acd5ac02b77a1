#pragma once
#include <gtest/gtest.h>

#include <SDL.h>

#include <filesystem>
#include <string>

#include "engine/core/World.h"
#include "engine/render/Camera.h"
#include "engine/render/Renderer.h"

namespace rendertest {

// A world drawing offscreen into a picture of the given size, with one camera at the origin.
struct OffscreenScene {
    eng::World world;
    eng::Renderer* renderer = nullptr;
    eng::Camera* camera = nullptr;

    OffscreenScene(int w, int h, float ortho) {
        renderer = eng::Renderer::AttachOffscreen(world, w, h);
        auto* go = world.CreateGameObject("Main Camera");
        go->transform()->SetPosition({0, 0, -100});
        camera = go->AddComponent<eng::Camera>();
        camera->orthographicSize = ortho;
    }
    // Draws and returns the frame; the caller frees it.
    SDL_Surface* Shoot() {
        renderer->DrawFrame();
        return renderer->ReadPixels();
    }
};

inline SDL_Color PixelAt(SDL_Surface* s, int x, int y) {
    Uint32 v = static_cast<Uint32*>(s->pixels)[y * (s->pitch / 4) + x];
    SDL_Color c;
    SDL_GetRGBA(v, s->format, &c.r, &c.g, &c.b, &c.a);
    return c;
}

inline std::string GalleryPath(const std::string& file) {
    std::string dir = std::string(TC_BUILD_DIR) + "/gallery";
    std::filesystem::create_directories(dir);
    return dir + "/" + file;
}

} // namespace rendertest
