#pragma once
#include <string>
#include <vector>

#include "engine/core/Component.h"
#include "engine/render/SpriteManifest.h"

namespace eng {

class SpriteRenderer;

// Plays sprite animations by name on the sprite renderer of its object. Clips come from the
// manifest ("clip" lines) or are added to this animator.
class SpriteAnimator : public Component {
public:
    void AddClip(ClipDef clip);
    // Starts the named clip from its first frame; false (logged) when no such clip exists.
    bool Play(const std::string& clip);
    void Stop() { playing_ = false; }
    bool isPlaying() const { return playing_; }
    const std::string& currentClip() const { return clip_.name; }
    int frame() const { return frame_; }
    bool ignoreTimeScale = false;

    void Update() override;
    void Step(float dt);

private:
    void Show();
    std::vector<ClipDef> clips_;
    ClipDef clip_;
    bool playing_ = false;
    int frame_ = 0;
    float time_ = 0;
};

} // namespace eng
