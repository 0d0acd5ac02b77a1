#pragma once
#include <string>

#include "engine/core/Component.h"
#include "engine/loc/TextTarget.h"

// A text component that only remembers what it shows.
struct FakeText : eng::Component, eng::TextTarget {
    std::string text;
    int renders = 0;
    void SetText(std::string t) override {
        text = std::move(t);
        ++renders;
    }
    std::string GetText() const override { return text; }
};
