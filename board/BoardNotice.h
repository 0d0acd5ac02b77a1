#pragma once
#include <functional>
#include <string>
#include <vector>

#include "engine/core/Object.h"

namespace tc {

class GridObject;

// What a notice over the board is asked to show: a long match's reward, several matches at once,
// or a long chain. The scene's notice template makes the notice object from it.
struct BoardNotice {
    enum class Kind { Reward, MultiStrike, Chain };
    Kind kind = Kind::Reward;
    int count = 0; // matches at once, or the chain's length
    std::vector<eng::Ref<GridObject>> targets;
    std::string line1, line2, rewardText;
};

// Makes and initialises a notice; unset in a scene without notices.
using BoardNoticeTemplate = std::function<void(const BoardNotice&)>;

} // namespace tc
