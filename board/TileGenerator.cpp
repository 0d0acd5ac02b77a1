/*
 * Turns a scripted letter or a weighted roll into a template, and the template into a live tile.
 * Scripted letters go first, one per tile, and the chart takes over when they run out or a letter
 * has no template. With neither source giving a template, the result is null and callers must
 * cope.
 */
#include "board/TileGenerator.h"

#include <cstring>

#include "board/GridObject.h"
#include "board/Guid.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Random.h"

namespace tc {

const InactiveBreakyTile* TileGenerator::GetByBreakyType(BlockType type) const {
    const BreakyTileList& all = *allBreakyTiles;
    if (all.size() != 9) eng::Log::Error("Wrong amount of breakies. somethign is very wrong");
    int index = -1;
    switch (type) {
    case BlockType::Sword: index = 0; break;
    case BlockType::Ring: index = 1; break;
    case BlockType::Key: index = 2; break;
    case BlockType::Item: index = 3; break;
    case BlockType::Boots: index = 4; break;
    case BlockType::Stone: index = 5; break;
    case BlockType::Wood: index = 6; break;
    case BlockType::Wild: index = 7; break;
    case BlockType::Null: index = 8; break;
    default: return nullptr;
    }
    // A list of the wrong size is only logged above, so the index is checked again here and a
    // missing kind gives null.
    return index < static_cast<int>(all.size()) ? all[static_cast<size_t>(index)].get() : nullptr;
}

// The chart's keys are running totals in rising order, not single weights. With keys 2 and 5, r
// lies in 0 to 5: below 2 picks the first kind, from 2 up the second, so their odds are 2 to 3.
const InactiveBreakyTile* TileGenerator::RollGridObjectByChart(const TileRollChart& chart) const {
    if (chart.empty()) return nullptr;
    float total = chart.back().first;
    // [0, total): 24 random bits make a fraction below 1
    float r = static_cast<float>(eng::Random::NextU32() >> 8) * (1.0f / 16777216.0f) * total;
    float prev = 0;
    for (const auto& [key, templ] : chart) {
        if (prev <= r && r < key) return templ;
        prev = key;
    }
    // r rounded up onto the total: the last kind
    return chart.back().second;
}

const InactiveBreakyTile* TileGenerator::ByLetter(char letter) const {
    const char* at = std::strchr(kTileLetters, letter);
    // strchr also finds the terminating zero, so '\0' must be ruled out or it would count as a
    // letter past the last.
    if (letter == '\0' || !at) return nullptr;
    size_t index = static_cast<size_t>(at - kTileLetters);
    return index < allBreakyTiles->size() ? (*allBreakyTiles)[index].get() : nullptr;
}

GridObject* TileGenerator::CreateNewTile(const TileRollChart& chart) {
    const InactiveBreakyTile* templ = nullptr;
    if (!tileList.empty()) {
        char letter = tileList.front();
        tileList.erase(0, 1);
        templ = ByLetter(letter);
        // The letter is spent; the chart deals this tile instead.
        if (!templ) eng::Log::Error("How the hell am i here");
    }
    if (!templ) templ = RollGridObjectByChart(chart);
    if (!templ) return nullptr;
    eng::GameObject* go = templ->CreateActive(world(), nullptr, _theEventPublisher.get());
    if (!go) return nullptr;
    go->SetName("zzMob_" + NewGuidText());
    auto* g = go->GetComponent<GridObject>();
    if (g) {
        g->MoveTimeMin = TileMinSpeed;
        g->MoveTimeMax = TileMaxSpeed;
    }
    return g;
}

} // namespace tc
