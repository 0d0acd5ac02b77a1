#pragma once
#include <gtest/gtest.h>

#include <cctype>
#include <string>
#include <string_view>

namespace tc::testing {

// A case table's description as a test name: "fully absorbed: no loss" reads FullyAbsorbedNoLoss.
inline std::string CaseName(std::string_view what) {
    std::string name;
    bool up = true;
    for (char ch : what) {
        const auto c = static_cast<unsigned char>(ch);
        if (!std::isalnum(c)) {
            up = true;
            continue;
        }
        name += up ? static_cast<char>(std::toupper(c)) : ch;
        up = false;
    }
    return name.empty() ? "Unnamed" : name;
}

// For INSTANTIATE_TEST_SUITE_P over cases that carry their description in `what`.
struct NameByWhat {
    template <class Case> std::string operator()(const ::testing::TestParamInfo<Case>& info) const {
        return CaseName(info.param.what);
    }
};

} // namespace tc::testing
