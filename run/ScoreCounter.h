#pragma once
#include "engine/core/Component.h"
#include "engine/core/Routine.h"

namespace eng {
class TextTarget;
}

namespace tc {

// The run's score on screen, with a short pop of its scale when a reward changes it.
class ScoreCounter : public eng::Component {
public:
    // Set in the scene: a text carrying a Localize, so the localised setter reaches it.
    eng::TextTarget* scoreText = nullptr;
    eng::Ref<eng::GameObject> scoreTextObject; // the text's object, whose scale pops
    float homeScale = 1;
    bool popping = false;

    void Start() override;
    void UpdateScore(int score);
    // A pop already under way swallows the request.
    void Pop();
    void PopScale(float v);
    void PopFinished() { popping = false; }

    int Pops() const { return pops_; } // pops started, for tests and the sim

private:
    eng::Routine PopAfterFrames();
    int pops_ = 0;
};

} // namespace tc
