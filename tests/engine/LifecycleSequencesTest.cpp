// Sequences of enabling, disabling, activating, deactivating, reparenting, destroying and adding
// components, between frames and from inside Start, Update and LateUpdate, with the calls each
// frame makes in the order it makes them. The frame loop keeps its own lists of who has per-frame
// work; these cases pin down that what it calls never depends on that bookkeeping.
#include <gtest/gtest.h>

#include <map>
#include <sstream>
#include <string>
#include <vector>

#include "engine/core/World.h"

using namespace eng;

namespace {

// Enable, Disable and Destroy act on a probe; Activate, Deactivate, DestroyObject, Reparent and
// Unparent act on a whole object. The two Add forms create a probe, and AddInactive switches its
// host off first.
enum class Op { Enable, Disable, Activate, Deactivate, Destroy, DestroyObject, Add, AddInactive, Reparent, Unparent };

// What happens, and when: before frame `frame` ("" as `at`) or inside a callback of that frame
// ("b.U": inside b's Update; "a.S" Start, "c.L" LateUpdate). Frame 0 is the setup.
struct Step {
    int frame;
    std::string at;
    Op op;
    std::string target; // a probe's tag or an object's name; Add: the new probe's tag
    std::string arg;    // Reparent: the new parent; Add: the object to add to ("" for a new one)
    // Lets a table row leave out the last field, as {2, "", Op::Enable, "b"} does.
    Step(int f, std::string a, Op o, std::string t, std::string g = "")
        : frame(f), at(std::move(a)), op(o), target(std::move(t)), arg(std::move(g)) {}
};

// An object of the starting scene, with a probe on it unless it is only a parent.
struct Thing {
    std::string name;
    int order = 0;
    std::string parent;
    bool enabled = true;
    bool active = true;
    bool probe = true;
    // The defaults keep rows short: {"b", 0, "p"} is an enabled, active object under p with a
    // probe, while {"p", 0, "", true, false, false} is an inactive parent without one.
    Thing(std::string n, int o = 0, std::string p = "", bool e = true, bool a = true, bool pr = true)
        : name(std::move(n)), order(o), parent(std::move(p)), enabled(e), active(a), probe(pr) {}
};

struct Case {
    const char* name;
    std::vector<Thing> things;
    std::vector<Step> steps;
    // One line per frame from frame 1: "a.S b.S a.U b.U a.L b.L". A: Awake, X: OnDestroy.
    std::vector<std::string> frames;
};

// GoogleTest prints a parameter through this operator when a case fails; without it the output
// would be a dump of bytes.
std::ostream& operator<<(std::ostream& os, const Case& c) { return os << c.name; }

// Script and Probe refer to each other, so Script's members that use a Probe are defined after
// both types.
struct Probe;

// State shared by the test body and all probes of one case. Probes write to the trace and ask the
// script to run the steps due at that moment. The maps hold plain pointers that are not removed on
// destruction, so a step must not name a target that an earlier frame destroyed.
struct Script {
    World* world = nullptr;
    std::vector<std::string> trace;
    std::map<std::string, GameObject*> objects;
    std::map<std::string, Probe*> probes;
    const std::vector<Step>* steps = nullptr;
    // The test body sets this before each frame; it stays 0 during setup, where steps for frame 0
    // are due.
    int frame = 0;

