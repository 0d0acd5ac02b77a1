/*
 * Runs the trainer's screen: a perk row displays its state, and the screen builds the rows, orders
 * them and spends the player's means on them. Start finds the shared services and the building's
 * level record, then a routine fills the list at the end of the frame. A selection sets
 * selectedPerk and with it the state of the train button; a purchase or building upgrade changes
 * the data first and then goes through UpdateHeaders, which redraws, sorts and reloads the same
 * rows. CloseGui and OnDestroy take the handlers off again, and closing_ keeps late taps and
 * selections from acting.
 */
#include "town/NewTrainerGui.h"

#include <algorithm>

#include "core/ExtensionMethods.h"
#include "core/ObjectBroker.h"
#include "data/Records.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/loc/Localization.h"
#include "engine/physics/Collider.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/render/VectorText.h"
#include "presentation/FingerTappable.h"
#include "presentation/OverworldJukebox.h"
#include "presentation/ScrollingList.h"
#include "profile/BattlefieldFilter.h"
#include "profile/Database.h"
#include "profile/Player.h"
#include "profile/SerialisationHelper.h"
#include "town/OverworldActioner.h"
#include "town/UpgradeConfirmationGui.h"

namespace tc {
namespace {

using ScreenHelp::LocalizationOf;
using ScreenHelp::SetCollider;

} // namespace

// ---- PerkHeader

void PerkHeader::Select() {
    if (eng::SpriteRenderer* s = backgroundSprite.get()) s->color = SelectedTint;
}

void PerkHeader::Deselect() {
    if (eng::SpriteRenderer* s = backgroundSprite.get()) s->color = DeselectedTint;
}

// Reads back what Init drew. Both tests are needed: the affordable branch switches the gradient
// off but does not reset its corner colours, so topLeft alone can still be RedTop.
bool PerkHeader::CostIsRed() const {
    const eng::VectorText* t = PerkCost.get();
    return t && t->enableVertexGradient && t->topLeft == RedTop;
}

std::string PerkHeader::IconOf(std::string_view name) {
    static constexpr std::pair<std::string_view, std::string_view> icons[] = {
        {"Learned", "Perk_Learned"},         {"Lucky", "Perk_Lucky"},
        {"Keen Eyed", "Perk_KeenEyed"},      {"Treasurer", "Perk_Treasurer"},
        {"Blacksmith", "Perk_Blacksmith"},   {"Armourer", "Perk_Armourer"},
        {"Fancy Footwork", "Perk_FancyFootwork"}, {"Triumphant", "Perk_Triumphant"},
        {"Loot Lust", "Perk_LootLust"},      {"Staffmaker", "Perk_Staffmaker"},
        {"Shieldsmith", "Perk_Shieldsmith"}, {"Epicure", "Perk_Epicure"},
        {"Lockpicker", "Perk_Lockpicker"},   {"Turtle", "Perk_Turtle"},
        {"Ninja", "Perk_Ninja"},             {"Mage", "Perk_Mage"},
        {"Spiky Armor", "Perk_SpikyArmor"},  {"Master Builder", "Perk_MasterBuilder"},
        {"Thriller", "Perk_Thriller"},       {"Big Pockets", "Perk_BigPockets"},
        {"Chainmaker", "Perk_Chainmaker"},   {"Merciless", "Perk_Merciless"},
        {"Enchanter", "Perk_Enchanter"},     {"Tinker", "Perk_Tinker"},
        {"Tank", "Perk_Tank"},               {"Dragonslayer", "Perk_Dragonslayer"},
        {"Resourceful", "Perk_Resourceful"}, {"High Roller", "Perk_HighRoller"},
    };
    for (const auto& [perk, sprite] : icons)
        if (perk == name) return std::string(sprite);
    return "Town_Sign_Trainer";
}

// Runs again on the same row after a purchase or an upgrade, so the affordable and unaffordable
// branches undo each other's settings. The callers work out canAfford from experience, not gold. A
// row without a perk is left untouched.
void PerkHeader::Init(bool canAfford) {
    const Perk* perk = _underlyingPerk;
    if (!perk) return;
    ExtensionMethods::SetText(PerkCost.get(), perk->ExperienceCost);
    // "Ninja" is also a word of the game's other texts; the perk has a term of its own.
    ExtensionMethods::FancySetText(perkName.get(), perk->PerkName == "Ninja" ? "Ninja_" : perk->PerkName);
    ExtensionMethods::FancySetText(perkDescription.get(), perk->PerkDescription);
    // The lookup takes the plain name, so "Ninja" finds "Perk_Ninja" although its text uses
    // "Ninja_".
    ExtensionMethods::SetSpriteTo(perkIcon.get(), IconOf(perk->PerkName));
    eng::VectorText* cost = PerkCost.get();
    if (perk->Aquired) {
        if (cost) cost->gameObject()->SetActive(false);
        if (eng::SpriteRenderer* icon = PerkCostIcon.get()) icon->gameObject()->SetActive(false);
        ExtensionMethods::FancySetText(costOverlay.get(), "Trained!");
        return;
    }
    if (cost) cost->gameObject()->SetActive(true);
    if (eng::SpriteRenderer* icon = PerkCostIcon.get()) icon->gameObject()->SetActive(true);
    ExtensionMethods::SetTextAlreadyLocalised(costOverlay.get(), "");
    if (canAfford) {
        eng::Log::Debug("can afford!neat!");
        if (cost) {
            cost->enableVertexGradient = false;
            cost->color = CostInk;
        }
    } else {
        eng::Log::Debug("cant afford emptying overlay on " + perk->PerkName);
        if (cost) {
            // White replaces the CostInk that an earlier affordable state may have left on the
            // text.
            cost->color = {1, 1, 1, 1};
            cost->SetVerticalGradient(RedTop, RedBottom);
        }
    }
}

// ---- NewTrainerGui

void NewTrainerGui::Start() {
    // The broker is asked first, and a search of the world fills in a service it did not supply.
    // One that is still missing stays null, so later code checks before use.
    if (eng::Ref<ObjectBroker> broker = ObjectBroker::Get(world())) {
        theDatabase = broker->Service<Database>();
        _thePlayer = broker->Service<Player>();
        filter = broker->Service<BattlefieldFilter>();
    }
    if (!theDatabase) theDatabase = world().FindObjectOfType<Database>();
    if (!_thePlayer) _thePlayer = world().FindObjectOfType<Player>();
    if (!filter) filter = world().FindObjectOfType<BattlefieldFilter>();

    // Levels count from 1 and the records from 0: level 3 reads record 2. A level below 1 or past
    // the last record leaves the pointer null, which counts as level 0 for the list and stops the
    // upgrade methods.
    const int level = SerialisationHelper::GetBuildingLevel(world(), OverworldActioner::Trainer);
    const auto* levels = theDatabase ? &theDatabase->TrainerUpgradeLevels() : nullptr;
    if (levels && level >= 1 && static_cast<size_t>(level) <= levels->size())
        _buildingUpgradeLevel = (*levels)[static_cast<size_t>(level - 1)].get();
    else eng::Log::Error("No level record for the Trainer at level " + std::to_string(level));

    StartRoutine(BuildList());
    if (FingerTappable* b = _backButton.get()) b->OnTap.Add(this, [this](eng::Object*) { CloseGui(); });
    if (FingerTappable* b = _trainButton.get()) b->OnTap.Add(this, &NewTrainerGui::OnTrainTap);
    if (FingerTappable* b = _upgradeButton.get()) b->OnTap.Add(this, &NewTrainerGui::OnUpgradeTap);
    // Nothing is selected yet, so the button stays dead until OnSelectionChanged finds a perk that
    // can be bought.
    SetTrainLive(false);
    SyncUpgradeState();
}

void NewTrainerGui::SyncUpgradeState() {
    const int upgradeLevel = _buildingUpgradeLevel ? _buildingUpgradeLevel->UpgradeLevel : 0;
    ExtensionMethods::SetTextAlreadyLocalised(buildingNameMesh.get(),
                                              LocalizationOf(world()).Translate("Trainer Lv.") +
                                                  std::to_string(upgradeLevel));
    // At level 4 the button is switched off for good; nothing in this class switches it on again.
    if (upgradeLevel == MaxLevel) {
        ExtensionMethods::FancySetText(_upgradeButtonTextMesh.get(), "Max Lvl!");
        if (eng::VectorText* t = _upgradeButtonTextMesh.get()) t->color = Greyed;
        SetCollider(_upgradeButton.get(), false);
    }
}

eng::Routine NewTrainerGui::BuildList() {
    if (perkRowTemplate) {
        eng::GameObject* model = world().Instantiate(perkRowTemplate, {1000, 1000, 1000}, transform());
        model->SetActive(false);
        modelRow = model;
    }
    co_await eng::EndOfFrame{};
    if (eng::GameObject* l = loadingText.get()) world().Destroy(l);
    CreateHeaders();
    currentItems = GetSortedItems();
    LoadList(false);
    // Subscribing after the first load keeps selection changes raised during that load from
    // reaching OnSelectionChanged.
    if (ScrollingList* list = _scrollingPerkList.get())
        list->SelectedItemChanged.Add(
            this, [this](eng::Object*, const EventArgs<ScrollingListItem*>& e) { OnSelectionChanged(e.TheValue()); });
    built_ = true;
}

void NewTrainerGui::CreateHeaders() {
    const Database* db = theDatabase.get();
    ScrollingList* list = _scrollingPerkList.get();
    if (!db || !perkRowTemplate || !list) return;
    const int level = _buildingUpgradeLevel ? _buildingUpgradeLevel->UpgradeLevel : 0;
    const int experience = _thePlayer ? _thePlayer->Experience : 0;
    for (const auto& p : db->AllPerks()) {
        Perk* perk = p.get();
        // At level 2 a perk that requires level 3 gets no row at all, rather than a locked one.
        if (perk->UpgradeLevelRequired > level) continue;
        eng::GameObject* go = world().Instantiate(perkRowTemplate, {0, 0, 0}, list->transform());
        // Named after the perk without its spaces, so that a script can pick it by a single word.
        std::string name = "Perk_" + perk->PerkName;
        // "Loot Lust" gives the object name "Perk_LootLust".
        std::erase(name, ' ');
        go->SetName(name);
        auto* row = go->GetComponent<PerkHeader>();
        if (!row) {
            world().Destroy(go);
            continue;
        }
        // The perk must be set before Init, which does nothing without one.
        row->SetUnderlyingPerk(perk);
        allItems.emplace_back(row);
        row->Init(experience >= perk->ExperienceCost);
    }
}

// Untrained perks at 500 and 200 and a trained one at 100 come out as 200, 500, 100, since the
// trained state outweighs the price. A null item, another item type or a row without a perk
// compares as equal.
int NewTrainerGui::CustomCompare(const ScrollingListItem* x, const ScrollingListItem* y) {
    const auto* a = dynamic_cast<const PerkHeader*>(x);
    const auto* b = dynamic_cast<const PerkHeader*>(y);
    const Perk* pa = a ? a->UnderlyingPerk() : nullptr;
    const Perk* pb = b ? b->UnderlyingPerk() : nullptr;
    if (!pa || !pb) return 0;
    if (pa->Aquired != pb->Aquired) return pa->Aquired ? 1 : -1;
    if (pa->ExperienceCost != pb->ExperienceCost) return pa->ExperienceCost < pb->ExperienceCost ? -1 : 1;
    return 0;
}

// Rows that no longer exist are dropped first, so the sort sees live ones. It sorts allItems in
// place and returns that same list; callers copy it into currentItems. Rows with equal state and
// price may land in either order, as std::sort is not stable.
std::vector<eng::Ref<PerkHeader>>& NewTrainerGui::GetSortedItems() {
    std::erase_if(allItems, [](const eng::Ref<PerkHeader>& r) { return !r; });
    std::sort(allItems.begin(), allItems.end(), [](const eng::Ref<PerkHeader>& x, const eng::Ref<PerkHeader>& y) {
        return CustomCompare(x.get(), y.get()) < 0;
    });
    return allItems;
}

void NewTrainerGui::LoadList(bool reseek) {
    ScrollingList* list = _scrollingPerkList.get();
    if (!list) return;
    std::vector<ScrollingListItem*> items;
    for (const auto& r : currentItems)
        if (PerkHeader* h = r.get()) items.push_back(h);
    list->LoadItems(items, reseek);
    // Applied at once, so that rows outside the window do not stay visible until the next
    // LateUpdate.
    LateUpdate();
}

// Experience and Aquired must already be changed when this runs, since both the redraw and the
// order depend on them. Spending 300 of 500 experience leaves 200, so an untrained row at 250
// turns red here.
void NewTrainerGui::UpdateHeaders() {
    const int experience = _thePlayer ? _thePlayer->Experience : 0;
    for (const auto& r : currentItems)
        if (PerkHeader* h = r.get())
            if (const Perk* perk = h->UnderlyingPerk()) h->Init(experience >= perk->ExperienceCost);
    currentItems = GetSortedItems();
    LoadList(true);
}

// The check sits on the screen rather than on the rows, so a hidden row can be brought back when
// it scrolls in.
void NewTrainerGui::LateUpdate() {
    // The screen's frame covers the list above and below its window; a row that would reach
    // further out than the frame is hidden, and so takes no taps.
    for (const auto& r : currentItems) {
        PerkHeader* h = r.get();
        if (!h) continue;
        const float y = h->transform()->position().y;
        const float half = h->GetYSize() / 2;
        // The first two tests allow a row to stick out as far as the frame covers, the last two
        // demand that part of it lies inside the window. With a half height of 16, windowTop 100
        // and coverAbove 20, a row shows up to a centre of 104; with coverAbove 40 the limit is
        // just below 116, where its lower edge leaves the window.
        const bool shows = y + half <= windowTop + coverAbove && y - half >= windowBottom - coverBelow &&
                           y - half < windowTop && y + half > windowBottom;
        if (h->gameObject()->activeSelf() != shows) h->gameObject()->SetActive(shows);
    }
}

// An empty selection clears selectedPerk and deadens the train button. The button asks CanAfford,
// not the row's red price, so the two rest on separate checks.
void NewTrainerGui::OnSelectionChanged(ScrollingListItem* item) {
    if (closing_) return;
    if (OverworldJukebox* j = world().FindObjectOfType<OverworldJukebox>()) j->PlayPerkSelect();
    auto* row = dynamic_cast<PerkHeader*>(item);
    selectedPerk = row ? row->UnderlyingPerk() : nullptr;
    const Player* p = _thePlayer.get();
    SetTrainLive(selectedPerk && p && p->CanAfford(*selectedPerk) && !selectedPerk->Aquired);
}

void NewTrainerGui::SetTrainLive(bool on) {
    if (eng::VectorText* t = _trainButtonTextMesh.get()) t->color = on ? Live : Greyed;
    SetCollider(_trainButton.get(), on);
}

// The collider holds the state that SetTrainLive sets, so no separate flag can drift from it.
// Without a button or a collider the answer is false.
bool NewTrainerGui::TrainLive() const {
    const FingerTappable* b = _trainButton.get();
    const auto* c = b ? b->gameObject()->GetComponent<eng::Collider>() : nullptr;
    return c && c->enabled();
}

void NewTrainerGui::OnTrainTap(eng::Object*) {
    // Kept in a local, because a selection change during the purchase can replace selectedPerk.
    Perk* perk = selectedPerk;
    Player* p = _thePlayer.get();
    if (closing_ || !perk || perk->Aquired || !p) return;
    // The button is dead while the price is out of reach; a tap that slips through buys nothing.
    if (!p->CanAfford(*perk)) return;
    p->RemoveMoney(perk->GoldCost, 0, 0, perk->ExperienceCost);
    if (OverworldJukebox* j = world().FindObjectOfType<OverworldJukebox>()) j->PlayPerkTrain();
    // Ownership is recorded before UpdateHeaders, which needs it to show "Trained!" and move the
    // row behind the untrained ones. Both saves come last, after the payment and the ownership are
    // in place.
    if (Database* db = theDatabase.get()) db->SetPerkOwned(*perk);
    else perk->Aquired = true;
    if (ScrollingList* list = _scrollingPerkList.get()) list->Deselect();
    SetTrainLive(false);
    UpdateHeaders();
    p->Save();
    SerialisationHelper::Store(world()).Save();
}

void NewTrainerGui::OnUpgradeTap(eng::Object*) {
    if (closing_ || !_buildingUpgradeLevel || !confirmationTemplate || !theDatabase) return;
    const auto& levels = theDatabase->TrainerUpgradeLevels();
    // The current level doubles as the index of the next record: at level 2, record 2 describes
    // level 3. At the last level the index equals the size and the tap does nothing.
    const size_t at = static_cast<size_t>(_buildingUpgradeLevel->UpgradeLevel);
    if (at >= levels.size()) return;
    const BuildingUpgradeLevel* nextLevel = levels[at].get();
    BattlefieldFilter* f = filter.get();
    // Prices go through the filter when there is one and stay as recorded otherwise. Gold, stone
    // and wood must each cover their own adjusted price, and without a player the upgrade counts
    // as out of reach.
    auto price = [f](int c) { return f ? f->BuildingUpgradeCost(c) : c; };
    const Player* p = _thePlayer.get();
    const bool afford = p && p->Gold >= price(nextLevel->GoldCost) && p->CurrentStone >= price(nextLevel->StoneCost) &&
                        p->CurrentWood >= price(nextLevel->WoodCost);
    eng::GameObject* go = world().Instantiate(confirmationTemplate, {0, 0, -14});
    if (auto* dialog = go->GetComponent<UpgradeConfirmationGui>())
        dialog->LoadTo(nextLevel, "Upgrade the Trainer to unlock more powerful perks", afford,
                       [self = eng::Ref<NewTrainerGui>(this)] {
                           // The dialog calls back later, so the screen is reached through a Ref
                           // and tested first; if it is gone, nothing happens.
                           if (NewTrainerGui* s = self.get()) s->OnUpgradeCommand();
                       },
                       this);
}

// Moves one record up from the current level and stores the new level, so the next visit starts
// from it. The pointer must move before SyncUpgradeState, which reads the level from it.
void NewTrainerGui::OnUpgradeCommand() {
    if (!theDatabase || !_buildingUpgradeLevel) return;
    const auto& levels = theDatabase->TrainerUpgradeLevels();
    const size_t at = static_cast<size_t>(_buildingUpgradeLevel->UpgradeLevel);
    if (at >= levels.size()) return;
    _buildingUpgradeLevel = levels[at].get();
    SerialisationHelper::SetBuildingLevel(world(), OverworldActioner::Trainer, _buildingUpgradeLevel->UpgradeLevel);
    if (Player* p = _thePlayer.get()) p->Save();
    SyncUpgradeState();
    // The rows already made are brought up to date; the perks the new level adds show on the next visit.
    UpdateHeaders();
}

// Matches the perk's exact name with its spaces, not the object's name. Rows hidden by LateUpdate
// are found too; before the list is built the result is null.
PerkHeader* NewTrainerGui::RowOf(std::string_view perkName) const {
    for (const auto& r : currentItems)
        if (PerkHeader* h = r.get())
            if (h->UnderlyingPerk() && h->UnderlyingPerk()->PerkName == perkName) return h;
    return nullptr;
}

// A second call returns at once, so the sound and the destruction happen a single time.
void NewTrainerGui::CloseGui() {
    if (closing_) return;
    closing_ = true;
    // Closing within the first frame would otherwise let BuildList go on to make rows for a screen
    // on its way out.
    StopAllRoutines();
    if (ScrollingList* list = _scrollingPerkList.get()) list->SelectedItemChanged.RemoveAll(this);
    if (FingerTappable* b = _backButton.get()) b->OnTap.RemoveAll(this);
    if (FingerTappable* b = _trainButton.get()) b->OnTap.RemoveAll(this);
    if (OverworldJukebox* j = world().FindObjectOfType<OverworldJukebox>()) j->PlayDoorClose();
    world().Destroy(gameObject());
}

// Covers a screen destroyed without CloseGui, and also takes the handler off the upgrade button,
// which CloseGui leaves to this step. The handlers capture this screen, so they must not outlive
// it.
void NewTrainerGui::OnDestroy() {
    if (ScrollingList* list = _scrollingPerkList.get()) list->SelectedItemChanged.RemoveAll(this);
    for (FingerTappable* b : {_backButton.get(), _trainButton.get(), _upgradeButton.get()})
        if (b) b->OnTap.RemoveAll(this);
}

} // namespace tc
