/*
 * Turns elapsed time into a frame number and passes that frame's sprite name to the object's
 * SpriteRenderer. Play chooses a clip and shows its first frame at once; Update then feeds Step,
 * which touches the renderer only when the frame changes.
 */
#include "engine/render/SpriteAnimator.h"

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/World.h"
#include "engine/render/SpriteLibrary.h"
#include "engine/render/SpriteRenderer.h"

namespace eng {

void SpriteAnimator::AddClip(ClipDef clip) {
    for (auto& c : clips_)
        if (c.name == clip.name) {
            c = std::move(clip);
            return;
        }
    clips_.push_back(std::move(clip));
}

bool SpriteAnimator::Play(const std::string& name) {
    const ClipDef* found = nullptr;
    // Clips added to this animator win over library clips of the same name.
    for (auto& c : clips_)
        if (c.name == name) found = &c;
    if (!found) found = SpriteLibrary::Default().Clip(name);
    if (!found || found->frames.empty()) {
        Log::Warning("Sprite animation '" + name + "' does not exist (on '" + gameObject()->name() + "')");
        return false;
    }
    // A copy is played, so replacing the clip later does not disturb the running one.
    clip_ = *found;
    playing_ = true;
    frame_ = 0;
    time_ = 0;
    Show();
    return true;
}

void SpriteAnimator::Update() {
    const Time& t = world().time;
    Step(ignoreTimeScale ? t.unscaledDeltaTime : t.deltaTime);
}

void SpriteAnimator::Step(float dt) {
    if (!playing_ || dt <= 0) return;
    time_ += dt;
    int n = static_cast<int>(clip_.frames.size());
    // At 10 fps, 0.57 seconds gives frame 5; with 4 frames a loop shows 5 % 4 = 1, a one-shot
    // stays on 3.
    int f = static_cast<int>(time_ * clip_.fps);
    if (clip_.loop) {
        f %= n;
    } else if (f >= n) {
        f = n - 1;
        playing_ = false; // a one-shot clip rests on its last frame
    }
    if (f != frame_) {
        frame_ = f;
        Show();
    }
}

void SpriteAnimator::Show() {
    if (auto* sr = gameObject()->GetComponent<SpriteRenderer>()) sr->SetSprite(clip_.frames[static_cast<size_t>(frame_)]);
}

} // namespace eng