    void Note(const std::string& s) { trace.push_back(s); }
    void RunAt(const std::string& at);
    void Apply(const Step& s);
};

// Reports each lifecycle call to the script under its tag. Both script and tag must be set before
// Awake can run, since Hear uses the script at once.
struct Probe : Component {
    Script* script = nullptr;
    std::string tag;
    int order = 0;
    int ExecutionOrder() const override { return order; }
    // Notes the call before running its steps, so whatever a step triggers comes later in the
    // trace: a's Update activating b reads "a.U b.A".
    void Hear(const char* what) {
        std::string at = tag + "." + what;
        script->Note(at);
        script->RunAt(at);
    }
    void Awake() override { Hear("A"); }
    void Start() override { Hear("S"); }
    void Update() override { Hear("U"); }
    void LateUpdate() override { Hear("L"); }
    // Only noted, so no step can hang on "X". This also runs when the world ends, after the last
    // comparison.
    void OnDestroy() override { script->Note(tag + ".X"); }
};

// Steps due at the same moment run in table order. A step can set off an Awake that comes back
// here with another moment; that is fine because the step list never changes during a run.
void Script::RunAt(const std::string& at) {
    for (const Step& s : *steps)
        if (s.frame == frame && s.at == at) Apply(s);
}

void Script::Apply(const Step& s) {
    // An object and its probe share a name, so both are looked up and each operation uses the one
    // it needs. Asking count first keeps operator[] from inserting null entries. The target must
    // exist in the kind that the operation works on.
    GameObject* go = objects.count(s.target) ? objects[s.target] : nullptr;
    Probe* p = probes.count(s.target) ? probes[s.target] : nullptr;
    switch (s.op) {
    case Op::Enable: p->SetEnabled(true); break;
    case Op::Disable: p->SetEnabled(false); break;
    case Op::Activate: go->SetActive(true); break;
    case Op::Deactivate: go->SetActive(false); break;
    case Op::Destroy: world->Destroy(p); break;
    case Op::DestroyObject: world->Destroy(go); break;
    case Op::Reparent: go->transform()->SetParent(objects.at(s.arg)->transform()); break;
    case Op::Unparent: go->transform()->SetParent(nullptr); break;
    case Op::Add:
    case Op::AddInactive: {
        // Without an arg the new object is named after the tag and registered, so later steps can
        // activate or destroy it by that tag. With an arg only the probe is registered, as the
        // host already has its own name.
        GameObject* host = s.arg.empty() ? world->CreateGameObject(s.target) : objects.at(s.arg);
        if (s.arg.empty()) objects[s.target] = host;
        // Must come before the component is added, so that its Awake waits for the activation.
        if (s.op == Op::AddInactive) host->SetActive(false);
        // Fields are set inside a build, so that the Awake of an active host already names it.
        world->BeginBuild();
        auto* np = host->AddComponent<Probe>();
        np->script = this;
        np->tag = s.target;
        // Registered before the build ends, because the Awake released there may run steps that
        // name this tag.
        probes[s.target] = np;
        world->EndBuild();
        break;
    }
    }
}

// Puts one space between entries and none at the ends; an empty list gives an empty string.
std::string Join(const std::vector<std::string>& v) {
    std::string out;
    for (const auto& s : v) out += (out.empty() ? "" : " ") + s;
    return out;
}

class LifecycleSequences : public ::testing::TestWithParam<Case> {};

// Builds the scene, then for each expected line runs the steps due before the frame, runs the
// frame and compares the trace.
TEST_P(LifecycleSequences, CallsEachFrameInExecutionOrder) {
    const Case& c = GetParam();
    Script script; // outlives the world, whose end still calls OnDestroy
    World world;
    script.world = &world;
    script.steps = &c.steps;
    // Holds back each Awake until EndBuild, by which time the script, tag and order of all probes
    // are set.
    world.BeginBuild();
    for (const Thing& t : c.things) {
        // A parent must be listed before its children, as at() throws for a name not created yet.
        GameObject* go = world.CreateGameObject(t.name, t.parent.empty() ? nullptr : script.objects.at(t.parent)->transform());
        script.objects[t.name] = go;
        if (!t.active) go->SetActive(false);
        if (!t.probe) continue;
        auto* p = go->AddComponent<Probe>();
        p->script = &script;
        p->tag = t.name;
        p->order = t.order;
        if (!t.enabled) p->SetEnabled(false);
        script.probes[t.name] = p;
    }
    world.EndBuild();
    script.RunAt("");
    // Drops the Awake calls of the setup, so expected lines show "A" only for objects that wake
    // later.
    script.trace.clear();
    for (size_t f = 0; f < c.frames.size(); ++f) {
        script.frame = static_cast<int>(f) + 1;
        // Runs after the trace was cleared, so calls caused by these steps count towards the
        // coming frame's line.
        script.RunAt("");
        world.Frame(0.016f);
        // A mismatch does not stop the loop, so the later frames are still compared and show how
        // far the difference spreads.
        EXPECT_EQ(Join(script.trace), c.frames[f]) << "frame " << script.frame;
        script.trace.clear();
    }
}

// Within a pass, a probe switched on by another one still gets its call if its place in the order
// lies ahead, and otherwise waits for the next pass. With a at -5 and b at 0, b's Update enabling
// a started a gives "b.U a.L b.L": a's Update turn has gone, its LateUpdate has not. Update and
// LateUpdate need a Start first, so a probe first enabled during Update gets nothing until the
// next frame. A probe added during a Start pass waits a frame too, while an existing one activated
// there can start in the same pass.
const Case kCases[] = {
    {"DisabledFromTheStartStartsOnlyOnceEnabled",
     {{"a"}, {"b", 0, "", false}},
     {{2, "", Op::Enable, "b"}},
     {"a.S a.U a.L", "b.S a.U b.U a.L b.L", "a.U b.U a.L b.L"}},
    {"InactiveObjectAwakesWhenActivatedAndStartsNextFrame",
     {{"a"}, {"b", 0, "", true, false}},
     {{1, "a.U", Op::Activate, "b"}},
     {"a.S a.U b.A a.L", "b.S a.U b.U a.L b.L"}},
    {"EnabledByAnEarlierUpdateUpdatesInTheSameFrame",
     {{"a", -5}, {"b"}},
     {{2, "", Op::Disable, "b"}, {3, "a.U", Op::Enable, "b"}},
     {"a.S b.S a.U b.U a.L b.L", "a.U a.L", "a.U b.U a.L b.L"}},
    {"EnabledByALaterUpdateWaitsForTheLatePassAndTheNextFrame",
     {{"a", -5}, {"b"}},
     {{2, "", Op::Disable, "a"}, {3, "b.U", Op::Enable, "a"}},
     {"a.S b.S a.U b.U a.L b.L", "b.U b.L", "b.U a.L b.L", "a.U b.U a.L b.L"}},
    {"EnabledDuringAStartPassStartsInItWhenLater",
     {{"a", -5}, {"b", 0, "", false}, {"c", 5}},
     {{1, "a.S", Op::Enable, "b"}},
     {"a.S b.S c.S a.U b.U c.U a.L b.L c.L"}},
    {"EnabledDuringAStartPassWaitsWhenEarlier",
     {{"a", -5, "", false}, {"b"}},
     {{1, "b.S", Op::Enable, "a"}},
     {"b.S b.U b.L", "a.S a.U b.U a.L b.L"}},
    {"EnabledDuringUpdateBeforeItsFirstStartStartsNextFrame",
     {{"a", -5}, {"b", 0, "", false}},
     {{1, "a.U", Op::Enable, "b"}},
     {"a.S a.U a.L", "b.S a.U b.U a.L b.L"}},
    {"ParentActivatedDuringStartStartsItsChildrenInTheSamePass",
     {{"a", -5}, {"p", 0, "", true, false, false}, {"b", 0, "p"}, {"c", 0, "p"}},
     {{1, "a.S", Op::Activate, "p"}},
     {"a.S b.A c.A b.S c.S a.U b.U c.U a.L b.L c.L"}},
    {"DisabledByAnEarlierUpdateMissesItsUpdateAndLate",
     {{"a", -5}, {"b"}, {"c", 5}},
     {{2, "a.U", Op::Disable, "b"}, {4, "", Op::Enable, "b"}},
     {"a.S b.S c.S a.U b.U c.U a.L b.L c.L", "a.U c.U a.L c.L", "a.U c.U a.L c.L", "a.U b.U c.U a.L b.L c.L"}},
    {"DisabledAndEnabledAgainBeforeItsTurnStillUpdates",
     {{"a", -5}, {"b"}, {"c", 5}},
     {{2, "a.U", Op::Disable, "c"}, {2, "b.U", Op::Enable, "c"}},
     {"a.S b.S c.S a.U b.U c.U a.L b.L c.L", "a.U b.U c.U a.L b.L c.L"}},
    {"ReenabledRejoinsInCreationOrderAmongEqualOrders",
     {{"a"}, {"b"}, {"c"}},
     {{2, "", Op::Disable, "a"}, {3, "", Op::Enable, "a"}, {3, "", Op::Disable, "b"}, {4, "", Op::Enable, "b"}},
     {"a.S b.S c.S a.U b.U c.U a.L b.L c.L", "b.U c.U b.L c.L", "a.U c.U a.L c.L", "a.U b.U c.U a.L b.L c.L"}},
    {"ReactivatedObjectRejoinsInExecutionOrderWithoutASecondStart",
     {{"a", 10}, {"b"}, {"c", -10}},
     {{2, "", Op::Deactivate, "a"}, {2, "", Op::Deactivate, "c"}, {4, "", Op::Activate, "c"}, {4, "", Op::Activate, "a"}},
     {"c.S b.S a.S c.U b.U a.U c.L b.L a.L", "b.U b.L", "b.U b.L", "c.U b.U a.U c.L b.L a.L"}},
    {"ParentDeactivatedByAnUpdateStopsItsChildrenAtOnce",
     {{"a", -5}, {"p", 0, "", true, true, false}, {"b", 0, "p"}, {"c", 5, "p"}},
     {{2, "a.U", Op::Deactivate, "p"}, {3, "a.L", Op::Activate, "p"}},
     {"a.S b.S c.S a.U b.U c.U a.L b.L c.L", "a.U a.L", "a.U a.L b.L c.L", "a.U b.U c.U a.L b.L c.L"}},
    {"ReparentedUnderAnInactiveObjectPausesUntilMovedOut",
     {{"a"}, {"p", 0, "", true, false, false}, {"b"}},
     {{2, "a.U", Op::Reparent, "b", "p"}, {3, "", Op::Unparent, "b"}},
     {"a.S b.S a.U b.U a.L b.L", "a.U a.L", "a.U b.U a.L b.L"}},
    {"DestroyedByAnEarlierUpdateIsNotCalledAgain",
     {{"a", -5}, {"b"}, {"c", 5}},
     {{2, "a.U", Op::Destroy, "b"}, {3, "b.U", Op::Destroy, "c"}},
     {"a.S b.S c.S a.U b.U c.U a.L b.L c.L", "a.U c.U a.L c.L b.X", "a.U c.U a.L c.L"}},
    {"ObjectDestroyedInStartGetsNoUpdateButEndsTheFrame",
     {{"a", -5}, {"b"}},
     {{1, "a.S", Op::DestroyObject, "b"}},
     {"a.S a.U a.L b.X", "a.U a.L"}},
    {"DisabledThenDestroyedLeavesNoTrace",
     {{"a"}, {"b"}},
     {{2, "", Op::Disable, "b"}, {3, "a.U", Op::Destroy, "b"}, {4, "", Op::Enable, "a"}},
     {"a.S b.S a.U b.U a.L b.L", "a.U a.L", "a.U a.L b.X", "a.U a.L"}},
    {"AddedDuringStartOrUpdateStartsNextFrame",
     {{"a", -5}, {"b"}},
     {{1, "a.S", Op::Add, "n"}, {1, "b.U", Op::Add, "m"}},
     {"a.S n.A b.S a.U b.U m.A a.L b.L", "n.S m.S a.U b.U n.U m.U a.L b.L n.L m.L"}},
    {"AddedToAnExistingObjectDuringLateStartsNextFrame",
     {{"a"}},
     {{1, "a.L", Op::Add, "n", "a"}},
     {"a.S a.U a.L n.A", "n.S a.U n.U a.L n.L"}},
    {"AddedInactiveAwakesOnlyWhenActivated",
     {{"a"}},
     {{1, "a.U", Op::AddInactive, "n"}, {3, "a.U", Op::Activate, "n"}},
     {"a.S a.U a.L", "a.U a.L", "a.U n.A a.L", "n.S a.U n.U a.L n.L"}},
    {"EnabledDuringUpdateAfterItsTurnStillGetsItsLateUpdate",
     {{"a"}, {"b", 5}},
     {{2, "", Op::Disable, "a"}, {3, "b.U", Op::Enable, "a"}, {3, "b.L", Op::Disable, "a"}},
     {"a.S b.S a.U b.U a.L b.L", "b.U b.L", "b.U a.L b.L", "b.U b.L"}},
    {"DeactivatedBeforeItsFirstFrameStartsWhenBackAndNeverTwice",
     {{"a"}, {"b"}},
     {{1, "", Op::Deactivate, "b"}, {3, "", Op::Activate, "b"}, {4, "", Op::Deactivate, "b"}, {5, "", Op::Activate, "b"}},
     {"a.S a.U a.L", "a.U a.L", "b.S a.U b.U a.L b.L", "a.U a.L", "a.U b.U a.L b.L"}},
    {"DeactivatedByAnEarlierStartIsNotStartedUntilBack",
     {{"a", -5}, {"b"}},
     {{1, "a.S", Op::Deactivate, "b"}, {2, "a.U", Op::Activate, "b"}},
     {"a.S a.U a.L", "a.U a.L", "b.S a.U b.U a.L b.L"}},
    {"EnabledByAnEarlierLateUpdateGetsItsLateUpdate",
     {{"a", -5}, {"b"}},
     {{2, "", Op::Disable, "b"}, {3, "a.L", Op::Enable, "b"}},
     {"a.S b.S a.U b.U a.L b.L", "a.U a.L", "a.U a.L b.L", "a.U b.U a.L b.L"}},
};

// The case name becomes part of the test name, so it must be unique and hold only letters, digits
// and underscores.
INSTANTIATE_TEST_SUITE_P(Frames, LifecycleSequences, ::testing::ValuesIn(kCases),
                         [](const ::testing::TestParamInfo<Case>& i) { return std::string(i.param.name); });

} // namespace

