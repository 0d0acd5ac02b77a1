/*
 * Keeps the title and message from SetTexts and writes both to the log on Show; the three button
 * labels are dropped.
 */
#include "town/RatePrompt.h"

#include "engine/core/Log.h"

namespace tc {

void DesktopRatePrompt::SetTexts(const std::string& title, const std::string& message, const std::string&,
                                 const std::string&, const std::string&) {
    title_ = title;
    message_ = message;
}

void DesktopRatePrompt::Show() {
    eng::Log::Info("Rate prompt (nothing to show on the desktop): " + title_ + " - " + message_);
}

} // namespace tc
