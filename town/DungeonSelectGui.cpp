/*
 * Lets the player choose a rank and start a run at it. The selected rank drives everything shown:
 * names, arrows, mobs and up to three open objectives are refreshed from it after each change. In
 * portrait a change slides the name texts like a carousel and takes effect when the slide ends;
 * otherwise a routine switches directly, after a wait if one is given. Entering hands the selected
 * rank and the current objectives to a level token before the run's scene is loaded, and from then
 * on the screen can no longer be closed.
 */
#include "town/DungeonSelectGui.h"

#include <algorithm>

#include "core/ExtensionMethods.h"
#include "core/Locator.h"
#include "core/ObjectBroker.h"
#include "profile/Database.h"
#include "data/Objective.h"
#include "data/Rank.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Tween.h"
#include "engine/physics/Collider.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/render/TextMesh.h"
#include "engine/render/VectorText.h"
#include "presentation/FingerTappable.h"
#include "presentation/LevelTransition.h"
#include "presentation/ObjectivePanel.h"
#include "presentation/OverworldJukebox.h"
#include "profile/LevelToken.h"
#include "profile/SerialisationHelper.h"

namespace tc {
namespace {

OverworldJukebox* Jukebox(eng::World& w) { return w.FindObjectOfType<OverworldJukebox>(); }

// Switching off the collider is what stops taps on a dead arrow; the colours only show it. Button,
// text and picture are each optional.
void SetArrow(FingerTappable* button, eng::TextMesh* mesh, bool live) {
    if (mesh) mesh->SetColors(live ? DungeonSelectGui::White : DungeonSelectGui::Greyed,
                              live ? DungeonSelectGui::White : DungeonSelectGui::Greyed);
    if (button)
        if (auto* c = button->gameObject()->GetComponent<eng::Collider>()) c->SetEnabled(live);
    // The arrow's picture dims with it, so a dead arrow reads as dead.
    if (button)
        if (auto* s = button->gameObject()->GetComponent<eng::SpriteRenderer>()) s->SetAlpha(live ? 1.0f : 0.35f);
}

} // namespace

void DungeonSelectGui::Start() {
    // The broker's database is preferred, with a scene search as fallback. Without either, Start
    // logs an error and returns before any button gets its handler.
    if (eng::Ref<ObjectBroker> broker = ObjectBroker::Get(world())) _theDatabase = broker->Service<Database>();
    if (!_theDatabase) _theDatabase = world().FindObjectOfType<Database>();
    Database* db = _theDatabase.get();
    if (!db) {
        eng::Log::Error("The dungeon selection has no game data");
        return;
    }
    eng::GameObject* rankUp = world().Find(std::string(HandOver::RankUpTokenName));
    // After a rank-up the screen opens on the second highest rank, so that the move to the new one
    // can be seen. With ranks 1 to 4 available it opens on 3 and then moves to 4.
    selectedRank = rankUp ? db->GetSecondHighestAvailableRank() : db->GetHighestAvailableRank();
    // Recorded before any slide has moved the texts; the slides aim at these places and
    // ResetTextMeshPositions returns to them.
    if (Locator::Portrait) {
        if (auto* t = previousRankNameTextMesh.get()) previousNamePosition = t->transform()->position();
        if (auto* t = rankNameTextMesh.get()) rankNamePosition = t->transform()->position();
        if (auto* t = nextRankNameTextMesh.get()) nextNamePosition = t->transform()->position();
    }
    CreateObjectivePanels();
    if (FingerTappable* b = _enterDungeonButton.get()) b->OnTap.Add(this, &DungeonSelectGui::OnEnter);
    if (FingerTappable* b = _backButton.get()) b->OnTap.Add(this, &DungeonSelectGui::OnBack);
    // The panels arrive one after another, taking 0.4, 0.6 and 0.8 seconds. The targets are local,
    // like the start positions set in CreateObjectivePanels.
    for (size_t i = 0; i < currentObjectivePanels.size() && i < objectivePanelTargetPositions.size(); ++i)
        if (ObjectivePanel* p = currentObjectivePanels[i].get())
            eng::Tween::MoveTo(p->gameObject(), objectivePanelTargetPositions[i],
                               {.time = 0.4f + 0.2f * static_cast<float>(i), .local = true});
    if (FingerTappable* b = rankLeftButton.get()) b->OnTap.Add(this, &DungeonSelectGui::OnLeft);
    if (FingerTappable* b = rankRightButton.get()) b->OnTap.Add(this, &DungeonSelectGui::OnRight);
    SyncRankButtonDisplay();
    SyncMobDisplay();
    SerialisationHelper::ExportData(world());
    if (rankUp) {
        // The token is used up here, so that the next opening does not replay the rank-up. The
        // pointer was only needed to tell that there was one.
        world().Destroy(rankUp);
        if (Locator::Portrait) MoveToRank(true, 0.3f);
        else QuickSwitchRank(true, 0.4f);
    }
    if (Locator::Portrait) ExtensionMethods::FancySetText(enterText.get(), "Enter the Dungeon");
}

void DungeonSelectGui::OnDestroy() {
    if (FingerTappable* b = _enterDungeonButton.get()) b->OnTap.RemoveAll(this);
    if (FingerTappable* b = _backButton.get()) b->OnTap.RemoveAll(this);
}

void DungeonSelectGui::CloseGui() {
    // The curtain is already on its way to the run.
    if (doingTransition || IsDestroyPending()) return;
    if (OverworldJukebox* j = Jukebox(world())) j->PlayDoorClose();
    world().Destroy(gameObject());
}

// Collects the unfinished objectives whose rank is at or below the selected one and keeps the
// three with the lowest index. The pointers belong to the database's list, so they are borrowed.
// Without a database or a selected rank the result is empty.
std::vector<Objective*> DungeonSelectGui::GetObjectives() const {
    std::vector<Objective*> out;
    if (!_theDatabase || !selectedRank) return out;
    for (const auto& o : _theDatabase->AllObjectives())
        if (o->AtRank && selectedRank->IsAtLeast(*o->AtRank) && !o->_isComplete) out.push_back(o.get());
    // The stable sort keeps objectives with equal indexes in data order, so the same three are
    // picked each time.
    std::stable_sort(out.begin(), out.end(),
                     [](const Objective* a, const Objective* b) { return a->ObjectiveIndex < b->ObjectiveIndex; });
    if (out.size() > 3) out.resize(3);
    return out;
}

void DungeonSelectGui::CreateObjectivePanels() {
    currentObjectives = GetObjectives();
    if (!objectivePanelTemplate || !_theDatabase) return;
    // Stands in for the panels that have no objective yet; it is null when the data has no
    // objectives at all.
    Objective* first = _theDatabase->AllObjectives().empty() ? nullptr : _theDatabase->AllObjectives()[0].get();
    for (size_t i = 0; i < 3 && i < objectivePanelStartPositions.size(); ++i) {
        eng::GameObject* go = world().Instantiate(objectivePanelTemplate, {});
        if (!go) continue;
        go->transform()->SetParent(transform(), false);
        go->transform()->SetLocalPosition(objectivePanelStartPositions[i]);
        go->transform()->SetLocalScale({objectivePanelScale, objectivePanelScale, 1});
        auto* panel = go->GetComponent<ObjectivePanel>();
        const bool has = i < currentObjectives.size();
        if (panel) panel->InitialiseToObjective(has ? currentObjectives[i] : first);
        currentObjectivePanels.push_back(panel);
        // Panels without an objective are made too, but hidden. If one objective is open now and a
        // later rank brings three, UpdateObjectivePanels only has to show the other two.
        go->SetActive(has);
    }
}

// Reuses the panels made at start instead of making new ones. It also renews currentObjectives,
// which GenerateLevelToken passes on, so it must run after each change of selectedRank.
void DungeonSelectGui::UpdateObjectivePanels() {
    currentObjectives = GetObjectives();
    for (size_t i = 0; i < currentObjectivePanels.size(); ++i) {
        ObjectivePanel* panel = currentObjectivePanels[i].get();
        if (!panel) continue;
        const bool has = i < currentObjectives.size();
        panel->gameObject()->SetActive(has);
        if (has) panel->InitialiseToObjective(currentObjectives[i]);
    }
}

void DungeonSelectGui::SyncRankButtonDisplay() {
    if (!selectedRank || !_theDatabase) return;
    // RankIndex counts from 1 and the list from 0, so ranks[r] is the next rank and ranks[r - 2]
    // the previous one. At index 3 these are the entries of ranks 4 and 2. This holds only while
    // the list is in rank order without gaps.
    const auto& ranks = _theDatabase->AllRanks();
    const int r = selectedRank->RankIndex;
    ExtensionMethods::FancySetText(rankNameTextMesh.get(), selectedRank->RankName);
    ExtensionMethods::SetSpriteTo(rankEmblem.get(), selectedRank->SpriteName);
    // Both arrows are switched on first, then the one without a rank to go to is switched off
    // again.
    SetArrow(rankLeftButton.get(), rankLeftMesh.get(), true);
    SetArrow(rankRightButton.get(), rankRightMesh.get(), true);
    // The range checks stand before the subscript, so at the last rank the list is not read past
    // its end. A next rank that is not yet attained counts as absent.
    const bool rightExists = r <= 9 && r >= 0 && static_cast<size_t>(r) < ranks.size() && ranks[r]->Attained;
    if (!rightExists) SetArrow(rankRightButton.get(), rankRightMesh.get(), false);
    else if (Locator::Portrait) ExtensionMethods::FancySetText(nextRankNameTextMesh.get(), ranks[r]->RankName);
    // Rank 1 has nothing before it, so the left arrow goes dead and r - 2 is not used as an index.
    if (r < 2) SetArrow(rankLeftButton.get(), rankLeftMesh.get(), false);
    else if (Locator::Portrait && static_cast<size_t>(r - 2) < ranks.size())
        ExtensionMethods::FancySetText(previousRankNameTextMesh.get(), ranks[r - 2]->RankName);
    // A side text keeps its last name, but it is hidden while it has no rank to stand for, so that
    // the carousel never shows the same rank twice.
    if (auto* t = nextRankNameTextMesh.get()) t->gameObject()->SetActive(rightExists);
    if (auto* t = previousRankNameTextMesh.get()) t->gameObject()->SetActive(r >= 2);
    ExtensionMethods::SetText(scoreModifierTextMesh.get(), std::to_string(selectedRank->ScoreModifier) + "x");
    ExtensionMethods::SetText(collectionModifierTextMesh.get(), std::to_string(selectedRank->CollectionRate) + "x");
}

void DungeonSelectGui::SyncMobDisplay() {
    if (!selectedRank) return;
    for (size_t i = 0; i < 3; ++i) {
        // The first three displays take the rank's ordinary mobs in order; one without a mob is
        // left as it is.
        InactiveRoomMob* mob = i < selectedRank->RankMobs.size() ? selectedRank->RankMobs[i] : nullptr;
        if (!mob) continue;
        ExtensionMethods::SetSpriteTo(mobDisplaySprites[i].get(), mob->SpriteName);
        ExtensionMethods::FancySetText(mobDisplayTexts[i].get(), mob->MobName);
    }
    // The fourth display is for the first rare mob alone, and is hidden when the rank has none.
    InactiveRoomMob* rare = selectedRank->RankRareMobs.empty() ? nullptr : selectedRank->RankRareMobs[0];
    if (eng::SpriteRenderer* s = mobDisplaySprites[3].get()) s->gameObject()->SetActive(rare != nullptr);
    if (eng::VectorText* t = mobDisplayTexts[3].get()) t->gameObject()->SetActive(rare != nullptr);
    if (rare) {
        ExtensionMethods::SetSpriteTo(mobDisplaySprites[3].get(), rare->SpriteName);
        ExtensionMethods::FancySetText(mobDisplayTexts[3].get(), rare->MobName);
    }
}

// Uses the same offset between RankIndex and list position as SyncRankButtonDisplay: from rank 1,
// left gives -1 and so null. It does not test Attained; for taps that is left to the dead arrow's
// collider.
Rank* DungeonSelectGui::Neighbour(bool right) const {
    if (!selectedRank || !_theDatabase) return nullptr;
    const auto& ranks = _theDatabase->AllRanks();
    const int i = right ? selectedRank->RankIndex : selectedRank->RankIndex - 2;
    return i >= 0 && static_cast<size_t>(i) < ranks.size() ? ranks[static_cast<size_t>(i)].get() : nullptr;
}

void DungeonSelectGui::MoveToRank(bool nextRank, float delay, bool) {
    // One slide at a time: a second request is dropped until RankSeekFinished clears the flag,
    // since it would start from texts that are still moving.
    if (rankSeeking) return;
    rankSeeking = true;
    if (OverworldJukebox* j = Jukebox(world())) j->PlaySwipe();
    eng::VectorText* centre = rankNameTextMesh.get();
    eng::VectorText* side = (nextRank ? nextRankNameTextMesh : previousRankNameTextMesh).get();
    const int goingRight = nextRank ? 1 : 0;
    // The side text slides in even when it was hidden for want of a rank that way.
    if (side) side->gameObject()->SetActive(true);
    // The side text moves to the centre, and its arrival completes the change; selectedRank keeps
    // the old rank until then. The delay applies only to moves to the right. Without a side text
    // the change completes at once.
    if (side)
        eng::Tween::MoveTo(side->gameObject(), rankNamePosition,
                           {.time = 0.4f, .delay = nextRank ? delay : 0,
                            .onComplete = [this, goingRight] { RankSeekFinished(goingRight); }});
    else RankSeekFinished(goingRight);
    if (centre)
        eng::Tween::MoveTo(centre->gameObject(), nextRank ? previousNamePosition : nextNamePosition,
                           {.time = 0.4f, .delay = nextRank ? delay : 0});
}

void DungeonSelectGui::RankSeekFinished(int goingRight) {
    rankSeeking = false;
    // Looked up before selectedRank changes, as the neighbour is counted from the old rank.
    Rank* next = Neighbour(goingRight != 0);
    // With texts P, C and N from left to right, a move right leaves C on the left, P in the centre
    // and N on the right. C already shows the right name there; P and N are put back in place and
    // renamed below.
    if (goingRight) std::swap(rankNameTextMesh, previousRankNameTextMesh);
    else std::swap(rankNameTextMesh, nextRankNameTextMesh);
    // Follows the swap, because each position belongs to a role and not to a particular text. It
    // also brings the text that slid to the centre back to its side.
    ResetTextMeshPositions();
    if (next) selectedRank = next;
    SyncRankButtonDisplay();
    SyncMobDisplay();
    UpdateObjectivePanels();
}

void DungeonSelectGui::ResetTextMeshPositions() {
    if (auto* t = previousRankNameTextMesh.get()) t->transform()->SetPosition(previousNamePosition);
    if (auto* t = rankNameTextMesh.get()) t->transform()->SetPosition(rankNamePosition);
    // The right-hand text rests one unit further along x than its recorded place.
    if (auto* t = nextRankNameTextMesh.get()) t->transform()->SetPosition(nextNamePosition + eng::Vec3{1, 0, 0});
}

void DungeonSelectGui::QuickSwitchRank(bool goingRight, float waitTime) { StartRoutine(QuickSwitch(goingRight, waitTime)); }

// A positive wait marks the rank-up shown at opening, with its own sound and a punch of the name;
// zero is an arrow tap and gets a plain click.
eng::Routine DungeonSelectGui::QuickSwitch(bool goingRight, float waitTime) {
    if (waitTime > 0) co_await eng::WaitForSeconds(waitTime);
    if (waitTime > 0) {
        if (OverworldJukebox* j = Jukebox(world())) j->PlayPerkTrain();
        if (eng::VectorText* t = rankNameTextMesh.get())
            eng::Tween::PunchScale(t->gameObject(), {4, 4, 4}, {.time = 0.4f});
    } else if (OverworldJukebox* j = Jukebox(world())) {
        j->PlayGenericUIClick(0.8f);
    }
    // The neighbour is looked up after the wait, so it is counted from the rank selected at that
    // moment. At either end of the list the selection stays as it was.
    if (Rank* next = Neighbour(goingRight)) selectedRank = next;
    SyncRankButtonDisplay();
    SyncMobDisplay();
    UpdateObjectivePanels();
}

LevelDescriptorToken* DungeonSelectGui::GenerateLevelToken() {
    return HandOver::MakeLevelToken(world(), selectedRank, currentObjectives);
}

void DungeonSelectGui::OnEnter(eng::Object*) {
    if (doingTransition || !selectedRank) return;
    // Set before anything else, so a second tap cannot make another token or curtain, and CloseGui
    // leaves the screen alone.
    doingTransition = true;
    // Made before the scene change is started, so that the choice is recorded by then.
    GenerateLevelToken();
    eng::GameObject* go = transitionTemplate ? world().Instantiate(transitionTemplate) : nullptr;
    auto* curtain = go ? go->GetComponent<LevelTransition>() : nullptr;
    if (selectedRank->RankIndex == 1) {
        SerialisationHelper::SetVeryFirstRun(world());
        eng::Log::Debug("Loading Tutorial");
    }
    const std::string run = LevelTransition::RunScene();
    // The curtain loads the run when there is one; without a template, or without a
    // LevelTransition on it, the scene is loaded directly.
    if (curtain) curtain->TransitionToLevelDown(run);
    else world().LoadScene(run);
}

void DungeonSelectGui::OnBack(eng::Object*) { CloseGui(); }

void DungeonSelectGui::OnLeft(eng::Object*) {
    // Portrait has the side texts to slide; the other layout switches without them. Zero means no
    // delay, and for QuickSwitch it also selects the plain click.
    if (Locator::Portrait) MoveToRank(false, 0);
    else QuickSwitchRank(false, 0);
}

void DungeonSelectGui::OnRight(eng::Object*) {
    if (Locator::Portrait) MoveToRank(true, 0);
    else QuickSwitchRank(true, 0);
}

} // namespace tc
