/*
 * Checks ScanLine on lines spelled as short strings: Names turns the letters into tile names, and
 * the runs that come back are compared, in order, with pairs of first and last cell, both
 * inclusive.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "board/LineScan.h"

using namespace tc;

namespace {

// S and K: two kinds, W: wild, N: blank, '.': a third kind.
std::vector<std::string_view> Names(const std::string& line) {
    std::vector<std::string_view> out;
    for (char c : line) {
        switch (c) {
        case 'S': out.push_back("StoneBreaky"); break;
        case 'K': out.push_back("KeyBreaky"); break;
        case 'W': out.push_back(kWildName); break;
        case 'N': out.push_back(kNullName); break;
        default: out.push_back("WoodBreaky"); break;
        }
    }
    return out;
}

struct Case {
    const char* line;
    std::vector<LineRun> runs;
};

} // namespace

TEST(LineScan, FindsRunsWithWildRestartsAndBlankEnds) {
    // A wild serves the runs on both sides of it. In SSSWKK the wild at index 3 ends {0, 3}, ends
    // the restarted run {1, 3} and opens the keys' {3, 5}.
    const Case cases[] = {
        {"SSS", {{0, 2}}},
        {"SSSS", {{0, 3}}},
        {"SSSW.", {{0, 3}, {1, 3}}},
        {"SSSWWKK", {{0, 4}, {2, 4}, {4, 6}}},
        {"SSWKK", {{0, 2}, {2, 4}}},
        {"WWSS", {{0, 3}}},
        {"WWW.", {{0, 3}}},
        {"WWW", {{0, 2}}},
        {"WWWN", {{0, 2}}},
        {"NWW", {}},
        {"NWWS", {{1, 3}}},
        {"SWS.", {{0, 2}}},
        {"SSSWKK", {{0, 3}, {1, 3}, {3, 5}}},
        {"SSNSS", {}},
        {"SKSKSKS", {}},
        {"NNNN", {}},
        {"..S..S.", {}},
        {"SSS.KKK", {{0, 2}, {4, 6}}},
    };
    for (const Case& c : cases) EXPECT_EQ(ScanLine(Names(c.line)), c.runs) << c.line;
}

// [S W S .] goes on at its last cell: a run starting there is found.
TEST(LineScan, RestartAtLastCellOfWildRunFindsFollowingRun) {
    EXPECT_EQ(ScanLine(Names("SWSSS")), (std::vector<LineRun>{{0, 4}}));
    EXPECT_EQ(ScanLine(Names("SWS..")), (std::vector<LineRun>{{0, 2}}));
    // From cell 2 on, no more than two equal tiles stand together, so no second run follows.
    EXPECT_EQ(ScanLine(Names("SWSKK.KK")), (std::vector<LineRun>{{0, 2}}));
    EXPECT_EQ(ScanLine(Names("KWSSS")), (std::vector<LineRun>{{1, 4}}));
}
