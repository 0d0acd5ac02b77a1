/*
 * Moves box colliders onto a tutorial message trigger and a leeway-clearing area, then reads the
 * time scale, the popup's position and a few flags. TriggerWorld builds the scene and runs one
 * frame; a test then places a collider and steps the world before it checks, because contact is
 * noticed during a frame and not when the position is set. The locator is static state that
 * outlives a world, so it is reset before the build and again on teardown. The leeway cases borrow
 * the same world for its director flag and put their own area at x 200, away from the message
 * trigger at x 80.
 */
#include <gtest/gtest.h>

#include <string>

#include "core/Locator.h"
#include "core/ObjectBroker.h"
#include "engine/core/GameObject.h"
#include "engine/core/World.h"
#include "engine/physics/BoxCollider.h"
#include "presentation/FingerTappable.h"
#include "run/GameDirector.h"
#include "run/InventoryController.h"
#include "run/LeewayResetter.h"
#include "run/TutorialTrigger.h"

using namespace tc;

namespace {

// Seconds per frame. Frame counts in the tests come from it: 12 frames are 0.2 s, and the 0.5 s
// slide takes 30.
constexpr float Step = 1.0f / 60;

// Something else that resumes the game every frame, as a closing dialog or the end of a hit-stop would.
struct Resumer : eng::Component {
    // Writes the scale unconditionally, so a 0 read after a frame shows that the trigger wrote
    // later in that same frame.
    void Update() override { world().time.timeScale = 1; }
};

// A tutorial room's message and the hero's two colliders, without a run around them. The director
// is the locator's but never runs.
struct TriggerWorld {
    // Creates the objects the pointers below refer to. They are plain borrowed pointers and dangle
    // once their object is destroyed.
    eng::World world;
    GameDirector* director = nullptr;
    InventoryController* backpack = nullptr;
    TutorialTrigger* trigger = nullptr;
    FingerTappable* dismiss = nullptr;
    eng::GameObject* popup = nullptr;
    eng::GameObject* tight = nullptr;
    eng::GameObject* hero = nullptr;

    // The popup's name is what tells the trigger which message it has: with BackpackMessage it
    // also lets finds go.
    explicit TriggerWorld(const char* popupName = "PopupMessage1", bool portrait = true) {
        Locator::ResetForTests();
        // Set before the trigger exists, since its startPosition depends on it: y 180 in portrait,
        // 190 in landscape.
        Locator::Portrait = portrait;
        // References are assigned after AddComponent, so the whole scene is wired inside one build
        // and is complete before the first frame runs.
        world.BeginBuild();
        auto* broker = world.CreateGameObject("ObjectBroker")->AddComponent<ObjectBroker>();
        eng::GameObject* d = world.CreateGameObject("GameDirector");
        // Made inactive before the component goes on, so the director has no active moment in
        // which to start anything.
        d->SetActive(false);
        director = d->AddComponent<GameDirector>();
        // Starts true so that a test can see it being cleared.
        director->tutorialLeeway = true;
        broker->Set(director);
        // The backpack as the tutorial's run leaves it: finds held.
        backpack = world.CreateGameObject("InventoryController")->AddComponent<InventoryController>();
        backpack->suspendRolling = true;

        eng::GameObject* room = world.CreateGameObject("Room");
        room->transform()->SetPosition({80, 47, -2});
        eng::GameObject* area = world.CreateGameObject("TutorialTrigger", room->transform());
        auto* box = area->AddComponent<eng::BoxCollider>();
        box->isTrigger = true;
        box->size = {4, 40};
        trigger = area->AddComponent<TutorialTrigger>();
        popup = world.CreateGameObject(popupName, room->transform());
        eng::GameObject* target = world.CreateGameObject("TutorialDismiss", room->transform());
        target->AddComponent<eng::BoxCollider>()->size = {600, 600};
        dismiss = target->AddComponent<FingerTappable>();
        dismiss->ForceTappable = true;
        trigger->tutorialObject = popup;
        trigger->tutorialDismiss = dismiss;

        // Two separate objects, not parent and child, so a test can move one onto the trigger and
        // leave the other at x 0.
        tight = world.CreateGameObject("TightCharacterCollider");
        tight->AddComponent<eng::BoxCollider>()->size = {6, 12};
        tight->transform()->SetPosition({0, 57, -5});
        hero = world.CreateGameObject("StandardCharacter");
        auto* contact = hero->AddComponent<eng::BoxCollider>();
        contact->isTrigger = true;
        contact->size = {10, 16};
        hero->transform()->SetPosition({0, 57, -5});
        world.EndBuild();
        // After this frame the popup is detached at its start position and the tap target is
        // hidden, which tests read without stepping further.
        Frames(1);
    }
    ~TriggerWorld() { Locator::ResetForTests(); }

