#pragma once
#include <cstdint>
#include <string>
#include <utility>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Routine.h"

namespace eng {
class GameObject;
}

namespace tc {

class EndgameJukebox;
class EndgameMessage;
class LifetimeStats;
class ReturnTap;

// The end-game credits: the header row pans from card to card, a monster lunges at each, and the
// cards show the makers, the player's lifetime totals and a last word. On a first visit the way back
// to the town opens only once the last card is shown.
class EndGameScript : public eng::Component {
public:
    std::vector<eng::Ref<EndgameMessage>> messageTemplates;
    std::vector<std::pair<std::string, std::string>> messages;
    eng::Ref<eng::GameObject> headerParent;
    eng::Ref<LifetimeStats> stats;
    eng::Ref<ReturnTap> returnTap;
    eng::Ref<EndgameJukebox> jukebox;

    static constexpr float PanTime = 1;
    static constexpr float PanWait = 2;
    static constexpr float AfterMessage = 1;
    static constexpr float JingleTime = 4;
    static constexpr float ScratchTime = 1;

    void Start() override;

    // The 26 cards' (header, value) pairs for these totals.
    static std::vector<std::pair<std::string, std::string>> BuildMessages(const LifetimeStats& stats,
                                                                          bool portrait);
    // A lifetime in seconds as a time span: hh:mm:ss, with the days and a point in front from one day on.
    static std::string FormatTimeSpan(int64_t seconds);
    // The cards from left to right: two are in order when their world x differ by more than half a unit.
    static void SortByX(std::vector<eng::Ref<EndgameMessage>>& cards);

    bool Finished() const { return finished_; }

private:
    void EnableReturn(bool on);
    eng::Routine Credits();
    bool finished_ = false;
};

} // namespace tc
