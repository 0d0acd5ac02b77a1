#pragma once
#include <map>
#include <memory>
#include <string>
#include <string_view>

#include "core/AchievementFront.h"
#include "engine/core/World.h"

namespace tc {

class PlatformAchievementService;
class SocialiteImplBase;

// The achievement front: made once at start-up and kept for the rest of the game. It stores every
// achievement it is told of in the settings store, hands it to the platform's service when that is
// ready, and sends everything stored again each time the service becomes ready.
class Socialite : public AchievementFront {
public:
    eng::Ref<SocialiteImplBase> impl;
    // The three implementations, each on an inactive child object until picked.
    eng::Ref<SocialiteImplBase> DesktopImpl;
    eng::Ref<SocialiteImplBase> GooglePlayImpl;
    eng::Ref<SocialiteImplBase> iOSImpl;
    std::map<std::string, bool, std::less<>> AcheivementsReportedThisSession;

    // Picks the implementation for the platform, starts it and listens for it becoming ready.
    void Start() override;

    // Every caller passes 100.
    void ReportAchievement(std::string_view cheevName, int progress) override;

    // The front's template. A phone build passes the services its platform offers; the desktop has none.
    static eng::Template MakeTemplate(std::shared_ptr<PlatformAchievementService> gameCenter = nullptr,
                                      std::shared_ptr<PlatformAchievementService> playGames = nullptr);

private:
    void CallIn(const std::string& name);
    void OnReadyToReport(eng::Object* sender);
};

} // namespace tc
