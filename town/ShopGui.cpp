/*
 * Runs the screen of an equipment shop, where the hero's item is raised part by part and the
 * shop's building can be levelled up. Kind() picks the table row, the item and the level records,
 * so one body of code serves the four shops. Start finds the services and wires the taps;
 * SyncDisplay turns the player's state into panels and fills next, which a part tap then buys
 * from. That tap pays, swaps the part and saves before Forge animates and refreshes the screen. A
 * building tap goes through a dialog that calls back into OnUpgradeCommand.
 */
#include "town/ShopGui.h"

#include <cmath>
#include <cstdio>

#include "core/ExtensionMethods.h"
#include "core/ObjectBroker.h"
#include "profile/Database.h"
#include "data/Records.h"
#include "data/Upgrade.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/loc/Localization.h"
#include "engine/physics/Collider.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/render/VectorText.h"
#include "engine/settings/SettingsStore.h"
#include "presentation/CurrencyDisplay.h"
#include "presentation/FingerTappable.h"
#include "presentation/GeneralPurposeBar.h"
#include "presentation/OverworldJukebox.h"
#include "profile/BattlefieldFilter.h"
#include "profile/Equipment.h"
#include "profile/Player.h"
#include "profile/SerialisationHelper.h"
#include "town/UpgradeConfirmationGui.h"

