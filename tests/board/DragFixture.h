#pragma once
#include <string>
#include <vector>

#include "board/AlternateScroller.h"
#include "board/BoardBuilder.h"
#include "board/GameDirectorBase.h"
#include "board/InputActioner.h"
#include "board/MatchHelper.h"
#include "board/ObjectPool.h"
#include "data/EventPublisher.h"
#include "engine/core/GameObject.h"
#include "tests/board/BoardFixture.h"

namespace tc::test {

// Records what the board hands the run.
struct FakeDirector : GameDirectorBase {
    std::vector<std::pair<MatchSet, MatchSource>> sets;
    std::vector<int> boosts;
    void BoostTime(int matchCount, bool) override { boosts.push_back(matchCount); }
    void HandleMatches(MatchSet matches, MatchSource source) override { sets.emplace_back(std::move(matches), source); }
};

// A board with the drag's collaborators: match finder, preview pool, bus, actioner, a fake
// director; with `touch`, the touch router too.
struct DragFixture : BoardFixture {
    MatchHelper* helper = nullptr;
    ObjectPool* visPool = nullptr;
    InputActioner* actioner = nullptr;
    FakeDirector* director = nullptr;
    std::vector<std::string> events;

    explicit DragFixture(bool touch = false) : BoardFixture({.matchFinder = true, .previews = true}) {
        world.BeginBuild();
        director = world.CreateGameObject("Director")->AddComponent<FakeDirector>();
        AddBoardInput(world, board, director, touch);
        world.EndBuild();
        helper = board.matchFinder;
        visPool = board.previews;
        actioner = board.actioner;
        bus->DisableInput.Add([this](eng::Object*) { events.push_back("DisableInput"); });
        bus->EnableInput.Add([this](eng::Object*) { events.push_back("EnableInput"); });
    }

    static char Background(int x, int y) { return "PMI"[(x + 2 * y) % 3]; }
    // A quiet board with the given cells changed; (x, y, letter).
    void DealWith(const std::vector<std::tuple<int, int, char>>& changes) {
        std::vector<std::string> cells(8, std::string(7, ' '));
        for (int y = 0; y < 8; ++y)
            for (int x = 0; x < 7; ++x) cells[static_cast<size_t>(y)][static_cast<size_t>(x)] = Background(x, y);
        for (auto [x, y, c] : changes) cells[static_cast<size_t>(y)][static_cast<size_t>(x)] = c;
        std::string text;
        for (int y = 7; y >= 0; --y) text += cells[static_cast<size_t>(y)] + "\n";
        Deal(text);
    }

    AlternateScroller* Scroller() const { return actioner->_currentAlternateScroller.get(); }
    eng::Vec3 Centre(int x, int y) const { return grid->GridSpaceToWorldSpace(x, y); }
    float Pitch() const { return grid->_cellSize.x - 0.5f; }

    // Finger from the tile's centre by the offset, in a few steps, as a finger moves.
    void Drag(int x, int y, eng::Vec3 offset, int steps = 6) {
        GridObject* t = At(x, y);
        eng::Vec3 start = t->transform()->position();
        actioner->BeginNewScroll(t, start, start + offset * (1.0f / static_cast<float>(steps)));
        for (int i = 2; i <= steps; ++i) actioner->UpdateNewScroll(start + offset * (static_cast<float>(i) / steps));
    }
    // Lifts the finger and lets the line settle.
    void Release(int frames = 120) {
        actioner->AlternateEndScroll();
        Frames(frames);
    }
};

} // namespace tc::test
