/*
 * Sends finger events to the input router and checks which become a line drag, a button press, a
 * tap or nothing. A press on a tile only waits, the first movement turns it into a scroll, and
 * lifting hands the line over to be resolved or to slide home. Two things gate this path: the
 * enable level, which the tests change through the bus events, and the router's own input state.
 * The fixture replaces screen conversion and picking with plain arithmetic, so no camera is
 * needed.
 */
#include <gtest/gtest.h>

#include "board/FingerInputManager.h"
#include "engine/core/Log.h"
#include "presentation/FingerTappable.h"
#include "tests/board/DragFixture.h"

using namespace tc;
using tc::test::DragFixture;
using eng::Vec2;
using eng::Vec3;
using Level_ = FingerInputManager::InputEnableLevel;
using State = FingerInputManager::InputState;

namespace {

// Screen pixels are world units here; a button sits left of the board.
struct TouchRoutingTest : DragFixture {
    FingerInputManager* router = nullptr;
    FingerTappable* button = nullptr;
    int taps = 0;

    TouchRoutingTest() : DragFixture(true) {
        router = board.router;
        world.BeginBuild();
        button = world.CreateGameObject("Button")->AddComponent<FingerTappable>();
        world.EndBuild();
        router->screenToWorld = [](Vec2 s) { return Vec3{s.x, s.y, -1}; };
        // Finds what lies under a point: left of x = -20 the button, otherwise the tile whose cell
        // centre is less than 8.7 away on both axes, else null. The grid is asked on each call, so
        // the answer follows tiles that have moved. At must give a tile for the cell hit, since
        // its result is followed unchecked.
        router->picker = [this](Vec2 s) -> eng::GameObject* {
            if (s.x < -20) return button->gameObject();
            for (int x = 0; x < 7; ++x)
                for (int y = 0; y < 8; ++y) {
                    Vec3 c = Centre(x, y);
                    if (std::abs(s.x - c.x) < 8.7f && std::abs(s.y - c.y) < 8.7f) return At(x, y)->gameObject();
                }
            return nullptr;
        };
        button->OnTap.Add([this](eng::Object*) { ++taps; });
        // Moving row 3 one cell to the right brings the S from (3, 3) to (4, 3), below the two at
        // (4, 4) and (4, 5), which makes a column of three.
        DealWith({{3, 3, 'S'}, {4, 4, 'S'}, {4, 5, 'S'}});
    }
    Vec2 Screen(int x, int y) const { return Centre(x, y).xy(); }
};

} // namespace

TEST_F(TouchRoutingTest, FingerOnATileStartsADragAtItsFirstPixelOfMovement) {
    router->OnFingerDown(0, Screen(3, 3));
    EXPECT_EQ(router->currentInputState, State::WaitingToDecideDirection);
    EXPECT_FALSE(actioner->ScrollInProgress());
    // A single pixel is enough to leave the waiting state and fix the direction of the drag.
    router->OnFingerMove(0, Screen(3, 3) + Vec2{1, 0});
    EXPECT_EQ(router->currentInputState, State::Scrolling);
    EXPECT_TRUE(actioner->ScrollInProgress());
    // One cell plus one pixel, so the row has clearly moved on by a whole cell.
    router->OnFingerMove(0, Screen(3, 3) + Vec2{Pitch() + 1, 0});
    router->OnFingerUp(0, Screen(4, 3));
    EXPECT_EQ(router->currentInputState, State::None);
    EXPECT_EQ(router->currentInputEnableLevel, Level_::None); // until the move is resolved
    Frames(120);
    EXPECT_EQ(director->sets.size(), 1u);
    EXPECT_EQ(router->currentInputEnableLevel, Level_::None);
    // Resolving the match doesn't restore the level by itself; 120 frames later it is still None,
    // and only this event brings it back.
    bus->FireEnableInput();
    EXPECT_EQ(router->currentInputEnableLevel, Level_::All);
}

TEST_F(TouchRoutingTest, LiftingWithoutMovingChangesNothing) {
    std::string before = Board();
    router->OnFingerDown(0, Screen(3, 3));
    router->OnFingerUp(0, Screen(3, 3));
    EXPECT_EQ(router->currentInputState, State::None);
    EXPECT_FALSE(actioner->ScrollInProgress());
    // a later drag that starts off the board moves no line
    router->OnFingerDown(0, {200, 200});
    // If the lifted finger's press were still remembered, this move of 30 pixels would start a
    // drag of row or column 3.
    router->OnFingerMove(0, {230, 200});
    EXPECT_FALSE(actioner->ScrollInProgress());
    EXPECT_EQ(Board(), before);
}

