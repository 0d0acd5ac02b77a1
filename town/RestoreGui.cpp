/*
 * Shows what restoring one building costs and carries the purchase out. Init has to come before
 * Start, because the title, the picture, the price and the required rank are read from what it
 * stores. The price methods feed the display, the CanRestore test and the payment alike, so the
 * three use the same filtered figures. A tap on the restore button pays and saves first, then
 * leaves the closing of the screen to the top of the fade.
 */
#include "town/RestoreGui.h"

#include "core/ExtensionMethods.h"
#include "core/ObjectBroker.h"
#include "profile/Database.h"
#include "data/Rank.h"
#include "data/Records.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/physics/Collider.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/render/VectorText.h"
#include "engine/settings/SettingsStore.h"
#include "presentation/CameraFade.h"
#include "presentation/CurrencyDisplay.h"
#include "presentation/FingerTappable.h"
#include "presentation/OverworldJukebox.h"
#include "profile/BattlefieldFilter.h"
#include "profile/Player.h"
#include "profile/SerialisationHelper.h"
#include "town/OverworldActioner.h"

namespace tc {

void RestoreGui::Init(const std::string& buildingName, const BuildingUpgradeLevel* buildingUpgradeLevel) {
    if (eng::Ref<ObjectBroker> broker = ObjectBroker::Get(world())) filter = broker->Service<BattlefieldFilter>();
    if (!filter) filter = world().FindObjectOfType<BattlefieldFilter>();
    _underlyingBuildingName = buildingName;
    // Only the pointer is kept and the prices are read through it again at the tap, so the level
    // must outlive this screen.
    _targetUpgradeLevel = buildingUpgradeLevel;
}

void RestoreGui::Start() {
    actioner = world().FindObjectOfType<OverworldActioner>();
    if (eng::Ref<ObjectBroker> broker = ObjectBroker::Get(world())) {
        _theDatabase = broker->Service<Database>();
        thePlayer = broker->Service<Player>();
    }
    if (!_theDatabase) _theDatabase = world().FindObjectOfType<Database>();
    if (!thePlayer) thePlayer = world().FindObjectOfType<Player>();
    // Without a level the screen still opens, but its prices start from 0 and CanRestore refuses,
    // so nothing is given away for free.
    if (!_targetUpgradeLevel) eng::Log::Error("No restore price for " + _underlyingBuildingName);
    requiredRank = _targetUpgradeLevel ? _targetUpgradeLevel->requiredRank : nullptr;

    ExtensionMethods::SpecialSetText(titleMesh.get(), "Restore the {0}", BuildingTerm(_underlyingBuildingName));
    ExtensionMethods::SetSpriteTo(buildingPicture.get(), BuildingPictureName(_underlyingBuildingName));
    // Needs the player, the database and the required rank, so it comes after all three are set.
    UpdateRankDisplay();
    if (FingerTappable* b = RestoreButton.get()) b->OnTap.Add(this, &RestoreGui::OnRestore);
    if (FingerTappable* b = BackButton.get()) b->OnTap.Add(this, &RestoreGui::OnBack);
    if (CurrencyDisplay* d = restoreCostDisplay.get()) d->SetValues(GoldPrice(), WoodPrice(), StonePrice(), 0, 0);
}

int RestoreGui::GoldPrice() const {
    const int cost = _targetUpgradeLevel ? _targetUpgradeLevel->GoldCost : 0;
    // Without a filter the level's own cost is the price.
    return filter ? filter->BuildingCost(cost) : cost;
}
int RestoreGui::WoodPrice() const {
    const int cost = _targetUpgradeLevel ? _targetUpgradeLevel->WoodCost : 0;
    return filter ? filter->BuildingCost(cost) : cost;
}
int RestoreGui::StonePrice() const {
    const int cost = _targetUpgradeLevel ? _targetUpgradeLevel->StoneCost : 0;
    return filter ? filter->BuildingCost(cost) : cost;
}

bool RestoreGui::CanRestore() const {
    const Player* p = thePlayer.get();
    if (!p || !_targetUpgradeLevel) return false;
    const Rank* highest = _theDatabase ? _theDatabase->GetHighestAvailableRank() : nullptr;
    // No required rank means any player qualifies. If one is required and no highest rank is
    // known, the test fails.
    const bool rankReached = !requiredRank || (highest && highest->IsAtLeast(*requiredRank));
    // An exact amount is enough: 300 gold pays a price of 300. All three resources have to
    // suffice, not just their sum.
    return rankReached && p->Gold >= GoldPrice() && p->CurrentWood >= WoodPrice() && p->CurrentStone >= StonePrice();
}

void RestoreGui::UpdateRankDisplay() {
    const Rank* highest = _theDatabase ? _theDatabase->GetHighestAvailableRank() : nullptr;
    if (requiredRank) {
        ExtensionMethods::FancySetText(requiredRankMesh.get(), requiredRank->RankName);
        ExtensionMethods::SetSpriteTo(rankSprite.get(), requiredRank->SpriteName);
        if (eng::VectorText* t = requiredRankMesh.get()) {
            const bool reached = highest && highest->IsAtLeast(*requiredRank);
            t->SetVerticalGradient(reached ? RankReachedTop : RankMissingTop,
                                   reached ? RankReachedBottom : RankMissingBottom);
        }
    }
    // Worked out once, when the screen starts. OnRestore asks CanRestore again at the tap, so a
    // count that has fallen since then still stops the purchase.
    const bool live = CanRestore();
    if (eng::VectorText* t = repairButtonTextMesh.get()) t->color = live ? eng::Color{0.17f, 0.12f, 0.2f, 1} : Greyed;
    // The button stays visible when the building cannot be restored; it is greyed and its collider
    // switched off.
    if (FingerTappable* b = RestoreButton.get())
        if (auto* c = b->gameObject()->GetComponent<eng::Collider>()) c->SetEnabled(live);
}

void RestoreGui::OnRestore(eng::Object*) {
    // The flag keeps a second tap during the fade from paying twice.
    if (doingRestore || !CanRestore()) return;
    doingRestore = true;
    if (OverworldJukebox* j = world().FindObjectOfType<OverworldJukebox>()) j->PlayBuildingRepair();
    Player* p = thePlayer.get();
    // The player needs no null check here, because CanRestore has just returned false for a
    // missing one.
    p->RemoveMoney(GoldPrice(), WoodPrice(), StonePrice(), 0);
    // Paid, restored and on disk in one step: whatever happens to this screen or the game now,
    // the money and the building agree. The fade only shows it.
    SerialisationHelper::SetBuildingLevel(world(), _underlyingBuildingName, 1);
    p->Save();
    SerialisationHelper::Store(world()).Save();

    eng::GameObject* fadeGo = fadeTemplate ? world().Instantiate(fadeTemplate, {0, 0, -30}) : nullptr;
    restoreFade = fadeGo ? fadeGo->GetComponent<CameraFade>() : nullptr;
    const std::string building = _underlyingBuildingName;
    eng::Ref<RestoreGui> self(this);
    eng::Ref<OverworldActioner> registry = actioner;
    // Runs after OnRestore has returned, so it holds its own copies of the name and the
    // references, and it checks both references before using them.
    auto atApex = [building, self, registry](eng::Object*) {
        if (OverworldActioner* a = registry.get()) a->NotifyRestorationComplete(building);
        if (RestoreGui* screen = self.get()) {
            screen->world().Destroy(screen->gameObject());
            if (Player* player = screen->thePlayer.get()) player->Save();
        }
    };
    // Held by the registry, so the restored picture shows even if this screen has gone by then.
    if (CameraFade* fade = restoreFade.get()) fade->AtFadeApex.Add(registry ? static_cast<eng::Object*>(registry.get()) : fade, atApex);
    else atApex(nullptr);
}

void RestoreGui::OnBack(eng::Object*) {
    if (doingRestore) return;
    world().Destroy(gameObject());
}

void RestoreGui::CloseGui() {
    // Once paid, the screen stays until the fade has shown the restored building.
    if (doingRestore) return;
    // Goes through the button so that closing takes the same path as a tap on it, ending in
    // OnBack. Without a button the screen is destroyed directly.
    if (FingerTappable* b = BackButton.get()) b->Tap();
    else world().Destroy(gameObject());
}

void RestoreGui::OnDestroy() {
    // Matches the listeners added in Start, so the buttons keep no call into a destroyed screen.
    if (FingerTappable* b = RestoreButton.get()) b->OnTap.RemoveAll(this);
    if (FingerTappable* b = BackButton.get()) b->OnTap.RemoveAll(this);
}

// The words shown can differ from the building's internal name: Jeweler becomes Staffmaker and
// Puzzled becomes Alchemist. A name not listed is shown as it is.
std::string RestoreGui::BuildingTerm(const std::string& b) {
    if (b == OverworldActioner::Blacksmith) return "Blacksmith";
    if (b == OverworldActioner::Armourer) return "Armorer";
    if (b == OverworldActioner::Jeweler) return "Staffmaker";
    if (b == OverworldActioner::Shieldmaker) return "Shieldmaker";
    if (b == OverworldActioner::Trainer) return "Trainer";
    if (b == OverworldActioner::Puzzled) return "Alchemist";
    return b;
}

// Built from the internal name and not from the term, so the sprites must be named after the
// former.
std::string RestoreGui::BuildingPictureName(const std::string& b) { return "Town_Sign_" + b; }

} // namespace tc
