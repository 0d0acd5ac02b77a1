#pragma once
#include <string_view>

namespace tc {

// Hands out the elements of a list one by one: the text between each `prefix` and the next
// `suffix`. The next search starts at the previous element's suffix. It gives up after 500
// elements, as the format always has.
class TextParser {
public:
    static constexpr int kMaxElements = 500;

    TextParser(std::string_view sourceString, std::string_view prefix, std::string_view suffix)
        : sourceString_(sourceString), prefix_(prefix), suffix_(suffix) {}

    // Null data() when there is no further element. Throws DataFormatError when an element has
    // no suffix.
    std::string_view GetNext();
    // Position of the last element's prefix in the source, for error lines.
    size_t LastStart() const { return lastStart_; }
    int CallCount() const { return callCount_; }

private:
    std::string_view sourceString_;
    std::string_view prefix_;
    std::string_view suffix_;
    size_t afterCharacter_ = 0;
    size_t lastStart_ = 0;
    int callCount_ = 0;
};

} // namespace tc
