/*
 * Keeps running totals over all runs and stores them as one text of key=value pieces. Start or the
 * first LogLevelEnd loads the stored text once, with the loaded flag shared between them.
 * LogLevelEnd then adds a run's figures and saves the whole text again. The table from
 * SerialisationToReference ties stored keys to fields and drives writing, reading and resetting
 * alike, so a counter left out of it is not saved.
 */
#include "profile/LifetimeStats.h"

#include <algorithm>

#include "core/InvariantText.h"
#include "data/LevelStatTracker.h"
#include "engine/core/Log.h"
#include "engine/core/World.h"
#include "profile/SerialisationHelper.h"
#include "profile/StoredText.h"

namespace tc {
namespace {

// 32-bit addition that wraps instead of overflowing.
void Add(int32_t& counter, int32_t amount) {
    // Signed overflow is undefined in C++, so the sum is made on unsigned values: 2147483647 + 1
    // becomes -2147483648.
    counter = static_cast<int32_t>(static_cast<uint32_t>(counter) + static_cast<uint32_t>(amount));
}

} // namespace

const std::array<LifetimeStats::Counter, 18>& LifetimeStats::SerialisationToReference() {
    // FinalPoints is stored under sHighestPoints, whose text is "sFinalPoints". Changing a key's
    // text would orphan values already saved under the old one.
    static const std::array<Counter, 18> table{{
        {sBossMobsKilled, &LifetimeStats::BossMobsKilled},
        {sChestsOpened, &LifetimeStats::ChestsOpened},
        {sDoubleStrikes, &LifetimeStats::DoubleStrikes},
        {sExpGained, &LifetimeStats::ExpGained},
        {sFiveInARows, &LifetimeStats::FiveInARows},
        {sFoodUses, &LifetimeStats::FoodUses},
        {sFourInARows, &LifetimeStats::FourInARows},
        {sGoldGained, &LifetimeStats::GoldGained},
        {sHighestChain, &LifetimeStats::HighestChain},
        {sHighestPoints, &LifetimeStats::FinalPoints},
        {sItemsUsed, &LifetimeStats::ItemsUsed},
        {sMobsKilled, &LifetimeStats::MobsKilled},
        {sScrollsUsed, &LifetimeStats::ScrollsUsed},
        {sStoneGained, &LifetimeStats::StoneGained},
        {sTimeSpent, &LifetimeStats::TimeSpent},
        {sTotalMatches, &LifetimeStats::TotalMatches},
        {sTripleStrikes, &LifetimeStats::TripleStrikes},
        {sWoodGained, &LifetimeStats::WoodGained},
    }};
    return table;
}

void LifetimeStats::Start() {
    if (!loaded) DoLoad();
}

void LifetimeStats::DoLoad() {
    // Set before reading, so an empty or unreadable text also counts as loaded and a later Start
    // cannot load over totals that have since grown.
    loaded = true;
    world().DontDestroyOnLoad(gameObject());
    std::string text = SerialisationHelper::GetLifetimeStats(world());
    if (text.empty()) return;
    std::string error;
    if (Deserialise(text, error)) return;
    // The text is put aside before the reset, because the next LogLevelEnd saves over the stored
    // one.
    SerialisationHelper::SetAside(world(), "LifetimeStats", text, error);
    for (const Counter& c : SerialisationToReference()) this->*c.field = 0;
    TotalPoints = 0;
}

void LifetimeStats::LogLevelEnd(const LevelStatTracker& t) {
    // A run that ends before the totals were read (made this frame) must not save over them.
    if (!loaded) DoLoad();
    Add(MobsKilled, t.MobsKilled);
    Add(TotalMatches, t.TotalMatches);
    Add(TimeSpent, t.TimeSpent);
    Add(DoubleStrikes, t.DoubleStrikes);
    Add(TripleStrikes, t.TripleStrikes);
    Add(FourInARows, t.FourInARows);
    Add(FiveInARows, t.FiveInARows);
    // The chain and the best run are maxima, not sums: a best of 900 and a run of 700 leave 900,
    // while TotalPoints below still grows by 700.
    HighestChain = std::max(HighestChain, t.HighestChain);
    FinalPoints = std::max(FinalPoints, t.FinalPoints);
    TotalPoints += t.FinalPoints;
    Add(GoldGained, t.CorridorGold);
    // Gold comes from two sources in a run, and both go into the one counter.
    Add(GoldGained, t.ObjectiveGold);
    Add(StoneGained, t.StoneGained);
    Add(WoodGained, t.WoodGained);
    Add(ExpGained, t.ExpGained);
    Add(ScrollsUsed, t.ScrollsUsed);
    Add(FoodUses, t.FoodUses);
    Add(BossMobsKilled, t.BossMobsKilled);
    Add(ChestsOpened, t.ChestsOpened);
    Add(ItemsUsed, t.ItemsUsed);
    SerialisationHelper::SetLifetimeStats(world(), Serialise());
}

std::string LifetimeStats::Serialise() const {
    std::string out;
    out.reserve(400);
    for (const Counter& c : SerialisationToReference()) {
        out += c.key;
        out += '=';
        out += FormatInt(this->*c.field);
        out += ';';
    }
    // Written apart from the table because it is 64-bit and the table's field pointers are to
    // 32-bit members. The result looks like "sBossMobsKilled=3;" and so on, ending with this total
    // and a semicolon.
    out += sTotalPoints;
    out += '=';
    out += FormatInt(TotalPoints);
    out += ';';
    return out;
}

bool LifetimeStats::Deserialise(std::string_view text, std::string& error) {
    // Read into copies, so that a bad value changes nothing.
    const auto& table = SerialisationToReference();
    std::array<int32_t, 18> counters;
    for (size_t i = 0; i < table.size(); ++i) counters[i] = this->*table[i].field;
    int64_t total = TotalPoints;
    for (std::string_view piece : SplitText(text, ';', true)) {
        size_t eq = piece.find('=');
        // Pieces without an equals sign, such as empty ones, are passed over and do not count as
        // errors.
        if (eq == std::string_view::npos) continue;
        std::string_view key = piece.substr(0, eq);
        std::string_view value = piece.substr(eq + 1);
        // The value ends at a second equals sign, so "sMobsKilled=5=6" reads as 5.
        value = value.substr(0, value.find('='));
        if (key == sTotalPoints) {
            if (!TryParseLong(value, total)) {
                error = "\"" + std::string(value) + "\" is not a whole number for " + std::string(key);
                return false;
            }
            continue;
        }
        auto it = std::find_if(table.begin(), table.end(), [&](const Counter& c) { return c.key == key; });
        // An unknown key is ignored and so drops out of the text at the next save. When a key
        // occurs twice, the later value wins.
        if (it == table.end()) continue;
        if (!TryParseInt(value, counters[it - table.begin()])) {
            error = "\"" + std::string(value) + "\" is not a 32-bit whole number for " + std::string(key);
            return false;
        }
    }
    // Reached only when all known values were read, which is what makes the load all or nothing.
    for (size_t i = 0; i < table.size(); ++i) this->*table[i].field = counters[i];
    TotalPoints = total;
    return true;
}

} // namespace tc
