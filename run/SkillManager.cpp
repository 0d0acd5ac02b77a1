/*
 * Turns a match on the board into rewards. HandleMatch first fires the long-match events, then
 * pays by block type and length, and last tells the interaction controller. Amounts pass through
 * the battlefield filter before they go out on the event publisher, and matches of four or more in
 * a paying type also put a notice on the board. The director, filter and publisher are used
 * without a null check, so they must be found before a match is handled.
 */
#include "run/SkillManager.h"

#include <algorithm>

#include "board/BoardNotification.h"
#include "board/BreakyTile.h"
#include "board/GameDirectorBase.h"
#include "board/GridObject.h"
#include "core/Helpers.h"
#include "core/ObjectBroker.h"
#include "data/EventPublisher.h"
#include "engine/core/GameObject.h"
#include "presentation/Jukebox.h"
#include "profile/BattlefieldFilter.h"
#include "run/InteractionControllerBase.h"

namespace tc {
namespace {

// Base values by length: 3, 4, then 5 and longer.
int ByLength(int n, int three, int four, int five) { return n <= 3 ? three : n == 4 ? four : five; }

// `five` stands for five or longer, so a match of six gets the same reward text as one of five.
const char* RewardText(BlockType t, bool five) {
    switch (t) {
    case BlockType::Stone: return five ? "5x Stone" : "2x Stone";
    case BlockType::Wood: return five ? "5x Wood" : "2x Wood";
    case BlockType::Boots: return five ? "5x Shield Boost" : "2x Shield Boost";
    case BlockType::Key: return five ? "Triple Unlock" : "Double Unlock";
    case BlockType::Sword:
    case BlockType::Ring: return five ? "Triple Damage" : "Double Damage";
    case BlockType::Item: return five ? "Triple Chance" : "Double Chance";
    default: return "";
    }
}

} // namespace

void SkillManager::Start() { TakeServices(); }

// Looks up only what is still empty, so services set beforehand are kept and a second call does no
// harm.
void SkillManager::TakeServices() {
    if (!_theDirector) _theDirector = ObjectBroker::Find<GameDirectorBase>(world());
    if (!_theInteractionController)
        _theInteractionController = ObjectBroker::Find<InteractionControllerBase>(world());
    if (!_theFilter) _theFilter = ObjectBroker::Find<BattlefieldFilter>(world());
    if (!_theEventPublisher) _theEventPublisher = ObjectBroker::Find<EventPublisher>(world());
}

void SkillManager::HandleMatch(const Match& m, MatchSource source) {
    // A match can arrive before Start has run, and the services are needed straight away.
    if (!HasStarted()) TakeServices();
    const int n = m.Count();
    const BlockType t = m.GetMatchType();

    LongMatchEvents(m, n);

    switch (t) {
    case BlockType::Stone:
    case BlockType::Wood:
        // The three amounts are resource, score and time boost, in that order: four in a row give
        // 20, 25 and 8 before the filter.
        PayResource(m, t, n, ByLength(n, 10, 20, 50), ByLength(n, 10, 25, 50), ByLength(n, 4, 8, 20));
        break;
    case BlockType::Boots: {
        Notify(m, t, n);
        int s = _theFilter->Score(ByLength(n, 10, 25, 50));
        if (auto j = ObjectBroker::Find<Jukebox>(world())) j->PlayShieldCollect();
        _theEventPublisher->FireShieldBoost(ByLength(n, 1, 2, 3));
        _theEventPublisher->FireResourceCollected({s, ResourceType::Score});
        break;
    }
    case BlockType::Key:
    case BlockType::Sword:
    case BlockType::Ring:
        Notify(m, t, n);
        _theEventPublisher->FireResourceCollected({_theFilter->Score(ByLength(n, 10, 25, 50)), ResourceType::Score});
        break;
    case BlockType::Item:
        Notify(m, t, n);
        _theEventPublisher->FireBackpackPickup(m.GetMidpoint(), ByLength(n, 1, 2, 3));
        _theEventPublisher->FireResourceCollected({_theFilter->Score(ByLength(n, 10, 25, 50)), ResourceType::Score});
        break;
    default: break; // wild, blank and other kinds pay nothing
    }

    // Runs for every block type, including those that paid nothing above.
    if (_theInteractionController) _theInteractionController->NotifyMatch(t, n, source);
}

void SkillManager::LongMatchEvents(const Match& m, int n) {
    if (n == 4) _theEventPublisher->FireLongMatch(4);
    // Longer matches are reported as 5 as well, and they get the director's time boost whatever
    // their type.
    if (n >= 5) {
        _theDirector->BoostTime(_theFilter->FiveTileEnergyBonus(), false);
        _theEventPublisher->FireLongMatch(5);
    }
    if (n < 4) return;
    // A tile's reference or its `breaky` may be empty, so both are checked before the type is
    // read.
    bool wild = std::any_of(m.matchedTiles.begin(), m.matchedTiles.end(), [](const eng::Ref<GridObject>& tile) {
        return tile && tile->breaky && tile->breaky->GetBlockType() == BlockType::Wild;
    });
    if (wild) _theEventPublisher->FireFiveWithWildcard();
}

void SkillManager::PayResource(const Match& m, BlockType t, int n, int resource, int score, int boost) {
    Notify(m, t, n);
    // The boost is the unfiltered amount, and it is given only with this unlock.
    if (_theFilter->ResourcefulUnlocked()) _theDirector->BoostTime(boost, false);
    if (auto j = ObjectBroker::Find<Jukebox>(world())) j->PlayResourceCollect();
    const bool stone = t == BlockType::Stone;
    int a = stone ? _theFilter->Stone(resource, ResourceSource::Board) : _theFilter->Wood(resource, ResourceSource::Board);
    int s = _theFilter->Score(score);
    EventPublisher& bus = *_theEventPublisher;
    bus.FireResourceCollected({s, ResourceType::Score});
    // Either potion turns the resource itself into a fifth of it in gold or experience.
    const int fifth = Helpers::RoundToInt(static_cast<float>(a) * 0.2f);
    const bool midas = _theFilter->HadMidas();
    if (midas) bus.FireResourceCollected({fifth, ResourceType::Gold});
    if (_theFilter->HadPhilanthropic())
        bus.FireResourceCollected({fifth, ResourceType::Experience});
    else if (!midas)
        bus.FireResourceCollected({a, stone ? ResourceType::Stone : ResourceType::Wood});
}

// Three in a row get no notice. Six or more get line texts of their own but share the reward text
// of five.
void SkillManager::Notify(const Match& m, BlockType t, int n) {
    if (n < 4) return;
    const char* l1 = n == 4 ? "4InARowLine1" : n == 5 ? "5InARowLine1" : "ImpossibleMatchLine1";
    const char* l2 = n == 4 ? "4InARowLine2" : n == 5 ? "5InARowLine2" : "ImpossibleMatchLine2";
    GenerateNotification(m.matchedTiles, l1, l2, RewardText(t, n >= 5));
}

// Without a template, or if the made object has no BoardNotification, the notice is skipped; the
// rewards don't depend on it.
void SkillManager::GenerateNotification(const std::vector<eng::Ref<GridObject>>& targets, const std::string& line1,
                                        const std::string& line2, const std::string& rewardText) {
    if (!boardNotificationTemplate) return;
    eng::GameObject* go = world().Instantiate(boardNotificationTemplate, {});
    auto* notice = go ? go->GetComponent<BoardNotification>() : nullptr;
    if (!notice) return;
    // The notice takes plain pointers, so empty references are dropped first and the list can be
    // shorter than the match.
    std::vector<GridObject*> tiles;
    for (const auto& t : targets)
        if (t) tiles.push_back(t.get());
    // The notice places, animates and destroys itself.
    notice->InitialiseTo(tiles, line1, line2, rewardText);
}

} // namespace tc
