// Every text that has a box keeps to it in every language the game loads, measured with the fonts
// the game draws with: the town of both layouts with its restore screens, the dungeon selection on
// every rank, the four shops and the alchemist; the run of both layouts and its end-of-run popup.
// For each language the language is set (bound texts re-render) and each screen is opened afresh, so
// that the texts a screen puts together when it opens are in that language too.
#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <set>
#include <string>
#include <vector>

#include "data/Objective.h"
#include "engine/loc/Localization.h"
#include "profile/Database.h"
#include "run/LevelCompleteNotification.h"
#include "tests/settings/TempFolder.h"
#include "tests/shell/RunEndWorld.h"
#include "tests/support/TextFit.h"
#include "tests/town/TownGame.h"
#include "data/Upgrade.h"
#include "town/AlchemistGui.h"
#include "town/DungeonSelectGui.h"
#include "town/ShopGui.h"
#include "town/UpgradeConfirmationGui.h"
#include "town/NavPoint.h"
#include "town/OverworldActioner.h"
#include "town/OverworldGui.h"

using namespace tc;
using tc::testing::Misfit;
using tc::testing::TextFit;
using tc::testing::PathOf;

namespace {

// The misfits of the world's texts now, in the current language; and, outside English, every text
// that shows a term's English where the language has its own text for it.
std::vector<Misfit> Misfits(eng::World& world) {
    const eng::Localization& loc = *world.Service<eng::Localization>();
    std::vector<Misfit> misfits = TextFit(world, loc.CurrentLanguage()).Check();
    if (loc.CurrentLanguage() == "English") return misfits;
    for (eng::TextDrawable* t : world.FindObjectsOfType<eng::TextDrawable>()) {
        if (!t->gameObject()->activeInHierarchy() || t->text().empty()) continue;
        if (loc.Translate(t->text()) != t->text())
            misfits.push_back({world.sceneName(), PathOf(t->gameObject()), t->text(), loc.CurrentLanguage(), t->text(),
                               "its language (shown in English)", loc.Translate(t->text()), {}});
    }
    return misfits;
}


struct Town {
    TempFolder dir;
    tc::testing::TownGame game;
    OverworldActioner* registry = nullptr;

