// Board commands of tilecrawl-sim: a board scene of its own (grid, tiles, drag, touch router),
// set from tile letters, dragged by cells through the real touch path, printed and pictured.
#include <iostream>
#include <memory>
#include <sstream>

#include "board/BoardBuilder.h"
#include "board/BoardLoader.h"
#include "board/BoardNotification.h"
#include "board/BoardText.h"
#include "board/BreakyTile.h"
#include "board/FingerInputManager.h"
#include "board/GameDirectorBase.h"
#include "board/GridObject.h"
#include "board/Level.h"
#include "board/TheGrid.h"
#include "board/TileGenerator.h"
#include "board/TilePool.h"
#include "core/Locator.h"
#include "data/EventPublisher.h"
#include "engine/core/GameObject.h"
#include "engine/loc/Localization.h"
#include "engine/render/Camera.h"
#include "engine/render/DrawList.h"
#include "engine/render/Renderer.h"
#include "tools/sim/SimRegistry.h"

namespace sim {
namespace {

// Stands in for the run: prints each set it is handed and gives the board back.
struct SimDirector : tc::GameDirectorBase {
    tc::EventPublisher* bus = nullptr;
    void BoostTime(int, bool) override {}
    void HandleMatches(tc::MatchSet set, tc::MatchSource) override {
        std::cout << "matches " << set.tileMatches.size() << ":";
        for (const tc::Match& m : set.tileMatches) {
            std::cout << " " << tc::ToString(m.GetMatchType()) << "x" << m.Count();
        }
        std::cout << "\n";
        if (bus) bus->FireEnableInput();
    }
};

struct Board {
    tc::TheGrid* grid = nullptr;
    tc::TileGenerator* generator = nullptr;
    eng::Camera* camera = nullptr;
    tc::Level level;
};
Board g_board;

bool Usage(Context& ctx) {
    Err(ctx) << "usage: board new | set ROWS | drag row|col INDEX FROM CELLS [hold] | release | break X Y [SECONDS] | "
              "notice multi|chain COUNT | print | shot FILE\n";
    return false;
}

constexpr const char* kBoardScene = "BoardWorkbench";

void Build(Context& ctx) {
    eng::World& w = ctx.world;
    bool portrait = ctx.options.portrait;
    tc::Locator::Portrait = portrait;
    eng::Vec2 screen{static_cast<float>(ctx.backend.window().Width()), static_cast<float>(ctx.backend.window().Height())};
    if (!eng::Renderer::Of(w)) eng::Renderer::AttachOffscreen(w, static_cast<int>(screen.x), static_cast<int>(screen.y));
    eng::DrawList::Of(w).screenSize = screen;
    // The notices show their English text.
    if (!w.Service<eng::Localization>()) w.SetService(std::make_shared<eng::Localization>())->LoadDefault();

    // A scene of its own: the start scene moves on to the run a frame later and would take the board with it.
    if (!w.HasScene(kBoardScene)) w.RegisterScene(kBoardScene, [](eng::World&) {});
    w.LoadSceneNow(kBoardScene);

    w.BeginBuild();
    eng::GameObject* camGo = w.CreateGameObject("Main Camera");
    g_board.camera = camGo->AddComponent<eng::Camera>();
    // Landscape: a view 160 high. Portrait: 133.33 wide.
    g_board.camera->orthographicSize = portrait ? 133.33f / 2 * screen.y / screen.x : 80;
    // The finger plane, 104.6569 in front of the camera, is the tiles' plane.
    camGo->transform()->SetPosition({0, 0, -1 - tc::FingerInputManager::kWorldDepth});

    auto* bus = w.CreateGameObject("EventPublisher")->AddComponent<tc::EventPublisher>();
    auto* director = w.CreateGameObject("Director")->AddComponent<SimDirector>();
    director->bus = bus;
    const float pitch = tc::BoardOptions{}.cellSize.x - 0.5f;
    // Portrait: the board at the bottom, the corridor above. Landscape: the board on the right.
    const eng::Vec3 origin = portrait ? eng::Vec3{-3 * pitch, -g_board.camera->orthographicSize + 6 + pitch / 2, 0}
                                      : eng::Vec3{30 - 3 * pitch, -3.5f * pitch - 4, 0};
    const tc::Board board = tc::BuildBoard(w, {.bus = bus, .director = director, .gridOrigin = origin});
    g_board.grid = board.grid;
    g_board.generator = board.generator;
    w.EndBuild();

    g_board.level = tc::Level::Create(tc::Level::DefaultDistribution(*g_board.generator, false),
                                      tc::LevelType::StandardQuesting, {}, nullptr);
    board.loader->GenerateStartBoard(&g_board.level);
}

eng::Vec2 ScreenOf(int x, int y) {
    eng::Vec3 p = g_board.camera->WorldToScreenPoint(g_board.grid->GridSpaceToWorldSpace(x, y));
    return {p.x, p.y};
}

bool Drag(Context& ctx, const std::vector<std::string>& a) {
    int index = 0, from = 0, cells = 0;
    if (a.size() < 5 || (a[1] != "row" && a[1] != "col") || !ParseInt(a[2], index) || !ParseInt(a[3], from) ||
        !ParseInt(a[4], cells))
        return Usage(ctx);
    bool hold = a.size() > 5 && a[5] == "hold";
    bool row = a[1] == "row";
    int x = row ? from : index, y = row ? index : from;
    if (!g_board.grid->GetGridItemAt(x, y)) {
        Err(ctx) << "no tile at " << x << "," << y << "\n";
        return false;
    }
    float pitch = g_board.grid->_cellSize.x - 0.5f;
    float ppu = g_board.camera->PixelsPerUnit();
    eng::Vec2 start = ScreenOf(x, y);
    // A unit and a half short of the cells, so a hold shows a preview nearly faded in; the
    // release glides the rest of the way.
    float sign = cells > 0 ? 1.0f : cells < 0 ? -1.0f : 0.0f;
    float along = (static_cast<float>(cells) * pitch - sign * 1.5f) * ppu;
    eng::Vec2 end = row ? start + eng::Vec2{along, 0} : start + eng::Vec2{0, along};
    ctx.input.InjectFingerDown(0, start);
    ctx.backend.Step(1);
    const int steps = 12;
    for (int i = 1; i <= steps; ++i) {
        ctx.input.InjectFingerMove(0, start + (end - start) * (static_cast<float>(i) / steps));
        ctx.backend.Step(1);
    }
    if (hold) return true;
    ctx.input.InjectFingerUp(0, end);
    ctx.backend.RunSeconds(1.0);
    return true;
}

// Breaks one tile and runs on for a moment, so a picture can catch the flash or the debris.
bool Break(Context& ctx, const std::vector<std::string>& a) {
    int x = 0, y = 0;
    if (a.size() < 3 || !ParseInt(a[1], x) || !ParseInt(a[2], y)) return Usage(ctx);
    double seconds = a.size() > 3 ? std::stod(a[3]) : 0.1;
    tc::GridObject* tile = g_board.grid->GetGridItemAt(x, y);
    if (!tile) {
        Err(ctx) << "no tile at " << x << "," << y << "\n";
        return false;
    }
    tile->breaky->Break({});
    g_board.grid->RemoveTile(tile);
    ctx.backend.RunSeconds(seconds);
    return true;
}

// A multi-match notice, or a chain notice over column 3's bottom three tiles, caught mid-rise.
bool Notice(Context& ctx, const std::vector<std::string>& a) {
    int count = 0;
    if (a.size() < 3 || (a[1] != "multi" && a[1] != "chain") || !ParseInt(a[2], count)) return Usage(ctx);
    eng::GameObject* go = ctx.world.Instantiate(tc::MakeBoardNotificationTemplate(), {});
    auto* notice = go->GetComponent<tc::BoardNotification>();
    if (a[1] == "multi") notice->InitialiseForMultiStrike(count);
    else notice->InitialiseForChain(count, {g_board.grid->GetGridItemAt(3, 0), g_board.grid->GetGridItemAt(3, 2)});
    ctx.backend.RunSeconds(0.45);
    return true;
}

bool BoardCmd(Context& ctx, const std::vector<std::string>& a, std::ostream& out) {
    if (a.empty()) return Usage(ctx);
    if (a[0] == "new") {
        Build(ctx);
        ctx.backend.RunSeconds(2.5); // the drop-in
        return true;
    }
    if (!g_board.grid) {
        Err(ctx) << "no board yet: 'board new' first\n";
        return false;
    }
    if (a[0] == "set") {
        std::string rows;
        for (size_t i = 1; i < a.size(); ++i) rows += a[i] + "/";
        if (!tc::SetBoardFromLetters(*g_board.grid, *g_board.generator, rows)) {
            Err(ctx) << "a board is 8 rows of 7 letters of PMKIBSWX0, top row first, split by '/'\n";
            return false;
        }
        return true;
    }
    if (a[0] == "drag") return Drag(ctx, a);
    if (a[0] == "break") return Break(ctx, a);
    if (a[0] == "notice") return Notice(ctx, a);
    if (a[0] == "release") {
        ctx.input.InjectFingerUp(0, ctx.input.FingerPosition(0));
        ctx.backend.RunSeconds(1.0);
        return true;
    }
    if (a[0] == "print") {
        out << tc::BoardToLetters(*g_board.grid);
        return true;
    }
    if (a[0] == "shot" && a.size() == 2) {
        eng::Renderer* r = eng::Renderer::Of(ctx.world);
        if (!r) return false;
        r->DrawFrame();
        return r->SavePng(a[1]);
    }
    return Usage(ctx);
}

bool DumpBoard(Context& ctx, const std::vector<std::string>&, std::ostream& out) {
    if (!g_board.grid) return false;
    out << tc::BoardToLetters(*g_board.grid);
    return true;
}

const bool registered = RegisterCommand("board", BoardCmd,
                                        "board new | set ROWS | drag row|col INDEX FROM CELLS [hold] | release | "
                                        "break X Y [SECONDS] | notice multi|chain COUNT | print | shot FILE: a board scene driven through the touch router") &&
                        RegisterDump("board", DumpBoard, "board: the tiles as letters, top row first");

} // namespace
} // namespace sim
