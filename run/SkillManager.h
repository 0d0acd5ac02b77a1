#pragma once
#include <string>
#include <vector>

#include "board/Match.h"
#include "core/Types.h"
#include "engine/core/Component.h"
#include "engine/core/World.h"

namespace tc {

class BattlefieldFilter;
class EventPublisher;
class GameDirectorBase;
class GridObject;
class InteractionControllerBase;

// Pays out one match of a move (resources, score, shields, backpack chances, progress boosts),
// announces long matches, then hands the match to the dungeon through the interaction controller.
class SkillManager : public eng::Component {
public:
    // From the scene's locator (or set by a test before the first frame).
    eng::Ref<GameDirectorBase> _theDirector;
    eng::Ref<InteractionControllerBase> _theInteractionController;
    eng::Ref<BattlefieldFilter> _theFilter;
    eng::Ref<EventPublisher> _theEventPublisher; // the first found by type
    // Set in the scene: the board notice (a BoardNotification) shown over long matches.
    eng::Template boardNotificationTemplate;

    void Start() override;
    void HandleMatch(const Match& m, MatchSource source);
    void GenerateNotification(const std::vector<eng::Ref<GridObject>>& targets, const std::string& line1,
                              const std::string& line2, const std::string& rewardText);

private:
    void TakeServices();
    void LongMatchEvents(const Match& m, int n);
    void PayResource(const Match& m, BlockType t, int n, int resource, int score, int boost);
    void Notify(const Match& m, BlockType t, int n);
};

} // namespace tc