    explicit Town(bool portrait) : game(dir.path, portrait) {
        game.Start();
        registry = game.Find<OverworldActioner>();
    }
    eng::Localization& loc() { return *game.world.Service<eng::Localization>(); }
    void Levels(int level) {
        for (std::string_view b : OverworldActioner::Buildings) SerialisationHelper::SetBuildingLevel(game.world, b, level);
        registry->Sync();
    }
    // The screen the hero's arrival at the building opens, once its opening has run.
    OverworldGui* Open(std::string_view building) {
        OverworldGui* gui = registry->Action(game.world.Find(std::string(building))->GetComponent<NavPoint>());
        game.Seconds(1.5);
        return gui;
    }
    void Close(OverworldGui* gui) {
        if (gui) game.world.Destroy(gui->gameObject());
        game.backend.Step(2);
    }
};

// Misfits of one state of the game in every language: English first, then each other language. A
// translation's misfit where the English of the same text does not fit either is the English's, and
// is kept apart in `english`.
struct Findings {
    std::vector<Misfit> translated, english;
};

std::string Key(const Misfit& m) { return m.path + "|" + m.term + "|" + m.box.substr(0, m.box.find('"')); }

// Sets each language in turn (English first), lets bound texts re-render, runs `show` (which puts the
// state on screen and returns what to close afterwards) and checks the world's texts.
template <class Show, class Step>
void EveryLanguage(eng::World& world, Findings& out, Step step, Show show) {
    eng::Localization& loc = *world.Service<eng::Localization>();
    std::vector<std::string> languages = loc.Languages();
    std::stable_partition(languages.begin(), languages.end(), [](const std::string& l) { return l == "English"; });
    std::set<std::string> englishKeys;
    for (const std::string& language : languages) {
        EXPECT_TRUE(loc.SetCurrentLanguage(language));
        step();
        auto close = show();
        for (const Misfit& m : Misfits(world)) {
            if (language == "English") {
                englishKeys.insert(Key(m));
                out.english.push_back(m);
            } else if (!englishKeys.count(Key(m))) {
                out.translated.push_back(m);
            }
        }
        close();
    }
    loc.SetCurrentLanguage("English");
}

// The objectives in the order the game offers them.
template <class List>
std::vector<Objective*> InOrder(const List& all) {
    std::vector<Objective*> out;
    for (const auto& o : all)
        if (o->AtRank) out.push_back(o.get());
    std::stable_sort(out.begin(), out.end(), [](const Objective* a, const Objective* b) { return a->ObjectiveIndex < b->ObjectiveIndex; });
    return out;
}

// Each screen of the town: the restore screens, the shops and the alchemist, the dungeon selection
// on every rank and with every objective in its panels.
Findings TownMisfits(bool portrait, std::set<std::string>& opened) {
    Town town(portrait);
    Findings f;
    Database* db = town.game.Find<Database>();
    auto step = [&] { town.game.backend.Step(1); };
    auto screen = [&](std::string_view building) {
        return [&town, &opened, building] {
            OverworldGui* gui = town.Open(building);
            if (gui) opened.insert(PathOf(gui->gameObject()) + " " + std::string(building));
            return [&town, gui] { town.Close(gui); };
        };
    };
    EveryLanguage(town.game.world, f, step, [] { return [] {}; });
    town.Levels(0);
    for (std::string_view b : OverworldActioner::Buildings) EveryLanguage(town.game.world, f, step, screen(b));
    town.Levels(1);
    for (std::string_view b : OverworldActioner::Buildings) EveryLanguage(town.game.world, f, step, screen(b));
    // The shops with every level of every part on show, the next part's caption beside it; then the
    // building upgrade's confirmation, through the shop's own button.
    for (std::string_view b : {OverworldActioner::Blacksmith, OverworldActioner::Armourer, OverworldActioner::Jeweler,
                               OverworldActioner::Shieldmaker})
        for (int level = 1; level <= 8; ++level)
            EveryLanguage(town.game.world, f, step, [&town, &opened, db, b, level] {
                auto* shop = dynamic_cast<ShopGui*>(town.Open(b));
                EXPECT_NE(shop, nullptr) << b;
                if (!shop) return std::function<void()>([] {});
                opened.insert(PathOf(shop->gameObject()) + " " + std::string(b) + " parts at level " + std::to_string(level));
                for (int i = 0; i < 3; ++i) {
                    auto* part = const_cast<Upgrade*>(shop->CurrentParts()[static_cast<size_t>(i)]);
                    while (part && part->UpgradeLevel() < level && db->GetNextUpgrade(part)) part = db->GetNextUpgrade(part);
                    shop->SetPart(i, part);
                }
                shop->SyncDisplay();
                town.game.backend.Step(1);
                if (level == 8) {
                    EXPECT_TRUE(town.game.Press("UpgradeButton"));
                    town.game.Seconds(1);
                    if (auto* dialog = town.game.Find<UpgradeConfirmationGui>())
                        opened.insert(PathOf(dialog->gameObject()) + " " + std::string(b));
                }
                return std::function<void()>([&town, shop] {
                    if (auto* dialog = town.game.Find<UpgradeConfirmationGui>()) town.game.world.Destroy(dialog->gameObject());
                    town.Close(shop);
                });
            });

    // Every rank open: the screen opens on the highest and steps down through the others. Its texts
    // are bound to their terms, so it stays open while the language changes.
    for (const auto& rank : db->AllRanks()) db->SetRankComplete(*rank);
    const size_t ranks = db->AllRanks().size();
    auto* dungeon = dynamic_cast<DungeonSelectGui*>(town.Open(OverworldActioner::Dungeon));
    EXPECT_NE(dungeon, nullptr);
    for (size_t r = 0; dungeon && r < ranks; ++r) {
        opened.insert(PathOf(dungeon->gameObject()) + " rank " + std::to_string(ranks - r));
        EveryLanguage(town.game.world, f, step, [] { return [] {}; });
        if (portrait) dungeon->MoveToRank(false, 0);
        else dungeon->QuickSwitchRank(false, 0);
        town.game.Seconds(1.5);
    }
    town.Close(dungeon);
    // The alchemist with each potion chosen: with every rank open, every potion is offered.
    auto* alchemist = dynamic_cast<AlchemistGui*>(town.Open(OverworldActioner::Puzzled));
    EXPECT_NE(alchemist, nullptr);
    for (size_t i = 0; alchemist && i < alchemist->slots.size(); ++i) {
        alchemist->OnSlotTap(alchemist->slots[i].get());
        town.game.backend.Step(2);
        opened.insert(PathOf(alchemist->gameObject()) + " potion " + std::to_string(i));
        EveryLanguage(town.game.world, f, step, [] { return [] {}; });
    }
    town.Close(alchemist);
    // The panels show the first three open objectives; completing them brings on the next three.
    const std::vector<Objective*> objectives = InOrder(db->AllObjectives());
    for (size_t first = 0; first < objectives.size(); first += 3) {
        OverworldGui* gui = town.Open(OverworldActioner::Dungeon);
        EveryLanguage(town.game.world, f, step, [] { return [] {}; });
        town.Close(gui);
        for (size_t i = first; i < first + 3 && i < objectives.size(); ++i) db->SetObjectiveComplete(*objectives[i]);
    }
    return f;
}

// A run with three of the objectives, in each language; then its end-of-run popup in each.
// The objectives are given by their place in the game's order, as each run's world loads its own.
void RunMisfits(bool portrait, const std::vector<size_t>& places, Findings& f) {
    tc::testing::RunEndWorld run(portrait);
    const std::vector<Objective*> all = InOrder(run.data().AllObjectives);
    std::vector<Objective*> objectives;
    for (size_t i : places) objectives.push_back(all[i]);
    run.EnterRun(objectives, 2);
    run.Seconds(3);
    auto step = [&] { run.Frame(); };
    EveryLanguage(run.world, f, step, [] { return [] {}; });
    EXPECT_NE(run.EndRun(12345), nullptr);
    run.Seconds(2); // the popup comes down and fills in its panels
    EveryLanguage(run.world, f, step, [] { return [] {}; });
}

} // namespace