namespace tc {
namespace {

// Buttons are made live or dead through their collider. A null component, or one whose object has
// no collider, is left alone, so callers can pass the pointer of an unset Ref.
void SetCollider(eng::Component* c, bool on) {
    if (!c) return;
    if (auto* col = c->gameObject()->GetComponent<eng::Collider>()) col->SetEnabled(on);
}

// A world without translations shows the terms as they stand.
const eng::Localization& LocalizationOf(eng::World& world) {
    // Static, so the reference handed out for a world without the service stays valid after the
    // call.
    static const eng::Localization none;
    const eng::Localization* loc = world.Service<eng::Localization>();
    return loc ? *loc : none;
}

// Translates first and fills the gaps afterwards, so a translation may put {1} before {0}. Each
// key is replaced at its first place, and a key the text lacks is skipped, which is why one-value
// terms can leave b out. With 3 and 7 the untranslated "{0}-{1} Physical Damage" becomes "3-7
// Physical Damage".
std::string Fill(const eng::Localization& loc, const std::string& term, const std::string& a, const std::string& b = {}) {
    std::string s = loc.Translate(term);
    auto put = [&s](const std::string& key, const std::string& v) {
        if (auto at = s.find(key); at != std::string::npos) s.replace(at, key.size(), v);
    };
    put("{0}", a);
    put("{1}", b);
    return s;
}

} // namespace

// ---- UpgradePanel

std::array<int, 4> UpgradePanel::Price(BattlefieldFilter* f, const Upgrade& u, UpgradeType source) {
    // The source picks one filter method, which then prices all four currencies. A new UpgradeType
    // needs its own case, since cost would otherwise stay null and be called through as soon as a
    // filter is present.
    int (BattlefieldFilter::*cost)(int) = nullptr;
    switch (source) {
    case UpgradeType::Weapon: cost = &BattlefieldFilter::WeaponUpgradeCost; break;
    case UpgradeType::Staff: cost = &BattlefieldFilter::StaffUpgradeCost; break;
    case UpgradeType::Armour: cost = &BattlefieldFilter::ArmourUpgradeCost; break;
    case UpgradeType::Shield: cost = &BattlefieldFilter::ShieldUpgradeCost; break;
    }
    // Without a filter the record's raw costs are the price. The order of the four results is a
    // contract: InitialiseTo hands them to SetValues and OnPartTap hands them to RemoveMoney by
    // position.
    auto price = [&](int c) { return f ? (f->*cost)(c) : c; };
    return {price(u.GoldCost()), price(u.NuggetCost()), price(u.ShardCost()), price(u.CrystalCost())};
}

void UpgradePanel::SetTextGreen() {
    if (eng::VectorText* t = upgradeDesciptionMesh.get()) t->SetVerticalGradient(GreenTop, GreenBottom);
}
void UpgradePanel::SetTextRed() {
    if (eng::VectorText* t = upgradeDesciptionMesh.get()) t->SetVerticalGradient(RedTop, RedBottom);
}

// Reads the collider that InitialiseTo switches, so there is no second flag to keep in step. A
// panel without a collider counts as not live.
bool UpgradePanel::Live() const {
    const auto* c = gameObject()->GetComponent<eng::Collider>();
    return c && c->enabled();
}

void UpgradePanel::InitialiseTo(const Upgrade*, const Upgrade* toUpgrade, int MaxUpgradeLevel,
                                const std::string& buttonText, bool canAfford, UpgradeType source) {
    // The broker's filter is preferred, and the world is searched when that gave none. Both can
    // come up empty, and Price copes with that.
    if (eng::Ref<ObjectBroker> broker = ObjectBroker::Get(world())) filter = broker->Service<BattlefieldFilter>();
    if (!filter) filter = world().FindObjectOfType<BattlefieldFilter>();
    eng::VectorText* text = upgradeDesciptionMesh.get();
    const eng::Localization& loc = LocalizationOf(world());
    // A null next level means the part is at its top; a level above the limit means the building
    // must grow first. With a limit of 2, a level 3 part is refused here whatever the player owns.
    // The null test has to come first, as the level is read through the pointer.
    if (!toUpgrade || toUpgrade->UpgradeLevel() > MaxUpgradeLevel) {
        const bool top = !toUpgrade;
        ExtensionMethods::SetTextAlreadyLocalised(
            text, loc.Translate("Cannot Upgrade:") + "\n" +
                      loc.Translate(top ? "Maximum Level Reached" : "Building Level too Low"));
        // Green marks a finished part, red one held back by the building.
        top ? SetTextGreen() : SetTextRed();
        if (CurrencyDisplay* d = costDisplay.get()) d->gameObject()->SetActive(false);
        SetCollider(this, false);
        if (text && landscape) {
            text->alignment = eng::TextAlign::Center;
            text->verticalAlignment = eng::TextVAlign::Middle;
            eng::Vec3 p = text->transform()->localPosition();
            text->transform()->SetLocalPosition({0, p.y, p.z});
        }
        return;
    }
    // A level that can't be paid for still shows its caption and price, but in red and without
    // taking taps.
    canAfford ? SetTextGreen() : SetTextRed();
    SetCollider(this, canAfford);
    ExtensionMethods::SetTextAlreadyLocalised(text, loc.Translate(buttonText));
    if (CurrencyDisplay* d = costDisplay.get()) {
        // The blocked branch above hides the price, so it must be switched on again when a
        // building upgrade opens the next level.
        d->gameObject()->SetActive(true);
        const auto p = Price(filter.get(), *toUpgrade, source);
        d->SetValues(p[0], p[1], p[2], p[3], 0);
    }
}

// ---- WeaponInformationPanel

std::string WeaponInformationPanel::OneDecimal(float value) {
    // Rounding works on whole tenths, so the test for a bare integer sees what will be printed.
    // 12.5 gives 125 tenths and "12.5"; 5.0 gives 50 and "5"; 0.25 gives 2.5, which goes to the
    // even 2 and prints "0.2".
    const double tenths = std::nearbyint(static_cast<double>(value) * 10.0); // halves to even
    const long long whole = static_cast<long long>(tenths);
    if (whole % 10 == 0) return std::to_string(whole / 10);
    char buf[32];
    std::snprintf(buf, sizeof buf, "%.1f", tenths / 10.0);
    return buf;
}

// The last step of the four InitialiseTo methods. The texts arrive translated and filled in, so
// they are set as they are; a second translation would look up finished sentences as if they were
// terms.
void WeaponInformationPanel::Lines(const std::string& name, const std::string& first, const std::string& second,
                                   const char* firstIcon, const char* secondIcon) {
    ExtensionMethods::SetSpriteTo(firstLineSprite.get(), firstIcon);
    ExtensionMethods::SetSpriteTo(secondLineSprite.get(), secondIcon);
    ExtensionMethods::SetTextAlreadyLocalised(itemName.get(), name);
    ExtensionMethods::SetTextAlreadyLocalised(firstLineText.get(), first);
    ExtensionMethods::SetTextAlreadyLocalised(secondLineText.get(), second);
}

void WeaponInformationPanel::InitialiseToWeapon(const Weapon& w) {
    const eng::Localization& loc = LocalizationOf(world());
    // The critical chance goes through OneDecimal because std::to_string would write a float such
    // as 12.5 as "12.500000".
    Lines(w.GetName(loc), Fill(loc, "{0}-{1} Physical Damage", std::to_string(w.GetMinDamage()), std::to_string(w.GetMaxDamage())),
          Fill(loc, "{0}% chance to Critical Hit", OneDecimal(w.GetCritChance())), "Shop_StatDamage",
          "Shop_StatCrit");
}
void WeaponInformationPanel::InitialiseToArmour(const Armour& a) {
    const eng::Localization& loc = LocalizationOf(world());
    Lines(a.GetName(loc), Fill(loc, "{0}% Damage Reduction", std::to_string(a.GetDamageReduction())),
          Fill(loc, "{0}% Enemy Attack Delay", std::to_string(a.GetCountdownDelay())), "Shop_StatArmour",
          "Shop_StatDelay");
}
// The Jeweler's captions call this item a staff, while the code and the player's data call it
// Ring; both mean the same item.
void WeaponInformationPanel::InitialiseToRing(const Ring& r) {
    const eng::Localization& loc = LocalizationOf(world());
    Lines(r.GetName(loc), Fill(loc, "{0}-{1} Magical Damage", std::to_string(r.GetMinDamage()), std::to_string(r.GetMaxDamage())),
          Fill(loc, "{0}% chance of Special Effect", OneDecimal(r.GetSkillEffectBonus())), "Shop_StatMagic",
          "Shop_StatSpecial");
}
void WeaponInformationPanel::InitialiseToShield(const Shield& s) {
    // Raw values: the shop shows the shield itself, not a run's rules.
    const eng::Localization& loc = LocalizationOf(world());
    Lines(s.GetName(loc), Fill(loc, "{0} Shields per Match", std::to_string(s.GetShieldsPerMatch({}))),
          Fill(loc, "{0} Max Shields", std::to_string(s.GetMaxShields({}))), "Shop_StatShield",
          "Shop_StatMaxShields");
}

// ---- ShopGui

const ShopGui::Row& ShopGui::RowOf(TownScreen kind) {
    // Captions stand in panel order and must match CurrentParts: the third Blacksmith caption,
    // sharpness, belongs to the third entry there. The building name is both the key of the stored
    // level and the end of the sign's sprite name, so changing it affects saved games as well as
    // art.
    static const Row rows[] = {
        {TownScreen::Blacksmith, "Blacksmith",
         {"Upgrade Weapon Type", "Upgrade Weapon Material", "Upgrade Weapon Sharpness"}, "Current Weapon:",
         "Blacksmith Lv.", "Upgrade the Blacksmith to unlock higher levels of weapon upgrades", UpgradeType::Weapon, 0.5f},
        {TownScreen::Armourer, "Armourer", {"Upgrade Armor Type", "Upgrade Armor Material", "Upgrade Armor Hardness"},
         "Current Armor:", "Armorer Lv.", "Upgrade the Armorer to unlock higher levels of armor upgrades",
         UpgradeType::Armour, 0},
        {TownScreen::Jeweler, "Jeweler", {"Upgrade Staff Gem", "Upgrade Staff Material", "Upgrade Staff Quality"},
         "Current Staff:", "Staffmaker Lv.", "Upgrade the Staffmaker to unlock higher levels of staff upgrades",
         UpgradeType::Staff, 0},
        {TownScreen::Shieldmaker, "Shieldmaker",
         {"Upgrade Shield Type", "Upgrade Shield Material", "Upgrade Shield Size"}, "Current Shield:",
         "Shieldmaker Lv.", "Upgrade the Shieldmaker to unlock higher levels of shield upgrades", UpgradeType::Shield, 0},
    };
    for (const Row& r : rows)
        if (r.kind == kind) return r;
    // A kind outside the table gets the Blacksmith row, so callers can take a reference without a
    // null test.
    return rows[0];
}

// Null when there is no database or the kind is none of the four, and callers test for that. The
// list is read by position, so its records must run in level order from 1 without gaps.
const RecordList<BuildingUpgradeLevel>* ShopGui::Levels() const {
    const Database* db = theDatabase.get();
    if (!db) return nullptr;
    switch (Kind()) {
    case TownScreen::Blacksmith: return &db->BlacksmithUpgradeLevels();
    case TownScreen::Armourer: return &db->ArmourerUpgradeLevels();
    case TownScreen::Jeweler: return &db->JewelerUpgradeLevels();
    case TownScreen::Shieldmaker: return &db->ShieldmakerUpgradeLevels();
    default: return nullptr;
    }
}

// The position ties a part to its panel, its caption and its entry in next, so these must keep one
// order. Without a player all three entries are null and SyncDisplay offers no upgrade.
std::array<const Upgrade*, 3> ShopGui::CurrentParts() const {
    const Player* p = thePlayer.get();
    if (!p) return {};
    switch (Kind()) {
    case TownScreen::Blacksmith: return {p->Weapon.WeaponType, p->Weapon.Material, p->Weapon.Sharpness};
    case TownScreen::Armourer: return {p->Armour.ArmourType, p->Armour.ArmourMaterial, p->Armour.ArmourHardness};
    case TownScreen::Jeweler: return {p->Ring.RingSetting, p->Ring.RingMaterial, p->Ring.RingDecoration};
    case TownScreen::Shieldmaker: return {p->Shield.ShieldType, p->Shield.ShieldMaterial, p->Shield.ShieldSize};
    default: return {};
    }
}

void ShopGui::SetPart(int part, Upgrade* u) {
    Player* p = thePlayer.get();
    // With no player or no record the item stays as it is. Otherwise the record's own kind decides
    // which item and which slot it goes into.
    if (!p || !u) return;
    // Each kind is checked when the next level is picked, so the casts hold.
    switch (u->Kind()) {
    case UpgradeKind::WeaponType: p->Weapon.WeaponType = static_cast<WeaponTypeUpgrade*>(u); break;
    case UpgradeKind::WeaponMaterial: p->Weapon.Material = static_cast<WeaponMaterialUpgrade*>(u); break;
    case UpgradeKind::WeaponSharpness: p->Weapon.Sharpness = static_cast<WeaponSharpnessUpgrade*>(u); break;
    case UpgradeKind::ArmourType: p->Armour.ArmourType = static_cast<ArmourTypeUpgrade*>(u); break;
    case UpgradeKind::ArmourMaterial: p->Armour.ArmourMaterial = static_cast<ArmourMaterialUpgrade*>(u); break;
    case UpgradeKind::ArmourHardness: p->Armour.ArmourHardness = static_cast<ArmourHardnessUpgrade*>(u); break;
    case UpgradeKind::RingSetting: p->Ring.RingSetting = static_cast<RingSettingUpgrade*>(u); break;
    case UpgradeKind::RingMaterial: p->Ring.RingMaterial = static_cast<RingMaterialUpgrade*>(u); break;
    case UpgradeKind::RingDecoration: p->Ring.RingDecoration = static_cast<RingDecorationUpgrade*>(u); break;
    case UpgradeKind::ShieldType: p->Shield.ShieldType = static_cast<ShieldTypeUpgrade*>(u); break;
    case UpgradeKind::ShieldMaterial: p->Shield.ShieldMaterial = static_cast<ShieldMaterialUpgrade*>(u); break;
    case UpgradeKind::ShieldSize: p->Shield.ShieldSize = static_cast<ShieldSizeUpgrade*>(u); break;
    }
    (void)part;
}

void ShopGui::Start() {
    // The services come first, because Levels() reads theDatabase and the level record below
    // depends on it.
    if (eng::Ref<ObjectBroker> broker = ObjectBroker::Get(world())) {
        thePlayer = broker->Service<Player>();
        theDatabase = broker->Service<Database>();
        filter = broker->Service<BattlefieldFilter>();
    }
    if (!thePlayer) thePlayer = world().FindObjectOfType<Player>();
    if (!theDatabase) theDatabase = world().FindObjectOfType<Database>();
    if (!filter) filter = world().FindObjectOfType<BattlefieldFilter>();
    const auto* levels = Levels();
    const int level = SerialisationHelper::GetBuildingLevel(world(), row().building);
    // Stored levels start at 1 and the list at 0, so level 2 uses index 1. The test for at least 1
    // keeps level - 1 from wrapping round to a huge index. A level outside the list leaves the
    // record null: the title then shows 0 and the limit for parts becomes 0.
    if (levels && level >= 1 && static_cast<size_t>(level) <= levels->size())
        _buildingUpgradeLevel = (*levels)[static_cast<size_t>(level - 1)].get();
    else eng::Log::Error(std::string("No level record for the ") + row().building + " at level " + std::to_string(level));

    // Each handler captures its own copy of i, which tells OnPartTap the place. Handlers are added
    // under this, the key by which OnDestroy takes them off again.
    for (int i = 0; i < 3; ++i)
        if (UpgradePanel* panel = panels[static_cast<size_t>(i)].get())
            if (FingerTappable* t = panel->tap.get()) t->OnTap.Add(this, [this, i](eng::Object*) { OnPartTap(i); });
    if (FingerTappable* b = _upgradeButton.get()) b->OnTap.Add(this, &ShopGui::OnUpgradeTap);
    if (FingerTappable* b = _backButton.get()) b->OnTap.Add(this, &ShopGui::OnBackTap);
    if (GeneralPurposeBar* bar = _upgradeProgessBar.get()) bar->HideBars();
    ExtensionMethods::FancySetText(backButtonTextMesh.get(), "Back");
    // A descriptor set before Start is kept; the row's text fills in when none was given.
    if (!CurrentDescriptor) CurrentDescriptor = row().descriptor;
    ExtensionMethods::SetSpriteTo(buildingSign.get(), std::string("Town_Sign_") + row().building);
    SyncDisplay();
}

void ShopGui::SyncDisplay() {
    if (CurrentDescriptor)
        ExtensionMethods::SetTextAlreadyLocalised(descriptorMesh.get(), LocalizationOf(world()).Translate(*CurrentDescriptor));
    if (WeaponInformationPanel* info = _currentWeaponPanel.get())
        if (const Player* p = thePlayer.get()) switch (Kind()) {
            case TownScreen::Blacksmith: info->InitialiseToWeapon(p->Weapon); break;
            case TownScreen::Armourer: info->InitialiseToArmour(p->Armour); break;
            case TownScreen::Jeweler: info->InitialiseToRing(p->Ring); break;
            case TownScreen::Shieldmaker: info->InitialiseToShield(p->Shield); break;
            default: break;
            }
    // A missing level record counts as level 0, here and for the part limit below, so the screen
    // can still be drawn.
    const int upgradeLevel = _buildingUpgradeLevel ? _buildingUpgradeLevel->UpgradeLevel : 0;
    ExtensionMethods::SetTextAlreadyLocalised(
        buildingNameMesh.get(), LocalizationOf(world()).Translate(row().titlePrefix) + std::to_string(upgradeLevel));

    const auto current = CurrentParts();
    const int maxLevel = _buildingUpgradeLevel ? _buildingUpgradeLevel->MaxUpgradeLevel : 0;
    for (size_t i = 0; i < 3; ++i) {
        // The database's answer counts when it is of the same kind as the current part; otherwise
        // the part is treated as finished. A level above the building's limit is still kept in
        // next, which is why OnPartTap tests the limit again.
        Upgrade* n = current[i] && theDatabase ? theDatabase->GetNextUpgrade(current[i]) : nullptr;
        next[i] = n && n->Kind() == current[i]->Kind() ? n : nullptr;
        const bool afford = next[i] && thePlayer && thePlayer->CanAffordUpgrade(next[i]);
        if (UpgradePanel* panel = panels[i].get())
            panel->InitialiseTo(current[i], next[i], maxLevel, row().captions[i], afford, row().type);
    }
    // The top level is the number 3, not the length of the level list, so adding a fourth record
    // means changing this test too.
    if (upgradeLevel == 3) {
        ExtensionMethods::FancySetText(_upgradeButtonTextMesh.get(), "Max Lvl!");
        if (eng::VectorText* t = _upgradeButtonTextMesh.get()) t->color = Greyed;
        SetCollider(_upgradeButton.get(), false);
    }
}

void ShopGui::OnPartTap(int part) {
    Player* p = thePlayer.get();
    Upgrade* n = next[static_cast<size_t>(part)];
    // next dates from the last SyncDisplay, so the money, and then the level limit, are tested
    // again at the moment of the tap.
    if (!allowInput || closing_ || !p || !p->CanAffordUpgrade(n)) return;
    const int maxLevel = _buildingUpgradeLevel ? _buildingUpgradeLevel->MaxUpgradeLevel : 0;
    if (n->UpgradeLevel() > maxLevel) return;
    // The charge comes from the same function as the price on the panel, so the two agree as long
    // as both hold the same filter.
    const auto price = UpgradePanel::Price(filter.get(), *n, row().type);
    p->RemoveMoney(price[0], price[1], price[2], price[3]);
    SetPart(part, n);
    // Paid and on disk before the forging shows: closing the shop mid-animation keeps the purchase.
    p->Save();
    SerialisationHelper::Store(world()).Save();
    SetCollider(_backButton.get(), false);
    if (eng::VectorText* t = backButtonTextMesh.get()) {
        // The ink is remembered when the label isn't grey already; otherwise grey would be stored
        // as the colour to restore and the label would never recover.
        if (t->color != Greyed) backInk = t->color;
        t->color = Greyed;
    }
    // Half a second for each level reached, so a level 3 part forges for 1.5 seconds.
    StartRoutine(Forge(static_cast<float>(n->UpgradeLevel()) * 0.5f));
}

eng::Routine ShopGui::Forge(float seconds) {
    allowInput = false;
    // One step stands for a hundredth of a second. A level 2 part at the Blacksmith gives 100 * 1
    // - 0.5 = 99.5, at the other shops 100. Both run 100 steps, from 0 to 99; the offset just lets
    // the last step fill the bar a little further, 99 of 99.5 instead of 99 of 100.
    const float maximum = 100 * seconds - row().barOffset;
    lastBarMaximum = maximum;
    forgeSteps = 0;
    GeneralPurposeBar* bar = _upgradeProgessBar.get();
    if (bar) bar->ShowBars();
    if (OverworldJukebox* j = world().FindObjectOfType<OverworldJukebox>()) switch (Kind()) {
        case TownScreen::Blacksmith: j->PlayWeaponUpgrade(); break;
        case TownScreen::Armourer: j->PlayArmourUpgrade(); break;
        case TownScreen::Jeweler: j->PlayStaffUpgrade(); break;
        default: j->PlayShieldUpgrade(); break;
        }
    for (int i = 0; maximum > static_cast<float>(i); ++i) {
        if (bar) bar->SetBarPosition(0, maximum, static_cast<float>(i));
        lastBarPosition = static_cast<float>(i);
        ++forgeSteps;
        co_await eng::WaitForSeconds(0.01f);
    }
    if (bar) bar->HideBars();
    if (OverworldJukebox* j = world().FindObjectOfType<OverworldJukebox>()) j->PlayUpgradeComplete();
    if (particleTemplate)
        if (WeaponInformationPanel* info = _currentWeaponPanel.get()) {
            eng::GameObject* sparks = world().Instantiate(particleTemplate);
            sparks->transform()->SetParent(info->transform(), false);
            sparks->transform()->SetLocalPosition({0, 0, -0.5f});
        }
    // The part was swapped before the animation, but the panels still show the old one and next
    // still points at the level just bought. Refreshing before allowInput is set again keeps that
    // level from being bought twice.
    SyncDisplay();
    // Back in its own ink: the label stands on parchment, where white would not read.
    if (eng::VectorText* t = backButtonTextMesh.get()) t->color = backInk;
    SetCollider(_backButton.get(), true);
    allowInput = true;
}

void ShopGui::OnUpgradeTap(eng::Object*) {
    if (!allowInput || closing_ || !_buildingUpgradeLevel || !confirmationTemplate) return;
    const auto* levels = Levels();
    // Levels start at 1, so the current level is also the index of the next record: at level 1,
    // index 1 holds level 2. At the last record the index equals the size and the tap does
    // nothing.
    const size_t at = static_cast<size_t>(_buildingUpgradeLevel->UpgradeLevel);
    if (!levels || at >= levels->size()) return;
    const BuildingUpgradeLevel* nextLevel = (*levels)[at].get();
    BattlefieldFilter* f = filter.get();
    // Building costs have a filter method of their own, and gold, stone and wood must all suffice.
    // The result is passed to the dialog instead of stopping here, so the dialog opens even for a
    // level that is too dear.
    auto price = [f](int c) { return f ? f->BuildingUpgradeCost(c) : c; };
    const Player* p = thePlayer.get();
    const bool afford = p && p->Gold >= price(nextLevel->GoldCost) && p->CurrentStone >= price(nextLevel->StoneCost) &&
                        p->CurrentWood >= price(nextLevel->WoodCost);
    eng::GameObject* go = world().Instantiate(confirmationTemplate, {0, 0, -14});
    // The callback runs later, when the shop may be gone, so it holds a Ref and tests it instead
    // of capturing this.
    if (auto* dialog = go->GetComponent<UpgradeConfirmationGui>())
        dialog->LoadTo(nextLevel, row().upgradeCaption, afford, [self = eng::Ref<ShopGui>(this)] {
            if (ShopGui* s = self.get()) s->OnUpgradeCommand();
        }, this);
}

void ShopGui::OnUpgradeCommand() {
    const auto* levels = Levels();
    if (!levels || !_buildingUpgradeLevel) return;
    // The next record is looked up afresh from the current level, not taken from the dialog, so
    // each call moves the building up by one and stops at the end of the list.
    const size_t at = static_cast<size_t>(_buildingUpgradeLevel->UpgradeLevel);
    if (at >= levels->size()) return;
    _buildingUpgradeLevel = (*levels)[at].get();
    SerialisationHelper::SetBuildingLevel(world(), row().building, _buildingUpgradeLevel->UpgradeLevel);
    if (Player* p = thePlayer.get()) p->Save();
    // The new record can carry a higher limit, so panels that were refused as too low may open
    // here.
    SyncDisplay();
}

void ShopGui::OnBackTap(eng::Object*) {
    // Back is refused while forging. CloseGui has no such test, so other code can still close the
    // shop then.
    if (!allowInput) return;
    CloseGui();
}

void ShopGui::CloseGui() {
    if (closing_) return;
    // Set before the rest so that a second call neither plays the door again nor destroys twice.
    // Stopping the routines keeps Forge from resuming on a shop that is being torn down.
    closing_ = true;
    StopAllRoutines();
    if (OverworldJukebox* j = world().FindObjectOfType<OverworldJukebox>()) j->PlayDoorClose();
    world().Destroy(gameObject());
}

void ShopGui::OnDestroy() {
    // The handlers point back at this shop, so they must come off before it is gone. References
    // that are already empty are skipped.
    for (auto& panel : panels)
        if (UpgradePanel* p = panel.get())
            if (FingerTappable* t = p->tap.get()) t->OnTap.RemoveAll(this);
    if (FingerTappable* b = _upgradeButton.get()) b->OnTap.RemoveAll(this);
    if (FingerTappable* b = _backButton.get()) b->OnTap.RemoveAll(this);
}

} // namespace tc
