#pragma once
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Math.h"

namespace tc {

// A link between two neighbouring preview pieces: a row of small sprites that bends from one
// piece to the other when they are out of line.
class InBetweenVis : public eng::Component {
public:
    static constexpr float kStep = 0.83f;
    eng::GameObject* firstSprite = nullptr;
    eng::GameObject* secondSprite = nullptr;
    std::vector<eng::GameObject*> InBetweenItems;
    bool inPool = true;
    // Into the pool: no per-frame work until Init takes it out again.
    void Park();
    eng::Vec3 startTarget, endTarget;

    bool IsHorizontal() const { return _isHorizontal; }
    void SetIsHorizontal(bool h) { _isHorizontal = h; }

    void Init();
    void Update() override;
    void SetAlpha(float a);
    float Alpha() const { return alpha_; }

private:
    bool _isHorizontal = true;
    float alpha_ = 1;
};

} // namespace tc
