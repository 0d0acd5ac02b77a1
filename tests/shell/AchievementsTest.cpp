/*
 * Follows achievements from the event or town state that earns them, through the Socialite front,
 * into the settings store and on to a platform service. The front stores what is reported and
 * passes it on only while its implementation is ready; when that implementation fires its ready
 * event, everything stored is sent. The front picks the implementation in its first frame, so a
 * test that swaps one in or stores something beforehand must do it before calling Frame. Services
 * are fakes that hold their callbacks until the test answers, which lets each state between
 * request and answer be checked. Locator is shared by the whole process, so the worlds built here
 * reset it at both ends.
 */
#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <set>
#include <string>
#include <vector>

#include "data/EventPublisher.h"
#include "core/Locator.h"
#include "profile/Database.h"
#include "data/GameDataLoader.h"
#include "data/Rank.h"
#include "data/Records.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/settings/SettingsStore.h"
#include "presentation/FingerTappable.h"
#include "profile/Player.h"
#include "profile/SerialisationHelper.h"
#include "shell/DesktopSocialiteImpl.h"
#include "shell/InGameAcheivementWatcher.h"
#include "shell/OverworldAchievementWatcher.h"
#include "shell/Socialite.h"
#include "shell/SocialiteGC.h"
#include "shell/SocialiteGooglePlay.h"
#include "tests/shell/RunEndWorld.h"
#include "tests/shell/ShellGame.h"

using namespace tc;
using SH = SerialisationHelper;

namespace {

constexpr float kStep = 1.0f / 60;

// An implementation whose readiness the test decides; it counts what it is asked to send.
class FakeImpl : public SocialiteImplBase {
public:
    bool ready = false;
    int inits = 0;
    std::vector<std::string> sent;
    void Init() override { ++inits; }
    // Records without looking at ready, so a report passed on too early shows up in sent instead
    // of being hidden here.
    void ReportAchievement(const std::string& name) override { sent.push_back(name); }
    bool IsReady() const override { return ready; }
    void BecomeReady() {
        // Set before the event fires, so that a listener asking IsReady during the event already
        // gets true.
        ready = true;
        ReadyToReport.Fire(this);
    }
};

// A phone platform's service whose answers the test gives, when it wants.
struct FakeService : PlatformAchievementService {
    bool authenticated = false;
    int activations = 0, authRequests = 0, screens = 0;
    bool activatedBeforeSignIn = false;
    // Requests wait here until the test answers them, so the code under test can be examined while
    // an answer is still outstanding.
    std::vector<std::function<void(bool)>> pendingSignIns;
    std::vector<std::function<void(std::vector<std::string>)>> pendingLoads;
    std::vector<std::pair<std::string, double>> reports;
    // Filled together with reports, so the entry at an index is the callback of the report at the
    // same index.
    std::vector<std::function<void(bool)>> pendingReports;

    void Activate() override { ++activations; }
    void Authenticate(std::function<void(bool)> done) override {
        ++authRequests;
        // Noted at the moment of the request, because the activation count alone could not tell
        // afterwards which call came first.
        activatedBeforeSignIn = activations > 0;
        pendingSignIns.push_back(std::move(done));
    }
    bool IsAuthenticated() const override { return authenticated; }
    void LoadAchievements(std::function<void(std::vector<std::string>)> done) override {
        pendingLoads.push_back(std::move(done));
    }
    void ReportProgress(const std::string& id, double percent, std::function<void(bool)> done) override {
        reports.emplace_back(id, percent);
        pendingReports.push_back(std::move(done));
    }
    void ShowAchievementsUI() override { ++screens; }

    void AnswerSignIn(bool ok) {
        // Changed before the callbacks run, so code that asks IsAuthenticated from inside its
        // callback sees the new state.
        authenticated = ok;
        // The list is moved out first because a callback may make a new request, and adding to the
        // vector being looped over could invalidate the loop. Such a request then waits for the
        // next answer.
        auto waiting = std::move(pendingSignIns);
        for (auto& f : waiting) f(ok);
    }
    void AnswerLoad(std::vector<std::string> ids) {
        auto waiting = std::move(pendingLoads);
        for (auto& f : waiting) f(ids);
    }
    std::vector<std::string> ReportedIds() const {
        std::vector<std::string> out;
        for (auto& [id, percent] : reports) out.push_back(id);
        return out;
    }
};

// A world with a settings store (a file when given one) and the front made from its template.
struct FrontWorld {
    eng::World world;
    eng::SettingsStore* store = nullptr;
    Socialite* front = nullptr;

