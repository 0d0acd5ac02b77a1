#pragma once
#include <array>
#include <string>
#include <string_view>

namespace tc {

// The summary line of "imp.dat", for programs outside the game. The scrambling only hides the
// text from a casual look; it protects nothing.
struct ExportSummary {
    int topTopScore = 0;
    int paradigmLevel = 1;
    int bestTime = 0;
    int gold = 0;
    int experience = 0;
    // Progress of the seven reported achievements, in ExportAchievements order.
    std::array<int, 7> progress{};
};

struct ExportAchievement {
    std::string_view name;
    std::string_view code;
};
inline constexpr std::array<ExportAchievement, 7> ExportAchievements{{
    {"Advanced Runner", "AR"},
    {"The Pellimar", "TP"},
    {"Drinking Problem", "DP"},
    {"Excalibur", "EX"},
    {"Shining Armor", "SA"},
    {"Shall Not Pass", "NP"},
    {"Vibranium", "VV"},
}};
// Below this best score nothing is exported.
inline constexpr int ExportThreshold = 5000000;

// Twelve fields joined by "ZZZ": top score, cycle, best time, three achievement flags, gold,
// experience, four more flags. A flag is its code when the progress is above 99, else "xx".
std::string BuildExportLine(const ExportSummary& s);

// Byte i XOR key byte (i mod key length); the result has the same length. Applying it twice
// gives the text back.
std::string ScrambleExport(std::string_view line, std::string_view key);

} // namespace tc
