#pragma once
#include <string>

namespace eng {

// A text on screen that the localisation layer can drive. Text components implement it next to
// Component; setting the text re-renders it at once.
class TextTarget {
public:
    virtual ~TextTarget() = default;
    virtual void SetText(const std::string& text) = 0;
    virtual const std::string& text() const = 0;
};

} // namespace eng
