#pragma once
#include <string>

#include "engine/core/Component.h"
#include "engine/loc/TextTarget.h"

// A text component that only remembers what it shows.
struct FakeText : eng::Component, eng::TextTarget {
    std::string shown;
    void SetText(const std::string& t) override { shown = t; }
    const std::string& text() const override { return shown; }
};
