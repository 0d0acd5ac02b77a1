#pragma once
#include "engine/core/Component.h"
#include "engine/core/Routine.h"

namespace tc {

class EventPublisher;
class Level;
class TheGrid;
class TileGenerator;

// Deals a run's start board (no ready-made matches, no wild tiles) and drops it in.
class BoardLoader : public eng::Component {
public:
    static constexpr int kMaxRejections = 800;
    eng::Ref<TheGrid> _theGrid;
    TileGenerator* tileGenerator = nullptr;
    eng::Ref<EventPublisher> _theEventPublisher;

    // False when it gave up after too many rejected tiles; the board then stays as far as it got.
    bool GenerateStartBoard(Level* level);
    // The end of one tile's drop.
    void TileInCorrectPlace();
    int Rejections() const { return rejections_; }

private:
    eng::Routine EnableInputWhenDropped();
    int rejections_ = 0;
};

} // namespace tc
