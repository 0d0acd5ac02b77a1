#pragma once
#include "shell/SocialiteImplBase.h"

namespace tc {

// The desktop has no achievement service: it is never ready, so every achievement is only stored.
class DesktopSocialiteImpl : public SocialiteImplBase {
public:
    void Init() override {}
    void ReportAchievement(const std::string&) override {}
    bool IsReady() const override { return false; }
};

} // namespace tc
