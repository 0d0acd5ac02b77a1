/*
 * Drives the input system with injected keys, wheel steps and finger events, and checks what
 * components and event handlers see of them. Injected input is queued, and the next World::Frame
 * applies it; components then poll it in Update, while finger events reach the handlers subscribed
 * on Input. A test therefore injects first, runs a frame and only then asserts. The fixture owns a
 * world, its Input and a text log in which handlers record events in the order they were raised.
 */
#include <gtest/gtest.h>

#include <stdexcept>
#include <string>
#include <vector>

#include "engine/input/Input.h"

using namespace eng;

namespace {

// A screen that closes on the back key and opens the next one, as stacked menus do.
struct Screen : Component {
    // Belongs to the test. It must be set before a back press reaches Update, which uses it
    // without a check.
    std::vector<std::string>* closed = nullptr;
    // How many screens may still open after this one. Starting at 2, "screen3" opens "screen2"
    // with 1 left, that opens "screen1" with 0 left, and "screen1" opens nothing.
    int remaining = 0;
    void Update() override {
        if (!Input::Of(world()).BackPressed()) return;
        closed->push_back(gameObject()->name());
        // Destruction takes effect at the end of the frame, so the members read below are still
        // there.
        world().Destroy(gameObject());
        if (remaining > 0) {
            auto* next = world().CreateGameObject("screen" + std::to_string(remaining))->AddComponent<Screen>();
            next->closed = closed;
            next->remaining = remaining - 1;
        }
    }
};

// Adds one entry per Update, so the index in seen is the number of the frame, counted from the
// reader's first.
struct Reader : Component {
    std::vector<bool> seen;
    void Update() override { seen.push_back(Input::Of(world()).GetKeyDown(Key::Back)); }
};

struct InputFixture : ::testing::Test {
    World world;
    // Bound to the world above, which must be declared first because members are initialised in
    // declaration order.
    Input& input = Input::Of(world);
    std::vector<std::string> log;
    // The null owner ties these handlers to no object, so destroying objects never drops them.
    // Tests that look only at keys or at their own handlers skip this call.
    void Listen() {
        input.onFingerDown.Add(nullptr, [this](const FingerEvent& e) { Note("down", e); });
        input.onFingerMove.Add(nullptr, [this](const FingerEvent& e) { Note("move", e); });
        input.onFingerUp.Add(nullptr, [this](const FingerEvent& e) { Note("up", e); });
        input.onTap.Add(nullptr, [this](const FingerEvent& e) { Note("tap", e); });
        input.onDragBegin.Add(nullptr, [this](const FingerEvent& e) { Note("dragBegin", e); });
        input.onDragMove.Add(nullptr, [this](const FingerEvent& e) { Note("dragMove", e); });
        input.onDragEnd.Add(nullptr, [this](const FingerEvent& e) { Note("dragEnd", e); });
    }
    // Coordinates are cut to whole numbers, and only the x part of the delta is kept. A move of
    // finger 0 from 100,50 to 104,52 reads "move 0 104,52 d4".
    void Note(const char* what, const FingerEvent& e) {
        log.push_back(std::string(what) + " " + std::to_string(e.finger) + " " + std::to_string(int(e.position.x)) + "," +
                      std::to_string(int(e.position.y)) + " d" + std::to_string(int(e.delta.x)));
    }
    using V = std::vector<std::string>;
};

} // namespace

// One press is read alike by every object during its frame, and only then.
TEST_F(InputFixture, KeyPressIsOneFrameStateReadAlikeByEveryone) {
    std::vector<Reader*> readers;
    for (int i = 0; i < 3; ++i) readers.push_back(world.CreateGameObject("r")->AddComponent<Reader>());
    // Gives each reader a frame without input, which is the leading false in the expected list.
    world.Frame(0.016f);
    input.InjectKeyPress(Key::Back);
    EXPECT_FALSE(input.BackPressed()); // queued until the next frame starts
    world.Frame(0.016f);
    world.Frame(0.016f);
    for (Reader* r : readers) EXPECT_EQ(r->seen, (std::vector<bool>{false, true, false}));
    // A key press includes its own release, so two frames later neither the held state nor the
    // release remains.
    EXPECT_FALSE(input.GetKey(Key::Back));
    EXPECT_TRUE(input.GetKeyUp(Key::Back) == false);
}

