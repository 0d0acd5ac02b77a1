/*
 * Walks a source string by prefix and suffix, remembering where the last element ended, so
 * repeated calls yield the elements in order.
 */
#include "data/TextParser.h"

#include <string>

#include "core/InvariantText.h"
#include "engine/core/Log.h"

namespace tc {

std::string_view TextParser::GetNext() {
    ++callCount_;
    if (callCount_ > kMaxElements) {
        // The original asked for a debugger here; a log line is our break.
        eng::Log::Error("I've run 500 times, somethign is probably wrong");
        return {};
    }
    size_t at = sourceString_.find(prefix_, afterCharacter_);
    if (at == std::string_view::npos) return {};
    lastStart_ = at;
    size_t start = at + prefix_.size();
    size_t end = sourceString_.find(suffix_, start);
    if (end == std::string_view::npos) {
        eng::Log::Error("No matching end tag this time! whut!??");
        std::string expected;
        expected.append("\"").append(suffix_).append("\" to close \"").append(prefix_).append("\"");
        throw DataFormatError(expected, sourceString_.data() + at);
    }
    afterCharacter_ = end;
    // An empty element gives a view of length 0 whose data() is not null, so callers must test
    // data(), not empty(), to find the end.
    return sourceString_.substr(start, end - start);
}

} // namespace tc