    explicit FrontWorld(PlatformKind platform, std::shared_ptr<PlatformAchievementService> gc = nullptr,
                        std::shared_ptr<PlatformAchievementService> gp = nullptr,
                        std::string storeFile = {}) {
        Locator::ResetForTests();
        // Follows the reset and comes before the first frame, which is when the front reads the
        // platform to choose its implementation.
        Locator::Platform = platform;
        store = world.SetService(std::make_shared<eng::SettingsStore>(std::move(storeFile)));
        eng::GameObject* go = world.Instantiate(Socialite::MakeTemplate(gc, gp));
        front = go->GetComponent<Socialite>();
        // Keeps the front when another scene is loaded, as the running game does.
        world.DontDestroyOnLoad(go);
    }
    ~FrontWorld() { Locator::ResetForTests(); }

    // The desktop's implementation swapped for a fake before the front first runs.
    FakeImpl* UseFake() {
        // The owner is fetched first, because the component it is reached through is destroyed on
        // the next line.
        eng::GameObject* go = front->DesktopImpl->gameObject();
        world.Destroy(front->DesktopImpl.get());
        auto* fake = go->AddComponent<FakeImpl>();
        // Has an effect only before the first frame: after that the front has already copied its
        // choice into impl.
        front->DesktopImpl = fake;
        return fake;
    }
    void Frame(int n = 1) {
        for (int i = 0; i < n; ++i) world.Frame(kStep);
    }
};

// A set of names only, so tests compare what is stored without depending on its order; progress
// values are checked separately where they matter.
std::set<std::string> StoredNames(eng::World& world) {
    std::set<std::string> out;
    for (auto& [name, progress] : SH::GetAcheivementProgresses(world)) out.insert(name);
    return out;
}

// ---- the front

TEST(Socialite, PicksTheImplementationOfThePlatformAndStartsIt) {
    struct Case {
        PlatformKind platform;
        const char* picked; // the child object's name, or nothing
    };
    // The three desktop systems share one child, each phone has its own, and the remaining
    // platform gets none.
    const Case cases[] = {
        {PlatformKind::LinuxDesktop, "DesktopImpl"}, {PlatformKind::WindowsDesktop, "DesktopImpl"},
        {PlatformKind::MacDesktop, "DesktopImpl"},   {PlatformKind::IPhone, "iOSImpl"},
        {PlatformKind::Android, "GooglePlayImpl"},   {PlatformKind::Other, nullptr}};
    for (const Case& k : cases) {
        SCOPED_TRACE(k.picked ? k.picked : "none");
        // Both services are supplied in every case, so contact with the one that does not belong
        // to the platform would show as a count other than 0.
        auto gc = std::make_shared<FakeService>(), gp = std::make_shared<FakeService>();
        FrontWorld w(k.platform, gc, gp);
        eng::LogCapture log;
        w.Frame();
        SocialiteImplBase* impl = w.front->impl.get();
        if (!k.picked) {
            EXPECT_EQ(impl, nullptr);
        } else {
            ASSERT_NE(impl, nullptr);
            EXPECT_EQ(impl->gameObject()->name(), k.picked);
        }
        // With no implementation picked, impl is null and equals no child, so the same check then
        // demands that all three are inactive.
        for (auto* child :
             {w.front->DesktopImpl.get(), w.front->iOSImpl.get(), w.front->GooglePlayImpl.get()})
            EXPECT_EQ(child->gameObject()->activeSelf(), child == impl) << child->gameObject()->name();
        // The null test comes first because building a std::string from a null pointer is not
        // allowed.
        EXPECT_EQ(log.Contains("Going with DesktopImpl"), k.picked && std::string(k.picked) == "DesktopImpl");
        // The phone implementations went to their services at once.
        EXPECT_EQ(gc->authRequests, impl == w.front->iOSImpl.get() ? 1 : 0);
        EXPECT_EQ(gp->activations, impl == w.front->GooglePlayImpl.get() ? 1 : 0);
    }
}

TEST(Socialite, OnTheDesktopEveryAchievementIsOnlyStored) {
    FrontWorld w(PlatformKind::LinuxDesktop);
    w.Frame();
    ASSERT_NE(dynamic_cast<DesktopSocialiteImpl*>(w.front->impl.get()), nullptr);
    EXPECT_FALSE(w.front->impl->IsReady());
    eng::LogCapture log;
    w.front->ReportAchievement("Excalibur", 100);
    EXPECT_EQ(SH::GetAcheivementProgress(w.world, "Excalibur"), 100);
    EXPECT_TRUE(log.Contains("Calling in acheivement Excalibur"));
    // Names enter this record when they are sent, not when they are stored, so it stays empty on a
    // platform that is not ready.
    EXPECT_TRUE(w.front->AcheivementsReportedThisSession.empty());
}

TEST(Socialite, StoresFirstSendsOnlyWhenReadyAndSendsEverythingStoredWhenTheServiceBecomesReady) {
    FrontWorld w(PlatformKind::LinuxDesktop);
    FakeImpl* fake = w.UseFake();
    w.Frame();
    ASSERT_EQ(w.front->impl.get(), fake);
    EXPECT_EQ(fake->inits, 1);

    // Not ready: stored, nothing sent.
    w.front->ReportAchievement("Vibranium", 100);
    w.front->ReportAchievement("Big Hitter", 100);
    EXPECT_TRUE(fake->sent.empty());
    EXPECT_EQ(StoredNames(w.world), (std::set<std::string>{"Vibranium", "Big Hitter"}));
    EXPECT_TRUE(w.front->AcheivementsReportedThisSession.empty());

    // Ready: everything stored goes, in the stored dictionary's order, and nothing is stored again.
    const std::string before = w.store->GetString("Achievements");
    eng::LogCapture log;
    fake->BecomeReady();
    EXPECT_TRUE(log.Contains("Server ready for socialite, reporting achievements"));
    // Vibranium was reported first yet goes second, so the sending order comes from the stored
    // data and not from the order of reporting.
    EXPECT_EQ(fake->sent, (std::vector<std::string>{"Big Hitter", "Vibranium"}));
    EXPECT_EQ(w.store->GetString("Achievements"), before);
    EXPECT_TRUE(w.front->AcheivementsReportedThisSession["Vibranium"]);

    // The same achievement twice: one stored entry, sent twice.
    fake->sent.clear();
    w.front->ReportAchievement("Freedom", 100);
    w.front->ReportAchievement("Freedom", 100);
    EXPECT_EQ(fake->sent, (std::vector<std::string>{"Freedom", "Freedom"}));
    // Vibranium, Big Hitter and Freedom: the second Freedom replaced its own entry instead of
    // adding a fourth.
    EXPECT_EQ(SH::GetAcheivementProgresses(w.world).size(), 3u);
    // When the first and the last place of the name are the same, the stored text holds it once.
    EXPECT_EQ(w.store->GetString("Achievements").find("Freedom"),
              w.store->GetString("Achievements").rfind("Freedom"));
}

TEST(Socialite, AnAchievementStoredBeforeTheFrontFirstRunsIsSentOnceTheServiceIsReady) {
    FrontWorld w(PlatformKind::LinuxDesktop);
    FakeImpl* fake = w.UseFake();
    w.front->ReportAchievement("Spot of DIY", 100); // before its first frame: no implementation yet
    w.Frame();
    // The first frame picks and starts the fake, but that alone sends nothing; the waiting entry
    // needs the ready event.
    EXPECT_TRUE(fake->sent.empty());
    fake->BecomeReady();
    EXPECT_EQ(fake->sent, (std::vector<std::string>{"Spot of DIY"}));
}

TEST(Socialite, IsMadeAtStartUpNamedAndKeptThroughAReloadOfTheStartScene) {
    TempFolder dir;
    tc::testing::ShellGame game(dir.path, "WideTestbed");
    if (!game.started) return;
    auto fronts = game.world.FindObjectsOfType<Socialite>();
    ASSERT_EQ(fronts.size(), 1u);
    // Held as a Ref so that alive can tell later whether this very object survived. The count of
    // one after the reload would also be met by a new front that had replaced it.
    eng::Ref<Socialite> front(fronts[0]);
    EXPECT_EQ(front->gameObject()->name(), "Socialite");
    EXPECT_TRUE(front->gameObject()->IsPersistent());
    EXPECT_NE(dynamic_cast<DesktopSocialiteImpl*>(front->impl.get()), nullptr);
    // A reset rebuilds the game through the start scene; the front made at launch stays.
    game.world.LoadScene("InitialScene");
    game.Frames(3);
    EXPECT_EQ(game.world.FindObjectsOfType<Socialite>().size(), 1u);
    EXPECT_TRUE(eng::alive(front));
}

// ---- Game Center

TEST(SocialiteGC, SignsInLoadsTheListThenSendsWhatWasStoredByNumber) {
    auto gc = std::make_shared<FakeService>();
    FrontWorld w(PlatformKind::IPhone, gc);
    w.front->ReportAchievement("Excalibur", 100);
    eng::LogCapture log;
    w.Frame();
    auto* impl = dynamic_cast<SocialiteGC*>(w.front->impl.get());
    ASSERT_NE(impl, nullptr);
    // The first frame alone started the sign-in, and just one request was made.
    ASSERT_EQ(gc->pendingSignIns.size(), 1u);
    EXPECT_FALSE(impl->IsReady());

    gc->AnswerSignIn(true);
    EXPECT_TRUE(log.Contains("Authenticated, checking achievements"));
    // The list is asked for only after the sign-in has succeeded, so readiness takes two answers
    // in sequence.
    ASSERT_EQ(gc->pendingLoads.size(), 1u);
    // Signed in but the list not yet loaded: still only stored.
    w.front->ReportAchievement("Freedom", 100);
    EXPECT_TRUE(gc->reports.empty());

    gc->AnswerLoad({"1", "2", "3"});
    EXPECT_TRUE(log.Contains("Got 3 achievements"));
    EXPECT_TRUE(impl->IsReady());
    // The service listed three identifiers, yet the table has 14 entries, so it is not built from
    // the downloaded list.
    ASSERT_EQ(impl->dict.size(), 14u);
    EXPECT_EQ(impl->dict.at("The Pellimar").AchievementID, 1);
    EXPECT_EQ(impl->dict.at("Who's OP now?").AchievementID, 4);
    // Freedom is therefore sent as the text 14 and Excalibur as 5. Both were reported before the
    // list arrived, one before the first frame and one after the sign-in, and both went out
    // together.
    EXPECT_EQ(impl->dict.at("Freedom").AchievementID, 14);
    // Everything stored went at the ready, as the decimal number, at 100 %.
    EXPECT_EQ(gc->ReportedIds(), (std::vector<std::string>{"5", "14"}));
    for (auto& [id, percent] : gc->reports) EXPECT_EQ(percent, 100);
    // The two answers differ on purpose: the first report is told it succeeded and the second that
    // it failed, and each outcome has its own log line.
    gc->pendingReports[0](true);
    gc->pendingReports[1](false);
    EXPECT_TRUE(log.Contains("Successfully reported achievement progress"));
    EXPECT_TRUE(log.Contains("Failed to report achievement"));

    // Signed out since: nothing goes, and nothing is retried until the next ready.
    gc->authenticated = false;
    w.front->ReportAchievement("Big Hitter", 100);
    // Still the two reports from before, while the store below has the new achievement.
    EXPECT_EQ(gc->reports.size(), 2u);
    EXPECT_EQ(SH::GetAcheivementProgress(w.world, "Big Hitter"), 100);
}

TEST(SocialiteGC, AFailedSignInLeavesItNeverReady) {
    auto gc = std::make_shared<FakeService>();
    FrontWorld w(PlatformKind::IPhone, gc);
    w.Frame();
    eng::LogCapture log;
    gc->AnswerSignIn(false);
    EXPECT_TRUE(log.Contains("Failed to authenticate"));
    // A refused sign-in ends the sequence: without a request for the list there is no answer that
    // could make it ready.
    EXPECT_TRUE(gc->pendingLoads.empty());
    EXPECT_FALSE(w.front->impl->IsReady());
    w.front->ReportAchievement("Vibranium", 100);
    EXPECT_TRUE(gc->reports.empty());
}

TEST(SocialiteGC, AnEmptyListStillMakesItReady) {
    auto gc = std::make_shared<FakeService>();
    FrontWorld w(PlatformKind::IPhone, gc);
    w.Frame();
    eng::LogCapture log;
    gc->AnswerSignIn(true);
    // Readiness hangs on the list having been answered, not on how many entries it holds.
    gc->AnswerLoad({});
    EXPECT_TRUE(log.Contains("Successfully downloaded 0 achievements"));
    EXPECT_TRUE(w.front->impl->IsReady());
}

TEST(SocialiteGC, AnswersThatComeAfterItIsGoneAreIgnored) {
    // Declared outside the block, so the service and the sign-in callback it holds outlive the
    // world and the implementation.
    auto gc = std::make_shared<FakeService>();
    {
        FrontWorld w(PlatformKind::IPhone, gc);
        w.Frame();
        w.world.Destroy(w.front->gameObject());
        w.Frame();
    }
    gc->AnswerSignIn(true); // would crash on a dangling implementation
    // A living implementation would have asked for the list at this point, as in the tests above,
    // so an empty queue shows that the callback gave up.
    EXPECT_TRUE(gc->pendingLoads.empty());
}

// ---- Play Games

TEST(SocialiteGooglePlay, AlreadySignedInIsReadyAtOnceAndSendsTheStoredByItsIdentifier) {
    auto gp = std::make_shared<FakeService>();
    // Set before the first frame, so the implementation finds the player signed in as soon as it
    // starts.
    gp->authenticated = true;
    FrontWorld w(PlatformKind::Android, nullptr, gp);
    w.front->ReportAchievement("Drinking Problem", 100);
    w.Frame();
    auto* impl = dynamic_cast<SocialiteGooglePlay*>(w.front->impl.get());
    ASSERT_NE(impl, nullptr);
    EXPECT_EQ(gp->activations, 1);
    // Activation is still needed, but no new sign-in is requested from a player who is already
    // signed in.
    EXPECT_EQ(gp->authRequests, 0);
    EXPECT_TRUE(impl->IsReady());
    // This service gets a text identifier, where Game Center gets a number for the same kind of
    // report.
    EXPECT_EQ(gp->ReportedIds(), (std::vector<std::string>{"tilecrawl_drinking_problem"}));
}

TEST(SocialiteGooglePlay, ASignInUnderWayHoldsTheReportsAndItsSuccessSendsThemAndRemembersTheSignIn) {
    TempFolder dir;
    auto gp = std::make_shared<FakeService>();
    FrontWorld w(PlatformKind::Android, nullptr, gp, dir.File("settings.txt"));
    w.Frame();
    auto* impl = dynamic_cast<SocialiteGooglePlay*>(w.front->impl.get());
    ASSERT_NE(impl, nullptr);
    EXPECT_TRUE(gp->activatedBeforeSignIn) << "the platform is made the active one first";
    // loginSpin is true for as long as the sign-in is unanswered, and the checks after the answer
    // and after a failure expect it to be false.
    EXPECT_TRUE(impl->loginSpin);
    w.front->ReportAchievement("Big Hitter", 100);
    w.front->ReportAchievement("Who's OP now?", 100);
    EXPECT_TRUE(gp->reports.empty());

    eng::LogCapture log;
    gp->AnswerSignIn(true);
    EXPECT_FALSE(impl->loginSpin);
    EXPECT_TRUE(log.Contains("Login success"));
    EXPECT_TRUE(impl->IsReady());
    // Both reports made during the sign-in were stored and go out on its success; neither was lost
    // or sent early.
    EXPECT_EQ(gp->ReportedIds(), (std::vector<std::string>{"tilecrawl_big_hitter", "tilecrawl_whos_op_now"}));
    // "GPAuto" is on disk at once.
    eng::SettingsStore onDisk(dir.File("settings.txt"));
    // A separate store on the same path sees only what was saved, so a 1 here means the sign-in
    // wrote the file itself without waiting for a later save.
    EXPECT_EQ(onDisk.GetInt("GPAuto", 0), 1);
}

TEST(SocialiteGooglePlay, AFailedSignInIsNotReadyAndALostOneIsNoticedOnTheNextFrame) {
    auto gp = std::make_shared<FakeService>();
    FrontWorld w(PlatformKind::Android, nullptr, gp);
    w.Frame();
    auto* impl = dynamic_cast<SocialiteGooglePlay*>(w.front->impl.get());
    ASSERT_NE(impl, nullptr);
    eng::LogCapture log;
    gp->AnswerSignIn(false);
    EXPECT_TRUE(log.Contains("Login failed"));
    EXPECT_FALSE(impl->loginSpin);
    EXPECT_FALSE(impl->Ready);

    // The settings screen's sign-in.
    impl->Login();
    // Answers the request that Login has just made; the earlier failure does not stop a new
    // attempt.
    gp->AnswerSignIn(true);
    EXPECT_TRUE(impl->IsReady());
    int lost = 0;
    impl->LostAuth.Add([&](eng::Object*) { ++lost; });
    gp->authenticated = false;
    // IsReady takes the service's state into account and turns false at once, while the Ready flag
    // follows when the next frame runs.
    EXPECT_FALSE(impl->IsReady());
    w.Frame();
    EXPECT_FALSE(impl->Ready);
    w.Frame();
    // Two frames have passed since the loss but the event came once, so it marks the change and is
    // not repeated while the player stays signed out.
    EXPECT_EQ(lost, 1);
    impl->ShowAcheivementUI();
    // The request for the screen reaches the service even though the player is signed out by now.
    EXPECT_EQ(gp->screens, 1);
}

// ---- the run's watcher

// The real run scene after start-up, its bus and its mob records at hand.
struct RunGame : tc::testing::ShellGame {
    explicit RunGame(const std::string& dir) : ShellGame(dir, "WideTestbed") {}
    // Looked up at each call and not kept, because a test may load the run scene again and must
    // then use the bus of the new scene.
    EventPublisher* Bus() { return world.FindObjectOfType<EventPublisher>(); }
    InactiveRoomMob* Mob(const char* name) {
        return world.FindObjectOfType<Database>()->Data().FindMob(name);
    }
};

TEST(InGameAcheivementWatcher, EachRunAchievementIsEarnedByItsOwnEventOnly) {
    TempFolder dir;
    RunGame game(dir.path);
    if (!game.started) return;
    game.Frames(2);
    EventPublisher* bus = game.Bus();
    ASSERT_NE(bus, nullptr);
    ASSERT_EQ(game.world.FindObjectsOfType<InGameAcheivementWatcher>().size(), 1u);
    // The steps below compare the whole set of stored names, so it must start out empty.
    ASSERT_TRUE(StoredNames(game.world).empty());
    struct Step {
        const char* what;
        std::function<void()> fire;
        const char* earns; // nothing: earns nothing
    };
    // The steps run in order against one game, and what they earn adds up. The pairs mark the
    // limits: a chain of 9 earns nothing and one of 10 does, a goblin earns nothing and a treant
    // does. The kill with a null record must be accepted quietly, one dragon alone is not enough,
    // and the later chain of 12 finds its achievement stored already.
    const Step steps[] = {
        {"a chain of 9", [&] { bus->FireChain(9); }, nullptr},
        {"a chain of 10", [&] { bus->FireChain(10); }, "Totally meant that"},
        {"a goblin killed", [&] { bus->FireMobKilled(game.Mob("Goblin")); }, nullptr},
        {"a treant killed", [&] { bus->FireMobKilled(game.Mob("Treant")); }, "Who's OP now?"},
        {"a kill without a record", [&] { bus->FireMobKilled(nullptr); }, nullptr},
        {"a hit of 200", [&] { bus->FireTwoHundredDamageWithOneAttack(); }, "Big Hitter"},
        {"10M at rank 9", [&] { bus->FireScoredTenMilAtDungeonMaster(); }, "Advanced Runner"},
        {"10M at rank 8", [&] { bus->FireScoredTenMilAtExplorer(); }, "The Pellimar"},
        {"10M with every potion", [&] { bus->FireTenMilWithAllPotions(); }, "Drinking Problem"},
        {"a white dragon killed", [&] { bus->FireMobKilled(game.Mob("White Dragon")); }, nullptr},
        {"a second chain of 12", [&] { bus->FireChain(12); }, nullptr},
    };
    std::set<std::string> expected;
    for (const Step& s : steps) {
        SCOPED_TRACE(s.what);
        s.fire();
        if (s.earns) expected.insert(s.earns);
        // The full set is compared after each step, so a step fails both when its own achievement
        // is absent and when it earns one that belongs to another event.
        EXPECT_EQ(StoredNames(game.world), expected);
    }
    for (auto& [name, progress] : SH::GetAcheivementProgresses(game.world)) EXPECT_EQ(progress, 100) << name;
}

TEST(InGameAcheivementWatcher, ThreeDragonsOverSeveralRunsEarnFusDoRahAtTheThirdAndAgainAtEachLaterKill) {
    // Two orders, with a different dragon coming last in each, so the award cannot depend on one
    // particular dragon being the final kill.
    const std::vector<std::vector<const char*>> orders = {{"Red Dragon", "Black Dragon", "White Dragon"},
                                                          {"Black Dragon", "White Dragon", "Red Dragon"}};
    for (const auto& order : orders) {
        SCOPED_TRACE(order[0]);
        TempFolder dir;
        RunGame game(dir.path);
        if (!game.started) return;
        eng::LogCapture log;
        for (size_t i = 0; i < order.size(); ++i) {
            // A new run each time: the run scene again, with a watcher of its own.
            game.world.LoadScene("WideTestbed");
            game.Frames(3);
            game.Bus()->FireMobKilled(game.Mob(order[i]));
            // The value -1 means nothing is stored. With three dragons, i = 0 and i = 1 expect -1
            // and i = 2 expects 100. The runs have separate watchers, so the earlier kills must be
            // remembered outside them.
            EXPECT_EQ(SH::GetAcheivementProgress(game.world, "Fus Do Rah"), i + 1 == order.size() ? 100 : -1) << order[i];
        }
        // The capture covers all three runs, so a count of 1 also shows that neither of the first
        // two kills reported it.
        EXPECT_EQ(log.Count("Calling in acheivement Fus Do Rah"), 1);
        // The goblin is no dragon, yet the kill reports again, because the three deaths are looked
        // up at each kill and are still on record.
        game.Bus()->FireMobKilled(game.Mob("Goblin"));
        EXPECT_EQ(log.Count("Calling in acheivement Fus Do Rah"), 2) << "every kill once all three died";
    }
}

TEST(InGameAcheivementWatcher, TenMillionAtTheEndOfARealRunEarnsByTheStartRankAndIsKeptAfterARestart) {
    struct Case {
        int rank;
        std::set<std::string> earned;
    };
    // The rank at the start of the run decides: 8 earns both, 9 only Advanced Runner and 10
    // neither. Freedom is in each set because it is reported by hand before the run.
    const Case cases[] = {{8, {"The Pellimar", "Advanced Runner", "Freedom"}},
                          {9, {"Advanced Runner", "Freedom"}},
                          {10, {"Freedom"}}};
    for (const Case& k : cases) {
        SCOPED_TRACE(k.rank);
        TempFolder dir;
        {
            // Lives in its own block, so this game is gone before the second one opens the same
            // settings file.
            tc::testing::RunEndWorld w(false, dir.File("settings.txt"));
            // The highest rank used by the cases is 10, so the loaded data must have at least that
            // many.
            ASSERT_GE(w.data().AllRanks.size(), 10u);
            // Start-up made the front and keeps it: something earned before the run.
            auto fronts = w.world.FindObjectsOfType<Socialite>();
            ASSERT_EQ(fronts.size(), 1u);
            fronts[0]->ReportAchievement("Freedom", 100);
            w.EnterRun({}, k.rank);
            ASSERT_EQ(w.world.FindObjectsOfType<InGameAcheivementWatcher>().size(), 1u);
            // Exactly ten million, so the limit itself must count as reached.
            w.EndRun(10000000);
            w.Frame();
            EXPECT_EQ(StoredNames(w.world), k.earned);
            // OK: back to the town, which leaves the run scene and writes the store.
            w.popup->okButton->Tap();
            // Gives the change of scene half a second of game time, in frames, before the scene
            // name is checked.
            w.Seconds(0.5);
            EXPECT_EQ(w.world.sceneName(), "NewOverworldLandscape");
        }
        // The game started again on the same data folder.
        tc::testing::RunEndWorld again(false, dir.File("settings.txt"));
        // No run is played in this second game, so the names can only be those the first one left
        // behind.
        EXPECT_EQ(StoredNames(again.world), k.earned);
        for (const std::string& name : k.earned) EXPECT_EQ(SH::GetAcheivementProgress(again.world, name), 100) << name;
    }
}

// ---- the town's watcher

// The shipped game data, a player, the front and the watcher; the parts and buildings as a case sets them.
struct TownWorld {
    eng::World world;
    Database* db = nullptr;
    Player* player = nullptr;
    OverworldAchievementWatcher* watcher = nullptr;