// The screen opened by a press does not see that press: one press closes one screen.
TEST_F(InputFixture, ObjectMadeInAFrameSeesInputFromTheNextFrame) {
    std::vector<std::string> closed;
    auto* first = world.CreateGameObject("screen3")->AddComponent<Screen>();
    first->closed = &closed;
    first->remaining = 2;
    world.Frame(0.016f);
    input.InjectKeyPress(Key::Back);
    world.Frame(0.016f);
    // No new press is queued here. "screen2" gets its first Update in this frame and would close
    // as well if the earlier press were still visible.
    world.Frame(0.016f);
    EXPECT_EQ(closed, V({"screen3"}));
    input.InjectKeyPress(Key::Back);
    world.Frame(0.016f);
    EXPECT_EQ(closed, V({"screen3", "screen2"}));
}

TEST_F(InputFixture, HeldKeysAndTheWheel) {
    input.InjectKeyDown(Key::Menu);
    input.InjectWheel(1);
    // Wheel steps within one frame add up, 1 + 0.5 = 1.5, and the sum is back at 0 in the next
    // frame.
    input.InjectWheel(0.5f);
    world.Frame(0.016f);
    EXPECT_TRUE(input.MenuPressed());
    EXPECT_TRUE(input.GetKey(Key::Menu));
    EXPECT_EQ(input.WheelDelta(), 1.5f);
    input.InjectKeyDown(Key::Menu); // key repeat is not a new press
    world.Frame(0.016f);
    EXPECT_FALSE(input.MenuPressed());
    EXPECT_TRUE(input.GetKey(Key::Menu));
    EXPECT_EQ(input.WheelDelta(), 0);
    input.InjectKeyUp(Key::Menu);
    world.Frame(0.016f);
    // The release shows in the same frame in which the key stops counting as held.
    EXPECT_TRUE(input.GetKeyUp(Key::Menu));
    EXPECT_FALSE(input.GetKey(Key::Menu));
}

TEST_F(InputFixture, TapsAndDragsFromFingerEvents) {
    struct Case {
        const char* name;
        std::vector<Vec2> path; // down at the first point, moves, up at the last
        float holdSeconds;
        V want;
    };
    // A move to the same point raises no event, which is why "still tap" expects none although the
    // loop injects one. Wandering by 4 units keeps the press a tap, while 20 units starts a drag,
    // whose first event carries the whole d20. A drag ends with dragEnd and no tap.
    const Case cases[] = {
        {"still tap", {{100, 50}, {100, 50}}, 0.1f, {"down 0 100,50 d0", "up 0 100,50 d0", "tap 0 100,50 d0"}},
        {"jitter is still a tap", {{100, 50}, {104, 52}, {103, 50}}, 0.1f,
         {"down 0 100,50 d0", "move 0 104,52 d4", "move 0 103,50 d-1", "up 0 103,50 d0", "tap 0 103,50 d0"}},
        {"too long for a tap", {{100, 50}, {100, 50}}, 0.8f, {"down 0 100,50 d0", "up 0 100,50 d0"}},
        {"drag", {{100, 50}, {120, 50}, {150, 50}}, 0.1f,
         {"down 0 100,50 d0", "move 0 120,50 d20", "dragBegin 0 120,50 d20", "move 0 150,50 d30", "dragMove 0 150,50 d30",
          "up 0 150,50 d0", "dragEnd 0 150,50 d0"}},
    };
    for (const Case& c : cases) {
        // A fresh world for each case keeps finger state and handlers from leaking into the next.
        // Listen subscribes to the fixture's own Input, so the handlers are added to this one by
        // hand.
        World w;
        Input& in = Input::Of(w);
        log.clear();
        in.onFingerDown.Add(nullptr, [this](const FingerEvent& e) { Note("down", e); });
        in.onFingerMove.Add(nullptr, [this](const FingerEvent& e) { Note("move", e); });
        in.onFingerUp.Add(nullptr, [this](const FingerEvent& e) { Note("up", e); });
        in.onTap.Add(nullptr, [this](const FingerEvent& e) { Note("tap", e); });
        in.onDragBegin.Add(nullptr, [this](const FingerEvent& e) { Note("dragBegin", e); });
        in.onDragMove.Add(nullptr, [this](const FingerEvent& e) { Note("dragMove", e); });
        in.onDragEnd.Add(nullptr, [this](const FingerEvent& e) { Note("dragEnd", e); });
        in.InjectFingerDown(0, c.path.front());
        w.Frame(0.016f);
        for (size_t i = 1; i < c.path.size(); ++i) {
            in.InjectFingerMove(0, c.path[i]);
            w.Frame(0.016f);
        }
        // A long hold is spread over two frames, 0.8 as 0.3 and then 0.5; a short one takes a
        // single frame.
        w.Frame(c.holdSeconds > 0.3f ? 0.3f : c.holdSeconds);
        if (c.holdSeconds > 0.3f) w.Frame(c.holdSeconds - 0.3f);
        // The finger is already at the last point, so the up event always has a delta of 0.
        in.InjectFingerUp(0, c.path.back());
        w.Frame(0.016f);
        EXPECT_EQ(log, c.want) << c.name;
        EXPECT_FALSE(in.IsFingerDown(0));
    }
}