namespace {

// Destroyed in one frame, one after the other: each OnDestroy sees the ones destroyed before it as
// gone (their components too) and those still to come as there.
struct Witness : Component {
    // Refs rather than plain pointers, so that alive() can be asked about something already
    // destroyed.
    Ref<GameObject> other;
    Ref<Component> otherPart;
    std::vector<std::string>* seen = nullptr;
    void OnDestroy() override {
        // A Ref that was never set counts as not alive, which is why "child", with no otherPart,
        // reports only "sees it".
        seen->push_back(gameObject()->name() + (alive(other) ? " sees it" : " sees none") +
                        (alive(otherPart) ? " and its part" : ""));
    }
};

TEST(DestroyBatch, EachOnDestroySeesTheEarlierOnesGoneAndTheListShrinksOnce) {
    std::vector<std::string> seen;
    World world;
    GameObject* keep = world.CreateGameObject("keep");
    GameObject* a = world.CreateGameObject("a");
    GameObject* child = world.CreateGameObject("child", a->transform());
    GameObject* b = world.CreateGameObject("b");
    auto* wa = a->AddComponent<Witness>();
    auto* wb = b->AddComponent<Witness>();
    auto* wc = child->AddComponent<Witness>();
    wa->seen = wb->seen = wc->seen = &seen;
    // a and b watch each other. Whichever goes first finds the other alive, and the second finds
    // nothing, so the texts reveal the order of destruction.
    wa->other = b;
    wa->otherPart = wb;
    wb->other = a;
    wb->otherPart = wc;
    wc->other = keep;
    const size_t before = world.ObjectCount();
    // Takes "child" along, so the two calls remove three objects. Nothing is torn down until the
    // frame below.
    world.Destroy(a);
    world.Destroy(b);
    world.Frame(0.016f);
    // A child goes before its parent, and the objects go in the order of the Destroy calls. When
    // b's turn comes, both a and the witness on "child" are gone.
    const std::vector<std::string> want = {"child sees it", "a sees it and its part", "b sees none"};
    EXPECT_EQ(seen, want);
    EXPECT_EQ(world.ObjectCount(), before - 3);
    // The destroyed roots must have left the root list as well, with "keep" as its only entry.
    EXPECT_EQ(world.RootObjects(), std::vector<GameObject*>{keep});
}

} // namespace