    void Frames(int n) {
        for (int i = 0; i < n; ++i) world.Frame(Step);
    }
    // The hero's colliders reach the trigger.
    void Arrive(eng::GameObject* who) { who->transform()->SetPosition({80, 57, -5}); }
};

TEST(TutorialTrigger, WaitsOffScreenUntilTheHerosTightColliderArrives) {
    TriggerWorld w;
    EXPECT_EQ(w.popup->transform()->position(), w.trigger->startPosition);
    EXPECT_EQ(w.popup->transform()->parent(), nullptr) << "it stays on the screen while its room scrolls";
    EXPECT_FALSE(w.dismiss->gameObject()->activeSelf()) << "no tap target while no message is up";

    // The hero's contact box is not the collider that counts.
    w.Arrive(w.hero);
    // One frame is enough for the tight collider below, so three without a start mean the box is
    // ignored, not late.
    w.Frames(3);
    EXPECT_FALSE(w.trigger->started);
    EXPECT_EQ(w.world.time.timeScale, 1);

    w.Arrive(w.tight);
    w.Frames(1);
    EXPECT_TRUE(w.trigger->Showing());
    EXPECT_EQ(w.world.time.timeScale, 0);
    EXPECT_TRUE(w.dismiss->gameObject()->activeSelf());
    EXPECT_TRUE(w.backpack->suspendRolling) << "only the backpack's message lets finds go";
}

TEST(TutorialTrigger, HoldsTheGamePausedWhateverElseResumesItAndSlidesInOnRealTime) {
    TriggerWorld w;
    w.Arrive(w.tight);
    w.Frames(1);
    w.world.CreateGameObject("Resumer")->AddComponent<Resumer>();
    const double gameTime = w.world.time.time;
    // Ten frames more than the slide needs, so the popup has settled. With the scale at 0, a slide
    // driven by game time would still be at the start.
    w.Frames(40); // 0.67 s of real time
    EXPECT_EQ(w.world.time.timeScale, 0) << "undone at the end of every frame";
    EXPECT_NEAR(w.world.time.time, gameTime, 1e-9) << "no game time passes";
    const eng::Vec3 at = w.popup->transform()->position();
    EXPECT_NEAR(at.x, w.trigger->targetPosition.x, 0.01f);
    EXPECT_NEAR(at.y, w.trigger->targetPosition.y, 0.01f);
}

TEST(TutorialTrigger, ATapBeforeTheSlideInEndsStillSlidesItOutAndResumes) {
    for (bool portrait : {true, false}) {
        SCOPED_TRACE(portrait ? "portrait" : "landscape");
        TriggerWorld w("PopupMessage2", portrait);
        EXPECT_EQ(w.trigger->startPosition.y, portrait ? 180 : 190) << "landscape waits 10 higher";
        w.Arrive(w.tight);
        w.Frames(1);
        w.Frames(12); // 0.2 s into the 0.5 s slide
        const float midway = w.popup->transform()->position().y;
        // The message comes down from a higher y, so midway lies below the start and above the
        // target; the margin of 1 rules out either end.
        EXPECT_GT(midway, w.trigger->targetPosition.y + 1);
        EXPECT_LT(midway, w.trigger->startPosition.y - 1);
        w.dismiss->Tap();
        EXPECT_FALSE(w.dismiss->gameObject()->activeSelf()) << "one tap is enough";
        // Brackets the slide out: unfinished after 12 frames, done after 20, so it takes between
        // 0.2 and 0.33 s.
        w.Frames(12);
        EXPECT_EQ(w.world.time.timeScale, 0) << "still sliding out";
        EXPECT_FALSE(w.trigger->complete);
        w.Frames(8);
        EXPECT_TRUE(w.trigger->complete);
        EXPECT_EQ(w.world.time.timeScale, 1);
        EXPECT_EQ(w.popup->transform()->position(), w.trigger->startPosition);
        // The tight collider still stands in the area, so these frames also show that the message
        // does not start over.
        w.Frames(5);
        EXPECT_EQ(w.world.time.timeScale, 1) << "nothing holds it once dismissed";
    }
}

TEST(TutorialTrigger, AMessageWhoseRoomGoesWhileItIsUpLetsTheGameGoOn) {
    TriggerWorld w;
    w.Arrive(w.tight);
    w.Frames(1);
    // Without a pause to begin with, the resumed scale below would prove nothing.
    ASSERT_EQ(w.world.time.timeScale, 0);
    // Taken before the destroy, as w.popup itself cannot be tested afterwards. The popup has left
    // the room's hierarchy, so it does not go as a child of the room; the trigger's end has to
    // take it along.
    eng::Ref<eng::GameObject> popup(w.popup);
    w.world.Destroy(w.trigger->transform()->parent()->gameObject());
    w.Frames(1);
    EXPECT_EQ(w.world.time.timeScale, 1);
    EXPECT_FALSE(eng::alive(popup)) << "its message goes with it";
}

TEST(TutorialTrigger, TheBackpackMessageLetsBackpackFindsGo) {
    TriggerWorld w(TutorialTrigger::BackpackMessage);
    EXPECT_TRUE(w.backpack->suspendRolling);
    w.Arrive(w.tight);
    w.Frames(1);
    EXPECT_FALSE(w.backpack->suspendRolling);
}

struct LeewayCase {
    // Names the object and also the test case, so it must be unique and hold just letters, digits
    // and underscores.
    const char* name;
    bool clears;
};

class LeewayResetterCase : public ::testing::TestWithParam<LeewayCase> {};

TEST_P(LeewayResetterCase, OnlyTheHeroEndsTheLeewayOnEnteringAndWhileHeStays) {
    const LeewayCase c = GetParam();
    TriggerWorld w;
    eng::GameObject* area = w.world.CreateGameObject("LeewayResetter");
    area->transform()->SetPosition({200, 57, -2});
    auto* box = area->AddComponent<eng::BoxCollider>();
    box->isTrigger = true;
    box->size = {4, 40};
    area->AddComponent<LeewayResetter>();
    eng::GameObject* who = w.world.CreateGameObject(c.name);
    auto* body = who->AddComponent<eng::BoxCollider>();
    body->size = {10, 16};
    // Lets the area run a frame while the collider is still away from it, so the move that follows
    // is a real entry.
    w.Frames(1);
    who->transform()->SetPosition({200, 57, -5});
    w.Frames(1);
    EXPECT_EQ(w.director->tutorialLeeway, !c.clears);
    // Something sets it again while he stands in the area: cleared again.
    w.director->tutorialLeeway = true;
    // He has not moved, so there is no second entry; lasting contact has to do the clearing.
    w.Frames(1);
    EXPECT_EQ(w.director->tutorialLeeway, !c.clears);
}

// The reverse of the message trigger: here the character's own object counts and the tight
// collider does not.
INSTANTIATE_TEST_SUITE_P(Colliders, LeewayResetterCase,
                         ::testing::Values(LeewayCase{"StandardCharacter", true}, LeewayCase{"Character", true},
                                           LeewayCase{"TightCharacterCollider", false}, LeewayCase{"RoomMob_Goblin", false}),
                         [](const auto& info) { return std::string(info.param.name); });

} // namespace