TEST_F(InputFixture, TwoFingersAreTrackedApartAndStrayEventsIgnored) {
    Listen();
    // Both stray events go in ahead of the real ones and must leave neither a log line nor a
    // counted finger.
    input.InjectFingerUp(3, {1, 1});   // never went down
    input.InjectFingerMove(3, {2, 2}); // nor this
    input.InjectFingerDown(0, {10, 10});
    input.InjectFingerDown(1, {300, 10});
    world.Frame(0.016f);
    EXPECT_EQ(input.FingerCount(), 2);
    EXPECT_EQ(input.FingerPosition(1), Vec2(300, 10));
    input.InjectFingerUp(1, {300, 10});
    world.Frame(0.016f);
    EXPECT_TRUE(input.IsFingerDown(0));
    // Finger 0 is still held, so only finger 1 has an up and a tap.
    EXPECT_EQ(log, V({"down 0 10,10 d0", "down 1 300,10 d0", "up 1 300,10 d0", "tap 1 300,10 d0"}));
}

TEST_F(InputFixture, HandlersOfDestroyedOwnersAreDroppedAndAFailingHandlerIsLogged) {
    LogCapture capture;
    GameObject* a = world.CreateGameObject("ListenerA");
    GameObject* b = world.CreateGameObject("Grumpy");
    std::vector<std::string> heard;
    input.onTap.Add(a, [&](const FingerEvent&) { heard.push_back("a"); });
    // Throws between two good handlers: the one after it must still run, and the log must name the
    // owner beside the message.
    input.onTap.Add(b, [&](const FingerEvent&) { throw std::runtime_error("no taps please"); });
    input.onTap.Add(nullptr, [&](const FingerEvent&) { heard.push_back("free"); });
    input.InjectFingerDown(0, {5, 5});
    // Down and up queued for the same frame still make a tap.
    input.InjectFingerUp(0, {5, 5});
    world.Frame(0.016f);
    EXPECT_EQ(heard, V({"a", "free"}));
    EXPECT_TRUE(capture.Contains("'Grumpy': no taps please")) << capture.Text();
    // No frame runs between this call and the next tap, so the handler has to be dropped by
    // Destroy itself. "Grumpy" throws again, and only "free" is added.
    world.Destroy(a);
    input.InjectFingerDown(0, {5, 5});
    input.InjectFingerUp(0, {5, 5});
    world.Frame(0.016f);
    EXPECT_EQ(heard, V({"a", "free", "free"}));
}
