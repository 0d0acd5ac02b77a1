#pragma once
#include <functional>
#include <string>
#include <vector>

namespace tc {

// A phone platform's achievement service, as the game uses it. The desktop has none; a phone build
// hands its own to the front's template, and tests hand fakes. Callbacks may come at once or later.
class PlatformAchievementService {
public:
    virtual ~PlatformAchievementService() = default;

    // Makes this service the one the platform's social calls go to (Play Games needs it first).
    virtual void Activate() {}
    virtual void Authenticate(std::function<void(bool success)> done) = 0;
    virtual bool IsAuthenticated() const = 0;
    // The service's own list of the game's achievements, by identifier.
    virtual void LoadAchievements(std::function<void(std::vector<std::string> ids)> done) = 0;
    virtual void ReportProgress(const std::string& id, double percent,
                                std::function<void(bool success)> done) = 0;
    // The service's own achievement screen.
    virtual void ShowAchievementsUI() = 0;
};

} // namespace tc
