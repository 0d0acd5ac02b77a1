/*
 * Signs in to Game Center, waits for its achievement list to arrive and then reports achievements
 * by number. Init chains two calls that answer through callbacks, Authenticate and
 * LoadAchievements; AchievementsLoaded then fills dict from CheevDict, sets ready and raises
 * ReadyToReport. If sign-in fails or there is no service, ready stays false.
 */
#include "shell/SocialiteGC.h"

#include "engine/core/Log.h"

namespace tc {

void SocialiteGC::Init() {
    if (!service) {
        eng::Log::Warning("There is no Game Center service to sign in to");
        return;
    }
    // The answers may come after this object is gone.
    eng::Ref<SocialiteGC> self(this);
    service->Authenticate([self](bool success) {
        SocialiteGC* me = self.get();
        if (!me) return;
        if (!success) {
            eng::Log::Info("Failed to authenticate");
            return;
        }
        eng::Log::Info("Authenticated, checking achievements");
        if (!me->service) return;
        me->service->LoadAchievements([self](std::vector<std::string> loaded) {
            if (SocialiteGC* m = self.get()) m->AchievementsLoaded(loaded);
        });
    });
}

void SocialiteGC::AchievementsLoaded(const std::vector<std::string>& loaded) {
    if (loaded.empty())
        eng::Log::Info("Successfully downloaded 0 achievements");
    else
        eng::Log::Info("Got " + std::to_string(loaded.size()) + " achievements");
    // The numbers are the game's own; what the service sent back is not needed.
    dict.clear();
    // Each iOSID must begin with a decimal number, since std::stoi throws otherwise. "10" becomes
    // 10 here and is turned back into "10" for the report.
    for (const auto& [name, cheev] : CheevDict()) {
        SoleAchievement a;
        a.AchievementID = std::stoi(cheev.iOSID);
        a.AcheivementName = name;
        dict.emplace(name, a);
    }
    // dict is filled and ready set before the event, because Socialite checks IsReady and sends
    // its reports from inside it.
    ready = true;
    ReadyToReport.Fire(this);
}

void SocialiteGC::ReportAchievement(const std::string& name) {
    // Nothing here clears ready after a sign-out, so the sign-in is checked afresh for each
    // report.
    if (!service || !service->IsAuthenticated()) return;
    if (dict.empty()) eng::Log::Warning("Asked for acheivements but the dictionary is empty");
    auto it = dict.find(name);
    if (it == dict.end()) {
        eng::Log::Warning("Game Center has no number for \"" + name + "\"");
        return;
    }
    service->ReportProgress(std::to_string(it->second.AchievementID), 100, [](bool success) {
        if (success)
            eng::Log::Info("Successfully reported achievement progress");
        else
            eng::Log::Info("Failed to report achievement");
    });
}

} // namespace tc