// Terms whose English does not fit its box as the layouts stand: these objectives' descriptions take
// two lines in the one-line objective panels (the dungeon selection's, the run's and the popup's).
// Listed so that they are seen, and so that a new one fails.
const std::set<std::string> kEnglishMisfits = {
    "OBJ_MASTERVAGABOND_DESC", "OBJ_DOUBLETROUBLE_DESC",    "OBJ_MASTERCRAWLER_DESC", "OBJ_QUICKHANDS_DESC",
    "OBJ_MASTERSCOUT_DESC",    "OBJ_SHARPSHOOTER_DESC",     "OBJ_SPELLBREAKER_DESC",  "OBJ_MASTERQUESTOR_DESC",
    "OBJ_MASTERADVENTURER_DESC", "OBJ_TRIPLETHREAT_DESC",  "OBJ_LOCKSMITH_DESC",     "OBJ_MASTEREXPLORER_DESC",
    "OBJ_DUNGEONMASTER_DESC",  "OBJ_ONEPUNCH_DESC",
};

// The portrait dungeon selection's carousel shows the ranks either side of the chosen one at the
// panel's edges, where even English names run past the panel; only its middle name is held to it.
bool CarouselSide(const Misfit& m) {
    const bool rankName = m.path.ends_with("RankName") && m.path.starts_with("DungeonSelectGui/");
    const float middle = (m.drawn.x0 + m.drawn.x1) * 0.5f;
    return rankName && m.box.starts_with("the panel") && (middle > 20 || middle < -20);
}

