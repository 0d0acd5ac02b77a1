/*
 * Checks at which point of which frame a coroutine resumes, and what ends it. Stepper's routines
 * and hooks write lines such as b@2, text and frame number, into one trace, so their order within
 * a frame can be read off. StartRoutine runs a routine to its first co_await; World::Frame then
 * resumes it after the Updates, or after the LateUpdates for EndOfFrame. Later tests end routines
 * by handle, owner, exception and the teardown of the world.
 */
#include <gtest/gtest.h>

#include <stdexcept>
#include <string>
#include <vector>

#include "engine/core/RoutineRunner.h"
#include "engine/core/World.h"

using namespace eng;

namespace {

struct Stepper : Component {
    std::vector<std::string>* trace = nullptr;
    void Note(const std::string& s) { trace->push_back(s + "@" + std::to_string(world().time.frameCount)); }
    void Update() override { Note("Update"); }
    void LateUpdate() override { Note("Late"); }

    Routine Frames123() {
        Note("a");
        co_await NextFrame();
        Note("b");
        co_await Frames(2);
        Note("c");
    }
    // The second await begins at the end of a frame and must wait for the next frame's end, not
    // complete in the same one.
    Routine EndOfFrameTwice() {
        Note("start");
        co_await EndOfFrame();
        Note("eof");
        co_await EndOfFrame();
        Note("eof");
    }
    Routine GameWait(float s) {
        co_await WaitForSeconds(s);
        Note("game");
    }
    Routine RealWait(float s) {
        co_await WaitForSecondsRealtime(s);
        Note("real");
    }
    // The coroutine keeps the pointer, not a copy of the text, so tag must outlive the routine;
    // the tests pass literals.
    Routine Forever(const char* tag) {
        for (;;) {
            Note(tag);
            co_await NextFrame();
        }
    }
    Routine Throws() {
        Note("before");
        // Puts the throw in a resumed step, so it comes up inside World::Frame rather than in the
        // StartRoutine call.
        co_await NextFrame();
        throw std::runtime_error("boom");
    }
    Routine Child(bool fail) {
        Note("child1");
        co_await NextFrame();
        Note("child2");
        if (fail) throw std::runtime_error("child failed");
    }
    Routine Parent(bool fail) {
        Note("parent1");
        try {
            // An exception that leaves Child comes out of this co_await, so the caller can catch
            // it like one from a plain call.
            co_await Child(fail);
        } catch (const std::exception& e) {
            Note(std::string("caught ") + e.what());
        }
        Note("parent2");
    }
    Routine StopsItself() {
        Note("once");
        StopAllRoutines();
        co_await NextFrame();
        Note("never");
    }
};

struct Routines : ::testing::Test {
    World world;
    std::vector<std::string> trace;
    Stepper* Make(const char* name = "stepper") {
        auto* s = world.CreateGameObject(name)->AddComponent<Stepper>();
        s->trace = &trace;
        return s;
    }
    // Inside the fixture's tests this name hides the engine's Frames awaitable that Stepper uses.
    // The default 0.25 is exact in binary, so four steps make exactly one second.
    void Frames(int n, float dt = 0.25f) {
        for (int i = 0; i < n; ++i) world.Frame(dt);
    }
    using V = std::vector<std::string>;
};

} // namespace

// The first step runs inside the call; later steps after the frame's Updates.
TEST_F(Routines, FirstStepInsideStartThenFramesAfterUpdate) {
    Stepper* s = Make();
    world.Frame(0.25f); // Start has run; frame 1
    trace.clear();
    RoutineHandle h = s->StartRoutine(s->Frames123());
    EXPECT_EQ(trace, V({"a@1"}));
    EXPECT_TRUE(h.Running());
    Frames(3);
    // b comes one frame after a; Frames(2) then counts from frame 2, skips 3 and resumes c in 4.
    // Each resumed step lies between Update and Late of its frame.
    EXPECT_EQ(trace, V({"a@1", "Update@2", "b@2", "Late@2", "Update@3", "Late@3", "Update@4", "c@4", "Late@4"}));
    EXPECT_FALSE(h.Running());
}

TEST_F(Routines, EndOfFrameResumesAfterLateUpdateOfTheSameFrame) {
    Stepper* s = Make();
    world.Frame(0.25f);
    trace.clear();
    // Starts the routine from within the Update pass, so that its first EndOfFrame wait falls in a
    // frame already under way.
    struct Starter : Component {
        Stepper* s = nullptr;
        bool done = false;
        void Update() override {
            if (!done) s->StartRoutine(s->EndOfFrameTwice());
            done = true;
        }
    };
    auto* st = world.CreateGameObject("starter")->AddComponent<Starter>();
    st->s = s;
    Frames(3);
    EXPECT_EQ(trace, V({"Update@2", "start@2", "Late@2", "eof@2", "Update@3", "Late@3", "eof@3", "Update@4", "Late@4"}));
}

// Seconds of game time stop with the time scale; real seconds do not.
TEST_F(Routines, SecondsWaitsFollowTheirClock) {
    struct Case {
        float timeScale;
        bool realtime;
        int expectFrame; // 0: never within 12 frames
    };
    // Game time grows by 0.25 * timeScale a frame, so one second takes 4 frames at scale 1, 8 at
    // 0.5 and 2 at 2. At scale 0 the game clock stands still, while the realtime wait still ends
    // in frame 4.
    for (Case c : {Case{1, false, 4}, Case{0.5f, false, 8}, Case{0, false, 0}, Case{0, true, 4}, Case{2, false, 2}}) {
        World w;
        std::vector<std::string> t;
        auto* s = w.CreateGameObject("s")->AddComponent<Stepper>();
        s->trace = &t;
        w.time.timeScale = c.timeScale;
        s->StartRoutine(c.realtime ? s->RealWait(1.0f) : s->GameWait(1.0f));
        std::vector<std::string> got;
        for (int i = 0; i < 12; ++i) w.Frame(0.25f);
        for (auto& line : t)
            if (line.rfind("game@", 0) == 0 || line.rfind("real@", 0) == 0) got.push_back(line);
        std::vector<std::string> want;
        if (c.expectFrame) want.push_back(std::string(c.realtime ? "real@" : "game@") + std::to_string(c.expectFrame));
        EXPECT_EQ(got, want) << "timeScale " << c.timeScale << " realtime " << c.realtime;
    }
}

