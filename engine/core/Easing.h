#pragma once
#include <optional>
#include <string_view>

namespace eng {

// The Penner easing curves. Each maps progress t in [0, 1] to eased progress with 0 -> 0 and 1 -> 1;
// back and elastic overshoot on the way.
enum class Ease {
    Linear,
    InQuad, OutQuad, InOutQuad,
    InCubic, OutCubic, InOutCubic,
    InQuart, OutQuart, InOutQuart,
    InQuint, OutQuint, InOutQuint,
    InSine, OutSine, InOutSine,
    InExpo, OutExpo, InOutExpo,
    InCirc, OutCirc, InOutCirc,
    InBack, OutBack, InOutBack,
    InElastic, OutElastic, InOutElastic,
    InBounce, OutBounce, InOutBounce,
};

float Evaluate(Ease ease, float t);

// "easeOutExpo", "linear", ... as scene data names them; nullopt for an unknown name.
std::optional<Ease> EaseFromName(std::string_view name);
std::string_view EaseName(Ease ease);

// The punch profile: 0 at both ends, a first swing to 1 and a decaying spring back.
float PunchProfile(float t);

} // namespace eng
