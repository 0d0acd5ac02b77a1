/*
 * Settles a finished run, shows the result and leads on to the next scene. Start judges the
 * objectives into objectiveFulfilled, fixes the score, builds the panels and starts
 * EvaulateObjectivePanels, which reveals and pays them one at a time. The buttons may cut that
 * short: both go through Leave, which pays the remainder, saves and flushes before changing scene.
 * PayRewards is the one way to a payout, and rewardsPaid keeps the two paths from paying twice.
 * The lower half builds the portrait and landscape popups from one layout table.
 */
#include "run/LevelCompleteNotification.h"

#include <cstdio>
#include <cstdlib>

#include "core/ExtensionMethods.h"
#include "core/LayerHelp.h"
#include "core/Locator.h"
#include "core/ObjectBroker.h"
#include "data/EventPublisher.h"
#include "data/LevelStatTracker.h"
#include "data/Objective.h"
#include "data/Rank.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/loc/Localize.h"
#include "engine/physics/BoxCollider.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/render/VectorText.h"
#include "presentation/FingerTappable.h"
#include "presentation/Jukebox.h"
#include "presentation/LevelTransition.h"
#include "presentation/ObjectivePanel.h"
#include "profile/Database.h"
#include "profile/LevelToken.h"
#include "profile/LifetimeStats.h"
#include "profile/Player.h"
#include "profile/SerialisationHelper.h"
#include "run/InventoryController.h"
#include "run/RankUpNotification.h"

