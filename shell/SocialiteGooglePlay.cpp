/*
 * Signs in to Play Games and reports achievements by their string identifiers. Init activates the
 * service and calls Login, which raises ReadyToReport at once if the user is already signed in, or
 * else when Authenticate succeeds. Update watches for the sign-in being lost.
 */
#include "shell/SocialiteGooglePlay.h"

#include "engine/core/Log.h"
#include "profile/SerialisationHelper.h"

namespace tc {

void SocialiteGooglePlay::Init() {
    if (!service) {
        eng::Log::Warning("There is no Play Games service to sign in to");
        return;
    }
    service->Activate();
    Login();
}

void SocialiteGooglePlay::Login() {
    if (!service) return;
    if (service->IsAuthenticated()) {
        // Set before the event, since Socialite's handler asks IsReady before it sends each stored
        // achievement.
        Ready = true;
        ReadyToReport.Fire(this);
        return;
    }
    loginSpin = true;
    // The answer may arrive after this component is gone, so the callback checks the reference
    // before touching it.
    eng::Ref<SocialiteGooglePlay> self(this);
    service->Authenticate([self](bool success) {
        SocialiteGooglePlay* me = self.get();
        if (!me) return;
        me->loginSpin = false;
        if (!success) {
            eng::Log::Info("Login failed");
            me->Ready = false;
            return;
        }
        eng::Log::Info("Login success");
        me->Ready = true;
        me->ReadyToReport.Fire(me);
        SerialisationHelper::SetGoogleAutoSignIn(me->world(), 1);
    });
}

void SocialiteGooglePlay::ReportAchievement(const std::string& name) {
    if (!service) return;
    const std::string id = GetIDForAcheivement(name);
    if (id.empty()) return;
    service->ReportProgress(id, 100, [](bool) {});
}

bool SocialiteGooglePlay::IsReady() const { return Authenticated() && Ready; }

void SocialiteGooglePlay::Update() {
    // Clearing Ready makes LostAuth fire once per loss instead of on each frame; a later Login can
    // set it again.
    if (Ready && !Authenticated()) {
        Ready = false;
        LostAuth.Fire(this);
    }
}

void SocialiteGooglePlay::ShowAcheivementUI() {
    if (service) service->ShowAchievementsUI();
}

} // namespace tc
