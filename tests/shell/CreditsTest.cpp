/*
 * Drives the end credits frame by frame through a real game world and checks what a player would
 * see, hear and be able to click. CreditsGame writes a settings file into a temporary folder,
 * starts the credits scene on it, and offers helpers that look the script up afresh, so a test
 * only has to move the clock and compare. BlowProbe sits in the world as a component and counts
 * blows as frames pass. The parameterised tests run once per layout, one of them entering through
 * the town instead of starting in the credits. The rest use the landscape scene, or a bare world
 * for the card sorting and time formatting.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <map>
#include <string>
#include <vector>

#include "core/Locator.h"
#include "engine/audio/AudioSystem.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/input/Input.h"
#include "engine/physics/Collider.h"
#include "engine/render/Camera.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/render/VectorText.h"
#include "engine/settings/SettingsStore.h"
#include "presentation/LevelTransition.h"
#include "presentation/ReturnTap.h"
#include "presentation/ShakeController.h"
#include "profile/LifetimeStats.h"
#include "profile/SerialisationHelper.h"
#include "scenes/EndgameScene.h"
#include "shell/EndGameScript.h"
#include "shell/EndgameJukebox.h"
#include "shell/EndgameMessage.h"
#include "tests/town/TownGame.h"
#include "town/NavPoint.h"
#include "town/OverworldActioner.h"
#include "town/OverworldCharacter.h"
#include "tests/shell/ShellGame.h"

using namespace tc;
using SH = SerialisationHelper;

namespace {

// The card tests expect these numbers back as text, so a change here must be matched in their
// tables. For example sTimeSpent=3725 is one hour, two minutes and five seconds, shown as
// 01:02:05. sTotalPoints is above 2147483647, so the total only survives if it is kept in
// something wider than a signed 32-bit integer.
constexpr const char* kLongPlayedLifetime =
    "sMobsKilled=4821;sTotalMatches=90210;sTimeSpent=3725;sDoubleStrikes=2210;"
    "sTripleStrikes=412;sFourInARows=1620;sFiveInARows=388;sHighestChain=14;"
    "sFinalPoints=10250410;sGoldGained=1843200;sStoneGained=498120;sWoodGained=512330;"
    "sExpGained=902115;sScrollsUsed=3;sFoodUses=4;sBossMobsKilled=96;sChestsOpened=377;"
    "sItemsUsed=9;sTotalPoints=4048211935;";

// Counts what the player hears and sees of each blow: the mob shakes of the camera and the hits.
class BlowProbe : public eng::Component {
public:
    // Both totals count beginnings, not frames: a shake that lasts twenty frames adds one.
    int shakes = 0, hits = 0;
    // The state seen in the previous frame, against which Update detects a beginning.
    bool wasShaking = false, wasHitting = false;
    // Set by the test once the credits are found; while it is empty no hit is counted, though
    // shakes are.
    eng::Ref<EndgameJukebox> jukebox;
    // Samples once a frame and counts a change from off to on. Two blows whose shakes or sounds
    // overlapped would therefore count as one, which the 4.25 s between cards rules out as long as
    // each effect ends before the next blow.
    void Update() override {
        auto* shake = world().FindObjectOfType<ShakeController>();
        const bool shaking = shake && shake->inShake && shake->isMobShake;
        if (shaking && !wasShaking) ++shakes;
        wasShaking = shaking;
        bool hitting = false;
        // Hits are looked for on the jukebox's one-shot channel only, so the same clip on another
        // channel does not count. A voice already stopping is taken as over.
        if (EndgameJukebox* j = jukebox.get())
            for (const eng::VoiceInfo& v : eng::AudioSystem::GetMixer().Voices())
                if (v.channel == j->oneShotSource->channel() && v.clip == "hit" && !v.stopping)
                    hitting = true;
        if (hitting && !wasHitting) ++hits;
        wasHitting = hitting;
    }
};

// Asks the mixer's live voices instead of the source itself, so it tells which clip is sounding on
// that channel. A voice that is being stopped counts as silent, which lets a test see a cut at
// once.
bool Playing(const eng::AudioSource* source, const std::string& clip) {
    for (const eng::VoiceInfo& v : eng::AudioSystem::GetMixer().Voices())
        if (v.channel == source->channel() && v.clip == clip && !v.stopping) return true;
    return false;
}

// A card's parchment.
eng::SlicedSprite* Panel(EndgameMessage* card) {
    eng::Transform* t = card->transform()->Find("MobBackgroundPair");
    t = t ? t->Find("BackgroundMessage") : nullptr;
    return t ? t->gameObject()->GetComponent<eng::SlicedSprite>() : nullptr;
}

// The screen's middle, where a click reaches the full-screen return target.
eng::Vec2 Middle(bool portrait) { return portrait ? eng::Vec2{270, 480} : eng::Vec2{512, 384}; }

// The credits as a player reaches them, on a profile that has played a long while: start-up, then
// the credits scene of the layout, which leads back to the real town.
struct CreditsGame {
    // Declared before the game because members are destroyed in reverse order: the game goes
    // first, while its folder is still there.
    TempFolder dir;
    std::unique_ptr<tc::testing::ShellGame> game;
    bool portrait;

    // The profile has to be on disk before the game starts, since the game is given nothing but
    // the folder. The store is therefore filled, saved and closed in its own block first. The last
    // argument to the game makes a frame a sixtieth of a second.
    explicit CreditsGame(bool portrait_, int musicVolume = 50, bool watched = false) : portrait(portrait_) {
        {
            eng::SettingsStore store(dir.File("settings.txt"));
            store.SetString("LifetimeStats", kLongPlayedLifetime);
            store.SetInt("TopScore", 10250410);
            store.SetInt("MusicVolume", musicVolume);
            if (watched) store.SetInt("CreditsWatched", 1);
            store.Save();
        }
        game = std::make_unique<tc::testing::ShellGame>(dir.path, Scene(), portrait, 1.0f / 60);
    }
    std::string Scene() const { return portrait ? "EndgameScene" : "EndGameSceneLandscape"; }
    eng::World& world() { return game->world; }
    // Searched for on each call, because the script goes away with the credits scene; the result
    // is null once the town has been loaded.
    EndGameScript* Script() { return world().FindObjectOfType<EndGameScript>(); }
    // The way back counts as open when the return target's collider is enabled. A missing script,
    // target or collider reads as closed, so a false result alone does not prove that the target
    // exists.
    bool ReturnOpen() {
        EndGameScript* s = Script();
        auto* c = s && s->returnTap ? s->returnTap->gameObject()->GetComponent<eng::Collider>() : nullptr;
        return c && c->enabled();
    }
    // Press and release are both injected before the one frame that handles them, so a click costs
    // exactly one frame of the schedule.
    void Click() {
        eng::Input& in = eng::Input::Of(world());
        in.InjectFingerDown(0, Middle(portrait));
        in.InjectFingerUp(0, Middle(portrait));
        game->Frames(1);
    }
    // Uses the script unchecked, so it may be called only while the credits scene is loaded. Empty
    // references in the list are skipped.
    int Revealed() {
        int n = 0;
        for (auto& card : Script()->messageTemplates) n += card && card->Revealed() ? 1 : 0;
        return n;
    }
};

// The parameter is the layout: true for portrait, false for landscape.
class Credits : public ::testing::TestWithParam<bool> {};

TEST_P(Credits, PlayThroughWithTheLifetimeTotalsThenLeadBackToTheTown) {
    const bool portrait = GetParam();
    CreditsGame g(portrait);
    if (!g.game->started) return;
    // Added before the first frame so that no shake is missed. The jukebox is handed over a frame
    // later, which loses no hit, as the first blow comes about seven seconds in.
    eng::GameObject* probeGo = g.world().CreateGameObject("Probe");
    auto* probe = probeGo->AddComponent<BlowProbe>();
    g.game->Frames(1);
    EndGameScript* script = g.Script();
    ASSERT_NE(script, nullptr);
    // Fatal on purpose: the checks below index the cards directly, up to the last one.
    ASSERT_EQ(script->messageTemplates.size(), static_cast<size_t>(kEndgameCardCount));
    EndgameJukebox* jukebox = script->jukebox.get();
    ASSERT_NE(jukebox, nullptr);
    probe->jukebox = jukebox;

    // Each visit reports "Freedom" and writes the summary for other programs.
    EXPECT_EQ(SH::GetAcheivementProgress(g.world(), "Freedom"), 100);
    EXPECT_TRUE(std::filesystem::exists(g.dir.File("imp.dat")));
    // The victory jingle, and no way back on a first visit.
    EXPECT_TRUE(Playing(jukebox->winSource, "victoryJingle"));
    EXPECT_FALSE(g.ReturnOpen());
    // Seconds since the credits began.
    const double start = g.world().time.time;
    // Runs up to a moment on the credits' clock by working out what is left from the world's time,
    // so frames spent elsewhere, such as the one in Click, do not add up to a drift. The moments
    // must be given in rising order.
    auto at = [&](double s) { g.game->Seconds(start + s - g.world().time.time); };
    at(2);
    // The click must have no effect; the further second gives a curtain time to appear if one had
    // been started.
    g.Click();
    at(3);
    EXPECT_EQ(g.world().FindObjectOfType<LevelTransition>(), nullptr) << "the first visit cannot be left yet";

    // At 4 s the scratch tears the jingle off; at 5 s the main theme comes in at 5.8 s.
    at(4.15);
    EXPECT_FALSE(Playing(jukebox->winSource, "victoryJingle"));
    EXPECT_TRUE(Playing(jukebox->oneShotSource, "scratch"));
    EXPECT_FALSE(Playing(jukebox->musicSource, "CreditsMusic"));
    at(5.25);
    EXPECT_TRUE(Playing(jukebox->musicSource, "CreditsMusic"));
    // The theme starts at 5 s from position 5.8, so a quarter of a second later it should be near
    // 6.05. The upper bound leaves about a tenth of a second for frame rounding.
    EXPECT_GE(jukebox->musicSource->time(), 5.8f);
    EXPECT_LE(jukebox->musicSource->time(), 6.15f);
    EXPECT_EQ(g.Revealed(), 0);

    // Then a card every 4.25 s, from the first card's blow at 7.15 s. Each wait ends on the first frame
    // after its time, so the schedule slips by up to a frame a wait.
    at(7.1);
    EXPECT_EQ(g.Revealed(), 0);
    at(7.25);
    EXPECT_EQ(g.Revealed(), 1);
    // The eleventh card is due at 7.15 + 42.5 = 49.65 s and the twelfth at 53.9 s. Looking at
    // 50.15 s leaves half a second for the slip and for the row to come to rest.
    at(7.15 + 4.25 * 10 + 0.5);
    EXPECT_EQ(g.Revealed(), 11);
    // The card being shown stands in the middle of the view.
    eng::Camera* cam = eng::Camera::Main(g.world());
    EXPECT_NEAR(script->messageTemplates[10]->transform()->position().x, cam->transform()->position().x, 3);
    // Of the long row only the stretch around the view is drawn.
    int hallsActive = 0;
    // The row has other children too, so the halls are picked by a name that begins with "Hall".
    for (eng::Transform* t : script->headerParent->transform()->children())
        if (t->gameObject()->name().rfind("Hall", 0) == 0 && t->gameObject()->activeSelf()) ++hallsActive;
    EXPECT_GE(hallsActive, 1);
    EXPECT_LE(hallsActive, 3);
    EXPECT_TRUE(
        script->messageTemplates[10]->transform()->Find("MobBackgroundPair")->gameObject()->activeSelf());
    // The first card has long left the view, so its contents should be switched off. Find has to
    // reach children that are inactive for this to work.
    EXPECT_FALSE(
        script->messageTemplates[0]->transform()->Find("MobBackgroundPair")->gameObject()->activeSelf());

    // The last of the 26 cards is due at 7.15 + 4.25 * 25 = 113.4 s. Even a full frame lost on
    // each wait adds less than half a second, so it is revealed by now, yet its own time is still
    // running.
    at(115.3);
    EXPECT_EQ(g.Revealed(), kEndgameCardCount);
    EXPECT_FALSE(g.ReturnOpen()) << "open only once the last card has had its time";
    at(117);
    EXPECT_TRUE(script->Finished());
    EXPECT_TRUE(g.ReturnOpen());
    EXPECT_TRUE(SH::GetCreditsWatched(g.world()));
    // One shake and one hit for each card: fewer would mean a silent or still blow, more a
    // repeated one.
    EXPECT_EQ(probe->shakes, kEndgameCardCount);
    EXPECT_EQ(probe->hits, kEndgameCardCount);

    // What the cards say, in the order they were shown.
    const std::vector<std::pair<std::string, std::string>> shown = {
        {"A Game By", ""},
        {"Design and Code", "the Tilecrawl developers"},
        {"Time In Dungeon", "01:02:05"},
        {"Monsters Killed", "4821"},
        {"Chests Opened", "377"},
        {"Best Score", "10250410"},
        {"All time Score", "4048211935"},
        {"Icons", "Game Icons, by GameIcons"},
        {"Icon Licence", "CC BY 3.0: github.com/game-icons/icons"},
        {"Sprites", "drawn from Game Icons by the Tilecrawl developers"},
        {"Music and Sound", "synthesised by the Tilecrawl developers"},
        {"Double Matches", "2210"},
        {"Triple Matches", "412"},
        {"Highest Chain", "14"},
        {"Boss Monsters Killed", "96"},
        {"Font", "DejaVu, under the Bitstream Vera licence"},
        {"Gold Found", "1843200"},
        {"Wood Found", "512330"},
        {"Stone Found", "498120"},
        {"Experience Gained", "902115"},
        {"Four-In-A-Rows", "1620"},
        {"Five-In-A-Rows", "388"},
        {"Chinese, Japanese and Korean Font", "Noto Sans CJK, under the SIL Open Font Licence"},
        {"Built With", "SDL2, SDL_image and SDL_ttf"},
        {"Thanks For Playing!", ""},
        {"Keep playing if you want", portrait ? "Tap to Return" : "Click to Return"},
    };
    // The index ties a row of the table to a card, so the rows must stay in showing order. The
    // last row is the one whose text depends on the layout.
    for (size_t i = 0; i < shown.size(); ++i) {
        SCOPED_TRACE("card " + std::to_string(i + 1));
        EndgameMessage* card = script->messageTemplates[i].get();
        ASSERT_TRUE(card->headerTextMesh && card->valueTextMesh);
        EXPECT_TRUE(card->headerTextMesh->enabled());
        EXPECT_EQ(card->headerTextMesh->text(), shown[i].first);
        if (i == 0) {
            // The makers' logo in place of a value.
            EXPECT_FALSE(card->valueTextMesh->enabled());
            ASSERT_TRUE(card->logoSprite);
            EXPECT_TRUE(card->logoSprite->gameObject()->activeSelf());
        } else {
            EXPECT_TRUE(card->valueTextMesh->enabled());
            EXPECT_EQ(card->valueTextMesh->text(), shown[i].second);
        }
        // Every text stands inside its card.
        ASSERT_NE(Panel(card), nullptr);
        const eng::Bounds box = Panel(card)->bounds();
        for (eng::VectorText* t : {card->headerTextMesh.get(), card->valueTextMesh.get()}) {
            // A disabled or empty text has no extent worth comparing: this skips the first card's
            // value, replaced by the logo, and the empty value under "Thanks For Playing!".
            if (!t->enabled() || t->text().empty()) continue;
            const eng::Bounds b = t->bounds();
            EXPECT_GE(b.min().x, box.min().x + 2) << t->text();
            EXPECT_LE(b.max().x, box.max().x - 2) << t->text();
            EXPECT_GE(b.min().y, box.min().y + 2) << t->text();
            EXPECT_LE(b.max().y, box.max().y - 2) << t->text();
        }
    }

    // The way back: the curtain, then the town of the layout.
    g.Click();
    auto* curtain = g.world().FindObjectOfType<LevelTransition>();
    ASSERT_NE(curtain, nullptr);
    const std::string town = portrait ? "NewOverworld" : "NewOverworldLandscape";
    EXPECT_EQ(curtain->sceneToLoad, town);
    g.Click(); // a second tap starts no second curtain
    EXPECT_EQ(g.world().FindObjectsOfType<LevelTransition>().size(), 1u);
    // One second has to cover both the curtain and the loading of the town.
    g.game->Seconds(1);
    EXPECT_EQ(g.world().sceneName(), town);
    EXPECT_NE(g.world().FindObjectOfType<OverworldActioner>(), nullptr) << "the real town";
}

TEST_P(Credits, EveryCardAndItsMonsterFitTheNarrowestViewAndEveryBlowLands) {
    const bool portrait = GetParam();
    CreditsGame g(portrait);
    if (!g.game->started) return;
    g.game->Frames(1);
    EndGameScript* script = g.Script();
    ASSERT_NE(script, nullptr);
    // The narrowest views: 4:3 in landscape; every portrait screen is as wide as a 9:16 one.
    eng::Camera* cam = eng::Camera::Main(g.world());
    const float halfWidth = cam->HalfWidth(), halfHeight = cam->orthographicSize;
    // In landscape a 4:3 view gives 106.67 for a half height of 80, since 80 * 4 / 3 = 106.67. The
    // limits below are only meaningful if the view really is this narrow.
    EXPECT_NEAR(halfWidth, portrait ? 66.67f : 106.67f, 0.1f);
    const float camY = cam->transform()->position().y;
    for (size_t i = 0; i < script->messageTemplates.size(); ++i) {
        EndgameMessage* card = script->messageTemplates[i].get();
        SCOPED_TRACE("card " + std::to_string(i + 1) + " " + card->mobSprite->spriteName());
        // Where each piece stands once the row has brought this card to the middle.
        const float x0 = card->transform()->position().x;
        // The monster is required to stand to the right of its card, so the panel's left edge and
        // the monster's right edge are the outermost ones, and checking those two covers the width
        // of the pair.
        const eng::Bounds p = Panel(card)->bounds(), m = card->mobSprite->bounds();
        EXPECT_FALSE(card->mobSprite->IsMissing());
        EXPECT_GE(p.min().x - x0, -halfWidth);
        EXPECT_LE(m.max().x - x0, halfWidth);
        EXPECT_GE(m.min().x, p.max().x) << "the monster stands clear of its card";
        EXPECT_GE(p.min().y, camY - halfHeight);
        EXPECT_LE(p.max().y, camY + halfHeight);
        EXPECT_GE(m.min().y, camY - halfHeight);
        // The lunge reaches into the card, at a height the card has.
        EXPECT_LT(m.min().x - card->attackOffset.x, p.max().x - 2);
        // The higher of the two bottoms must lie more than 4 units below the lower of the two
        // tops. With a card from 0 to 20 and a monster from 10 to 40, the shared band is 10 to 20,
        // which passes.
        EXPECT_LT(std::max(m.min().y, p.min().y), std::min(m.max().y, p.max().y) - 4);
    }
}

// The way a player comes to them: the hero walks through the town's open door. The cards show this
// profile's lifetime totals, the way back leads to the real town, and a restart finds them watched.
TEST_P(Credits, ThroughTheTownsOpenDoorWithTheLifetimeTotalsAndBackToTheTown) {
    const bool portrait = GetParam();
    const std::string town = portrait ? "NewOverworld" : "NewOverworldLandscape";
    const std::string credits = portrait ? "EndgameScene" : "EndGameSceneLandscape";
    TempFolder dir;
    {
        // TopScore is not stored here, unlike in CreditsGame, so the best score expected below can
        // only come from the lifetime totals, where it stands as sFinalPoints.
        eng::SettingsStore store(dir.File("settings.txt"));
        store.SetString("LifetimeStats", kLongPlayedLifetime);
        store.SetInt("DoorOpen", 1);
        store.Save();
    }
    {
        // Lives only to the end of this block, so that the second game has nothing to go on but
        // what this one left in the folder.
        tc::testing::TownGame game(dir.path, portrait);
        game.Start();
        ASSERT_EQ(game.world.sceneName(), town);
        auto* registry = game.Find<OverworldActioner>();
        ASSERT_NE(registry, nullptr);
        ASSERT_TRUE(registry->doorOpenPoint && registry->doorOpenPoint->gameObject()->activeSelf());
        ASSERT_TRUE(game.WalkTo<OverworldCharacter>(std::string(OverworldActioner::DoorOpenPoint), 30));
        // The count bounds the wait: if the scene never changes, the assertion after the loop
        // fails instead of the test hanging.
        for (int i = 0; i < 5 * 60 && game.world.sceneName() != credits; ++i) game.backend.Step(1);
        ASSERT_EQ(game.world.sceneName(), credits);
        game.backend.Step(1); // the credits' first frame
        EXPECT_EQ(SH::GetAcheivementProgress(game.world, "Freedom"), 100);

        EndGameScript* script = game.Find<EndGameScript>();
        ASSERT_NE(script, nullptr);
        EXPECT_FALSE(game.Press("ReturnTap")) << "the first visit cannot be left yet";
        // At sixty steps a second this allows 130 s, a margin over the roughly 117 s the credits
        // need, and it stops as soon as the script has finished.
        for (int i = 0; i < 130 * 60 && !script->Finished(); ++i) game.backend.Step(1);
        ASSERT_TRUE(script->Finished());
        // Keyed by header, so headers must be unique among the cards. Looking up a header that was
        // never shown yields an empty string, which fails the comparison below with that header
        // named.
        std::map<std::string, std::string> shown;
        for (const auto& card : script->messageTemplates)
            if (card->Revealed() && card->valueTextMesh->enabled())
                shown[card->headerTextMesh->text()] = card->valueTextMesh->text();
        const std::pair<const char*, const char*> totals[] = {
            {"Time In Dungeon", "01:02:05"}, {"Monsters Killed", "4821"},     {"Chests Opened", "377"},
            {"Best Score", "10250410"},      {"All time Score", "4048211935"}, {"Highest Chain", "14"},
            {"Boss Monsters Killed", "96"},  {"Gold Found", "1843200"},       {"Five-In-A-Rows", "388"}};
        for (auto [header, value] : totals) EXPECT_EQ(shown[header], value) << header;

        ASSERT_TRUE(game.Press("ReturnTap"));
        for (int i = 0; i < 5 * 60 && game.world.sceneName() != town; ++i) game.backend.Step(1);
        EXPECT_EQ(game.world.sceneName(), town);
        EXPECT_NE(game.Find<OverworldActioner>(), nullptr);
    }
    // The game started again on the same folder: watched, and "Freedom" kept.
    tc::testing::TownGame again(dir.path, portrait);
    // Only started, not walked anywhere: both facts must already be readable from the stored
    // profile.
    again.Start();
    EXPECT_TRUE(SH::GetCreditsWatched(again.world));
    EXPECT_EQ(SH::GetAcheivementProgress(again.world, "Freedom"), 100);
}

// The generator names the runs, giving for instance BothLayouts/Credits.<test>/Portrait. The plain
// tests that follow share the word Credits but run once each, under a suite without the prefix.
INSTANTIATE_TEST_SUITE_P(BothLayouts, Credits, ::testing::Values(false, true),
                         [](const auto& info) { return info.param ? "Portrait" : "Landscape"; });

TEST(Credits, ASecondVisitCanBeLeftAtOnce) {
    CreditsGame g(false, 50, true);
    if (!g.game->started) return;
    g.game->Frames(2);
    // Two frames in, long before the first card, so the stored CreditsWatched must be what opens
    // the way back.
    EXPECT_TRUE(g.ReturnOpen());
    g.Click();
    ASSERT_NE(g.world().FindObjectOfType<LevelTransition>(), nullptr);
    g.game->Seconds(1);
    EXPECT_EQ(g.world().sceneName(), "NewOverworldLandscape");
}

TEST(Credits, TheMusicNeverPlaysBelowThreeTenths) {
    // Stored volumes are percentages: 80 plays at 0.8, while 10 would be 0.1 and is raised to 0.3,
    // as is a volume of 0. Each value gets its own folder and game, because the setting is in
    // place before the game starts.
    for (auto [stored, expected] : {std::pair{10, 0.3f}, std::pair{0, 0.3f}, std::pair{80, 0.8f}}) {
        CreditsGame g(false, stored);
        if (!g.game->started) return;
        g.game->Frames(1);
        EXPECT_FLOAT_EQ(g.Script()->jukebox->musicSource->volume(), expected) << stored;
    }
}

TEST(Credits, AMismatchOfCardsAndTextsIsOnlyLogged) {
    CreditsGame g(false);
    if (!g.game->started) return;
    // The scene is built; nothing of it has run yet.
    EndGameScript* script = g.Script();
    ASSERT_NE(script, nullptr);
    // Must happen before the first frame, as that is when the script compares the two counts; the
    // log capture is likewise opened before it.
    script->messageTemplates.pop_back();
    eng::LogCapture log;
    g.game->Frames(1);
    // The text is matched exactly, including the double space before "messages".
    EXPECT_TRUE(log.Contains("I have 25 templates but 26  messages"));
    g.game->Seconds(12);
    // The cards are due at 7.15, 11.4 and 15.65 s, so two have been shown after twelve seconds.
    EXPECT_EQ(g.Revealed(), 2) << "the credits go on";
}

TEST(EndGameScript, VisitsTheCardsFromLeftToRightWhateverTheirPlaceInTheScene) {
    eng::World world;
    // Placed out of order; the last two closer than half a unit keep the order they were placed in.
    const std::vector<std::pair<const char*, float>> placed = {
        {"C", 200}, {"A", -50}, {"B", 100.4f}, {"D", 300.2f}, {"E", 300.6f}, {"B2", 100}};
    std::vector<eng::Ref<EndgameMessage>> cards;
    for (auto [name, x] : placed) {
        eng::GameObject* go = world.CreateGameObject(name);
        go->transform()->SetPosition({x, 0, 0});
        cards.emplace_back(go->AddComponent<EndgameMessage>());
    }
    // B at 100.4 must stay ahead of B2 at 100 because it was placed first; a plain sort by x would
    // swap them. The sort therefore has to be stable for cards this close.
    EndGameScript::SortByX(cards);
    std::vector<std::string> order;
    for (auto& c : cards) order.push_back(c->gameObject()->name());
    EXPECT_EQ(order, (std::vector<std::string>{"A", "B", "B2", "C", "D", "E"}));
}

TEST(EndGameScript, TimeInTheDungeonReadsAsATimeSpan) {
    // The day part appears only from 86400 seconds on: 93725 is one day plus 7325 seconds, giving
    // 1.02:02:05. A negative span carries a single sign in front. The last two cases are the
    // limits of a signed 32-bit integer, where the negative one is a second longer and so cannot
    // be negated within 32 bits.
    const std::pair<int64_t, const char*> cases[] = {{0, "00:00:00"},
                                                     {59, "00:00:59"},
                                                     {3725, "01:02:05"},
                                                     {86399, "23:59:59"},
                                                     {86400, "1.00:00:00"},
                                                     {93725, "1.02:02:05"},
                                                     {-5, "-00:00:05"},
                                                     {2147483647, "24855.03:14:07"},
                                                     {-2147483648LL, "-24855.03:14:08"}};
    for (auto [seconds, text] : cases) EXPECT_EQ(EndGameScript::FormatTimeSpan(seconds), text) << seconds;
}

} // namespace
