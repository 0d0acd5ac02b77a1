#pragma once
#include <memory>

#include "shell/PlatformAchievementService.h"
#include "shell/SocialiteImplBase.h"

namespace tc {

// Play Games: ready while the local user is signed in. The settings screen can ask for a sign-in too.
class SocialiteGooglePlay : public SocialiteImplBase {
public:
    std::shared_ptr<PlatformAchievementService> service;
    bool loginSpin = false; // a sign-in is under way
    bool Ready = false;
    Event<> LostAuth;

    void Init() override;
    void ReportAchievement(const std::string& name) override;
    bool IsReady() const override;
    void Update() override;

    void Login();
    void ShowAcheivementUI();

private:
    bool Authenticated() const { return service && service->IsAuthenticated(); }
};

} // namespace tc
