#pragma once
#include <string>

namespace tc {

// The platform's rate-this-app prompt. Whether it really shows is its own decision.
class RatePrompt {
public:
    virtual ~RatePrompt() = default;
    virtual void SetTexts(const std::string& title, const std::string& message, const std::string& rateButton,
                          const std::string& rejectButton, const std::string& postponeButton) = 0;
    virtual void Show() = 0;
};

// The desktop has no store to rate the game in: the prompt shows nothing and says so in the log.
class DesktopRatePrompt : public RatePrompt {
public:
    void SetTexts(const std::string& title, const std::string& message, const std::string& rateButton,
                  const std::string& rejectButton, const std::string& postponeButton) override;
    void Show() override;

private:
    std::string title_, message_;
};

} // namespace tc
