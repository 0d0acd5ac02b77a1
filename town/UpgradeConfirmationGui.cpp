/*
 * Asks the player to confirm a building upgrade and carries it out. LoadTo supplies the level, the
 * caption and the callback, and Start connects the buttons. A cancel destroys the dialog at once,
 * while an upgrade pays, calls back and saves first, then leaves the closing to AtApex. The
 * processed flag separates the two paths: once it is set, neither button nor the back key does
 * anything more.
 */
#include "town/UpgradeConfirmationGui.h"

#include "core/AchievementFront.h"
#include "core/ExtensionMethods.h"
#include "core/ObjectBroker.h"
#include "data/Records.h"
#include "engine/core/GameObject.h"
#include "engine/input/Input.h"
#include "engine/physics/Collider.h"
#include "engine/render/VectorText.h"
#include "engine/settings/SettingsStore.h"
#include "presentation/CameraFade.h"
#include "presentation/CurrencyDisplay.h"
#include "presentation/FingerTappable.h"
#include "presentation/OverworldJukebox.h"
#include "profile/BattlefieldFilter.h"
#include "profile/Player.h"
#include "profile/SerialisationHelper.h"
#include "town/OverworldGui.h"

namespace tc {

// Meant for a fresh dialog: the unaffordable case disables and greys the button, and nothing here
// turns it back on.
void UpgradeConfirmationGui::LoadTo(const BuildingUpgradeLevel* level, const std::string& caption, bool afford,
                                    std::function<void()> callback, OverworldGui* parentGui) {
    if (!filter) {
        if (eng::Ref<ObjectBroker> broker = ObjectBroker::Get(world())) filter = broker->Service<BattlefieldFilter>();
        if (!filter) filter = world().FindObjectOfType<BattlefieldFilter>();
    }
    targetLevel = level;
    canAfford = afford;
    _upgradeCallback = std::move(callback);
    _parentGui = parentGui;
    // The filter has to be found before this line, as the prices shown pass through it.
    if (CurrencyDisplay* d = _upgradeCostDisplay.get()) d->SetValues(GoldPrice(), WoodPrice(), StonePrice(), 0, 0);
    ExtensionMethods::FancySetText(_upgradeTextMesh.get(), caption);
    if (!canAfford) {
        if (FingerTappable* b = _upgradeButton.get())
            if (auto* c = b->gameObject()->GetComponent<eng::Collider>()) c->SetEnabled(false);
        if (eng::VectorText* t = _upgradeButtonTextMesh.get()) t->color = Greyed;
    }
}

// The display and the payment both take their prices from these three methods, so a change to the
// rule reaches both. Without a level the base cost is 0, and without a filter the base cost
// stands.
int UpgradeConfirmationGui::GoldPrice() const {
    const int cost = targetLevel ? targetLevel->GoldCost : 0;
    return filter ? filter->BuildingUpgradeCost(cost) : cost;
}
int UpgradeConfirmationGui::WoodPrice() const {
    const int cost = targetLevel ? targetLevel->WoodCost : 0;
    return filter ? filter->BuildingUpgradeCost(cost) : cost;
}
int UpgradeConfirmationGui::StonePrice() const {
    const int cost = targetLevel ? targetLevel->StoneCost : 0;
    return filter ? filter->BuildingUpgradeCost(cost) : cost;
}

// The player is looked up in the broker first and then in the scene; if neither has one, OnUpgrade
// returns before it changes anything.
void UpgradeConfirmationGui::Start() {
    if (OverworldJukebox* j = world().FindObjectOfType<OverworldJukebox>()) j->PlayGenericUIClick(0.8f);
    if (eng::Ref<ObjectBroker> broker = ObjectBroker::Get(world())) _thePlayer = broker->Service<Player>();
    if (!_thePlayer) _thePlayer = world().FindObjectOfType<Player>();
    if (FingerTappable* b = _upgradeButton.get()) b->OnTap.Add(this, &UpgradeConfirmationGui::OnUpgrade);
    if (FingerTappable* b = _cancelButton.get()) b->OnTap.Add(this, &UpgradeConfirmationGui::OnCancel);
}

void UpgradeConfirmationGui::LateUpdate() {
    if (eng::Input::Of(world()).BackPressed()) OnCancel(this);
}

void UpgradeConfirmationGui::OnCancel(eng::Object*) {
    // After payment the dialog must stay until AtApex closes it with its parent. The pending check
    // keeps a back key and a cancel tap in the same frame from playing the click twice.
    if (processed || IsDestroyPending()) return;
    world().Destroy(gameObject());
    if (OverworldJukebox* j = world().FindObjectOfType<OverworldJukebox>()) j->PlayGenericUIClick(0.8f);
}

void UpgradeConfirmationGui::OnUpgrade(eng::Object*) {
    if (processed || !canAfford) return;
    Player* p = _thePlayer.get();
    if (!p) return;
    // Set before the money is taken, so a second tap during the fade cannot pay again.
    processed = true;
    p->RemoveMoney(GoldPrice(), WoodPrice(), StonePrice(), 0);
    // The level rises in the same step as the payment, and both go to disk; the fade only shows it.
    if (_parentGui && _upgradeCallback) _upgradeCallback();
    // Both saves follow the payment and the callback, so that what those change is in the data
    // written.
    p->Save();
    SerialisationHelper::Store(world()).Save();
    if (auto watcher = ObjectBroker::Find<OverworldAchievementWatcherBase>(world())) watcher->Refresh();
    if (OverworldJukebox* j = world().FindObjectOfType<OverworldJukebox>()) j->PlayBuildingRepair();
    eng::GameObject* fadeGo = fadeTemplate ? world().Instantiate(fadeTemplate, {0, 0, -30}) : nullptr;
    // With no fade to wait for, AtApex runs at once, so the dialog closes either way.
    if (auto* fade = fadeGo ? fadeGo->GetComponent<CameraFade>() : nullptr)
        fade->AtFadeApex.Add(this, [this](eng::Object*) { AtApex(); });
    else AtApex();
}

// The parent may already be gone by the time the fade peaks, hence the check.
void UpgradeConfirmationGui::AtApex() {
    if (OverworldGui* parent = _parentGui.get()) parent->CloseGui();
    world().Destroy(gameObject());
}

// Takes the handlers off the buttons, so that a button outliving this component cannot call into
// it.
void UpgradeConfirmationGui::OnDestroy() {
    if (FingerTappable* b = _upgradeButton.get()) b->OnTap.RemoveAll(this);
    if (FingerTappable* b = _cancelButton.get()) b->OnTap.RemoveAll(this);
}

} // namespace tc
