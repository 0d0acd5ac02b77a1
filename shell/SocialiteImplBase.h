#pragma once
#include <functional>
#include <map>
#include <string>
#include <string_view>

#include "core/Event.h"
#include "engine/core/Component.h"

namespace tc {

// One achievement as the platforms know it.
struct Cheev {
    std::string AcheivementName;
    std::string iOSID;    // the Game Center number, in decimal
    std::string googleID; // the Play Games identifier
};

// One platform's achievement service behind the front. Each implementation sits on a child object of
// the front, inactive until the front picks it for the platform it runs on.
class SocialiteImplBase : public eng::Component {
public:
    virtual void Init() = 0;
    // Reports the achievement as 100 % done.
    virtual void ReportAchievement(const std::string& name) = 0;
    // Whether reports can be sent now.
    virtual bool IsReady() const = 0;

    // Raised when the service becomes ready: the front then sends everything stored.
    Event<> ReadyToReport;

    static constexpr std::string_view ACH_PELLIMAR = "The Pellimar";
    static constexpr std::string_view ACH_ADVANCED = "Advanced Runner";
    static constexpr std::string_view ACH_DRAGON = "Fus Do Rah";
    static constexpr std::string_view ACH_OP = "Who's OP now?";
    static constexpr std::string_view ACH_SWORD = "Excalibur";
    static constexpr std::string_view ACH_ARMOR = "Shining Armor";
    static constexpr std::string_view ACH_STAFF = "Shall Not Pass";
    static constexpr std::string_view ACH_SHIELD = "Vibranium";
    static constexpr std::string_view ACH_DIY = "Spot of DIY";
    static constexpr std::string_view ACH_IMPROVED = "Home Improved";
    static constexpr std::string_view ACH_TOTALLY = "Totally meant that";
    static constexpr std::string_view ACH_DRINKING = "Drinking Problem";
    static constexpr std::string_view ACH_BIGHITTER = "Big Hitter";
    static constexpr std::string_view ACH_FREEDOM = "Freedom";

    // The fourteen achievements by name, with their numbers and Play Games identifiers.
    static const std::map<std::string, Cheev, std::less<>>& CheevDict();
    // The Play Games identifier on Android, else the Game Center number; empty (and logged) for a
    // name that is not one of the fourteen.
    static std::string GetIDForAcheivement(std::string_view name);
};

} // namespace tc
