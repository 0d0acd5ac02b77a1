#pragma once
#include <map>
#include <memory>
#include <string>

#include "shell/PlatformAchievementService.h"
#include "shell/SocialiteImplBase.h"

namespace tc {

struct SoleAchievement {
    int AchievementID = 0;
    std::string AcheivementName;
    std::string AchievementDescription;
    double PercentProgress = 0;
};

// Game Center: ready once the local user is signed in and the game's achievements have loaded.
class SocialiteGC : public SocialiteImplBase {
public:
    std::shared_ptr<PlatformAchievementService> service;
    bool ready = false;
    std::map<std::string, SoleAchievement, std::less<>> dict;

    void Init() override;
    void ReportAchievement(const std::string& name) override;
    bool IsReady() const override { return ready; }

private:
    void AchievementsLoaded(const std::vector<std::string>& loaded);
};

} // namespace tc
