/*
 * Checks how weights become a chart of running totals and how a roll selects an option from it.
 * PickByRoll takes a given roll, so the odds can be counted exactly, while RollValueByChart draws
 * from the seeded random generator. A chart with no possible roll, or a roll that lands on a null
 * option, ends in a RollError.
 */
#include <gtest/gtest.h>

#include <map>
#include <string>

#include "core/RollChart.h"
#include "engine/core/Random.h"

using namespace tc;

namespace {
template <class T>
std::vector<int> Thresholds(const RollChart<T>& c) {
    std::vector<int> out;
    for (auto& e : c.Entries()) out.push_back(e.threshold);
    return out;
}
// How many of the rolls 1..max-1 each option wins.
std::map<std::string, int> WinsPerOption(const RollChart<std::string>& chart) {
    std::map<std::string, int> wins;
    // The upper bound is exclusive, so a chart totalling 100 is tried with 99 rolls. An option
    // that never wins gets no entry in the map.
    for (int roll = 1; roll < chart.MaxThreshold(); ++roll) ++wins[Helpers::PickByRoll(chart, roll)];
    return wins;
}
} // namespace

TEST(RollChart, BuildersKeyOptionsByRunningTotals) {
    auto chart = Helpers::GenerateRollChart<std::string>({{"a", 10}, {"b", 30}, {"c", 60}});
    EXPECT_EQ(Thresholds(chart), (std::vector<int>{10, 40, 100}));
    auto byWeight = Helpers::GenerateRollChart<std::string>({{20, "x"}, {50, "y"}});
    EXPECT_EQ(Thresholds(byWeight), (std::vector<int>{20, 70}));
    eng::LogCapture log;
    auto skipping = Helpers::GenerateRollChart<std::string>({{"a", 5}, {"zero", 0}, {"neg", -3}, {"b", 5}});
    // Skipped weights leave the running total alone: 5, then 5 + 5 = 10. Each of the two logs one
    // message.
    EXPECT_EQ(Thresholds(skipping), (std::vector<int>{5, 10}));
    EXPECT_EQ(log.Count("weight"), 2);
}

TEST(RollChart, OddsOverEveryRoll) {
    struct Case {
        std::vector<std::pair<std::string, int>> weights;
        std::map<std::string, int> wins;
    } cases[] = {
        {{{"a", 10}, {"b", 30}, {"c", 60}}, {{"a", 9}, {"b", 30}, {"c", 60}}},
        {{{"c", 60}, {"b", 30}, {"a", 10}}, {{"a", 10}, {"b", 30}, {"c", 59}}}, // the first option loses the roll
        {{{"a", 1}, {"b", 1}}, {{"b", 1}}},                                     // weight 1 first never wins
        {{{"only", 5}}, {{"only", 4}}},
    };
    // An option wins from the previous threshold up to just below its own. With 10, 40 and 100, a
    // wins 1 to 9, b wins 10 to 39 and c wins 40 to 99.
    for (const auto& c : cases) EXPECT_EQ(WinsPerOption(Helpers::GenerateRollChart(c.weights)), c.wins);
}

TEST(RollChart, SeededRollsFollowTheOdds) {
    eng::Random::Seed(1234);
    auto chart = Helpers::GenerateRollChart<std::string>({{"a", 10}, {"b", 30}, {"c", 60}});
    std::map<std::string, int> seen;
    // There are 99 possible rolls, so each is expected 1000 times; a owns nine of them and should
    // come up about 9000 times.
    const int n = 99000;
    for (int i = 0; i < n; ++i) ++seen[Helpers::RollValueByChart(chart)];
    EXPECT_NEAR(seen["a"], 9000, 600);
    EXPECT_NEAR(seen["b"], 30000, 1000);
    EXPECT_NEAR(seen["c"], 60000, 1000);
}

TEST(RollChart, ChartsThatCannotRollFail) {
    RollChart<std::string> empty;
    EXPECT_THROW(Helpers::RollValueByChart(empty), RollError);
    auto lone = Helpers::GenerateRollChart<std::string>({{"a", 1}});
    // The total is 1, which leaves no roll from 1 up to below 1.
    EXPECT_THROW(Helpers::RollValueByChart(lone), RollError);
    int option = 7;
    auto withEmpty = Helpers::GenerateRollChart<int*>({{nullptr, 50}, {&option, 50}});
    // A roll of 10 is below the first threshold of 50 and picks the null entry; 60 falls in the
    // second option's range.
    EXPECT_THROW(Helpers::PickByRoll(withEmpty, 10), RollError);
    EXPECT_EQ(Helpers::PickByRoll(withEmpty, 60), &option);
    // EXPECT_THROW checks only the type, so the message is checked here.
    try {
        Helpers::RollValueByChart(empty);
    } catch (const RollError& e) {
        EXPECT_STREQ(e.what(), "Could not generate a roll");
    }
}
