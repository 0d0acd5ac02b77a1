/*
 * Turns events of the run into achievements. Start finds the front and the event bus and
 * subscribes; the handlers then test each event and pass what was earned to Report, which picks
 * the front or plain storage.
 */
#include "shell/InGameAcheivementWatcher.h"

#include "data/EventPublisher.h"
#include "core/ObjectBroker.h"
#include "data/Records.h"
#include "engine/core/Log.h"
#include "profile/SerialisationHelper.h"
#include "shell/Socialite.h"
#include "shell/SocialiteImplBase.h"

namespace tc {

void InGameAcheivementWatcher::Start() {
    socialite = ObjectBroker::Find<Socialite>(world());
    bus = ObjectBroker::Find<EventPublisher>(world());
    // Without a bus there is nothing to subscribe to, so the watcher stays idle and the run goes
    // on.
    if (!bus) {
        eng::Log::Warning("The run's achievement watcher found no event bus; nothing will be earned here");
        return;
    }
    using Base = SocialiteImplBase;
    bus->ScoredTenMilAtDungeonMaster.Add(this, [this](eng::Object*) { Report(Base::ACH_ADVANCED); });
    bus->ScoredTenMilAtExplorer.Add(this, [this](eng::Object*) { Report(Base::ACH_PELLIMAR); });
    bus->MobKilled.Add(this, &InGameAcheivementWatcher::OnMobKilled);
    bus->ChainPerformed.Add(this, &InGameAcheivementWatcher::OnChainPerformed);
    bus->TwoHundredDamageWithOneAttack.Add(this, [this](eng::Object*) { Report(Base::ACH_BIGHITTER); });
    bus->TenMilWithAllPotions.Add(this, [this](eng::Object*) { Report(Base::ACH_DRINKING); });
}

void InGameAcheivementWatcher::Report(std::string_view name) {
    // Without a front the achievement is still kept, and sent once the front's service is ready.
    if (Socialite* s = socialite.get())
        s->ReportAchievement(name, 100);
    else
        SerialisationHelper::SetAchievementProgress(world(), name, 100);
}

void InGameAcheivementWatcher::OnChainPerformed(eng::Object*, const EventArgs<int>& e) {
    // A chain of 10 is the shortest that counts; 9 does not.
    if (e.TheValue() > 9) Report(SocialiteImplBase::ACH_TOTALLY);
}

void InGameAcheivementWatcher::OnMobKilled(eng::Object*, const EventArgs<InactiveRoomMob*>& e) {
    const InactiveRoomMob* mob = e.TheValue();
    if (!mob) return;
    const std::string& name = mob->MobName;
    // Stored and reported under the table's name on every platform.
    if (name == "Treant") Report(SocialiteImplBase::ACH_OP);
    // Each dragon's kill is stored by itself, so the three need not fall in the same run.
    if (name == "White Dragon") SerialisationHelper::SetWhiteDragonKilled(world());
    if (name == "Red Dragon") SerialisationHelper::SetRedDragonKilled(world());
    if (name == "Black Dragon") SerialisationHelper::SetBlackDragonKilled(world());
    // Checked after the flags are set, so the kill that completes the set counts at once. Once all
    // three are stored, every later kill reports the achievement again, whatever the monster.
    if (SerialisationHelper::AllDragonsKilled(world())) Report(SocialiteImplBase::ACH_DRAGON);
}

} // namespace tc