TEST_F(Routines, ZeroSecondsStillWaitsOneFrameAndSixtiethStepsLandOnTime) {
    Stepper* s = Make();
    auto games = [&] {
        V out;
        for (auto& l : trace)
            if (l.rfind("game@", 0) == 0) out.push_back(l);
        return out;
    };
    s->StartRoutine(s->GameWait(0));
    EXPECT_TRUE(trace.empty());
    world.Frame(1.0f / 60);
    EXPECT_EQ(games(), V({"game@1"}));
    trace.clear();
    s->StartRoutine(s->GameWait(1.0f)); // between frames 1 and 2: sixty frames later is frame 61
    // 1/60 has no exact float form, so the sum may miss one second slightly; the wait must end
    // neither a frame early nor a frame late.
    Frames(60, 1.0f / 60);
    EXPECT_EQ(games(), V({"game@61"}));
}

TEST_F(Routines, StopWithOwnerDestroyDeactivationOrHandle) {
    Stepper* a = Make("a");
    Stepper* b = Make("b");
    Stepper* c = Make("c");
    a->StartRoutine(a->Forever("A"));
    b->StartRoutine(b->Forever("B"));
    RoutineHandle hc = c->StartRoutine(c->Forever("C"));
    world.Frame(0.25f);
    trace.clear();
    world.Destroy(a->gameObject()); // stops at once, though the object goes at the frame's end
    b->gameObject()->SetActive(false);
    hc.Stop();
    EXPECT_FALSE(hc.Running());
    world.Frame(0.25f);
    b->gameObject()->SetActive(true); // a routine stopped by deactivation stays stopped
    Frames(2);
    for (auto& line : trace) EXPECT_TRUE(line.rfind("Update", 0) == 0 || line.rfind("Late", 0) == 0) << line;
    // Zero means the runner has dropped the routines, not just skipped them.
    EXPECT_EQ(RoutineRunner::Of(world).Count(), 0u);
}

TEST_F(Routines, RoutineStoppingItselfEndsCleanly) {
    Stepper* s = Make();
    RoutineHandle h = s->StartRoutine(s->StopsItself());
    // The stop came during the first step, before StartRoutine had returned the handle.
    EXPECT_FALSE(h.Running());
    Frames(2);
    EXPECT_EQ(trace, V({"once@0", "Update@1", "Late@1", "Update@2", "Late@2"}));
}

TEST_F(Routines, ExceptionIsLoggedWithOwnerAndEndsOnlyThatRoutine) {
    LogCapture log;
    Stepper* bad = Make("BadOwner");
    Stepper* good = Make("good");
    bad->StartRoutine(bad->Throws());
    good->StartRoutine(good->Forever("G"));
    Frames(3);
    EXPECT_TRUE(log.Contains("routine of 'BadOwner': boom")) << log.Text();
    EXPECT_EQ(std::count(trace.begin(), trace.end(), "G@3"), 1);
    EXPECT_EQ(std::count(trace.begin(), trace.end(), "Update@3"), 2); // both components still update
    EXPECT_EQ(RoutineRunner::Of(world).Count(), 1u);
}

TEST_F(Routines, NestedRoutineRunsAtOnceAndResumesItsCaller) {
    Stepper* s = Make();
    world.Frame(0.25f);
    trace.clear();
    s->StartRoutine(s->Parent(false));
    EXPECT_EQ(trace, V({"parent1@1", "child1@1"}));
    world.Frame(0.25f);
    EXPECT_EQ(trace, V({"parent1@1", "child1@1", "Update@2", "child2@2", "parent2@2", "Late@2"}));

    trace.clear();
    s->StartRoutine(s->Parent(true));
    world.Frame(0.25f);
    EXPECT_EQ(trace, V({"parent1@2", "child1@2", "Update@3", "child2@3", "caught child failed@3", "parent2@3", "Late@3"}));
}

TEST_F(Routines, InactiveOwnerCannotStartOne) {
    LogCapture log;
    Stepper* s = Make("sleeper");
    s->gameObject()->SetActive(false);
    // Refused before the first step: an a line would otherwise be in the trace already.
    RoutineHandle h = s->StartRoutine(s->Frames123());
    EXPECT_FALSE(h.Running());
    EXPECT_TRUE(trace.empty());
    EXPECT_TRUE(log.Contains("'sleeper' is inactive"));
}

// Objects torn down with the world take their routines with them (ASan checks the frames go).
TEST_F(Routines, WorldTeardownWithWaitingRoutines) {
    auto w = std::make_unique<World>();
    std::vector<std::string> t;
    auto* s = w->CreateGameObject("s")->AddComponent<Stepper>();
    s->trace = &t;
    // Leaves two nested coroutines suspended, Parent waiting on Child.
    s->StartRoutine(s->Parent(false));
    // With no owner, no object's end stops this one; it has to go with the world.
    w->StartRoutine(nullptr, s->Forever("free"));
    // The waiting coroutines must be destroyed without being resumed, since a further Note would
    // go through a Stepper that is being torn down.
    w.reset();
    SUCCEED();
}