    TownWorld() {
        Locator::ResetForTests();
        world.SetService(std::make_shared<eng::SettingsStore>(std::string()));
        // The helper's caches are shared between worlds, so values kept from an earlier test must
        // go before this world reads its own store. The destructor clears them again for the next
        // test.
        SH::ClearCaches();
        world.BeginBuild();
        db = world.CreateGameObject("Database")->AddComponent<Database>();
        // Marked as loaded while the build is still open; the records are then filled in by hand
        // from the game data in the source tree.
        db->loaded = true;
        world.EndBuild();
        const std::string path = std::string(TC_SOURCE_DIR) + "/assets/gamedata.txt";
        const std::string text = ReadTextFile(path);
        GameDataLoader(db->Data(), text, path).LoadAll();
        player = world.CreateGameObject("Player")->AddComponent<Player>();
        player->Init();
        // The watcher's findings reach the store through the front, so the world needs one even
        // though no service is attached.
        world.Instantiate(Socialite::MakeTemplate());
    }
    ~TownWorld() {
        SH::ClearCaches();
        Locator::ResetForTests();
    }
    // Every part of the four pieces at the given level, the ones named in `lower` one below.
    void Parts(int level, const std::set<std::string>& lower = {}) {
        GameData& d = db->Data();
        // A generic lambda, because each list has its own record type. It returns a plain pointer
        // to a record that the list keeps, so the database must stay alive while the player wears
        // the part.
        auto at = [&](auto& list, const char* name) {
            // Levels count from 1 and the list from 0: level 8 reads index 7, and a name in lower
            // reads index 6. A lowered part needs a level of at least 2, since level 1 would give
            // -1, which turns into a huge index.
            return list[static_cast<size_t>((lower.count(name) ? level - 1 : level) - 1)].get();
        };
        player->Weapon.WeaponType = at(d.WeaponTypeUpgrades, "WeaponType");
        player->Weapon.Material = at(d.WeaponMaterialUpgrades, "WeaponMaterial");
        player->Weapon.Sharpness = at(d.WeaponSharpnessUpgrades, "WeaponSharpness");
        player->Armour.ArmourType = at(d.ArmourTypeUpgrades, "ArmourType");
        player->Armour.ArmourMaterial = at(d.ArmourMaterialUpgrades, "ArmourMaterial");
        player->Armour.ArmourHardness = at(d.ArmourHardnessUpgrades, "ArmourHardness");
        player->Ring.RingMaterial = at(d.RingMaterialUpgrades, "RingMaterial");
        player->Ring.RingSetting = at(d.RingSettingUpgrades, "RingSetting");
        player->Ring.RingDecoration = at(d.RingDecorationUpgrades, "RingDecoration");
        player->Shield.ShieldType = at(d.ShieldTypeUpgrades, "ShieldType");
        player->Shield.ShieldMaterial = at(d.ShieldMaterialUpgrades, "ShieldMaterial");
        player->Shield.ShieldSize = at(d.ShieldSizeUpgrades, "ShieldSize");
    }
    void Buildings(std::array<int, 6> levels) {
        // In the same order as the levels in the cases, so the sixth number belongs to Puzzled,
        // the alchemist's building.
        const char* names[] = {"Armourer", "Blacksmith", "Jeweler", "Shieldmaker", "Trainer", "Puzzled"};
        for (size_t i = 0; i < 6; ++i) SH::SetBuildingLevel(world, names[i], levels[i]);
    }
};

TEST(OverworldAchievementWatcher, EarnsTheTownsAchievementsFromTheEquipmentAndTheBuildings) {
    struct Case {
        const char* what;
        int partLevel;
        std::set<std::string> lower;
        std::array<int, 6> buildings; // armourer, blacksmith, jeweller, shieldmaker, trainer, alchemist
        std::set<std::string> earned;
    };
    // A piece earns its achievement only when all three of its parts are at 8; lowering
    // RingSetting alone removes Shall Not Pass and leaves the other three. Spot of DIY needs each
    // building at 1 or more, so a single 0 prevents it. Home Improved wants the exact levels 3, 3,
    // 3, 3, 4 and 1: a trainer at 5 misses it just as a shieldmaker at 2 does.
    const Case cases[] = {
        {"a fresh town", 1, {}, {0, 0, 0, 0, 0, 0}, {}},
        {"every part at 8",
         8,
         {},
         {0, 0, 0, 0, 0, 0},
         {"Excalibur", "Shining Armor", "Shall Not Pass", "Vibranium"}},
        {"one part of each piece at 7",
         8,
         {"WeaponSharpness", "ArmourType", "RingDecoration", "ShieldSize"},
         {0, 0, 0, 0, 0, 0},
         {}},
        {"only the staff short",
         8,
         {"RingSetting"},
         {0, 0, 0, 0, 0, 0},
         {"Excalibur", "Shining Armor", "Vibranium"}},
        {"five of six buildings", 1, {}, {1, 1, 1, 1, 1, 0}, {}},
        {"all six restored", 1, {}, {1, 2, 1, 1, 3, 1}, {"Spot of DIY"}},
        {"the exact levels", 1, {}, {3, 3, 3, 3, 4, 1}, {"Home Improved", "Spot of DIY"}},
        {"a trainer at 5", 1, {}, {3, 3, 3, 3, 5, 1}, {"Spot of DIY"}},
        {"a shieldmaker at 2", 1, {}, {3, 3, 3, 2, 4, 1}, {"Spot of DIY"}},
    };
    for (const Case& k : cases) {
        SCOPED_TRACE(k.what);
        // A new world for each case, because achievements stay stored once earned and would carry
        // over into the next comparison.
        TownWorld w;
        w.Parts(k.partLevel, k.lower);
        w.Buildings(k.buildings);
        // It looks when it first runs.
        OverworldAchievementWatcher::Create(w.world);
        // The parts and buildings are set before this frame, since the watcher judges the town as
        // it finds it then.
        w.world.Frame(kStep);
        EXPECT_EQ(StoredNames(w.world), k.earned);
    }
}

TEST(OverworldAchievementWatcher, RefreshLooksAgainAfterAPurchase) {
    TownWorld w;
    w.Parts(8, {"WeaponSharpness"});
    OverworldAchievementWatcher::Create(w.world);
    w.world.Frame(kStep);
    EXPECT_EQ(SH::GetAcheivementProgress(w.world, "Excalibur"), -1);
    // Index 7 is the level 8 record, which completes the weapon, as its other two parts are at 8
    // already.
    w.player->Weapon.Sharpness = w.db->Data().WeaponSharpnessUpgrades[7].get();
    // What a shop holds: the town's interface, found by type.
    auto* watcher = w.world.FindObjectOfType<OverworldAchievementWatcherBase>();
    ASSERT_NE(watcher, nullptr);
    // No frame runs between this call and the check, so the award comes from Refresh itself.
    watcher->Refresh();
    EXPECT_EQ(SH::GetAcheivementProgress(w.world, "Excalibur"), 100);
}

} // namespace
