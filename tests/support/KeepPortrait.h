#pragma once
#include "core/Locator.h"

namespace tc::testing {

// Hands the layout flag back as it found it when it goes; given a layout, sets it meanwhile. The
// flag is global: a test that sets it by hand leaks its layout into every test after it.
struct KeepPortrait {
    bool previous = Locator::Portrait;
    KeepPortrait() = default;
    explicit KeepPortrait(bool portrait) { Locator::Portrait = portrait; }
    ~KeepPortrait() { Locator::Portrait = previous; }
    KeepPortrait(const KeepPortrait&) = delete;
    KeepPortrait& operator=(const KeepPortrait&) = delete;
};

} // namespace tc::testing