namespace tc {

LevelCompleteNotification* LevelCompleteNotification::CreateNew(eng::World& world,
                                                                const eng::Template& popupTemplate,
                                                                std::vector<Objective*> objectives,
                                                                Rank* startRank) {
    eng::GameObject* go = world.Instantiate(popupTemplate);
    auto* popup = go ? go->GetComponent<LevelCompleteNotification>() : nullptr;
    // A template without the component is a setup error, so it throws instead of returning null.
    if (!popup) throw std::logic_error("The popup template holds no LevelCompleteNotification");
    // Start reads both fields, so they have to be in place before the popup first runs.
    popup->gameObjectives = std::move(objectives);
    popup->StartLevelRank = startRank;
    return popup;
}

void LevelCompleteNotification::Start() {
    if (eng::VectorText* s = scoreText.get())
        s->characterSpacing = s->fontAsset == "FontKO" ? 7.3f : s->fontAsset == "FontJP" ? 6.7f : 4.8f;

    _theEventPublisher = ObjectBroker::Find<EventPublisher>(world());
    _theStats = ObjectBroker::Find<LevelStatTracker>(world());
    theDatabase = ObjectBroker::Find<Database>(world());
    thePlayer = ObjectBroker::Find<Player>(world());
    // Hidden until EvaulateObjectivePanels has been through the panels and found nothing
    // fulfilled.
    if (runAgainButton) runAgainButton->gameObject()->SetActive(false);

    // Fills the two per-objective lists that the panel routine and PayRewards index, so it comes
    // before either can run.
    SetObjectiveStatus();

    if (okButton) okButton->OnTap.Add(this, &LevelCompleteNotification::OKButton_OnTap);
    if (runAgainButton) runAgainButton->OnTap.Add(this, &LevelCompleteNotification::runAgainButton_OnTap);

    if (theDatabase)
        if (Protip* tip = theDatabase->GetProTip()) ExtensionMethods::FancySetText(proTipText.get(), tip->Tip);

    if (currentScore) score = currentScore();
    else if (_theStats) score = _theStats->FinalPoints;
    SetCounterTo(score);
    // Written back so that the lifetime totals logged below use the same score as the one on
    // display.
    if (_theStats) _theStats->FinalPoints = score;

    DoScorePersist();
    if (_theStats)
        if (auto lifetime = ObjectBroker::Find<LifetimeStats>(world())) lifetime->LogLevelEnd(*_theStats);

    if (score >= 10000000 && _theEventPublisher) {
        // A run without a start rank counts as index 0 and so passes both rank limits. Rank 9
        // fires only the second event, rank 10 neither; the potion event does not depend on rank.
        const int rankIndex = StartLevelRank ? StartLevelRank->RankIndex : 0;
        if (rankIndex <= 8) _theEventPublisher->FireScoredTenMilAtExplorer();
        if (rankIndex <= 9) _theEventPublisher->FireScoredTenMilAtDungeonMaster();
        if (AllPotionsActive()) _theEventPublisher->FireTenMilWithAllPotions();
    }

    CreateObjectivePanels();
    // The routine begins with a one-second wait, so the export and the save below come before the
    // first reward is paid.
    StartRoutine(EvaulateObjectivePanels());
    LogLevelAnalytics();
    if (thePlayer) thePlayer->Save();
}

void LevelCompleteNotification::SetObjectiveStatus() {
    // Both lists get one entry per objective, in the same order as gameObjectives, so one index
    // serves all three.
    objectiveFulfilled.assign(gameObjectives.size(), false);
    rewardsPaid.assign(gameObjectives.size(), false);
    for (size_t i = 0; i < gameObjectives.size(); ++i) {
        Objective* o = gameObjectives[i];
        // A null objective stays unfulfilled. Later code relies on this: it dereferences
        // gameObjectives[i] once the entry here is true.
        if (!o || !_theStats || !o->IsObjectiveComplete(*_theStats)) continue;
        objectiveFulfilled[i] = true;
        eng::Log::Info(o->ObjectiveName + " is complete!");
        if (theDatabase) theDatabase->SetObjectiveComplete(*o);
        // The rank marked complete is the one the objective belongs to, not the one it opens;
        // UnlockedRank works out the latter for the banner.
        if (o->_isRankUnlock) {
            if (theDatabase && o->AtRank) theDatabase->SetRankComplete(*o->AtRank);
            HandOver::MakeRankUpToken(world());
        }
    }
}

void LevelCompleteNotification::SetCounterTo(int value) {
    // Eight digits, zero-padded, the sign in front of them.
    char digits[24];
    // Eight is a minimum width: 1234 gives 00001234, -1234 gives -00001234, and 123456789 keeps
    // all nine digits.
    std::snprintf(digits, sizeof digits, "%s%08d", value < 0 ? "-" : "", std::abs(value));
    ExtensionMethods::FancySetText(scoreText.get(), digits);
}

void LevelCompleteNotification::DoScorePersist() { HandOver::KeepBestScore(world(), score); }

bool LevelCompleteNotification::AllPotionsActive() const {
    return SerialisationHelper::GetActivePotions(world()).size() == 9;
}

void LevelCompleteNotification::CreateObjectivePanels() {
    if (!objectivePanelTemplate) return;
    for (size_t i = 0; i < gameObjectives.size(); ++i) {
        // Objectives beyond the last place get no panel, so the panel routine does not reach them;
        // a fulfilled one is paid by PayAllUnpaid when the player leaves.
        if (i >= objectivePanelPositions.size()) {
            eng::Log::Error("The popup has no panel place for objective " + std::to_string(i + 1));
            break;
        }
        eng::GameObject* go = world().Instantiate(objectivePanelTemplate);
        auto* panel = go ? go->GetComponent<ObjectivePanel>() : nullptr;
        if (!panel) continue;
        go->transform()->SetParent(transform(), true);
        // Placed while the popup is still on its way down into place.
        go->transform()->SetPosition(objectivePanelPositions[i] + eng::Vec3{0, PanelRaise, 0});
        panel->InitialiseToObjective(gameObjectives[i]);
        thisPanels.push_back(panel);
    }
}

// Reveals one panel every 0.8 s after a first second, so three panels take 3.4 s before the flush.
// The player may tap a button at any of these waits, which is why the payout and the flush both
// check what Leave has already done.
eng::Routine LevelCompleteNotification::EvaulateObjectivePanels() {
    co_await eng::WaitForSeconds(1);
    int fulfilled = 0;
    for (size_t i = 0; i < thisPanels.size(); ++i) {
        ObjectivePanel* panel = thisPanels[i].get();
        auto jukebox = ObjectBroker::Find<Jukebox>(world());
        // Uses the verdict stored by SetObjectiveStatus. Asking the objective again here would let
        // rewards just paid change the answer.
        if (objectiveFulfilled[i]) {
            ++fulfilled;
            if (jukebox) jukebox->PlayObjectiveWin();
            if (panel) panel->SwitchToObjectiveComplete();
            // Does nothing if Leave has already paid this objective during one of the waits.
            PayRewards(i);
            if (gameObjectives[i]->_isRankUnlock) ShowRankUnlock(*gameObjectives[i]);
        } else {
            if (jukebox) jukebox->PlayObjectiveLose();
            if (panel) panel->SwitchToObjectiveFailed();
        }
        if (thePlayer) thePlayer->Save();
        co_await eng::WaitForSeconds(0.8f);
    }
    // Everything the run earned is judged, stored and paid: on disk with it, whole. (Not sooner: a
    // file with an objective completed and its reward not yet paid would lose the reward for good.)
    if (!doingTransition) SerialisationHelper::Flush(world());
    // A replay is offered only if none of the panels shown was a success, and not for a run that
    // started at rank 1 or without a rank.
    if (fulfilled == 0 && StartLevelRank && StartLevelRank->RankIndex != 1 && runAgainButton)
        runAgainButton->gameObject()->SetActive(true);
}

void LevelCompleteNotification::PayRewards(size_t index) {
    // Turns away an index out of range, a second payment and an unfulfilled objective, so callers
    // can pass any index without checking first.
    if (index >= rewardsPaid.size() || rewardsPaid[index] || !objectiveFulfilled[index]) return;
    // Marked before the events go out, so a listener that leads back here finds the objective
    // already paid.
    rewardsPaid[index] = true;
    const Objective& o = *gameObjectives[index];
    EventPublisher* bus = _theEventPublisher.get();
    if (!bus) return;
    // Rewards leave as events and the popup adds nothing to the profile itself. An objective worth
    // 100 gold and 20 experience fires two events; the zero wood and stone amounts are skipped.
    const std::pair<int, ResourceType> rewards[] = {{o.GoldReward, ResourceType::Gold},
                                                    {o.WoodReward, ResourceType::Wood},
                                                    {o.StoneReward, ResourceType::Stone},
                                                    {o.ExpReward, ResourceType::Experience}};
    for (auto [amount, type] : rewards)
        if (amount != 0) bus->FireResourceCollected({amount, type, RewardSource::Objective});
}

void LevelCompleteNotification::PayAllUnpaid() {
    // Walks the objectives rather than the panels, so those without a panel are included.
    for (size_t i = 0; i < gameObjectives.size(); ++i) PayRewards(i);
}

Rank* LevelCompleteNotification::UnlockedRank(const Objective& objective) const {
    if (!theDatabase) return nullptr;
    // An objective tied to no rank counts from the rank the run started at.
    const Rank* from = objective.AtRank ? objective.AtRank : StartLevelRank;
    if (!from) return nullptr;
    const auto& ranks = theDatabase->AllRanks();
    // Rank indices count from 1, so list position RankIndex is the rank after it.
    const int next = from->RankIndex;
    // With ten ranks, RankIndex 9 picks list position 9, the tenth rank; RankIndex 10 is past the
    // end and gives null.
    return next >= 0 && next < static_cast<int>(ranks.size()) ? ranks[static_cast<size_t>(next)].get() : nullptr;
}

void LevelCompleteNotification::ShowRankUnlock(const Objective& objective) {
    Rank* rank = UnlockedRank(objective);
    // After the last rank there is nothing to announce, so no banner appears.
    if (!rank || !rankUpNotificationTemplate) return;
    eng::GameObject* go = world().Instantiate(
        rankUpNotificationTemplate, ExtensionMethods::OnLayer(transform()->position(), LayerHelp::RankUpNotificationLayer));
    if (auto* banner = go ? go->GetComponent<RankUpNotification>() : nullptr) banner->InitTo(*rank);
}

void LevelCompleteNotification::LogLevelAnalytics() {
    SerialisationHelper::ExportData(world());
}

// The common way out for both buttons. The order matters: backpack and rewards first, then the
// save that takes them in, then the flush, and only then the scene change. The callers set
// doingTransition beforehand, which keeps the panel routine from flushing again.
void LevelCompleteNotification::Leave(const std::string& sceneName) {
    // What is left in the backpack goes with the player into the next run.
    if (thePlayer)
        if (auto broker = ObjectBroker::Get(world()))
            if (auto backpack = broker->Service<InventoryController>()) thePlayer->CurrentInventory = backpack->GetItemsForSave();
    // Comes before the save, so that the stored profile includes these rewards.
    PayAllUnpaid();
    if (thePlayer) thePlayer->Save();
    // On disk before the curtain even closes: a run's results never hang on the next scene.
    SerialisationHelper::Flush(world());
    eng::GameObject* go = transitionTemplate ? world().Instantiate(transitionTemplate) : nullptr;
    auto* curtain = go ? go->GetComponent<LevelTransition>() : nullptr;
    // Without a curtain the scene is loaded directly, so a missing transition template does not
    // trap the player in the popup.
    if (curtain) curtain->TransitionToLevelUp(sceneName);
    else world().LoadScene(sceneName);
}

void LevelCompleteNotification::OKButton_OnTap(eng::Object*) {
    if (doingTransition) return;
    doingTransition = true;
    // LevelLoader::ChooseLevel prefers a level token when it finds one. Removing it here keeps the
    // next run from picking up this level again.
    if (auto* token = world().FindObjectOfType<LevelDescriptorToken>()) world().Destroy(token->gameObject());
    Leave(LevelTransition::TownScene(world()));
}

void LevelCompleteNotification::runAgainButton_OnTap(eng::Object*) {
    if (doingTransition) return;
    doingTransition = true;
    // The level hand-over stays, so the run scene starts the same level again.
    Leave(LevelTransition::RunScene());
}

// ---- templates

namespace {

// The measurements in which the two popups differ. Both are filled by position in MakeTemplate and
// MakeWideTemplate, so a field added or moved here must be matched in both lists.
struct PopupLayout {
    const char* name;
    eng::Vec2 size;          // world units
    eng::Vec3 finalPosition; // where the director brings it
    float travel;            // from (0, 220) down to finalPosition
    eng::Vec2 title, scoreIcon, score;
    float scoreSize;
    float firstPanelY, panelStep;
    float tipY, tipWidth;
    float buttonY, buttonX;
};

eng::VectorText* Text(eng::World& w, eng::Transform* parent, const char* name, eng::Vec3 at, float size,
                      eng::Color color, float width = 0) {
    eng::GameObject* go = w.CreateGameObject(name, parent);
    go->transform()->SetLocalPosition(at);
    auto* t = go->AddComponent<eng::VectorText>();
    t->fontSize = size;
    t->color = color;
    t->rectSize = {width, 0};
    go->AddComponent<eng::Localize>();
    return t;
}

FingerTappable* Button(eng::World& w, eng::Transform* parent, const char* name, const char* term, eng::Vec3 at) {
    eng::GameObject* go = w.CreateGameObject(name, parent);
    go->transform()->SetLocalPosition(at);
    auto* back = go->AddComponent<eng::SlicedSprite>();
    back->SetSprite("WideSmallButton");
    back->dimensions = {200, 60};
    auto* collider = go->AddComponent<eng::BoxCollider>();
    // Taken from the sprite after its dimensions are set, so that the tap area matches the visible
    // button.
    collider->size = back->LocalSize();
    auto* tap = go->AddComponent<FingerTappable>();
    // Board input is off at the end of the run; the buttons must still take taps.
    tap->ForceTappable = true;
    eng::VectorText* label = Text(w, go->transform(), "Label", {0, 0.3f, -0.1f}, 6, {0.17f, 0.12f, 0.2f, 1});
    ExtensionMethods::FancySetText(label, term);
    return tap;
}

eng::Template Build(PopupLayout layout) {
    // The layout is captured by value because the template is called after Build has returned.
    return [layout](eng::World& w) {
        eng::GameObject* root = w.CreateGameObject(layout.name);
        auto* popup = root->AddComponent<LevelCompleteNotification>();
        auto* back = root->AddComponent<eng::SlicedSprite>();
        back->SetSprite("Panel");
        // Turns world units into sprite dimensions: the portrait width of 124 becomes 595.2.
        back->dimensions = layout.size * 4.8f;
        eng::Transform* t = root->transform();
        const eng::Color ink{0.17f, 0.12f, 0.2f, 1};

        eng::GameObject* ribbon = w.CreateGameObject("TitleRibbon", t);
        ribbon->transform()->SetLocalPosition({layout.title.x, layout.title.y, -0.05f});
        ribbon->AddComponent<eng::SpriteRenderer>()->SetSprite("PopupRibbon");
        ExtensionMethods::FancySetText(
            Text(w, t, "Title", {layout.title.x, layout.title.y + 0.6f, -0.1f}, 6.5f, {1, 0.96f, 0.88f, 1}),
            "Run Complete");

        eng::GameObject* scoreIcon = w.CreateGameObject("ScoreIcon", t);
        scoreIcon->transform()->SetLocalPosition({layout.scoreIcon.x, layout.scoreIcon.y, -0.1f});
        scoreIcon->AddComponent<eng::SpriteRenderer>()->SetSprite("ScoreIcon");
        popup->scoreText = Text(w, t, "Score", {layout.score.x, layout.score.y, -0.1f}, layout.scoreSize, ink);

        popup->proTipText = Text(w, t, "ProTip", {0, layout.tipY, -0.1f}, 4, {0.35f, 0.26f, 0.2f, 1}, layout.tipWidth);

        popup->okButton = Button(w, t, "OKButton", "OK", {layout.buttonX, layout.buttonY, -0.1f});
        // Mirrors the OK button's x, so the two sit at equal distances from the middle.
        popup->runAgainButton = Button(w, t, "RunAgainButton", "Run Again", {-layout.buttonX, layout.buttonY, -0.1f});

        // World places after the bounce; the panels are set 200 higher while the popup is still 220 up.
        for (int i = 0; i < 3; ++i) {
            // Slots run downwards: 26, 6 and -14 in portrait, 12, -5 and -22 in landscape. Three
            // places match the three objectives that LevelLoader hands out at most.
            eng::Vec3 local{0, layout.firstPanelY - layout.panelStep * static_cast<float>(i), -0.5f};
            // Portrait, first slot: 0 + 26 + 220 - 200 = 46, and CreateObjectivePanels adds 200 to
            // make 246. That is 26 above a popup still at 220, so the panel comes to rest at 26
            // when the popup reaches 0.
            popup->objectivePanelPositions.push_back(layout.finalPosition + local +
                                                     eng::Vec3{0, layout.travel - LevelCompleteNotification::PanelRaise, 0});
        }
        popup->objectivePanelTemplate = ObjectivePanel::MakeTemplate();
        popup->rankUpNotificationTemplate = RankUpNotification::MakeTemplate();
        popup->transitionTemplate = LevelTransition::MakeTemplate();
        return root;
    };
}

} // namespace

eng::Template LevelCompleteNotification::MakeTemplate() {
    // Portrait: the rank banner comes to rest above the popup.
    return Build({"LevelCompleteNotification", {124, 150}, {0, 0, LayerHelp::LevelEndNotificationLayer}, 220,
                  {0, 63}, {-27, 47}, {4, 47}, 9, 26, 20, -36, 112, -60, 30});
}

// The popup rests at y 20 here, so its travel is 220 - 20 = 200. Changing the final height means
// changing the travel too, or the panels land off their slots.
eng::Template LevelCompleteNotification::MakeWideTemplate() {
    // Landscape: title and score share the top row, and the rank banner rests in the gap below them.
    return Build({"WideLevelCompleteNotification", {196, 118}, {0, 20, LayerHelp::LevelEndNotificationLayer}, 200,
                  {-50, 48}, {26, 48}, {58, 48}, 8, 12, 17, -38, 188, -50, 62});
}

} // namespace tc