TEST_F(TouchRoutingTest, OtherFingersNeitherPressNorDragButTheirTapsCount) {
    router->OnFingerDown(1, Screen(3, 3));
    router->OnFingerMove(1, Screen(3, 3) + Vec2{10, 0});
    EXPECT_FALSE(actioner->ScrollInProgress());
    router->OnFingerDown(1, {-50, 0});
    // Finger 1 lands on the button and still doesn't press it; pressing belongs to finger 0.
    EXPECT_FALSE(eng::alive(router->currentlyDepressedTappable));
    // A tap arrives as its own call without a finger number, so it counts even though nothing is
    // pressed.
    router->OnTap({-50, 0});
    EXPECT_EQ(taps, 1);
    // the second finger does not lift the first one's drag
    router->OnFingerDown(0, Screen(3, 3));
    router->OnFingerMove(0, Screen(3, 3) + Vec2{5, 0});
    router->OnFingerUp(1, Screen(3, 3));
    // The lift is matched by finger, so finger 0's scroll stays open.
    EXPECT_EQ(router->currentInputState, State::Scrolling);
}

TEST_F(TouchRoutingTest, InputLevelsGateTilesAndButtons) {
    // One row per situation. The last row shows that a forced button works while input is off, but
    // that the force doesn't reach the tiles.
    struct Case {
        Level_ level;
        bool force;
        bool pressed, tapped, dragStarts;
    };
    const Case cases[] = {
        {Level_::All, false, true, true, true},
        {Level_::None, false, false, false, false},
        {Level_::None, true, true, true, false},
    };
    for (const Case& c : cases) {
        taps = 0;
        // Set by hand so that a case doesn't depend on how the one before it ended.
        router->currentInputState = State::None;
        // The level is changed only through the bus, the same way the game does it, and the
        // assertion below confirms that it arrived.
        if (c.level == Level_::All) bus->FireEnableInput();
        else bus->FireDisableInput();
        ASSERT_EQ(router->currentInputEnableLevel, c.level);
        button->ForceTappable = c.force;
        router->OnFingerDown(0, {-50, 0});
        EXPECT_EQ(eng::alive(router->currentlyDepressedTappable), c.pressed);
        router->OnFingerUp(0, {-50, 0});
        router->OnTap({-50, 0});
        // The counter is compared with exactly one, so a press followed by a tap must not count
        // twice.
        EXPECT_EQ(taps, c.tapped ? 1 : 0);

        router->OnFingerDown(0, Screen(2, 2));
        router->OnFingerMove(0, Screen(2, 2) + Vec2{3, 0});
        EXPECT_EQ(actioner->ScrollInProgress(), c.dragStarts);
        if (actioner->ScrollInProgress()) {
            // The line moved only 3 pixels; lifting and running 30 frames lets it settle before
            // the next case switches input off.
            router->OnFingerUp(0, Screen(2, 2));
            Frames(30);
        }
        // Lifts the finger in the cases where no drag began. After a settled drag it finds nothing
        // held.
        router->OnFingerUp(0, Screen(2, 2));
    }
}

TEST_F(TouchRoutingTest, AFingerThatLandsDuringACascadeStartsNothingLater) {
    router->OnFingerDown(0, Screen(3, 3));
    // Switching input off drops the waiting press, and switching it on again doesn't bring it
    // back, so the same finger must land anew before it can drag.
    bus->FireDisableInput();
    bus->FireEnableInput();
    router->OnFingerMove(0, Screen(3, 3) + Vec2{10, 0});
    EXPECT_FALSE(actioner->ScrollInProgress());
}

// A tile-changing item while a line is held or dragged would break tiles whose indices the drag
// has renumbered without writing the grid.
TEST_F(TouchRoutingTest, TileChangesAreRefusedWhileALineIsHeldOrDragged) {
    EXPECT_TRUE(router->TileChangesAllowed());
    router->OnFingerDown(0, Screen(0, 0));
    // Refused from the press on, before any movement, because the held line may start to move at
    // the next event.
    EXPECT_FALSE(router->TileChangesAllowed());
    router->OnFingerMove(0, Screen(0, 0) + Vec2{4, 0});
    EXPECT_FALSE(router->TileChangesAllowed());
    EXPECT_EQ(router->currentInputEnableLevel, Level_::All); // the level alone would allow it
    router->OnFingerUp(0, Screen(0, 0));
    // The finger is up but the row is still on its way home, so the refusal lasts until it has
    // settled.
    EXPECT_FALSE(router->TileChangesAllowed());
    Frames(60);
    EXPECT_TRUE(router->TileChangesAllowed()); // home again, input back
    bus->FireDisableInput();
    EXPECT_FALSE(router->TileChangesAllowed());
}

TEST_F(TouchRoutingTest, ADragLeftOpenWhileInputWasOffIsSettledWhenItReturns) {
    std::string before = Board();
    router->OnFingerDown(0, Screen(0, 0));
    router->OnFingerMove(0, Screen(0, 0) + Vec2{5, 0});
    // Input goes off in the middle of a scroll, which leaves the router without a usable lift for
    // that drag.
    bus->FireDisableInput();
    router->OnFingerUp(0, Screen(0, 0)); // ignored: the drag stays open
    EXPECT_EQ(router->currentInputState, State::Scrolling);
    // Switching input on finds the open scroll and ends it. Five pixels are too few to shift the
    // row by a cell, so after 60 frames the board is the same as before.
    bus->FireEnableInput();
    Frames(60);
    EXPECT_FALSE(actioner->ScrollInProgress());
    EXPECT_EQ(Board(), before);
    EXPECT_EQ(router->currentInputEnableLevel, Level_::All);
}
