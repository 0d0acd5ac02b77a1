/*
 * Checks the player's equipment and the stored building levels, and reports at 100 percent each
 * achievement whose condition holds. Refresh does the whole check anew on every call and keeps no
 * record of what it has reported, so the same achievement can be reported again.
 */
#include "shell/OverworldAchievementWatcher.h"

#include <initializer_list>

#include "core/ObjectBroker.h"
#include "data/Upgrade.h"
#include "engine/core/GameObject.h"
#include "profile/Player.h"
#include "profile/SerialisationHelper.h"
#include "shell/Socialite.h"
#include "shell/SocialiteImplBase.h"

namespace tc {

namespace {

// A missing part counts as not at the top, so an incomplete piece of equipment earns nothing.
bool AllAtTop(std::initializer_list<const Upgrade*> parts) {
    for (const Upgrade* p : parts)
        if (!p || p->UpgradeLevel() < OverworldAchievementWatcher::TopPartLevel) return false;
    return true;
}

} // namespace

void OverworldAchievementWatcher::Start() { Refresh(); }

void OverworldAchievementWatcher::Refresh() {
    // Both references are looked up again on each call for as long as they are empty.
    if (!socialite) socialite = ObjectBroker::Find<Socialite>(world());
    if (!player) player = ObjectBroker::Find<Player>(world());
    const Player* p = player.get();
    // Without a front the achievement is still kept, and sent once the front's service is ready.
    auto report = [this](std::string_view name) {
        if (Socialite* front = socialite.get())
            front->ReportAchievement(name, 100);
        else
            SerialisationHelper::SetAchievementProgress(world(), name, 100);
    };
    using Base = SocialiteImplBase;
    // Without a player only the equipment is skipped; the building levels come from the store and
    // are still checked.
    if (p) {
        if (AllAtTop({p->Weapon.WeaponType, p->Weapon.Material, p->Weapon.Sharpness}))
            report(Base::ACH_SWORD);
        if (AllAtTop({p->Armour.ArmourType, p->Armour.ArmourMaterial, p->Armour.ArmourHardness}))
            report(Base::ACH_ARMOR);
        if (AllAtTop({p->Ring.RingMaterial, p->Ring.RingSetting, p->Ring.RingDecoration}))
            report(Base::ACH_STAFF);
        if (AllAtTop({p->Shield.ShieldType, p->Shield.ShieldMaterial, p->Shield.ShieldSize}))
            report(Base::ACH_SHIELD);
    }
    auto level = [this](const char* building) { return SerialisationHelper::GetBuildingLevel(world(), building); };
    // The alchemist's level is kept under the key "Puzzled".
    const int armourer = level("Armourer"), blacksmith = level("Blacksmith"), jeweler = level("Jeweler"),
              shieldmaker = level("Shieldmaker"), trainer = level("Trainer"), alchemist = level("Puzzled");
    // The levels asked for differ: four for the trainer, one for the alchemist, three for the
    // others.
    if (armourer == 3 && blacksmith == 3 && jeweler == 3 && shieldmaker == 3 && trainer == 4 &&
        alchemist == 1)
        report(Base::ACH_IMPROVED);
    // Any level above zero will do, so all six at 1 earn this one but not the one above.
    if (armourer > 0 && blacksmith > 0 && jeweler > 0 && shieldmaker > 0 && trainer > 0 && alchemist > 0)
        report(Base::ACH_DIY);
}

OverworldAchievementWatcher* OverworldAchievementWatcher::Create(eng::World& world) {
    return world.CreateGameObject("OverworldAchievementWatcher")->AddComponent<OverworldAchievementWatcher>();
}

} // namespace tc
