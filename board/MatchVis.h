#pragma once
#include <vector>

#include "board/Match.h"
#include "engine/core/Component.h"
#include "engine/core/World.h"

namespace tc {

class InBetweenVis;

// A preview of one run across a dragged line: caps on its end tiles, pieces between, links
// between neighbours. It fades as its tiles leave alignment.
class MatchVis : public eng::Component {
public:
    std::vector<eng::Vec3> matchPoints;
    ScrollDirection direction = ScrollDirection::Horizontal;
    eng::GameObject* firstClosedFace = nullptr;
    eng::GameObject* secondClosedFace = nullptr;
    std::vector<eng::GameObject*> middleTwoFaces;
    std::vector<InBetweenVis*> myInbetweens;

    void init();
    void UpdatePositions(const std::vector<eng::Vec3>& newMatchPoints);
    // Hands the pieces back to the pool and destroys the preview.
    void Recycle();
    // 1 for an aligned run, 0 beyond 7 units out of line.
    float CalculateVisAlpha() const;
    float Alpha() const { return alpha_; }

private:
    void ApplyAlpha();
    InBetweenVis* Link(eng::GameObject* from, eng::GameObject* to);
    float alpha_ = 1;
    bool recycled_ = false;
};

// The preview object: a MatchVis and nothing else; its pieces come from the pool.
eng::Template MakeMatchVisTemplate();

} // namespace tc
