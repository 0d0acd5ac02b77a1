/*
 * Passes achievements from the game to one platform service and keeps them in the settings store,
 * so a report made while the service is not ready can still go out later. Start picks an
 * implementation by platform, switches its child object on and initialises it. ReportAchievement
 * stores first and then tries to send through CallIn. When the service raises ReadyToReport,
 * everything stored goes through CallIn again.
 */
#include "shell/Socialite.h"

#include "core/Locator.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "profile/SerialisationHelper.h"
#include "shell/DesktopSocialiteImpl.h"
#include "shell/SocialiteGC.h"
#include "shell/SocialiteGooglePlay.h"

namespace tc {

void Socialite::Start() {
    switch (Locator::Platform) {
    case PlatformKind::LinuxDesktop:
    case PlatformKind::WindowsDesktop:
    case PlatformKind::MacDesktop:
        eng::Log::Info("Going with DesktopImpl");
        impl = DesktopImpl;
        break;
    case PlatformKind::IPhone: impl = iOSImpl; break;
    case PlatformKind::Android: impl = GooglePlayImpl; break;
    // Here impl stays null: achievements are still stored, but CallIn sends nothing.
    case PlatformKind::Other: break;
    }
    SocialiteImplBase* chosen = impl.get();
    if (!chosen) return;
    chosen->gameObject()->SetActive(true);
    // Subscribed first: a service that is ready at once raises it inside Init.
    chosen->ReadyToReport.Add(this, &Socialite::OnReadyToReport);
    chosen->Init();
}

void Socialite::ReportAchievement(std::string_view cheevName, int progress) {
    // Stored before sending, because CallIn gives up when the service is not ready, and only the
    // stored entry lets OnReadyToReport send it later.
    SerialisationHelper::SetAchievementProgress(world(), cheevName, progress);
    CallIn(std::string(cheevName));
}

void Socialite::CallIn(const std::string& name) {
    eng::Log::Info("Calling in acheivement " + name);
    SocialiteImplBase* chosen = impl.get();
    if (!chosen || !chosen->IsReady()) return;
    // Marks that the report was handed over, not that the service accepted it.
    AcheivementsReportedThisSession[name] = true;
    chosen->ReportAchievement(name);
}

void Socialite::OnReadyToReport(eng::Object*) {
    eng::Log::Info("Server ready for socialite, reporting achievements");
    // Whatever their stored value: the store holds only what was earned.
    for (const auto& [name, progress] : SerialisationHelper::GetAcheivementProgresses(world())) CallIn(name);
}

eng::Template Socialite::MakeTemplate(std::shared_ptr<PlatformAchievementService> gameCenter,
                                      std::shared_ptr<PlatformAchievementService> playGames) {
    return [gameCenter, playGames](eng::World& w) {
        eng::GameObject* root = w.CreateGameObject("Socialite");
        auto* front = root->AddComponent<Socialite>();
        // Each child is switched off before its component is added; Start switches on only the
        // chosen one.
        auto child = [&](const char* name) {
            eng::GameObject* go = w.CreateGameObject(name, root->transform());
            go->SetActive(false);
            return go;
        };
        front->DesktopImpl = child("DesktopImpl")->AddComponent<DesktopSocialiteImpl>();
        auto* gc = child("iOSImpl")->AddComponent<SocialiteGC>();
        gc->service = gameCenter;
        front->iOSImpl = gc;
        auto* gp = child("GooglePlayImpl")->AddComponent<SocialiteGooglePlay>();
        gp->service = playGames;
        front->GooglePlayImpl = gp;
        return root;
    };
}

} // namespace tc