void Expect(const Findings& f) {
    std::vector<Misfit> translated, unknown;
    for (const Misfit& m : f.translated)
        if (!CarouselSide(m)) translated.push_back(m);
    EXPECT_TRUE(translated.empty()) << translated.size() << " misfits:" << TextFit::Report(translated);
    for (const Misfit& m : f.english)
        if (!kEnglishMisfits.count(m.term) && !CarouselSide(m)) unknown.push_back(m);
    EXPECT_TRUE(unknown.empty()) << unknown.size() << " English misfits:" << TextFit::Report(unknown);
}

TEST(TextFit, EveryTownScreenFitsItsTextsInEveryLanguage) {
    for (bool portrait : {false, true}) {
        SCOPED_TRACE(portrait ? "portrait" : "landscape");
        std::set<std::string> opened;
        Expect(TownMisfits(portrait, opened));
        std::string list;
        for (const std::string& s : opened) list += "\n  " + s;
        // Six restore screens, four shops with eight levels of parts and their upgrade dialogs, the
        // alchemist with each of nine potions, and the dungeon selection on ten ranks.
        EXPECT_GE(opened.size(), 6u + 4 + 32 + 4 + 1 + 9 + 10) << list;
    }
}

TEST(TextFit, TheRunAndItsEndOfRunPopupFitTheirTextsInEveryLanguage) {
    for (bool portrait : {false, true}) {
        SCOPED_TRACE(portrait ? "portrait" : "landscape");
        Findings f;
        size_t count = 0;
        {
            tc::testing::RunEndWorld start(portrait);
            count = InOrder(start.data().AllObjectives).size();
        }
        ASSERT_GE(count, 30u);
        for (size_t first = 0; first < count; first += 3) {
            std::vector<size_t> places;
            for (size_t i = first; i < first + 3 && i < count; ++i) places.push_back(i);
            RunMisfits(portrait, places, f);
        }
        Expect(f);
    }
}

// The check finds a text too long for its box: a made-up term on a real button and a long word in a
// narrow text rectangle, each named with its scene, object, term and language.
TEST(TextFit, ATooLongTextInASmallBoxIsFound) {
    Town town(false);
    town.Levels(1);
    OverworldGui* shop = town.Open(OverworldActioner::Blacksmith);
    ASSERT_NE(shop, nullptr);
    EXPECT_TRUE(Misfits(town.game.world).empty()) << TextFit::Report(Misfits(town.game.world));

    town.loc().AddTerm("en", "TEST_LONG_LABEL", "A label far too long for any button in the whole town");
    eng::GameObject* label = town.game.world.Find("BackButton")->transform()->children()[0]->gameObject();
    label->GetComponent<eng::Localize>()->SetTerm("TEST_LONG_LABEL");
    eng::GameObject* name = town.game.world.Find("ItemName");
    ASSERT_NE(name, nullptr);
    auto* item = name->GetComponent<eng::VectorText>();
    item->rectSize = {12, 0};
    item->SetText("Unbreakableswordofdoom");

    const std::vector<Misfit> misfits = Misfits(town.game.world);
    bool button = false, rectangle = false;
    for (const Misfit& m : misfits) {
        if (m.path.ends_with("BackButton/Label") && m.box.starts_with("its button")) {
            button = true;
            EXPECT_EQ(m.term, "TEST_LONG_LABEL");
            EXPECT_EQ(m.language, "English");
            EXPECT_EQ(m.scene, "NewOverworldLandscape");
        }
        if (m.path.ends_with("ItemName") && m.box == "its rectangle") rectangle = true;
    }
    EXPECT_TRUE(button) << TextFit::Report(misfits);
    EXPECT_TRUE(rectangle) << TextFit::Report(misfits);
}
